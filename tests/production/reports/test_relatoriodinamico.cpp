// The two dynamic report pages, opened through their page routine (no
// navigation item the user sees opens them), columns ticked in the check
// list, filters typed, "Imprimir" clicked; the workbook read back.
#include "core/ui/unitBarraNavegacao.h"
#include "production/model/unitCampoTabela.h"
#include "production/reports/unitPaginaRelatorioDinamico.h"
#include "tests/support/TesteRelatorios.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

using Tipo = TPaginaRelatorioDinamico::Tipo;

// Fixture for both pages. SetUp fills the individualized table, mapaConsolidado adds the
// consolidated lines for the test that asks for them, and pagina and lista fetch widgets by object
// name. Window, shown messages and opened workbooks are reached through what TesteRelatorios
// provides.
class RelatorioDinamico : public TesteRelatorios {
protected:
    void SetUp() override
    {
        // inserir comes from the base class, so the base is set up before the first row goes in.
        TesteRelatorios::SetUp();
        // The rows overlap so that each filter splits them differently: ANA and BRUNO share month
        // 3, ANA and CARLA share establishment and sex, BRUNO and CARLA share the procedure.
        inserir({.cod = 1, .cnes = postoAlfa, .nome = QStringLiteral("ANA"), .sexo = QStringLiteral("F"),
                 .procedimento = procA, .mes = 3, .dataAtendimento = QStringLiteral("01/03/2011")});
        inserir({.cod = 2, .cnes = postoBeta, .nome = QStringLiteral("BRUNO"), .sexo = QStringLiteral("M"),
                 .procedimento = procB, .mes = 3, .dataAtendimento = QStringLiteral("02/03/2011")});
        inserir({.cod = 3, .cnes = postoAlfa, .nome = QStringLiteral("CARLA"), .sexo = QStringLiteral("F"),
                 .procedimento = procB, .mes = 4, .dataAtendimento = QStringLiteral("03/04/2011")});
        // The one row of 2010. A filter on 2011 must leave DAVI out, and a filter on 2010 finds
        // him alone.
        inserir({.cod = 4, .nome = QStringLiteral("DAVI"), .sexo = QStringLiteral("M"), .ano = 2010});
    }

    // Both pages are of one class and are told apart by object name alone; a Tipo other than
    // Consolidado gives the individualized page.
    TPaginaRelatorioDinamico* pagina(Tipo tipo) const
    {
        return controle<TPaginaRelatorioDinamico>(tipo == Tipo::Consolidado
                                                      ? QStringLiteral("TPaginaRelatorioDinamicoConsolidado")
                                                      : QStringLiteral("TPaginaRelatorioDinamicoIndiv"));
    }

    QListWidget* lista(const char* nome) const { return controle<QListWidget>(QString::fromLatin1(nome)); }

    // Ticks the items at these rows of the list, as a click on each box does.
    static void marcar(QListWidget* campos, std::initializer_list<int> linhas)
    {
        for (int linha : linhas) {
            QListWidgetItem* item = campos->item(linha);
            // A row outside the list gives a null item. The ASSERT returns from marcar only, so
            // the calling test goes on with just the earlier rows ticked.
            ASSERT_NE(item, nullptr) << linha;
            item->setCheckState(Qt::Checked);
        }
    }

    // Three consolidated lines of 03/2011 (program 1) and one of program 2.
    void mapaConsolidado()
    {
        // The quantities 7, 9, 4 and 5 are all different, so a quantity read back identifies its
        // code. Code 2 is of postoBeta and the others of postoAlfa; code 4 is the one of program
        // 2.
        for (const auto& [cod, quantidade] : {std::pair{1, 7}, std::pair{2, 9}, std::pair{3, 4}, std::pair{4, 5}})
            ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_consolidado (cod, cnes, cbo, procedimento, "
                                              "cod_programa, idade, quantidade, mes, ano) VALUES (?, ?, ?, ?, ?, 30, "
                                              "?, 3, 2011)"),
                               {cod, cod == 2 ? postoBeta : postoAlfa, cbo, procA, cod == 4 ? 2 : 1, quantidade});
    }
};

