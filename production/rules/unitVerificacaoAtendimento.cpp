/*
 * Decides whether the attendance form may be saved, by running a fixed chain of checks that stops
 * at the first failure. Each check yields either nothing or a FalhaAtendimento naming the field
 * and its message; primeira runs them in list order, and verificarAtendimento joins the smaller
 * groups into one chain. Fields that must be filled in come first, then the patient block when
 * isPacienteExigido asks for it, then the birth date, and last the value rules shared with
 * imports. Nothing is kept between calls: the answer depends on the form and on the register
 * lookups passed in. dataDaIdade gives the check and the recorded age the same reference date.
 */
#include "production/rules/unitVerificacaoAtendimento.h"

#include "core/platform/unitUteis.h"

#include <functional>
#include <initializer_list>

namespace {

using Falha = std::optional<FalhaAtendimento>;
using C = CampoAtendimento;

// Every date text parsed here goes through this one format, which wants two-digit days and months:
// "05/03/2024" parses, "5/3/2024" gives an invalid QDate.
const QString formatoData = QStringLiteral("dd/MM/yyyy");

// Leaving out esvaziar keeps what the user typed. Only the two refused lookups in
// verificarProcedimento pass true.
Falha falha(CampoAtendimento campo, const QString& mensagem, bool esvaziar = false)
{
    return FalhaAtendimento{campo, mensagem, esvaziar};
}

// An empty edit that the user can type into.
bool faltando(const CampoTexto& campo)
{
    // Both conditions count: an empty field that is locked passes, and a text of blanks is not
    // empty, so it passes here too.
    return campo.texto.isEmpty() && campo.habilitado;
}

// The first of the checks that fails.
Falha primeira(std::initializer_list<std::function<Falha()>> verificacoes)
{
    // The checks are functions rather than ready results, so one placed later is not evaluated
    // once an earlier one fails and may rely on what that one ensured. The lambdas capture by
    // reference; they are all called before this returns, so none of them may be stored.
    for (const auto& verificacao : verificacoes)
        if (Falha f = verificacao())
            return f;
    return std::nullopt;
}

// This overload respects the lock of an edit: an empty field that the user cannot type into raises
// no failure. Use the bool overload where the value is needed even if locked.
Falha exigir(const CampoTexto& campo, CampoAtendimento qual, const QString& mensagem)
{
    return faltando(campo) ? falha(qual, mensagem) : std::nullopt;
}

// Takes a condition already worked out, for choices, plain texts and lengths. It knows nothing of
// a locked field, so a false condition always fails.
Falha exigir(bool preenchido, CampoAtendimento qual, const QString& mensagem)
{
    return preenchido ? std::nullopt : falha(qual, mensagem);
}

bool modoPermiteCadastro(const QString& modoPaciente)
{
    // An empty mode counts as permission to register, the same as "cadastrar"; any other text
    // refuses it. The comparison is exact, case included.
    return modoPaciente.isEmpty() || modoPaciente == QLatin1String("cadastrar");
}

// Any of the address fields filled, for a patient who may be registered here.
bool isDadosAdicionaisInformados(const FormularioAtendimento& f, bool instrumento)
{
    // The caller passes as instrumento whether instrument "01" is present. Without it, or in a
    // mode that forbids registering, a filled address does not make the patient block required.
    if (!modoPermiteCadastro(f.modoPaciente) || !instrumento)
        return false;
    // One field is enough: a CEP alone makes isPacienteExigido true, and verificarPaciente then
    // asks for the rest of the address and the patient's identity. The phone does not count.
    return !f.codigoLogradouro.isEmpty() || !f.endereco.isEmpty() || !f.bairro.isEmpty() || !f.numero.isEmpty()
           || !f.cep.isEmpty();
}

// The procedure, its lookup and its service/classification.
Falha verificarProcedimento(const FormularioAtendimento& f)
{
    // Presence is asked before validity, so that an empty field gets the request to fill it and
    // not the message of a refused lookup. The service checks apply only when servicoExigido is
    // set.
    return primeira({
        [&] { return exigir(f.procedimento, C::Procedimento, QStringLiteral("Informe o Procedimento.")); },
        [&] {
            // The empty text is let through because a locked empty edit passes the check above,
            // and there is no code to refuse.
            return f.procedimento.texto.isEmpty() || f.procedimentoPermitido
                       ? std::nullopt
                       : falha(C::Procedimento,
                               QStringLiteral("Procedimento inválido para o CBO, Sexo e Idade do Paciente."), true);
        },
        [&] {
            return f.servicoExigido ? exigir(f.servicoClassificacao, C::ServicoClassificacao,
                                             QStringLiteral("Informe o Serviço/Classificação."))
                                    : std::nullopt;
        },
        [&] {
            return !f.servicoExigido || f.servicoClassificacao.texto.isEmpty() || f.servicoValido
                       ? std::nullopt
                       : falha(C::ServicoClassificacao,
                               QStringLiteral("Serviço/Classificação inválido para o Procedimento informado."), true);
        },
    });
}

// The whole patient block, in the order the user sees it. The address is
// asked for even where the patient lookup locked a field: an empty one is
// opened again by its failure.
Falha verificarPaciente(const FormularioAtendimento& f)
{
    // Edits go through the overload that skips locked fields, while the birth date, the choices
    // and the address use the bool one. An empty CNS in a locked edit passes the first check but
    // is stopped by the second, which measures its length.
    return primeira({
        [&] { return exigir(f.cnsPaciente, C::CnsPaciente, QStringLiteral("Verifique CNS Paciente.")); },
        [&] {
            return exigir(f.cnsPaciente.texto.size() >= 15, C::CnsPaciente,
                          QStringLiteral("Verifique CNS do Paciente, tamanho máximo = 15."));
        },
        [&] { return exigir(f.nome, C::NomePaciente, QStringLiteral("Informe o Nome do Paciente.")); },
        [&] {
            return exigir(!f.dataNascimento.isEmpty(), C::DataNascimento,
                          QStringLiteral("Informe a Data de Nascimento do Paciente."));
        },
        [&] { return exigir(f.sexoEscolhido, C::Sexo, QStringLiteral("Informe o Sexo do Paciente.")); },
        [&] { return exigir(f.racaEscolhida, C::RacaCor, QStringLiteral("Informe a Raça/Cor do Paciente.")); },
        [&] { return exigir(f.municipio, C::Municipio, QStringLiteral("Informe o Município do Paciente.")); },
        [&] {
            return exigir(!f.codigoLogradouro.isEmpty(), C::CodigoLogradouro, QStringLiteral("Informe o Logradouro."));
        },
        [&] {
            return exigir(!f.endereco.isEmpty(), C::Endereco, QStringLiteral("Informe o Endereço do Paciente."));
        },
        [&] { return exigir(!f.bairro.isEmpty(), C::Bairro, QStringLiteral("Informe o Bairro do Paciente.")); },
        [&] {
            return exigir(!f.numero.isEmpty(), C::NumeroEndereco,
                          QStringLiteral("Informe o Número do Endereço do Paciente."));
        },
        [&] { return exigir(!f.cep.isEmpty(), C::Cep, QStringLiteral("Informe o CEP do Paciente.")); },
    });
}

// The treatment out of the home town, for the procedures of that kind.
Falha verificarTFD(const FormularioAtendimento& f)
{
    // Only the first six digits decide, so "0803010010" enters and a shorter text cannot match.
    // The odontology page skips this group whatever the procedure.
    if (f.odonto || f.procedimento.texto.left(6) != QLatin1String("080301"))
        return std::nullopt;
    // Only presence is tested here; the range of the sessions is left to verificarValores.
    return primeira({
        [&] {
            return exigir(!f.localidadeTFD.isEmpty(), C::LocalidadeTFD,
                          QStringLiteral("Informe a Localidade do Tratamento TFD."));
        },
        [&] {
            return exigir(f.tratamentoTFDEscolhido, C::TratamentoTFD, QStringLiteral("Verifique o Tratamento TFD."));
        },
        [&] {
            return exigir(!f.sessoesTFD.isEmpty(), C::SessoesTFD,
                          QStringLiteral("Informe a Quantidade de Sessões do Tratamento TFD."));
        },
    });
}

// A birth date typed must be a date, and not after the attendance: an
// attendance is never written with an age nobody could compute.
Falha verificarNascimento(const FormularioAtendimento& f)
{
    // An empty date is no failure here: where the patient block is required, verificarPaciente has
    // already asked for it.
    if (f.dataNascimento.isEmpty())
        return std::nullopt;
    const QDate nascimento = QDate::fromString(f.dataNascimento, formatoData);
    // This must come before the age, which has no meaning for a date that does not exist, such as
    // "31/02/2020".
    if (!nascimento.isValid())
        return falha(C::DataNascimento, QStringLiteral("A data '") + f.dataNascimento.trimmed()
                                            + QStringLiteral("' não é uma data válida."));
    // A negative age is taken as a birth after the reference date. That date comes from
    // dataDaIdade, as in idadeDoAtendimento, so the age tested is the one later recorded.
    if (calcularIdadeEmAnos(nascimento, dataDaIdade(f.dataAtendimento, f.hoje)) < 0)
        return falha(C::DataNascimento,
                     QStringLiteral("Impossível realizar cálculo! Data de Nascimento maior que a data atual!"));
    return std::nullopt;
}

// What the values typed are worth, by the rules an imported attendance
// obeys too: stated as the rule (or in the page's own words for it), on its field.
Falha verificarValores(const FormularioAtendimento& f, const CodigosCadastrados& codigos)
{
    // The competence is cut by position: "052024" gives month 5 and year 2024. The designated
    // initializers must follow the order of the struct's members, and recursos keeps its order of
    // PC, RD, CCO, USO and OU on both sides.
    const auto regra = verificarCamposAtendimento({.cnes = f.cnes.texto,
                                                   .cnsProfissional = f.cnsProfissional.texto,
                                                   .cbo = f.cbo.texto,
                                                   .cnsPaciente = f.cnsPaciente.texto,
                                                   .procedimento = f.procedimento.texto,
                                                   .codMunicipio = f.municipio.texto,
                                                   .quantidade = f.quantidade.texto,
                                                   .dataAtendimento = f.dataAtendimento,
                                                   .dataNascimento = f.dataNascimento,
                                                   .recursos = f.recursos,
                                                   .sessoesTFD = f.sessoesTFD,
                                                   .codigoLogradouro = f.codigoLogradouro,
                                                   .numeroEndereco = f.numero,
                                                   .telefone = f.telefone},
                                                  f.competencia.left(2).toInt(), f.competencia.mid(2).toInt(), codigos);
    if (!regra)
        return std::nullopt;
    // The page's own wording wins where the rule has one, and is shown unchanged.
    if (!regra->naPagina.isEmpty())
        return falha(regra->campo, regra->naPagina);
    QString texto = regra->texto;
    // The rule is worded as a fragment and becomes a sentence here: 'quantidade "0" fora de 1 a
    // 999999' turns into 'Quantidade "0" fora de 1 a 999999.'. A broken rule without naPagina must
    // therefore carry a text that is not empty.
    texto[0] = texto.at(0).toUpper();
    return falha(regra->campo, texto + QLatin1Char('.'));
}

} // namespace

