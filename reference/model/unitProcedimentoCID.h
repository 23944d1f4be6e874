#pragma once

#include <QString>

// A main CID a procedure may be recorded with (table procedimento_cid).
// A record of the national-table update: read from the file, written by TSIASUS.
class TProcedimentoCID {
public:
    QString getProcedimento() const { return procedimento; }
    QString getCID() const { return cid; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    void setCID(const QString& valor) { cid = valor; }

private:
    QString procedimento;
    QString cid;
};
