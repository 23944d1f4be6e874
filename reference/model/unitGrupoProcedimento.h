#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A group of the national procedure table (table grupo): "01", "02" ...
class TGrupoProcedimento {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    int getId() const { return id; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setId(int valor) { id = valor; }

    // Rows inserted, with the fixed audit values of the national table; -1
    // after the error box.
    static int inserirGrupoProcedimento(const TGrupoProcedimento* grupo);
    static bool deletarGrupoProcedimento(const QString& codigo);
    static std::unique_ptr<TGrupoProcedimento> buscarGrupoProcedimento(const QString& codigo);
    // Code and description of the row of the group's code.
    static bool atualizarGrupoProcedimento(const TGrupoProcedimento* grupo);

private:
    QString codigo;
    QString descricao;
    int id = 0;
};
