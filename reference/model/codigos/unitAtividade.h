#pragma once

#include "core/db/unitLista.h"

#include <QString>

// An activity code of the tabulation tables (table atividade).
class TAtividade {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Every activity by code; empty when there is none or after the error box.
    static Lista<TAtividade> buscarTodasAtividade();

private:
    QString codigo;
    QString descricao;
};
