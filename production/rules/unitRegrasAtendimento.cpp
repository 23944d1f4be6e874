/*
 * Checks the fields of an attendance and of a patient, held as text, against format, range, date
 * and registration rules. Both entry points test one rule after another and return the first one
 * broken as a RegraQuebrada, or std::nullopt when none is, so the order of the tests decides which
 * field is reported. Shape is tested before a code is looked up in CodigosCadastrados, so the
 * lookups see only codes of the right length and characters. The helpers in the anonymous
 * namespace keep no state, and telefoneQuebrado serves both entry points.
 */
#include "production/rules/unitRegrasAtendimento.h"

#include "core/platform/unitUteis.h"
#include "core/widgets/unitVerificacaoCampos.h"

#include <QDate>

#include <algorithm>

namespace {

// Compares with the ASCII range because QChar::isDigit would also accept the digits of other
// scripts.
bool algarismo(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool algarismoOuLetra(QChar c)
{
    return algarismo(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Whether the text is `largura` characters that `serve` accepts each (any
// count but none when largura is 0); an empty text passes where it is optional.
bool codigo(const QString& texto, qsizetype largura, bool opcional, bool (*serve)(QChar))
{
    // Emptiness is settled first: all_of is true for an empty range, so with largura 0 an empty
    // mandatory text would otherwise pass.
    if (texto.isEmpty())
        return opcional;
    return (largura == 0 || texto.size() == largura) && std::all_of(texto.cbegin(), texto.cend(), serve);
}

QString fora(const char* campo, const QString& valor, const QString& regra)
{
    // The three values go into one arg call, so a "%3" typed by the user inside valor stays as
    // text; chained calls would substitute it.
    return QStringLiteral("%1 \"%2\" %3").arg(QString::fromUtf8(campo), valor, regra);
}

// A count or number that may be left empty: digits only, within 0..maximo.
bool numeroAte(const QString& texto, qint64 maximo)
{
    if (texto.isEmpty())
        return true;
    bool numero = false;
    // The conversion fails on overflow, while the digit test in the return refuses what toLongLong
    // tolerates, such as "+5", "-0" or surrounding spaces. Both are needed.
    const qint64 valor = texto.toLongLong(&numero);
    return numero && codigo(texto, 0, false, algarismo) && valor <= maximo;
}

// The two "inválid" sentences fill the third member of RegraQuebrada; the other two constants
// complete the text built by fora.
const QString municipioInvalido = QStringLiteral("Município inválido.");
const QString telefoneInvalido = QStringLiteral("Quantidade de digitos inválidos para o Telefone.");
const QString naoCadastrado = QStringLiteral("não está cadastrado");
const QString telefoneSemDigitos = QStringLiteral("não é um telefone de 10 ou 11 dígitos");

} // namespace

// True when the text has a character other than digits, spaces, hyphens and parentheses, or when
// its digits fail isTelefoneCompleto. An empty telephone is not broken, as the field is optional.
bool telefoneQuebrado(const QString& telefone)
{
    const auto serve = [](QChar c) {
        return algarismo(c) || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('(')
               || c == QLatin1Char(')');
    };
    const QString digitos = algarismosDe(telefone);
    return !std::all_of(telefone.cbegin(), telefone.cend(), serve)
           || (!digitos.isEmpty() && !isTelefoneCompleto(digitos));
}

std::optional<RegraQuebrada> verificarCamposAtendimento(const CamposAtendimento& c, int mes, int ano,
                                                        const CodigosCadastrados& cadastrados)
{
    using C = CampoAtendimento;
    // For rules without a sentence of their own: the third member stays empty.
    const auto quebrada = [](C campo, const char* nome, const QString& valor, const QString& regra) {
        return RegraQuebrada{campo, fora(nome, valor, regra), {}};
    };
    // The rows are tested from top to bottom. The valor members are references into c, so the
    // table must not outlive this call.
    const struct {
        C campo;
        const char* nome;
        const QString& valor;
        qsizetype largura;
        bool opcional;
        bool (*serve)(QChar);
        const char* regra;
    } codigos[] = {
        {C::Cnes, "CNES", c.cnes, 7, false, algarismo, "não tem 7 dígitos"},
        {C::CnsProfissional, "CNS do profissional", c.cnsProfissional, 15, false, algarismo, "não tem 15 dígitos"},
        {C::Cbo, "CBO", c.cbo, 6, true, algarismoOuLetra, "não tem 6 caracteres"},
        {C::CnsPaciente, "CNS do paciente", c.cnsPaciente, 15, true, algarismo, "não tem 15 dígitos"},
        {C::Procedimento, "procedimento", c.procedimento, 10, false, algarismo, "não tem 10 dígitos"},
        {C::Municipio, "município do paciente", c.codMunicipio, 6, true, algarismo, "não tem 6 dígitos"},
    };
    for (const auto& regra : codigos)
        if (!codigo(regra.valor, regra.largura, regra.opcional, regra.serve))
            return quebrada(regra.campo, regra.nome, regra.valor, QString::fromUtf8(regra.regra));
    if (!cadastrados.isProcedimento(c.procedimento))
        return quebrada(C::Procedimento, "procedimento", c.procedimento, naoCadastrado);
    // An empty municipality is allowed and must skip the lookup.
    if (!c.codMunicipio.isEmpty() && !cadastrados.isMunicipio(c.codMunicipio))
        return RegraQuebrada{C::Municipio, fora("município do paciente", c.codMunicipio, naoCadastrado),
                             municipioInvalido};

    bool numero = false;
    const qint64 quantidade = c.quantidade.toLongLong(&numero);
    // Unlike the counts below, the quantity is mandatory and starts at 1: both "" and "0" are
    // refused.
    if (!numero || !codigo(c.quantidade, 0, false, algarismo) || quantidade < 1 || quantidade > 999999)
        return quebrada(C::Quantidade, "quantidade", c.quantidade, QStringLiteral("fora de 1 a 999999"));
    // These may be empty or zero. maximo is also printed in the message, so "10000" sessions gives
    // "fora de 0 a 9999".
    const struct {
        C campo;
        const char* nome;
        const QString& valor;
        qint64 maximo;
    } contagens[] = {
        {C::RecursoPc, "recurso PC", c.recursos[0], 999999},
        {C::RecursoRd, "recurso RD", c.recursos[1], 999999},
        {C::RecursoCco, "recurso CCO", c.recursos[2], 999999},
        {C::RecursoUso, "recurso USO", c.recursos[3], 999999},
        {C::RecursoOu, "recurso OU", c.recursos[4], 999999},
        {C::SessoesTFD, "sessões do TFD", c.sessoesTFD, 9999},
        {C::CodigoLogradouro, "logradouro", c.codigoLogradouro, 999999999},
        {C::NumeroEndereco, "número do endereço", c.numeroEndereco, 999999999},
    };
    for (const auto& contagem : contagens)
        if (!numeroAte(contagem.valor, contagem.maximo))
            return quebrada(contagem.campo, contagem.nome, contagem.valor,
                            QStringLiteral("fora de 0 a %1").arg(contagem.maximo));
    if (telefoneQuebrado(c.telefone))
        return RegraQuebrada{C::Telefone, fora("telefone", c.telefone, telefoneSemDigitos), telefoneInvalido};

    // Last day of the month: for 2/2024, 1 February becomes 1 March, then 29 February. An
    // impossible month or year leaves the date invalid, and the comparisons that use it are
    // skipped.
    const QDate fimCompetencia = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    const QDate atendimento = lerDataDDMMAAAA(c.dataAtendimento);
    const QDate nascimento = lerDataDDMMAAAA(c.dataNascimento);
    const QString dataInvalida = QStringLiteral("não é uma data válida (dia/mês/ano)");
    // An empty date passes; only text that does not parse is refused.
    if (!c.dataAtendimento.isEmpty() && !atendimento.isValid())
        return quebrada(C::DataAtendimento, "data do atendimento", c.dataAtendimento, dataInvalida);
    // There is no lower limit: an attendance from before the competence month passes.
    if (atendimento.isValid() && fimCompetencia.isValid() && atendimento > fimCompetencia)
        return quebrada(C::DataAtendimento, "data do atendimento", c.dataAtendimento,
                        QStringLiteral("é posterior à competência %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
    if (!c.dataNascimento.isEmpty() && !nascimento.isValid())
        return quebrada(C::DataNascimento, "data de nascimento", c.dataNascimento, dataInvalida);
    // Without an attendance date, the end of the competence limits the birth date. Birth on the
    // limit day itself passes: with an attendance on 10/05/2024, 10/05/2024 is accepted and
    // 11/05/2024 refused.
    const QDate limiteNascimento = atendimento.isValid() ? atendimento : fimCompetencia;
    if (nascimento.isValid() && limiteNascimento.isValid() && nascimento > limiteNascimento)
        return quebrada(C::DataNascimento, "data de nascimento", c.dataNascimento,
                        QStringLiteral("é posterior ao atendimento"));
    return std::nullopt;
}

// Applies the municipality, street, number and telephone rules of verificarCamposAtendimento to a
// patient, with the same limits but other field names in the messages. Limits changed in one
// function must be changed in the other to stay equal.
std::optional<RegraQuebrada> verificarCamposPaciente(const CamposPaciente& c, const CodigosCadastrados& cadastrados)
{
    using C = CampoAtendimento;
    // Here a malformed code also carries municipioInvalido, whereas the attendance check attaches
    // it only to an unregistered one.
    if (!codigo(c.codMunicipio, 6, true, algarismo))
        return RegraQuebrada{C::Municipio, fora("COD_MUN", c.codMunicipio, QStringLiteral("não tem 6 dígitos")),
                             municipioInvalido};
    if (!c.codMunicipio.isEmpty() && !cadastrados.isMunicipio(c.codMunicipio))
        return RegraQuebrada{C::Municipio, fora("COD_MUN", c.codMunicipio, naoCadastrado), municipioInvalido};
    if (!numeroAte(c.codigoLogradouro, 999999999))
        return RegraQuebrada{C::CodigoLogradouro,
                             fora("COD_TIPO_LOGRADOURO", c.codigoLogradouro, QStringLiteral("fora de 0 a 999999999")),
                             {}};
    if (!numeroAte(c.numeroEndereco, 999999999))
        return RegraQuebrada{C::NumeroEndereco,
                             fora("NUM_NUMERO", c.numeroEndereco, QStringLiteral("fora de 0 a 999999999")), {}};
    if (telefoneQuebrado(c.telefone))
        return RegraQuebrada{C::Telefone, fora("NUM_TELEFONE", c.telefone, telefoneSemDigitos), telefoneInvalido};
    return std::nullopt;
}