TEST_F(RelatorioDinamico, CamposDoCatalogoNaOrdemDaTabela)
{
    const Lista<TCampoTabela> campos = TCampoTabela::buscarCampos(QStringLiteral("MAPA_ATENDIMENTO_INDIV"));
    // Fatal, because at(0) and at(1) below need these entries. COD leads the catalogue while the
    // page's check list begins with CNES, so a position in one is not a position in the other.
    ASSERT_GE(campos.size(), 21u);
    EXPECT_EQ(campos.at(0)->getNome(), QStringLiteral("COD"));
    EXPECT_EQ(campos.at(1)->getNome(), QStringLiteral("CNES"));
    EXPECT_TRUE(TCampoTabela::buscarCampos(QStringLiteral("TABELA_QUE_NAO_HA")).empty());
    // A name is a value: a quote in it finds nothing and breaks nothing.
    EXPECT_TRUE(TCampoTabela::buscarCampos(QStringLiteral("X' OR 1=1 OR 'X")).empty());
    EXPECT_TRUE(textosMostrados().isEmpty());
}

TEST_F(RelatorioDinamico, PaginaAbreComAListaDesmarcadaEOItemLiberado)
{
    TPaginaRelatorioDinamico* individual = pagina(Tipo::Individualizado);
    ASSERT_TRUE(individual);
    // Item 15 is not shown but opens its page.
    TJvXPBarItem* item = janela->itemBarra(QStringLiteral("barRelatorio"), 15);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isVisivel());
    item->click();
    EXPECT_EQ(janela->JvgPageControl1()->currentWidget()->objectName(), QStringLiteral("TabSheet29"));

    QListWidget* campos = lista("chckCamposTabelaIndiv");
    // Fatal, because items up to 20 are dereferenced below and a shorter list would give null
    // there.
    ASSERT_EQ(campos->count(), 21);
    EXPECT_EQ(campos->item(0)->text(), QStringLiteral("CNES"));
    EXPECT_EQ(campos->item(4)->text(), QStringLiteral("SEXO"));
    EXPECT_EQ(campos->item(20)->text(), QStringLiteral("CBO"));
    for (int i = 0; i < campos->count(); ++i)
        EXPECT_EQ(campos->item(i)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(item->isEnabled());
    // Item 13, which leads to the general reports, is blocked while this page is open;
    // VoltarLevaAPaginaInicial checks that it is enabled after leaving.
    EXPECT_FALSE(janela->itemBarra(QStringLiteral("barRelatorio"), 13)->isEnabled());

    // Reopened: rebuilt, nothing ticked.
    marcar(campos, {1});
    // The routine runs a second time on the same list. A count still at 21 shows that the list is
    // emptied before being filled; appending would give 42.
    individual->barRelatorioItems15Click();
    EXPECT_EQ(campos->count(), 21);
    EXPECT_EQ(campos->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(RelatorioDinamico, ConsolidadoPosicoesZeroEQuatro)
{
    mapaConsolidado();
    TPaginaRelatorioDinamico* consolidado = pagina(Tipo::Consolidado);
    ASSERT_TRUE(consolidado);
    consolidado->barRelatorioItems14Click();
    EXPECT_EQ(janela->JvgPageControl1()->currentWidget()->objectName(), QStringLiteral("TabSheet28"));
    QListWidget* campos = lista("chckCamposTabelaConsolidado");
    ASSERT_EQ(campos->count(), 11);
    // Position 4 is ticked before position 0, yet CNES is expected ahead of QUANTIDADE: columns
    // follow the list, not the order of the ticks.
    marcar(campos, {4, 0});
    digitar("edPSFiltroAnoConsolidado", QStringLiteral("2011"), Saida::Fica);
    // Program 1 drops code 4, so its quantity 5 must not turn up among the rows.
    digitar("edPSFiltroProgramaConsolidado", QStringLiteral("1"), Saida::Fica);
    controle<QRadioButton>(QStringLiteral("rgFiltroOrdenacaoConsolidadoDecrescente"))->click();
    clicar("btRelatorioDinamicoConsolidado");
    EXPECT_TRUE(textosMostrados().isEmpty()) << textosMostrados().join(QLatin1Char('|')).toStdString();

    const PlanilhaLida planilha = planilhaAberta();
    EXPECT_TRUE(plataforma().documentosAbertos.last().contains(QStringLiteral("/relatorios/RelatorioDinamicoConsolidado_")));
    EXPECT_EQ(planilha.titulo, u("Relatório Dinâmico"));
    // A1 has no cell at all here; the date closes the title in A3 instead.
    EXPECT_FALSE(planilha.tem(QStringLiteral("A1")));
    EXPECT_EQ(planilha.valor(QStringLiteral("A2")), u("Sistema de Informação Ambulatorial"));
    EXPECT_EQ(planilha.valor(QStringLiteral("A3")), u("Relatório Dinâmico - sexta-feira, 05/03/2010"));
    EXPECT_EQ(planilha.linha(5), (QStringList{QStringLiteral("CNES"), QStringLiteral("QUANTIDADE")}));
    EXPECT_TRUE(planilha.linha(6).isEmpty());
    // Descending code: 3, 2, 1.
    EXPECT_EQ(planilha.linha(7), (QStringList{postoAlfa, QStringLiteral("4")}));
    EXPECT_EQ(planilha.linha(8), (QStringList{postoBeta, QStringLiteral("9")}));
    EXPECT_EQ(planilha.linha(9), (QStringList{postoAlfa, QStringLiteral("7")}));
    // Three rows starting at 7 end at 9. A row 10 would mean that the program filter let code 4
    // through.
    EXPECT_EQ(planilha.ultimaLinha(), 9);
}

TEST_F(RelatorioDinamico, IndividualizadoColunasFixasFiltrosEOrdem)
{
    pagina(Tipo::Individualizado)->barRelatorioItems15Click();
    QListWidget* campos = lista("chckCamposTabelaIndiv");
    // Positions 1, 4, 13 and 16: the catalogue keeps other columns there
    // (cod_servico is its fifth), the report lists these.
    marcar(campos, {16, 1, 13, 4});
    digitar("edPSFiltroAnoIndiv", QStringLiteral("2011"), Saida::Fica);
    // The spy is connected before the first click and lives through both runs. valueChanged is
    // emitted only when the value changes, so setting 0 on a gauge already at 0 leaves no entry.
    QSignalSpy progresso(controle<QProgressBar>(QStringLiteral("progBarPercentIndiv")), &QProgressBar::valueChanged);

    struct Caso {
        const char* ordem;  // radio button, or nothing
        QStringList nomes;  // column B from row 7 on
    };
    const Caso casos[] = {
        {"rgFiltroOrdenacaoIndivCrescente", {QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA")}},
        {"rgFiltroOrdenacaoIndivDecrescente", {QStringLiteral("CARLA"), QStringLiteral("BRUNO"), QStringLiteral("ANA")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ordem);
        controle<QRadioButton>(QString::fromLatin1(caso.ordem))->click();
        clicar("btRelatorioDinamicoIndiv");
        const PlanilhaLida planilha = planilhaAberta();
        // Headers follow positions 1, 4, 13, 16, although the ticks came as 16, 1, 13, 4. The
        // spaces after PROFISSIONAL are part of the expected text.
        EXPECT_EQ(planilha.linha(5), (QStringList{QStringLiteral("NOME"), QStringLiteral("SEXO"),
                                                  QStringLiteral("CNS PROFISSIONAL       "),
                                                  u("DATA AUTORIZAÇÃO")}));
        // NOME is the lowest ticked position, so the names stand in column A.
        QStringList nomes;
        for (int linha = 7; linha <= planilha.ultimaLinha(); ++linha)
            nomes << planilha.valor(QStringLiteral("A") + QString::number(linha));
        EXPECT_EQ(nomes, caso.nomes);
        // BRUNO is the middle one of three in either order, so row 8 is his both times.
        EXPECT_EQ(planilha.linha(8).value(1), QStringLiteral("M"));
        // Ascending, CARLA has index 2 and stands in row 9; descending, she has index 0 and stands
        // in row 7.
        const int carla = 7 + static_cast<int>(caso.nomes.indexOf(QStringLiteral("CARLA")));
        EXPECT_EQ(planilha.linha(carla), (QStringList{QStringLiteral("CARLA"), QStringLiteral("F"), cnsProfissional,
                                                      QStringLiteral("03/04/2011")}));
        EXPECT_TRUE(planilha.celula(QStringLiteral("C") + QString::number(carla)).texto);
    }
    // The gauge ran up to the rows and back to 0, each time.
    QList<int> valores;
    for (const QList<QVariant>& sinal : progresso)
        valores << sinal.first().toInt();
    EXPECT_EQ(valores, (QList<int>{1, 2, 3, 0, 1, 2, 3, 0}));

    // Month, CNES and sex filters together.
    escolher("cbFiltroMesIndiv", u("3-março"));
    // The year 2011 typed earlier still applies. Month 3 leaves ANA and BRUNO; postoAlfa and sex F
    // then leave ANA.
    digitar("edPSFiltroCnesIndiv", postoAlfa, Saida::Fica);
    escolher("cbFiltroSexoIndiv", QStringLiteral("F"));
    clicar("btRelatorioDinamicoIndiv");
    const PlanilhaLida filtrada = planilhaAberta();
    EXPECT_EQ(filtrada.ultimaLinha(), 7);
    EXPECT_EQ(filtrada.valor(QStringLiteral("A7")), QStringLiteral("ANA"));

    // With the procedure too, nothing is left.
    digitar("edPSFiltroProcedimentoIndiv", procB, Saida::Fica);
    plataforma().mensagens.clear();
    // The list may still hold workbooks of earlier clicks, so its size is compared before and
    // after. ANA, the one row left, has procA, hence procB matches nothing.
    const qsizetype abertos = plataforma().documentosAbertos.size();
    clicar("btRelatorioDinamicoIndiv");
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens.front().texto, u("Não há dados a serem exibidos!"));
    EXPECT_EQ(plataforma().documentosAbertos.size(), abertos);
}

TEST_F(RelatorioDinamico, SemAnoSoAMensagem)
{
    pagina(Tipo::Individualizado)->barRelatorioItems15Click();
    // A ticked column and a month are supplied, so the missing year is what stops the report.
    marcar(lista("chckCamposTabelaIndiv"), {0});
    escolher("cbFiltroMesIndiv", u("3-março"));
    clicar("btRelatorioDinamicoIndiv");
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens.front().texto, u("Informe no mínimo Ano de Competência!"));
    EXPECT_TRUE(arquivosRelatorios().isEmpty());
    EXPECT_TRUE(plataforma().documentosAbertos.isEmpty());
}

TEST_F(RelatorioDinamico, SemColunaMarcadaSoOsTitulos)
{
    pagina(Tipo::Individualizado)->barRelatorioItems15Click();
    // 2010 matches DAVI, so there are data and the workbook is made. Without a ticked column
    // neither the header row nor his row leaves a cell, and only the two titles remain.
    digitar("edPSFiltroAnoIndiv", QStringLiteral("2010"), Saida::Fica);
    clicar("btRelatorioDinamicoIndiv");
    const PlanilhaLida planilha = planilhaAberta();
    EXPECT_EQ(planilha.celulas.keys(), (QStringList{QStringLiteral("A2"), QStringLiteral("A3")}));
}

TEST_F(RelatorioDinamico, VoltarLevaAPaginaInicial)
{
    pagina(Tipo::Consolidado)->barRelatorioItems14Click();
    clicar("JvXPButton52");
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barRelatorio"), 13)->isEnabled());
}

} // namespace
