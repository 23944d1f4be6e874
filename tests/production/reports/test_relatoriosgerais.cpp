// The "Relatórios Gerais" page driven as the user does: opened from the
// "Exportação" bar, month chosen, year typed, buttons clicked; the workbooks
// read back from the .xlsx written and the reports from their PDF's text.
#include "core/platform/unitArquivoINI.h"
#include "production/reports/unitConsultasRelatorios.h"
#include "production/reports/unitPaginaRelatoriosGerais.h"
#include "tests/support/TesteRelatorios.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <cmath>

namespace {

// Today by the test clock (5 March 2010, a Friday).
const QString hoje = u("  -  sexta-feira, 05/03/2010");
// The warning of the workbook buttons when the competence has no rows. The PDF button words it
// differently, as RelatorioDeMorbidadeTrazCadaGrupoComSuasFaixas shows.
const QString semDados = u("Não há dados a serem exibidos!");

// Fixture that starts each test on the open page with the connection settings loaded. The tests
// insert a data set, fill month and year through competencia, click, and read back what was
// opened; linhaQueComeca and semFormulas inspect the workbook.
class RelatoriosGerais : public TesteRelatorios {
protected:
    void SetUp() override
    {
        // The window and the database environment come from the base, so this must precede the use
        // of janela below.
        TesteRelatorios::SetUp();
        // The connection settings as the window reads them at its creation.
        janela->arquivoINI = std::make_unique<TArquivoINI>();
        // Loaded before the page is used, because the PDF reports connect with these settings;
        // RelatorioLeOINIDeAgoraACadaExecucao changes them later through the same object.
        janela->arquivoINI->carregarConfiguracao();
        abrir();
    }

    // Called from SetUp. A failed ASSERT here returns from abrir only, but GoogleTest skips the
    // test body once SetUp has recorded a fatal failure.
    void abrir()
    {
        // The "Exportação" bar starts folded: its title unfolds it.
        abrirItem(QStringLiteral("barRelatorio"), 13);
        ASSERT_EQ(janela->JvgPageControl1()->currentWidget()->objectName(), QStringLiteral("TabSheet27"));
    }

    // Billing of 03/2011: four groups, one of them of an establishment that is not registered.
    void producaoDeMarco()
    {
        // Rows 1 and 2 fall into one group, postoAlfa with procA: 2 + 1 = 3 units at R$ 10,50, R$
        // 31,50 in all. Fields left out take the defaults, among them month 3 of 2011.
        inserir({.cod = 1, .procedimento = procA, .quantidade = 2});
        inserir({.cod = 2, .procedimento = procA, .quantidade = 1});
        // 3 x R$ 3,33: R$ 9,99 (not 9, as hundredths divided as integers would give).
        inserir({.cod = 3, .procedimento = procB, .quantidade = 3});
        // Same procedure as row 3 but another establishment, so it forms its own group of R$ 3,33.
        inserir({.cod = 4, .cnes = postoBeta, .procedimento = procB, .quantidade = 1});
        // The unregistered establishment adds R$ 10,50, which brings March to 31,50 + 9,99 + 3,33
        // + 10,50 = R$ 55,32.
        inserir({.cod = 5, .cnes = QStringLiteral("9999999"), .procedimento = procA, .quantidade = 1});
        // Another competence.
        inserir({.cod = 6, .procedimento = procA, .quantidade = 5, .mes = 2});
        // Right month, wrong year: a query that filtered by month alone would add these five units
        // to the first group.
        inserir({.cod = 7, .procedimento = procA, .quantidade = 5, .ano = 2010});
    }

    // Morbidity of 01/2011 (age in years).
    void morbidadeDeJaneiro()
    {
        // Age 0 belongs to the band below one year, not to 1 - 4.
        inserir({.cod = 11, .sexo = QStringLiteral("M"), .idade = 0, .mes = 1});
        // Together with row 13, aged 4, this makes two attendances in the 1 - 4 band.
        inserir({.cod = 12, .sexo = QStringLiteral("F"), .idade = 3, .mes = 1});
        // An attendance counts once whatever its quantity.
        inserir({.cod = 13, .sexo = QStringLiteral("F"), .idade = 4, .quantidade = 4, .mes = 1});
        // The fourth attendance of postoAlfa, in the last band; its line therefore reads 1, 2, 0,
        // 0, 0, 0, 1.
        inserir({.cod = 14, .sexo = QStringLiteral("M"), .idade = 70, .mes = 1});
        // The single January row of postoBeta, in the 20 - 49 band. With it the month has five
        // attendances.
        inserir({.cod = 15, .cnes = postoBeta, .sexo = QStringLiteral("F"), .idade = 25, .mes = 1});
        // January of another year. Counted by mistake, it would put a 1 in the 20 - 49 band of
        // postoAlfa, where 0 is expected.
        inserir({.cod = 16, .sexo = QStringLiteral("M"), .idade = 25, .mes = 1, .ano = 2010});
    }

