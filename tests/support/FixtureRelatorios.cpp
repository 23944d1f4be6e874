/*
 * Fills a test database with reference rows, opens the main window over it and offers helpers to
 * run reports and read their results. A test typically adds attendances with inserir, drives the
 * page with digitar, escolher and clicar, then inspects the output through planilhaAberta,
 * textoPDF or arquivosRelatorios. The reference rows use the same constants that Atendimento takes
 * as defaults, so an attendance left at its defaults refers to a post, procedure, occupation and
 * disease that exist.
 */
#include "tests/support/FixtureRelatorios.h"

#include "app/paginas.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "core/reports/unitRelatorio.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

void TesteRelatorios::SetUp()
{
    TesteComBanco::SetUp();
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                      "nome) VALUES (?, '270430', 'SMS MACEIO ALFA', 'POSTO ALFA')"),
                       {postoAlfa});
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                      "nome) VALUES (?, '2704302', 'SMS MACEIO BETA', 'POSTO BETA')"),
                       {postoBeta});
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome, vlr_sa) VALUES (?, ?, ?)"),
                       {procA, QStringLiteral("CONSULTA TESTE A"), 1050});
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome, vlr_sa) VALUES (?, ?, ?)"),
                       {procB, QStringLiteral("CONSULTA TESTE B"), 333});
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES (?, 'MEDICO TESTE')"), {cbo});
    ambiente->executar(QStringLiteral("INSERT INTO cid (codigo, descricao) VALUES (?, 'DOENCA TESTE')"), {cid});

    // The rows above are already stored, so anything a page reads while it is being built finds
    // them.
    janela = std::make_unique<TfrmPrincipal>();
    // Stands in for the rights: every item of every bar enabled.
    janela->aplicadorPermissoes = [](TfrmPrincipal& principal) {
        for (TJvXPBar* barra : principal.barras())
            for (TJvXPBarItem* item : barra->items())
                item->setEnabled(true);
    };
    montarPaginas(*janela);
    janela->aplicarPermissoesUsuario();
    janela->resize(1366, 768);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

void TesteRelatorios::TearDown()
{
    // Destroyed before the base class takes down the database environment the window was working
    // on.
    janela.reset();
    TesteComBanco::TearDown();
}

void TesteRelatorios::inserir(const Atendimento& a)
{
    // Values are bound by position, so the list must follow the column order, skipping the columns
    // written as literals: the birth date sits between the 13th and 14th placeholders. The fields
    // of Atendimento are independent of each other; setting mes to 4 leaves dataAtendimento in
    // March unless it is changed too.
    ambiente->executar(
        QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, sexo, idade, procedimento, cbo, cid, "
                       "quantidade, mes, ano, cns_profissional, cns_paciente, data_nascimento, data_atendimento, "
                       "cod_programa, cod_tipo_atendimento, cod_municipio_comp, is_odonto) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '05/03/1980', ?, ?, ?, 270430, '0')"),
        {a.cod, a.cnes, a.nome, a.sexo, a.idade, a.procedimento, a.cbo, a.cid, a.quantidade, a.mes, a.ano,
         cnsProfissional, a.cnsPaciente, a.dataAtendimento, a.codPrograma, a.codTipoAtendimento});
}

QLineEdit* TesteRelatorios::edit(const char* nome) const
{
    return controle<QLineEdit>(QString::fromLatin1(nome));
}

QComboBox* TesteRelatorios::combo(const char* nome) const
{
    return controle<QComboBox>(QString::fromLatin1(nome));
}

void TesteRelatorios::clicar(const char* botao)
{
    auto* alvo = controle<QPushButton>(QString::fromLatin1(botao));
    // A disabled button would swallow the click without a signal, and the test would fail later
    // with no hint of the cause.
    ASSERT_TRUE(alvo && alvo->isVisible() && alvo->isEnabled()) << botao;
    QTest::mouseClick(alvo, Qt::LeftButton);
}

void TesteRelatorios::digitar(const char* nome, const QString& texto)
{
    QLineEdit* campo = edit(nome);
    ASSERT_TRUE(campo);
    // No Tab is sent, so the field keeps the focus afterwards and whatever waits for the edit to
    // be left has not run yet.
    campo->clear();
    campo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(campo, texto);
}

void TesteRelatorios::escolher(const char* nomeCombo, const QString& item)
{
    QComboBox* lista = combo(nomeCombo);
    ASSERT_TRUE(lista);
    // findText matches the whole text, case included, and gives -1 when the item is absent.
    const int indice = lista->findText(item);
    ASSERT_GE(indice, 0) << item.toStdString();
    // Selecting by code emits currentIndexChanged only if the index really changes, and does not
    // emit activated as a user's choice would.
    lista->setCurrentIndex(indice);
}

QStringList TesteRelatorios::arquivosRelatorios() const
{
    // Sorted by name so that tests can compare the list directly; subfolders are left out.
    return QDir(TRelatorio::pastaRelatorios()).entryList(QDir::Files, QDir::Name);
}

PlanilhaLida TesteRelatorios::planilhaAberta() const
{
    const QStringList& abertos = ambiente->plataforma().documentosAbertos;
    EXPECT_FALSE(abertos.isEmpty());
    // ASSERT macros cannot be used in a function that returns a value, so with no document opened
    // the failure is recorded and an empty path is read instead of calling last() on an empty
    // list.
    PlanilhaLida planilha(abertos.isEmpty() ? QString() : abertos.last());
    EXPECT_TRUE(planilha.falha().isEmpty()) << planilha.falha().toStdString();
    return planilha;
}

QString TesteRelatorios::textoPDF(const QString& caminho)
{
    QProcess pdftotext;
    // The final "-" sends the text to standard output, where it is read below. The tool must be on
    // the search path; if it cannot start, waitForFinished returns false and the result is empty.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList TesteRelatorios::textosMostrados() const
{
    return ambiente->plataforma().textosMostrados();
}
