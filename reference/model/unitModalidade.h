#pragma once

#include <QString>

// An attendance modality of the national table (table modalidade).
// A record of the national-table update: read from the file, written by TSIASUS.
class TModalidade {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    QString getStatus() const { return status; }
    int getCodHaving() const { return codHaving; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setStatus(const QString& valor) { status = valor; }
    void setCodHaving(int valor) { codHaving = valor; }

private:
    QString codigo;
    QString descricao;
    QString status;
    int codHaving = 0;
};