    // Fills the two fields of one section of the page and clicks nothing; each section has its own
    // combo and year field, so the names must belong together.
    void competencia(const char* combo, const char* ano, const QString& mes, const QString& textoAno)
    {
        escolher(combo, mes);
        digitar(ano, textoAno, Saida::Fica);
    }

    // Row of the data rows (from `primeira` on) whose column A begins with `inicio`; 0 when none.
    static int linhaQueComeca(const PlanilhaLida& planilha, int primeira, const QString& inicio,
                              const QString& colunaB = QString())
    {
        // The first match wins. The prefix alone may fit several rows of one establishment, which
        // is why colunaB can narrow the search; left empty, it is not compared.
        for (int linha = primeira; linha <= planilha.ultimaLinha(); ++linha) {
            const QStringList valores = planilha.linha(linha);
            // A blank row has no first value, so emptiness is tested before at(0). value(1) gives
            // an empty string when the row has a single cell.
            if (!valores.isEmpty() && valores.at(0).startsWith(inicio)
                && (colunaB.isEmpty() || valores.value(1) == colunaB))
                return linha;
        }
        // 0 can stand for "not found" because sheet rows are numbered from 1 and the data begin at
        // 7 or 8.
        return 0;
    }

    // Walks over the cells that were read, titles included, and reports each formula by its cell
    // name without stopping at the first.
    static void semFormulas(const PlanilhaLida& planilha)
    {
        for (auto celula = planilha.celulas.cbegin(); celula != planilha.celulas.cend(); ++celula)
            EXPECT_FALSE(celula->formula) << celula.key().toStdString();
    }
};

TEST_F(RelatoriosGerais, MesEAnoSaoPedidosAntesDeQualquerArquivo)
{
    // With data present for March 2011, a button that skipped the checks would produce a file and
    // be noticed at the end of the test.
    producaoDeMarco();
    struct Caso {
        const char* botao;
        const char* combo;
        const char* ano;
    };
    const Caso casos[] = {
        {"btnCarregarPlanilhaExportacaoDaProducao", "cbMesCompetenciaExportacaoDaProducao",
         "edtAnoCompetenciaExportacaoDaProducao"},
        {"btnCarregarPlanilhaMorbidadeAmbulatorial", "cbMesCompetenciaMorbidadeAmbulatorial",
         "edtAnoCompetenciaMorbidadeAmbulatorial"},
        {"btnCarregarRelatorioMorbidadeAmbulatorial", "cbMesCompetenciaMorbidadeAmbulatorial",
         "edtAnoCompetenciaMorbidadeAmbulatorial"},
        {"btnCarregarPlanilhaEstimativaDeFaturamento", "cbMesCompetenciaEstimativaDeFaturamento",
         "edtAnoCompetenciaEstimativaDeFaturamento"},
        {"btnCarregarRelatorioEstimativaDeFaturamento", "cbMesCompetenciaEstimativaDeFaturamento",
         "edtAnoCompetenciaEstimativaDeFaturamento"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.botao);
        // The workbook and report buttons of a section share month and year fields, so what the
        // previous case left there has to be cleared, or the month would already be chosen.
        combo(caso.combo)->setCurrentIndex(-1);
        edit(caso.ano)->clear();
        plataforma().mensagens.clear();

        // The year is filled and the month is not, so the first warning must be about the month,
        // and the focus goes to its combo.
        digitar(caso.ano, QStringLiteral("2011"), Saida::Fica);
        clicar(caso.botao);
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens.front().tipo, TipoMensagem::Aviso);
        EXPECT_EQ(plataforma().mensagens.front().texto, u("Favor informar o mês da competência."));
        EXPECT_TRUE(combo(caso.combo)->hasFocus());

        escolher(caso.combo, u("3-março"));
        // Now the reverse: month chosen, year empty. Messages are not cleared between the two
        // clicks, so the count rises to 2 and the new one is at the back.
        edit(caso.ano)->clear();
        clicar(caso.botao);
        ASSERT_EQ(plataforma().mensagens.size(), 2u);
        EXPECT_EQ(plataforma().mensagens.back().texto, u("Favor informar o ano da competência."));
        EXPECT_TRUE(edit(caso.ano)->hasFocus());
    }
    // Checked once after the five buttons: none of the ten refused clicks may have left a file.
    EXPECT_TRUE(arquivosRelatorios().isEmpty());
    EXPECT_TRUE(plataforma().documentosAbertos.isEmpty());
}

