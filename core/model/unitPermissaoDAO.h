/*
 * Database operations behind TPermissao: changing one permission and checking one.
 */
#pragma once

#include "core/model/unitPermissao.h"

class TPermissaoDAO {
public:
    virtual ~TPermissaoDAO() = default;

    virtual bool atualizaPermissao(const TPermissao* permissao, bool conceder) = 0;
    virtual bool selecionado(int codGrupo, int codLink) = 0;
};
