/*
 * Offers the Firebird storage of group permissions through TPermissaoDAO, hiding the SQL helpers.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitPermissaoDAO.h"

class TFirebirdPermissaoDAO : public TPermissaoDAO, private TFirebirdDAO {
public:
    bool atualizaPermissao(const TPermissao* permissao, bool conceder) override;
    bool selecionado(int codGrupo, int codLink) override;
};