TEST_F(RelatoriosGerais, AnoAceitaSoQuatroDigitos)
{
    // Letters and the hyphen are dropped, leaving 2, 0, 1, 1, 9; the fifth digit no longer fits,
    // so 2011 remains.
    digitar("edtAnoCompetenciaEstimativaDeFaturamento", QStringLiteral("2a0-1x19"), Saida::Fica);
    EXPECT_EQ(edit("edtAnoCompetenciaEstimativaDeFaturamento")->text(), QStringLiteral("2011"));
}

TEST_F(RelatoriosGerais, EstimativaDeFaturamentoSomaValoresEmReaisPorGrupo)
{
    producaoDeMarco();
    competencia("cbMesCompetenciaEstimativaDeFaturamento", "edtAnoCompetenciaEstimativaDeFaturamento", u("3-março"),
                QStringLiteral("2011"));
    clicar("btnCarregarPlanilhaEstimativaDeFaturamento");
    EXPECT_TRUE(textosMostrados().isEmpty()) << textosMostrados().join(QLatin1Char('|')).toStdString();

    const PlanilhaLida planilha = planilhaAberta();
    EXPECT_TRUE(plataforma().documentosAbertos.last().contains(QStringLiteral("/relatorios/EstimativaFaturamento_")));
    EXPECT_EQ(planilha.titulo, QStringLiteral("Estimativa de Faturamento"));
    EXPECT_EQ(planilha.valor(QStringLiteral("A2")), u("Sistema de Informação Ambulatorial"));
    EXPECT_EQ(planilha.valor(QStringLiteral("A3")), QStringLiteral("Estimativa de Faturamento"));
    EXPECT_EQ(planilha.linha(5), (QStringList{QStringLiteral("UNI. FATURAMENTO"), QStringLiteral("PROCEDIMENTO"),
                                              QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
                                              QStringLiteral("TOTAL")}));
    EXPECT_TRUE(planilha.linha(6).isEmpty());
    // Four groups from row 7 on end at row 10. The February and 2010 rows would not add a row here
    // but would raise the first group's quantity from 3.
    ASSERT_EQ(planilha.ultimaLinha(), 10);

    // The total is kept as a number because the sheet stores it as one, while the quantity is
    // compared as text.
    struct Grupo {
        QString unidade;
        QString procedimento;
        QString descricao;
        QString quantidade;
        double total;
    };
    const Grupo grupos[] = {
        {postoAlfa + QStringLiteral(" - POSTO ALFA"), procA, QStringLiteral("CONSULTA TESTE A"), QStringLiteral("3"),
         31.50},
        {postoAlfa + QStringLiteral(" - POSTO ALFA"), procB, QStringLiteral("CONSULTA TESTE B"), QStringLiteral("3"),
         9.99},
        {postoBeta + QStringLiteral(" - POSTO BETA"), procB, QStringLiteral("CONSULTA TESTE B"), QStringLiteral("1"),
         3.33},
        // Not registered: still listed, without a name.
        {QStringLiteral("9999999 - "), procA, QStringLiteral("CONSULTA TESTE A"), QStringLiteral("1"), 10.50},
    };
    for (const Grupo& grupo : grupos) {
        SCOPED_TRACE(grupo.unidade.toStdString() + " " + grupo.procedimento.toStdString());
        // Rows are looked up by unit and procedure, as the order of the groups is not presumed and
        // postoAlfa has two of them.
        const int linha = linhaQueComeca(planilha, 7, grupo.unidade, grupo.procedimento);
        // Fatal, since 0 means that no such row exists and the cell names built below would be
        // meaningless.
        ASSERT_GE(linha, 7);
        const QString n = QString::number(linha);
        EXPECT_EQ(planilha.valor(QStringLiteral("A") + n), grupo.unidade);
        EXPECT_EQ(planilha.valor(QStringLiteral("C") + n), grupo.descricao);
        EXPECT_EQ(planilha.valor(QStringLiteral("D") + n), grupo.quantidade);
        EXPECT_TRUE(planilha.celula(QStringLiteral("D") + n).texto);
        // The total is a numeric cell; the R$ belongs to its format, not to its value, so the
        // column can be summed.
        const PlanilhaLida::Celula total = planilha.celula(QStringLiteral("E") + n);
        EXPECT_FALSE(total.texto);
        EXPECT_TRUE(total.formato.contains(QStringLiteral("R$"))) << total.formato.toStdString();
        // Totals are binary doubles, in which 9.99 has no exact form, hence the tolerance.
        EXPECT_NEAR(total.valor.toDouble(), grupo.total, 1e-9);
    }

    // The title keeps the municipality of the last row written (either form of its code).
    const QString ultima = planilha.valor(QStringLiteral("A10"));
    EXPECT_EQ(planilha.valor(QStringLiteral("A1")),
              (ultima.startsWith(QStringLiteral("9999999")) ? QString() : QStringLiteral("MACEIO")) + hoje);
    semFormulas(planilha);
}

