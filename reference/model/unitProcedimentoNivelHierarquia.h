#pragma once

#include <QString>

// A hierarchy level of a procedure (table procedimento_nivel_hierarquia).
// A record of the national-table update: read from the file, written by TSIASUS.
class TProcedimentoNivelHierarquia {
public:
    QString getProcedimento() const { return procedimento; }
    QString getNivelHierarquia() const { return nivelHierarquia; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    void setNivelHierarquia(const QString& valor) { nivelHierarquia = valor; }

private:
    QString procedimento;
    QString nivelHierarquia;
};
