/*
 * Interface through which TCampoTabela::buscarCampos reads a table's column names.
 */
#pragma once

#include "production/model/unitCampoTabela.h"

class TCampoTabelaDAO {
public:
    virtual ~TCampoTabelaDAO() = default;

    virtual Lista<TCampoTabela> buscarCampos(const QString& tabela) = 0;
};