// Any one of four reasons is enough. The answer switches on the whole of verificarPaciente, so
// widening a condition makes every field of that block required in more cases.
bool isPacienteExigido(const FormularioAtendimento& f)
{
    // The instruments are joined in one text, so "0102" sets both flags.
    const bool instrumento01 = f.instrumentos.contains(QLatin1String("01"));
    const bool instrumento02 = f.instrumentos.contains(QLatin1String("02"));
    const bool soConsolidadoComCNS = instrumento01 && !instrumento02 && !f.cnsPaciente.texto.isEmpty();
    // The two pages differ when both instruments are present: with "0102" the odontology page
    // needs a CEO program for this flag, while the other needs only a mode that allows
    // registering.
    const bool boletimIndividualizado =
        f.odonto ? f.programaOdontoCEO || (instrumento02 && !instrumento01)
                 : modoPermiteCadastro(f.modoPaciente) && instrumento02;
    // An odontology attendance that names its patient names him whole.
    const bool odontoComCNS = f.odonto && !f.cnsPaciente.texto.isEmpty();
    return boletimIndividualizado || isDadosAdicionaisInformados(f, instrumento01) || soConsolidadoComCNS
           || odontoComCNS;
}

// The order of the list decides which message the user sees when several fields are wrong. The
// value rules stay last, so a missing field is reported as missing before its content is judged.
std::optional<FalhaAtendimento> verificarAtendimento(const FormularioAtendimento& f, const CodigosCadastrados& codigos)
{
    const QString informeCBO = QStringLiteral("Informe o CBO do Profissional.");
    return primeira({
        [&] { return exigir(f.cnes, C::Cnes, QStringLiteral("Informe o CNES.")); },
        [&] { return exigir(f.cnsProfissional, C::CnsProfissional, QStringLiteral("Informe o Profissional.")); },
        // the dentist's occupation is always asked for, and first
        [&] { return f.odonto ? exigir(f.cbo, C::Cbo, informeCBO) : std::nullopt; },
        [&] {
            return exigir(f.tipoAtendimentoEscolhido, C::TipoAtendimento,
                          QStringLiteral("Informe o Tipo de Atendimento."));
        },
        [&] { return verificarProcedimento(f); },
        [&] { return exigir(f.quantidade, C::Quantidade, QStringLiteral("Informe a Quantidade")); },
        [&] {
            // Only the odontology page insists on a date. Elsewhere it may stay empty, and the age
            // is then counted on f.hoje.
            return f.odonto ? exigir(!f.dataAtendimento.isEmpty(), C::DataAtendimento,
                                     QStringLiteral("Informe a Data de Atendimento."))
                            : std::nullopt;
        },
        // the procedures of group 01/02 are given without an occupation
        [&] {
            return !f.odonto && f.procedimento.texto.left(6) != QLatin1String("010201")
                       ? exigir(f.cbo, C::Cbo, informeCBO)
                       : std::nullopt;
        },
        [&] { return isPacienteExigido(f) ? verificarPaciente(f) : std::nullopt; },
        [&] { return verificarTFD(f); },
        [&] { return verificarNascimento(f); },
        [&] { return verificarValores(f, codigos); },
    });
}

// An empty text and an impossible date such as "31/02/2024" both fall back to hoje, without any
// failure being raised here.
QDate dataDaIdade(const QString& dataAtendimento, const QDate& hoje)
{
    const QDate atendimento = QDate::fromString(dataAtendimento, formatoData);
    return atendimento.isValid() ? atendimento : hoje;
}

QString idadeDoAtendimento(const FormularioAtendimento& f)
{
    // A birth date wins over a typed age, even when both are filled in. Its text is not checked
    // again, which is why verificarAtendimento has to pass first.
    if (!f.dataNascimento.isEmpty())
        return QString::number(calcularIdadeEmAnos(QDate::fromString(f.dataNascimento, formatoData),
                                                   dataDaIdade(f.dataAtendimento, f.hoje)));
    return f.idade.isEmpty() ? QStringLiteral("0") : f.idade;
}
