#pragma once

#include "core/db/unitLista.h"

#include <QString>

// One column of a database table, as the database's catalogue names it.
class TCampoTabela {
public:
    QString getNome() const { return nome; }
    void setNome(const QString& valor) { nome = valor; }

    // The columns of the table (its name as the catalogue keeps it, in
    // capitals), in the table's order; empty when it has none. On failure the
    // "#Erro : unitCampoTabela.buscarCampos(param1) " box and an empty list.
    static Lista<TCampoTabela> buscarCampos(const QString& tabela);

private:
    QString nome;
};
