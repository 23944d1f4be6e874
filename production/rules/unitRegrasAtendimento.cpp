#include "production/rules/unitRegrasAtendimento.h"

#include "core/platform/unitUteis.h"

#include <QDate>

#include <algorithm>

namespace {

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
    if (texto.isEmpty())
        return opcional;
    return (largura == 0 || texto.size() == largura) && std::all_of(texto.cbegin(), texto.cend(), serve);
}

QString fora(const char* campo, const QString& valor, const QString& regra)
{
    return QStringLiteral("%1 \"%2\" %3").arg(QString::fromUtf8(campo), valor, regra);
}

} // namespace

QString verificarCamposAtendimento(const CamposAtendimento& c, int mes, int ano)
{
    const struct {
        const char* campo;
        const QString& valor;
        qsizetype largura;
        bool opcional;
        bool (*serve)(QChar);
        const char* regra;
    } codigos[] = {
        {"CNES", c.cnes, 7, false, algarismo, "não tem 7 dígitos"},
        {"CNS do profissional", c.cnsProfissional, 15, false, algarismo, "não tem 15 dígitos"},
        {"CBO", c.cbo, 6, true, algarismoOuLetra, "não tem 6 caracteres"},
        {"CNS do paciente", c.cnsPaciente, 15, true, algarismo, "não tem 15 dígitos"},
        {"procedimento", c.procedimento, 10, false, algarismo, "não tem 10 dígitos"},
        {"município do paciente", c.codMunicipio, 6, true, algarismo, "não tem 6 dígitos"},
    };
    for (const auto& regra : codigos)
        if (!codigo(regra.valor, regra.largura, regra.opcional, regra.serve))
            return fora(regra.campo, regra.valor, QString::fromUtf8(regra.regra));

    bool numero = false;
    const qint64 quantidade = c.quantidade.toLongLong(&numero);
    if (!numero || !codigo(c.quantidade, 0, false, algarismo) || quantidade < 1 || quantidade > 999999)
        return fora("quantidade", c.quantidade, QStringLiteral("fora de 1 a 999999"));

    const QDate fimCompetencia = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    const QDate atendimento = lerDataDDMMAAAA(c.dataAtendimento);
    const QDate nascimento = lerDataDDMMAAAA(c.dataNascimento);
    if (!c.dataAtendimento.isEmpty() && !atendimento.isValid())
        return fora("data do atendimento", c.dataAtendimento, QStringLiteral("não é uma data válida (dia/mês/ano)"));
    if (atendimento.isValid() && fimCompetencia.isValid() && atendimento > fimCompetencia)
        return fora("data do atendimento", c.dataAtendimento,
                    QStringLiteral("é posterior à competência %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
    if (!c.dataNascimento.isEmpty() && !nascimento.isValid())
        return fora("data de nascimento", c.dataNascimento, QStringLiteral("não é uma data válida (dia/mês/ano)"));
    const QDate limiteNascimento = atendimento.isValid() ? atendimento : fimCompetencia;
    if (nascimento.isValid() && limiteNascimento.isValid() && nascimento > limiteNascimento)
        return fora("data de nascimento", c.dataNascimento, QStringLiteral("é posterior ao atendimento"));
    return {};
}
