#include "production/rules/unitRegrasAtendimento.h"

#include <QDate>
#include <QRegularExpression>

namespace {

bool casa(const QString& padrao, const QString& texto)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(texto).hasMatch();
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
        const char* padrao;
        const char* regra;
    } codigos[] = {
        {"CNES", c.cnes, "[0-9]{7}", "não tem 7 dígitos"},
        {"CNS do profissional", c.cnsProfissional, "[0-9]{15}", "não tem 15 dígitos"},
        {"CBO", c.cbo, "([0-9A-Za-z]{6})?", "não tem 6 caracteres"},
        {"CNS do paciente", c.cnsPaciente, "([0-9]{15})?", "não tem 15 dígitos"},
        {"procedimento", c.procedimento, "[0-9]{10}", "não tem 10 dígitos"},
        {"município do paciente", c.codMunicipio, "([0-9]{6})?", "não tem 6 dígitos"},
    };
    for (const auto& codigo : codigos)
        if (!casa(QLatin1String(codigo.padrao), codigo.valor))
            return fora(codigo.campo, codigo.valor, QString::fromUtf8(codigo.regra));

    bool numero = false;
    const qint64 quantidade = c.quantidade.toLongLong(&numero);
    if (!numero || !casa(QStringLiteral("[0-9]+"), c.quantidade) || quantidade < 1 || quantidade > 999999)
        return fora("quantidade", c.quantidade, QStringLiteral("fora de 1 a 999999"));

    const QDate fimCompetencia = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    const auto data = [](const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); };
    const QDate atendimento = data(c.dataAtendimento);
    const QDate nascimento = data(c.dataNascimento);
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