TEST_F(RelatoriosGerais, ProducaoMensalJuntaAtendimentosIguaisEGuardaTextos)
{
    // Rows 1 and 2 differ in code and quantity alone, so they are expected as one row with 2 + 3 =
    // 5.
    inserir({.cod = 1, .quantidade = 2});
    inserir({.cod = 2, .quantidade = 3});
    // Differs in the patient only; a name that a spreadsheet would take for a formula.
    inserir({.cod = 3, .nome = QStringLiteral("=1+1"), .cnsPaciente = QStringLiteral("700000000000005")});
    // A code that is no number: the attendance is listed, without the type's name.
    inserir({.cod = 4, .nome = QStringLiteral("JOSE"), .codPrograma = QString(), .codTipoAtendimento = QString()});
    // An April row, which must not appear in the March sheet.
    inserir({.cod = 5, .mes = 4});

    competencia("cbMesCompetenciaExportacaoDaProducao", "edtAnoCompetenciaExportacaoDaProducao", u("3-março"),
                QStringLiteral("2011"));
    clicar("btnCarregarPlanilhaExportacaoDaProducao");
    EXPECT_TRUE(textosMostrados().isEmpty()) << textosMostrados().join(QLatin1Char('|')).toStdString();

    const PlanilhaLida planilha = planilhaAberta();
    EXPECT_TRUE(plataforma().documentosAbertos.last().contains(QStringLiteral("/relatorios/ProducaoMensal_")));
    EXPECT_EQ(planilha.valor(QStringLiteral("A1")), QStringLiteral("MACEIO") + hoje);
    EXPECT_EQ(planilha.valor(QStringLiteral("A3")), u("Produção Mensal"));
    EXPECT_EQ(planilha.valor(QStringLiteral("A4")), u("Competência: MARÇO/2011"));

    const QStringList cabecalhos = planilha.linha(6);
    // Fatal, because fixed positions up to 25 are read below. Position 25, counted from 0, is
    // column Z, where the summed quantity is checked.
    ASSERT_EQ(cabecalhos.size(), 43);
    EXPECT_EQ(cabecalhos.first(), u("ESTABELECIMENTO DE SAÚDE"));
    EXPECT_EQ(cabecalhos.at(2), QStringLiteral("CNS PROFISSIONAL"));
    EXPECT_EQ(cabecalhos.at(6), QStringLiteral("CNS PACIENTE"));
    EXPECT_EQ(cabecalhos.at(25), QStringLiteral("QUANTIDADE"));
    EXPECT_EQ(cabecalhos.last(), u("NÚMERO DE SESSÕES"));
    EXPECT_TRUE(planilha.linha(7).isEmpty());
    // Five rows inserted, one of April and two merged, leave three: rows 8 to 10, as the headers
    // are in row 6 here and not in 5.
    ASSERT_EQ(planilha.ultimaLinha(), 10);

    const int somados = linhaQueComeca(planilha, 8, postoAlfa);
    int maria = 0, formula = 0, jose = 0;
    // Rows are told apart by the patient name in column H, whatever their order. A name that is
    // neither MARIA DA SILVA nor JOSE counts as the formula row.
    for (int linha = 8; linha <= 10; ++linha) {
        const QString nome = planilha.valor(QStringLiteral("H") + QString::number(linha));
        (nome == QStringLiteral("MARIA DA SILVA") ? maria : nome == QStringLiteral("JOSE") ? jose : formula) = linha;
    }
    ASSERT_GT(somados, 0);
    // There are three rows and three variables, so all being non-zero proves that each name came
    // up exactly once.
    ASSERT_TRUE(maria && formula && jose);
    const QString m = QString::number(maria);
    // The merged quantity: 2 + 3.
    EXPECT_EQ(planilha.valor(QStringLiteral("Z") + m), QStringLiteral("5"));
    EXPECT_EQ(planilha.valor(QStringLiteral("B") + m), QStringLiteral("POSTO ALFA"));
    EXPECT_EQ(planilha.valor(QStringLiteral("F") + m), QStringLiteral("MEDICO TESTE"));
    EXPECT_EQ(planilha.valor(QStringLiteral("L") + m), QStringLiteral("ELETIVO"));
    EXPECT_EQ(planilha.valor(QStringLiteral("N") + m), QStringLiteral("CONSULTA TESTE A"));
    EXPECT_EQ(planilha.valor(QStringLiteral("R") + m), QStringLiteral("HIPERDIA"));
    EXPECT_EQ(planilha.valor(QStringLiteral("AA") + m), QStringLiteral("04/03/2011"));
    // CNS and dates are text cells holding the digits as typed, no apostrophe.
    for (const char* coluna : {"C", "G", "I", "AA"}) {
        const PlanilhaLida::Celula celula = planilha.celula(QString::fromLatin1(coluna) + m);
        EXPECT_TRUE(celula.texto) << coluna;
        EXPECT_FALSE(celula.valor.startsWith(QLatin1Char('\''))) << coluna;
    }
    EXPECT_EQ(planilha.valor(QStringLiteral("C") + m), cnsProfissional);
    EXPECT_EQ(planilha.valor(QStringLiteral("G") + m), QStringLiteral("898001160660008"));

    // The name beginning with an equals sign must come back as the same four characters in a text
    // cell; stored as a formula, it would show 2.
    const PlanilhaLida::Celula nome = planilha.celula(QStringLiteral("H") + QString::number(formula));
    EXPECT_TRUE(nome.texto);
    EXPECT_EQ(nome.valor, QStringLiteral("=1+1"));
    // JOSE has no attendance type, so the column of its name is empty while his row is still
    // listed.
    EXPECT_EQ(planilha.valor(QStringLiteral("L") + QString::number(jose)), QString());
    semFormulas(planilha);
}

