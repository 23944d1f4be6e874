#pragma once

// The field rules an individualized or odontology attendance obeys wherever
// it comes from (typed on the entry page or read from another station's
// production file), over plain values.

#include <QString>

// The values of an attendance that the rules look at, as texts.
struct CamposAtendimento {
    QString cnes;             // 7 digits
    QString cnsProfissional;  // 15 digits
    QString cbo;              // 6 letters or digits; empty only where no CBO is asked
    QString cnsPaciente;      // 15 digits, or empty
    QString procedimento;     // 10 digits
    QString codMunicipio;     // the patient's municipality: 6 digits, or empty
    QString quantidade;       // 1 to 999999
    QString dataAtendimento;  // dd/MM/yyyy, or empty
    QString dataNascimento;   // dd/MM/yyyy, or empty
};

// The first field that breaks a rule, in the user's words ("quantidade \"0\"
// fora de 1 a 999999"); empty when every rule holds. Dates must exist; the
// attendance date and the birth date may not fall after the competence
// (month and year), and the birth date not after the attendance date.
QString verificarCamposAtendimento(const CamposAtendimento& campos, int mes, int ano);
