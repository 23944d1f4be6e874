/*
 * Abstract source of the field descriptions of a table, given its name.
 */
#pragma once

#include "production/unitCampoTabela.h"

class TCampoTabelaDAO {
public:
    virtual ~TCampoTabelaDAO() = default;

    virtual Lista<TCampoTabela> buscarCampos(const QString& tabela) = 0;
};
