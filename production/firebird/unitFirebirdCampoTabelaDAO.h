/*
 * Reads a table's column names from the database catalogue, behind the TCampoTabelaDAO interface.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitCampoTabelaDAO.h"

class TFirebirdCampoTabelaDAO : public TCampoTabelaDAO, private TFirebirdDAO {
public:
    Lista<TCampoTabela> buscarCampos(const QString& tabela) override;
};
