#pragma once

#include <QString>

// A registration instrument a procedure may be recorded in (table
// procedimento_registro).
// A record of the national-table update: read from the file, written by TSIASUS.
class TProcedimentoRegistro {
public:
    int getCodHaving() const { return codHaving; }
    QString getProcedimento() const { return procedimento; }
    QString getRegistro() const { return registro; }
    void setCodHaving(int valor) { codHaving = valor; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    void setRegistro(const QString& valor) { registro = valor; }

private:
    int codHaving = 0;
    QString procedimento;
    QString registro;
};
