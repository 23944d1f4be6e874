#pragma once

// The value rules an individualized or odontology attendance and its patient
// obey wherever they come from: typed on the entry page (after the page's own
// checks of what must be filled in, which stay the page's) or read from
// another station's production or patient file. One set, over plain values:
// what a value is (digits, width, sign, range, an existing date), never
// whether the page asks for it.

#include <QString>

#include <array>
#include <optional>

// The fields a check may stop at.
enum class CampoAtendimento {
    Cnes,
    CnsProfissional,
    Cbo,
    TipoAtendimento,
    Procedimento,
    ServicoClassificacao,
    Quantidade,
    DataAtendimento,
    CnsPaciente,
    NomePaciente,
    DataNascimento,
    Sexo,
    RacaCor,
    Municipio,
    CodigoLogradouro,
    Endereco,
    Bairro,
    NumeroEndereco,
    Cep,
    Telefone,
    LocalidadeTFD,
    TratamentoTFD,
    SessoesTFD,
    RecursoPc,
    RecursoRd,
    RecursoCco,
    RecursoUso,
    RecursoOu,
};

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
    // The resources asked for, PC, RD, CCO, USO and OU: 0 to 999999 each, or empty.
    std::array<QString, 5> recursos;
    QString sessoesTFD;       // 0 to 9999, or empty
    QString codigoLogradouro; // the patient's street type: a code of digits, or empty
    QString numeroEndereco;   // the patient's house number: 0 to 999999999, or empty
};

// A value that breaks a rule: its field and the rule in the user's words
// ("quantidade \"0\" fora de 1 a 999999").
struct RegraQuebrada {
    CampoAtendimento campo;
    QString texto;
};

// The first field that breaks a rule; none when every rule holds. Dates
// must exist; the attendance date and the birth date may not fall after the
// competence (month and year), and the birth date not after the attendance
// date.
std::optional<RegraQuebrada> verificarCamposAtendimento(const CamposAtendimento& campos, int mes, int ano);

// The values of a patient of a patient file that the rules look at.
struct CamposPaciente {
    QString codMunicipio;     // 6 digits, or empty
    QString codigoLogradouro; // digits, or empty
    QString numeroEndereco;   // 0 to 999999999, or empty
};

// The first value of the patient that breaks a rule, in the user's words;
// empty when every rule holds.
QString verificarCamposPaciente(const CamposPaciente& campos);
