/*
 * Firebird implementation of the field lookup, keeping its TFirebirdDAO base private.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "production/unitCampoTabelaDAO.h"

class TFirebirdCampoTabelaDAO : public TCampoTabelaDAO, private TFirebirdDAO {
public:
    Lista<TCampoTabela> buscarCampos(const QString& tabela) override;
};
