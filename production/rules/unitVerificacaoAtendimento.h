#pragma once

// The checks that saving an attendance of the "Atendimento Individualizado"
// page runs, over what the form holds. The page reads its fields (and what
// the lookups of the codes typed found) into a FormularioAtendimento, asks
// verificarAtendimento for the first check that fails, and shows its message
// on its field; nothing is saved then. What the page asks to be filled in is
// checked here; what the values are worth, by the rules an imported
// attendance obeys as well (unitRegrasAtendimento).

#include "production/rules/unitRegrasAtendimento.h"

#include <QDate>
#include <QString>

#include <array>

#include <optional>

// An edit as the checks see it: its text (empty when a masked field shows its
// mask only) and whether the user can type into it. An empty edit that the
// user cannot reach is not asked for.
struct CampoTexto {
    QString texto;
    bool habilitado = true;
};

struct FormularioAtendimento {
    // The sub-page: "Registro Diário Odontológico" or "Registro Diário de Atendimento".
    bool odonto = false;
    // The station's patient mode: "cadastrar" for a patient not registered yet.
    QString modoPaciente;
    QDate hoje;

    CampoTexto cnes;
    CampoTexto cnsProfissional;
    CampoTexto cbo;
    bool tipoAtendimentoEscolhido = false;
    CampoTexto procedimento;
    // What the procedure's lookup found for the CBO, the sex and the age:
    // whether any procedure of that code is allowed, and whether it is given
    // with a service/classification (the service edit then opens).
    bool procedimentoPermitido = false;
    bool servicoExigido = false;
    CampoTexto servicoClassificacao;
    // The service/classification typed exists for the procedure.
    bool servicoValido = false;
    CampoTexto quantidade;
    QString dataAtendimento;
    // The registration instruments of the procedure with the CBO, two digits each ("0102").
    QString instrumentos;
    // A CEO program of the odontology page at an establishment that is a CEO.
    bool programaOdontoCEO = false;
    // The station's competence (MMAAAA), which no date may pass.
    QString competencia;
    // The resources asked for: PC, RD, CCO, USO and OU.
    std::array<QString, 5> recursos;

    CampoTexto cnsPaciente;
    CampoTexto nome;
    QString dataNascimento;
    QString idade;
    bool sexoEscolhido = false;
    bool racaEscolhida = false;
    CampoTexto municipio;
    QString codigoLogradouro;
    QString endereco;
    QString bairro;
    QString numero;
    QString cep;
    // The phone's digits.
    QString telefone;

    // Asked for with a TFD procedure, whose lookup opens their group.
    QString localidadeTFD;
    bool tratamentoTFDEscolhido = false;
    QString sessoesTFD;
};

struct FalhaAtendimento {
    CampoAtendimento campo;
    QString mensagem;
    // The code typed names nothing valid: the field is emptied, as its lookup does.
    bool esvaziar = false;
};

// The first check of the sub-page that fails, in the order the user meets
// them, the codes typed looked up in `codigos`; none when the attendance may
// be saved.
std::optional<FalhaAtendimento> verificarAtendimento(const FormularioAtendimento& formulario,
                                                     const CodigosCadastrados& codigos);

// Whether the attendance needs the whole patient block (the individualized
// bulletin, an address begun, a patient CNS typed or a CEO program; on the
// odontology page any patient CNS typed).
bool isPacienteExigido(const FormularioAtendimento& formulario);

// The date the patient's age is counted on: the attendance's date when it is
// one, else today.
QDate dataDaIdade(const QString& dataAtendimento, const QDate& hoje);

// The age the attendance records: in whole years on the attendance's date
// from a birth date, else the age typed, else "0". Meaningful once
// verificarAtendimento passed.
QString idadeDoAtendimento(const FormularioAtendimento& formulario);
