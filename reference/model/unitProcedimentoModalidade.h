#pragma once

#include <QString>

// A modality of a procedure (table procedimento_modalidade).
// A record of the national-table update: read from the file, written by TSIASUS.
class TProcedimentoModalidade {
public:
    QString getProcedimento() const { return procedimento; }
    QString getModalidade() const { return modalidade; }
    int getCodHaving() const { return codHaving; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    void setModalidade(const QString& valor) { modalidade = valor; }
    void setCodHaving(int valor) { codHaving = valor; }

private:
    QString procedimento;
    QString modalidade;
    int codHaving = 0;
};
