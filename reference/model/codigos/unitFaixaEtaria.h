#pragma once

#include <QString>

// An age range of the requisition era (table faixa_etaria). The entity offers
// no operation; its DAO (TFaixaEtariaDAO) keeps the table's statements.
class TFaixaEtaria {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

private:
    QString codigo;
    QString descricao;
};
