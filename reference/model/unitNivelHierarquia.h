#pragma once

#include <QString>

// A hierarchy level of the national table (table nivel_hierarquia).
// A record of the national-table update: read from the file, written by TSIASUS.
class TNivelHierarquia {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

private:
    QString codigo;
    QString descricao;
};
