#pragma once

#include <QString>

// A secondary CID a procedure may be recorded with (table
// procedimento_cid_secundario).
// A record of the national-table update: read from the file, written by TSIASUS.
class TProcedimentoCIDSecundario {
public:
    QString getProcedimento() const { return procedimento; }
    QString getCID() const { return cid; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    void setCID(const QString& valor) { cid = valor; }

private:
    QString procedimento;
    QString cid;
};
