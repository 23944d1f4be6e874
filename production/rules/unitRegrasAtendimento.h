#pragma once

// The value rules an individualized or odontology attendance and its patient
// obey wherever they come from: typed on the entry page (after the page's own
// checks of what must be filled in, which stay the page's) or read from
// another station's production or patient file. One set, over plain values:
// what a value is (digits, width, sign, range, an existing date, a code of
// a register), never whether the page asks for it.

#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <utility>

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

// Whether a code names a row of its register. The entry pages ask the
// database code by code; an import reads every code once before its first
// row (CodigosCarregados) and answers from memory.
class CodigosCadastrados {
public:
    virtual ~CodigosCadastrados() = default;
    // A municipality of six digits (municipio.codigo).
    virtual bool isMunicipio(const QString& codigo) const = 0;
    // A procedure of the procedure table (procedimento.codproc).
    virtual bool isProcedimento(const QString& codigo) const = 0;
};

// The codes of the registers, read beforehand.
class CodigosCarregados : public CodigosCadastrados {
public:
    CodigosCarregados(QSet<QString> municipios, QSet<QString> procedimentos)
        : municipios(std::move(municipios)), procedimentos(std::move(procedimentos))
    {
    }
    bool isMunicipio(const QString& codigo) const override { return municipios.contains(codigo); }
    bool isProcedimento(const QString& codigo) const override { return procedimentos.contains(codigo); }

private:
    QSet<QString> municipios;
    QSet<QString> procedimentos;
};

// The values of an attendance that the rules look at, as texts.
struct CamposAtendimento {
    QString cnes;             // 7 digits
    QString cnsProfissional;  // 15 digits
    QString cbo;              // 6 letters or digits; empty only where no CBO is asked
    QString cnsPaciente;      // 15 digits, or empty
    QString procedimento;     // 10 digits, a procedure of the table
    QString codMunicipio;     // the patient's municipality: 6 digits of a municipality, or empty
    QString quantidade;       // 1 to 999999
    QString dataAtendimento;  // dd/MM/yyyy, or empty
    QString dataNascimento;   // dd/MM/yyyy, or empty
    // The resources asked for, PC, RD, CCO, USO and OU: 0 to 999999 each, or empty.
    std::array<QString, 5> recursos;
    QString sessoesTFD;       // 0 to 9999, or empty
    QString codigoLogradouro; // the patient's street type: a code of digits, or empty
    QString numeroEndereco;   // the patient's house number: 0 to 999999999, or empty
    QString telefone;         // the patient's phone: 10 or 11 digits, or empty (see telefoneQuebrado)
};

// A value that breaks a rule: its field and the rule in the user's words
// ("quantidade \"0\" fora de 1 a 999999"), and the entry pages' own words
// for it where they have them ("Município inválido."), else empty.
struct RegraQuebrada {
    CampoAtendimento campo;
    QString texto;
    QString naPagina;
};

// The first field that breaks a rule; none when every rule holds. Dates
// must exist; the attendance date and the birth date may not fall after the
// competence (month and year), and the birth date not after the attendance
// date. The municipality and the procedure are looked up in `codigos`.
std::optional<RegraQuebrada> verificarCamposAtendimento(const CamposAtendimento& campos, int mes, int ano,
                                                        const CodigosCadastrados& codigos);

// The values of a patient of a patient file that the rules look at.
struct CamposPaciente {
    QString codMunicipio;     // 6 digits of a municipality, or empty
    QString codigoLogradouro; // digits, or empty
    QString numeroEndereco;   // 0 to 999999999, or empty
    QString telefone;         // 10 or 11 digits, or empty (see telefoneQuebrado)
};

// The first value of the patient that breaks a rule, in the user's words,
// named by the file's column (the patient page words a municipality or a
// phone its own way); none when every rule holds.
std::optional<RegraQuebrada> verificarCamposPaciente(const CamposPaciente& campos, const CodigosCadastrados& codigos);

// A phone is kept as its digits: a landline's 10 or a mobile's 11. A file
// may write it with blanks, hyphens and brackets between them ("82
// 99988-7766", "(82)3333-4444"); any other character breaks it. Without a
// digit (empty, or an empty mask's "()-") it is no phone, which passes.
bool telefoneQuebrado(const QString& telefone);