TEST_F(RelatoriosGerais, MorbidadeDeJaneiroContaPorFaixaESexo)
{
    // March, February and 2010 rows are present too, so the counts below also show that the
    // competence filter works.
    producaoDeMarco();
    morbidadeDeJaneiro();
    competencia("cbMesCompetenciaMorbidadeAmbulatorial", "edtAnoCompetenciaMorbidadeAmbulatorial", u("1-janeiro"),
                QStringLiteral("2011"));
    clicar("btnCarregarPlanilhaMorbidadeAmbulatorial");
    EXPECT_TRUE(textosMostrados().isEmpty()) << textosMostrados().join(QLatin1Char('|')).toStdString();

    const PlanilhaLida planilha = planilhaAberta();
    EXPECT_TRUE(plataforma().documentosAbertos.last().contains(QStringLiteral("/relatorios/MorbidadeAmbulatorial_")));
    EXPECT_EQ(planilha.titulo, u("Morbidade Ambulatorial de Atendimento de 1ª vez"));
    EXPECT_EQ(planilha.valor(QStringLiteral("A1")), QStringLiteral("MACEIO") + hoje);
    EXPECT_EQ(planilha.valor(QStringLiteral("A3")), QStringLiteral("Morbidade Ambulatorial"));
    EXPECT_EQ(planilha.linha(5),
              (QStringList{u("Unidade de Saúde"), QStringLiteral("Especialidade(CBO)"), QStringLiteral("CID"),
                           QStringLiteral("< 1 Ano"), QStringLiteral("1 - 4 Anos"), QStringLiteral("5 - 9 Anos"),
                           QStringLiteral("10 - 19 Anos"), QStringLiteral("20 - 49 Anos"),
                           QStringLiteral("50 - 64 Anos"), QStringLiteral("> 65 Anos"), u("Mês/Ano")}));
    // Two groups, one for each establishment, in rows 7 and 8.
    ASSERT_EQ(planilha.ultimaLinha(), 8);

    const int alfa = linhaQueComeca(planilha, 7, postoAlfa);
    const int beta = linhaQueComeca(planilha, 7, postoBeta);
    // Fatal, since linhaQueComeca answers 0 for a missing row. The order of the two establishments
    // is not presumed.
    ASSERT_TRUE(alfa && beta);
    // The seven counts add men and women: the 1 in the first band is a man of age 0, the 2 are
    // women of 3 and 4. The woman of 4 has quantity 4 and still counts once.
    EXPECT_EQ(planilha.linha(alfa),
              (QStringList{postoAlfa + QStringLiteral(" - POSTO ALFA"), cbo + QStringLiteral(" - MEDICO TESTE"),
                           QStringLiteral("DOENCA TESTE"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("1"), QStringLiteral("1-2011")}));
    // Only women in that band: the sum is still a number.
    EXPECT_EQ(planilha.linha(beta).mid(3, 8),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1-2011")}));
    semFormulas(planilha);

    // The CNES filter alone.
    plataforma().documentosAbertos.clear();
    digitar("edtCNESMorbidadeAmbulatorial", postoBeta, Saida::Fica);
    clicar("btnCarregarPlanilhaMorbidadeAmbulatorial");
    const PlanilhaLida filtrada = planilhaAberta();
    // One row is left, the one of postoBeta, so the data end where they begin.
    EXPECT_EQ(filtrada.ultimaLinha(), 7);
    EXPECT_TRUE(filtrada.valor(QStringLiteral("A7")).startsWith(postoBeta));
}

TEST_F(RelatoriosGerais, CompetenciaSemAtendimentosAvisaENaoGravaNada)
{
    producaoDeMarco();
    morbidadeDeJaneiro();
    struct Caso {
        const char* botao;
        const char* combo;
        const char* ano;
    };
    // Neither data set has a row in December 2011, so the three workbook queries run with valid
    // fields and come back empty.
    for (const Caso& caso : {Caso{"btnCarregarPlanilhaMorbidadeAmbulatorial", "cbMesCompetenciaMorbidadeAmbulatorial",
                                  "edtAnoCompetenciaMorbidadeAmbulatorial"},
                             Caso{"btnCarregarPlanilhaEstimativaDeFaturamento",
                                  "cbMesCompetenciaEstimativaDeFaturamento", "edtAnoCompetenciaEstimativaDeFaturamento"},
                             Caso{"btnCarregarPlanilhaExportacaoDaProducao", "cbMesCompetenciaExportacaoDaProducao",
                                  "edtAnoCompetenciaExportacaoDaProducao"}}) {
        SCOPED_TRACE(caso.botao);
        // Emptied in each round, so that the single message counted below belongs to this button.
        plataforma().mensagens.clear();
        competencia(caso.combo, caso.ano, u("12-dezembro"), QStringLiteral("2011"));
        clicar(caso.botao);
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens.front().tipo, TipoMensagem::Aviso);
        EXPECT_EQ(plataforma().mensagens.front().texto, semDados);
    }
    EXPECT_TRUE(arquivosRelatorios().isEmpty());
    EXPECT_TRUE(plataforma().documentosAbertos.isEmpty());
}

TEST_F(RelatoriosGerais, ErroDoBancoMostraOTextoDaPlanilha)
{
    morbidadeDeJaneiro();
    // Without the view the query itself fails, although fields and data are valid.
    ambiente->executar(QStringLiteral("DROP VIEW vw_mapa_morbidade"));
    competencia("cbMesCompetenciaMorbidadeAmbulatorial", "edtAnoCompetenciaMorbidadeAmbulatorial", u("1-janeiro"),
                QStringLiteral("2011"));
    clicar("btnCarregarPlanilhaMorbidadeAmbulatorial");
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens.front().tipo, TipoMensagem::Erro);
    const QString texto = plataforma().mensagens.front().texto;
    // The fixed sentence is followed by the database's own text, recognised by the view name; case
    // is ignored because the server may report the name in capitals.
    EXPECT_TRUE(texto.startsWith(u("Ocorreu um erro ao gerar a planilha de Morbidade Ambulatorial. Erro: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("VW_MAPA_MORBIDADE"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(arquivosRelatorios().isEmpty());
}

// The database fails while the rows come, after the first one: the error is
// shown, and neither a workbook nor a report is made of the rows read before it.
TEST_F(RelatoriosGerais, LeituraQueFalhaNoMeioMostraOErroSemArquivo)
{
    morbidadeDeJaneiro();
    // The morbidity of the second health post adds up beyond what a count holds.
    QStringList colunas = {QStringLiteral("codigo_munic, descricao_municipio, cnes, nome_estabelecimento, cbo, "
                                          "descricao_cbo, cid, descricao_cid, mes, ano")};
    // Ten expressions for the ten names above, in the same order. Names and expressions are
    // matched by position, so the two lists must grow in step.
    QStringList valores = {QStringLiteral("NULL, NULL, mi.cnes, NULL, NULL, NULL, NULL, NULL, mi.mes, mi.ano")};
    for (const TConsultasRelatorios::Banda& banda : TConsultasRelatorios::bandas()) {
        for (const char* sexo : {"_M", "_F"}) {
            colunas << QString::fromLatin1(banda.coluna) + QLatin1String(sexo);
            // Each band has a column for men and one for women. 5000000000000000000 fits a signed
            // 64-bit integer, whose limit is about 9.22 x 10^18, but two of them make 10^19 and do
            // not. The other establishment gets 1 and adds up normally.
            valores << QStringLiteral("MAX(CASE WHEN mi.cnes = '%1' THEN 5000000000000000000 ELSE 1 END)").arg(postoBeta);
        }
    }
    // The view keeps its name and column names, so the page's query is accepted as before and
    // fails only when the sums are computed.
    ambiente->executar(QStringLiteral("ALTER VIEW vw_mapa_morbidade (") + colunas.join(QStringLiteral(", "))
                       + QStringLiteral(") AS SELECT ") + valores.join(QStringLiteral(", "))
                       + QStringLiteral(" FROM mapa_atendimento_indiv mi GROUP BY mi.cnes, mi.mes, mi.ano"));
    competencia("cbMesCompetenciaMorbidadeAmbulatorial", "edtAnoCompetenciaMorbidadeAmbulatorial", u("1-janeiro"),
                QStringLiteral("2011"));
    // Workbook and PDF read the same view but open their error message with different sentences,
    // so each button is paired with its own.
    for (const auto& [botao, erro] :
         {std::pair{"btnCarregarPlanilhaMorbidadeAmbulatorial",
                    u("Ocorreu um erro ao gerar a planilha de Morbidade Ambulatorial. Erro: ")},
          std::pair{"btnCarregarRelatorioMorbidadeAmbulatorial",
                    u("Ocorreu algum erro no processo de geração do relatório. Erro: ")}}) {
        SCOPED_TRACE(botao);
        plataforma().mensagens.clear();
        clicar(botao);
        ASSERT_EQ(plataforma().mensagens.size(), 1u) << textosMostrados().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(plataforma().mensagens.front().tipo, TipoMensagem::Erro);
        const QString texto = plataforma().mensagens.front().texto;
        EXPECT_TRUE(texto.startsWith(erro)) << texto.toStdString();
        // The word shows that the failure is the intended arithmetic one and not, say, a broken
        // view definition.
        EXPECT_TRUE(texto.contains(QStringLiteral("overflow"), Qt::CaseInsensitive)) << texto.toStdString();
        // Checked inside the loop, so a file left by the first button is not blamed on the second.
        EXPECT_TRUE(arquivosRelatorios().isEmpty());
        EXPECT_TRUE(plataforma().documentosAbertos.isEmpty());
    }
}

TEST_F(RelatoriosGerais, RelatorioDeMorbidadeTrazCadaGrupoComSuasFaixas)
{
    morbidadeDeJaneiro();
    competencia("cbMesCompetenciaMorbidadeAmbulatorial", "edtAnoCompetenciaMorbidadeAmbulatorial", u("1-janeiro"),
                QStringLiteral("2011"));
    clicar("btnCarregarRelatorioMorbidadeAmbulatorial");
    EXPECT_TRUE(textosMostrados().isEmpty()) << textosMostrados().join(QLatin1Char('|')).toStdString();

    // Fatal, because first() needs an element.
    ASSERT_EQ(plataforma().documentosAbertos.size(), 1);
    const QString caminho = plataforma().documentosAbertos.first();
    EXPECT_TRUE(caminho.contains(QStringLiteral("/relatorios/MorbidadeAmbulatorial_")));
    EXPECT_TRUE(caminho.endsWith(QStringLiteral(".pdf")));
    const QString texto = textoPDF(caminho);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(u("Competência: 01/2011")));
    // Unit, occupation, disease, the seven bands and the group's total on one line.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("2700011 - POSTO ALFA\\s+999901 - MEDICO TESTE\\s+X001 - DOENCA TESTE\\s+1\\s+2\\s+0\\s+0\\s+0\\s+0"
                       "\\s+1\\s+4\\s*\\n"))))
        << texto.toStdString();
    // One woman of 25: a 1 in the fifth band and a line total of 1. The pattern ends at the line
    // break, so no further number may follow the total.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("2700021 - POSTO BETA\\s+999901 - MEDICO TESTE\\s+X001 - DOENCA TESTE\\s+0\\s+0\\s+0\\s+0\\s+1\\s+0"
                       "\\s+0\\s+1\\s*\\n"))))
        << texto.toStdString();
    // 4 of postoAlfa and 1 of postoBeta; the January row of 2010 is left out.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de atendimentos: 5")));

    // The CBO filter alone: nothing of another occupation.
    plataforma().documentosAbertos.clear();
    // The inserted rows have occupation 999901, so this filter leaves nothing.
    digitar("edtCBOMorbidadeAmbulatorial", QStringLiteral("123456"), Saida::Fica);
    clicar("btnCarregarRelatorioMorbidadeAmbulatorial");
    EXPECT_TRUE(plataforma().documentosAbertos.isEmpty());
    // value(0) gives an empty string when no message was shown, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(textosMostrados().value(0), u("Não há dados para ser exibido!"));
}

