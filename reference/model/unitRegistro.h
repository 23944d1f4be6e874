#pragma once

#include <QString>

// A registration instrument of the national table (table registro): "01", "02" ...
// A record of the national-table update: read from the file, written by TSIASUS.
class TRegistro {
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
