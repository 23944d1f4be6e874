/*
 * Seeds the database that report tests run on and reads back what a report leaves: files,
 * workbooks, PDF text and messages. The reference rows go in first, then inserir() adds
 * attendances whose default values point at them. The readers take their results from the report
 * folder or from what the test platform recorded.
 */
#include "tests/support/TesteRelatorios.h"

#include "core/reports/unitRelatorio.h"

#include <QDir>
#include <QProcess>

void TesteRelatorios::iniciarJanela()
{
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                      "nome) VALUES (?, '270430', 'SMS MACEIO ALFA', 'POSTO ALFA')"),
                       {postoAlfa});
    // Seven digits here against six for the other post; inserir() writes the six-digit form in
    // cod_municipio_comp for both.
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                      "nome) VALUES (?, '2704302', 'SMS MACEIO BETA', 'POSTO BETA')"),
                       {postoBeta});
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome, vlr_sa) VALUES (?, ?, ?)"),
                       {procA, QStringLiteral("CONSULTA TESTE A"), 1050});
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome, vlr_sa) VALUES (?, ?, ?)"),
                       {procB, QStringLiteral("CONSULTA TESTE B"), 333});
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES (?, 'MEDICO TESTE')"), {cbo});
    ambiente->executar(QStringLiteral("INSERT INTO cid (codigo, descricao) VALUES (?, 'DOENCA TESTE')"), {cid});
    TesteComJanela::iniciarJanela();
}

void TesteRelatorios::inserir(const Atendimento& a)
{
    // The birth date stays fixed whatever idade says. With the default attendance of 04/03/2011 it
    // agrees with 30, since the 31st birthday falls one day later.
    ambiente->executar(
        QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, sexo, idade, procedimento, cbo, cid, "
                       "quantidade, mes, ano, cns_profissional, cns_paciente, data_nascimento, data_atendimento, "
                       "cod_programa, cod_tipo_atendimento, cod_municipio_comp, is_odonto) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '05/03/1980', ?, ?, ?, 270430, '0')"),
        {a.cod, a.cnes, a.nome, a.sexo, a.idade, a.procedimento, a.cbo, a.cid, a.quantidade, a.mes, a.ano,
         cnsProfissional, a.cnsPaciente, a.dataAtendimento, a.codPrograma, a.codTipoAtendimento});
}

QStringList TesteRelatorios::arquivosRelatorios() const
{
    return QDir(TRelatorio::pastaRelatorios()).entryList(QDir::Files, QDir::Name);
}

PlanilhaLida TesteRelatorios::planilhaAberta() const
{
    const QStringList& abertos = ambiente->plataforma().documentosAbertos;
    // EXPECT rather than ASSERT, because the function must return a value; the empty path below
    // keeps last() from being called on an empty list.
    EXPECT_FALSE(abertos.isEmpty());
    PlanilhaLida planilha(abertos.isEmpty() ? QString() : abertos.last());
    EXPECT_TRUE(planilha.falha().isEmpty()) << planilha.falha().toStdString();
    return planilha;
}

QString TesteRelatorios::textoPDF(const QString& caminho)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    // A program that fails to start also makes waitForFinished() return false, as does running
    // beyond 60000 ms, one minute.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList TesteRelatorios::textosMostrados() const
{
    return ambiente->plataforma().textosMostrados();
}