TEST_F(RelatoriosGerais, TotalDoRelatorioDeFaturamentoIgualAoDaPlanilha)
{
    producaoDeMarco();
    competencia("cbMesCompetenciaEstimativaDeFaturamento", "edtAnoCompetenciaEstimativaDeFaturamento", u("3-março"),
                QStringLiteral("2011"));
    clicar("btnCarregarPlanilhaEstimativaDeFaturamento");
    const PlanilhaLida planilha = planilhaAberta();
    double somaPlanilha = 0;
    // Adds column E from the first data row to the last; the sheet has no total row that would be
    // counted twice.
    for (int linha = 7; linha <= planilha.ultimaLinha(); ++linha)
        somaPlanilha += planilha.valor(QStringLiteral("E") + QString::number(linha)).toDouble();
    // 31.50 + 9.99 + 3.33 + 10.50, the figure the PDF must show as 55,32.
    EXPECT_NEAR(somaPlanilha, 55.32, 1e-9);

    clicar("btnCarregarRelatorioEstimativaDeFaturamento");
    EXPECT_TRUE(textosMostrados().isEmpty()) << textosMostrados().join(QLatin1Char('|')).toStdString();
    // The workbook was opened first and the PDF second, so last() below is the PDF.
    ASSERT_EQ(plataforma().documentosAbertos.size(), 2);
    const QString caminho = plataforma().documentosAbertos.last();
    EXPECT_TRUE(caminho.contains(QStringLiteral("/relatorios/EstimativaFaturamento_")));
    EXPECT_TRUE(caminho.endsWith(QStringLiteral(".pdf")));
    const QString texto = textoPDF(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("Total geral: R$ 55,32"))) << texto.toStdString();
    // The corporate name and the establishment's own name.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("2700011 - SMS MACEIO ALFA\\s+POSTO ALFA\\s+0399990020\\s+CONSULTA TESTE B\\s+3\\s+9,99"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("MACEIO")));
}

