/*
 * Permission storage on Firebird; the private base keeps the database helpers hidden from callers.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "core/unitPermissaoDAO.h"

class TFirebirdPermissaoDAO : public TPermissaoDAO, private TFirebirdDAO {
public:
    bool atualizaPermissao(const TPermissao* permissao, bool conceder) override;
    bool selecionado(int codGrupo, int codLink) override;
};
