#pragma once

#include <QString>

// An occupation allowed to perform a procedure (table procedimento_cbo).
// A record of the national-table update: read from the file, written by TSIASUS.
class TProcedimentoCBO {
public:
    QString getCBO() const { return cbo; }
    QString getProcedimento() const { return procedimento; }
    void setCBO(const QString& valor) { cbo = valor; }
    void setProcedimento(const QString& valor) { procedimento = valor; }

private:
    QString cbo;
    QString procedimento;
};