TEST_F(RelatoriosGerais, RelatorioLeOINIDeAgoraACadaExecucao)
{
    producaoDeMarco();
    competencia("cbMesCompetenciaEstimativaDeFaturamento", "edtAnoCompetenciaEstimativaDeFaturamento", u("3-março"),
                QStringLiteral("2011"));
    // A first run with the right settings, so that the failure that follows can only come from the
    // changed database path.
    clicar("btnCarregarRelatorioEstimativaDeFaturamento");
    ASSERT_EQ(plataforma().documentosAbertos.size(), 1);

    // The INI now names a file that is not there: the next run fails with the driver's reason.
    janela->arquivoINI->setDatabase(ambiente->caminho(QStringLiteral("outro.fdb")));
    clicar("btnCarregarRelatorioEstimativaDeFaturamento");
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens.front().tipo, TipoMensagem::Erro);
    const QString texto = plataforma().mensagens.front().texto;
    EXPECT_TRUE(texto.startsWith(u("Ocorreu algum erro no processo de geração do relatório. Erro: ")));
    // Longer than the fixed sentence means that a reason follows it. Its wording is left open,
    // since it comes from the driver.
    EXPECT_GT(texto.size(), u("Ocorreu algum erro no processo de geração do relatório. Erro: ").size());
    // Still the document of the first run: the failed one opened nothing.
    EXPECT_EQ(plataforma().documentosAbertos.size(), 1);

    // And back: it runs again.
    janela->arquivoINI->setDatabase(ambiente->caminhoBanco());
    clicar("btnCarregarRelatorioEstimativaDeFaturamento");
    EXPECT_EQ(plataforma().documentosAbertos.size(), 2);
    // The one message is that of the failed run; the third run succeeded without another.
    EXPECT_EQ(plataforma().mensagens.size(), 1u);
}

TEST_F(RelatoriosGerais, VoltarLevaAPaginaInicial)
{
    // SetUp has already opened the reports page, so the initial page can only be current because
    // of this click.
    clicar("JvXPButton50");
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
}

} // namespace
