// The main window's shell: its pages, the navigation bars, the lock of the
// navigation while a page is in use and the form-wide keyboard handling.
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/AmbienteTeste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// One page of the window: its object name and the caption on its tab.
struct Aba {
    const char* nome;
    const char* legenda;
};

// The position is the page's index, which the items carry as their tag: tsParametroSistema is 4
// and tsConfiguracoes 17. The last of the 37 entries is 36. A page added in the middle would shift
// the tags of the items after it.
const Aba abasEsperadas[] = {
    {"TabSheet1", "Pagina Inicial"},
    {"tsMediaComplexidade", "MediaComplexidade"},
    {"tsAltaComplexidade", "AltaComplexidade"},
    {"tsDatasus", "Datasus"},
    {"tsParametroSistema", "Parametros do Sistema"},
    {"tsImportarDadosPrestador", "ImportarDadosPrestador"},
    {"tsConferencia", "Conferência"},
    {"tsFaturamentoApresentado", "Faturamento Apresentado"},
    {"tsAtendimentoResidencia", "Atendimento x Residencia"},
    {"tsCadFaixaRequisicaoRecebida", "Requisicoes Recebidas"},
    {"TabSheet2", "Gerenciar Req. Recebidas"},
    {"tsDistribuirReqUnidade", "Distribuir Requisição/Unidade"},
    {"TabSheet3", "Atualização do Sistema"},
    {"TabSheet4", "Importar Exportar Estação de Apoio"},
    {"TabSheet7", "Restauração"},
    {"tsRelatorioRequisicaoDistribuida", "Relatório de Requisições por Unidade Distribuída"},
    {"TabSheet12", "Relatórios"},
    {"tsConfiguracoes", "Banco de Dados"},
    {"TabSheet14", "Requisições - Prestador"},
    {"TabSheet16", "Atendimento Consolidado"},
    {"TabSheet17", "Atendimento Individualizado"},
    {"TabSheet18", "Programa"},
    {"TabSheet19", "Grupo"},
    {"TabSheet20", "Profissional"},
    {"TabSheet21", "Consultar Procedimento"},
    {"TabSheet22", "Consultar CBO"},
    {"TabSheet23", "Consultar CID"},
    {"TabSheet24", "Consultar Estab. de Saúde"},
    {"TabSheet25", "Tipo de Atendimento"},
    {"TabSheet26", "Exportar Arquivos BPA"},
    {"TabSheet27", "Relatórios Gerais"},
    {"TabSheet28", "Relatório Dinâmico Consolidado"},
    {"TabSheet29", "Relatório Dinâmico"},
    {"TabSheet30", "Procedências"},
    {"TabSheet31", "Morbidades"},
    {"tsCadastrarPaciente", "Paciente"},
    {"tsCadastrarEstabelecimentoSaude", "Estabelecimento de Saúde"},
};

// One navigation bar, with whether it starts folded.
struct Barra {
    const char* nome;
    const char* legenda;
    bool recolhida;
};

// In the order in which the window returns its bars, which is also compared.
const Barra barrasEsperadas[] = {
    {"barTulpe", "KORVA", false},
    {"barProducaoMensal", "Produção Mensal", false},
    {"barCadastro", "Cadastros", true},
    {"barTabelas", "Consultas", true},
    {"barRelatorio", "Exportação", true},
};

// What one bar item must look like and do. The tag and the page opened are kept apart because some
// items have a page number but no handler, such as "conferencia" with 6.
struct Item {
    const char* barra;
    const char* legenda;
    const char* nome;
    int tag; // -1: opens no page
    bool visivel;
    const char* abaAberta; // the page its click shows; nullptr: the item has no handler
};

// Items of a bar stand together in their order there, so the index in the bar is counted from its
// first row: "cbo" is item 1 of "barTabelas". Where a page is named, it is the entry of
// abasEsperadas at the item's tag.
const Item itensEsperados[] = {
    {"barTulpe", "Pagina Inicial", "paginaInicial", 0, true, "TabSheet1"},
    {"barTulpe", "Parâmetros do Sistema", "parametrosDoSistema", 4, true, "tsParametroSistema"},
    {"barTulpe", "Banco de Dados", "configurarBancoDeDados", 17, true, "tsConfiguracoes"},
    {"barProducaoMensal", "Atendimento Consolidado", "atendimentoConsolidado", 19, false, "TabSheet16"},
    {"barProducaoMensal", "Atendimento Individualizado", "atendimentoIndividualizado", 20, true, "TabSheet17"},
    {"barProducaoMensal", "Mapa de Procedência", "mapaProcedencia", 33, false, "TabSheet30"},
    {"barProducaoMensal", "Mapa de Morbidade", "requisicoesRecebidas", 34, false, "TabSheet31"},
    {"barProducaoMensal", "Distribuir Requisição/Unidade", "distribuirRequisicaoUnidade", -1, false, nullptr},
    {"barProducaoMensal", "Gerenciar Req. Recebidas", "gerenciarReqRecebidas", -1, false, nullptr},
    {"barCadastro", "Profissional", "profissional", 23, true, "TabSheet20"},
    {"barCadastro", "Programa", "programa", 21, false, "TabSheet18"},
    {"barCadastro", "Grupo", "grupo", 22, false, "TabSheet19"},
    {"barCadastro", "Tipo de Atendimento", "tipoAtendimento", 28, true, "TabSheet25"},
    {"barCadastro", "Paciente", "paciente", 35, true, "tsCadastrarPaciente"},
    {"barCadastro", "Estabelecimento de Saúde", "estab_saude", 36, true, "tsCadastrarEstabelecimentoSaude"},
    {"barTabelas", "Procedimento", "procedimento", 24, true, "TabSheet21"},
    {"barTabelas", "CBO", "cbo", 25, true, "TabSheet22"},
    {"barTabelas", "CID", "cid", 26, true, "TabSheet23"},
    {"barTabelas", "Estabelecimento de Saúde", "grupoAtendimento", 27, true, "TabSheet24"},
    {"barRelatorio", "Relação Unidades/Municipios", "relacaoUnidadesMunicipios", -1, false, nullptr},
    {"barRelatorio", "Conferência", "conferencia", 6, false, nullptr},
    {"barRelatorio", "Faturamento Apresentado", "faturamentoApresentado", 7, false, nullptr},
    {"barRelatorio", "Município Atendimento", "municipioAtendimento", -1, false, nullptr},
    {"barRelatorio", "Fatur. Munic. Atend. x Residência", "faturamentoMunicipioAtendimentoResidencia", 8, false,
     nullptr},
    {"barRelatorio", "Resumo de Req. Recebidas", "resumoDeReqRecebidas", -1, false, nullptr},
    {"barRelatorio", "Requisições Não Utilizadas", "requisicoesNaoUtilizadas", -1, false, nullptr},
    {"barRelatorio", "Req. por Unidade Distribuída", "reguisicoesPorUnidadedistribuida", 15, false, nullptr},
    {"barRelatorio", "Emitir Capa de Controle", "emitirCapaDeControle", -1, false, nullptr},
    {"barRelatorio", "Imprimir Faixas de Requisições", "imprimirFaixasDeRequisicoes", -1, false, nullptr},
    {"barRelatorio", "Datasus", "datasus", 3, false, nullptr},
    {"barRelatorio", "Produção por Req. Rec. e Distrib.", "producaoPorReqRecEDistribuidas", -1, false, nullptr},
    {"barRelatorio", "Arquivos BPA", "arquivoBpa", 29, true, "TabSheet26"},
    {"barRelatorio", "Relatórios Gerais", "estimativaFaturamento", 30, true, "TabSheet27"},
    {"barRelatorio", "Relatório Dinâmico Consolidado", "relatorioDinamicoConsolidado", 31, false, nullptr},
    {"barRelatorio", "Relatório Dinâmico", "relatorioDinamicoIndividualizado", 32, false, "TabSheet29"},
};

// Holds a real, shown window without a database, and reads its state back as lists of names, so
// that a whole state is compared at once.
class TestePrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela.resize(1366, 768);
        janela.show();
        // Mouse clicks and visibility checks need a window that is really on screen. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }

    // Returns null when the window has no bar of that name.
    TJvXPBar* barra(const char* nome) { return janela.findChild<TJvXPBar*>(u(nome)); }

    TJvXPBarItem* item(const char* nomeBarra, const char* nomeItem)
    {
        // The item is looked for inside its own bar, and a missing bar gives null instead of a
        // crash.
        TJvXPBar* dona = barra(nomeBarra);
        return dona ? dona->findChild<TJvXPBarItem*>(u(nomeItem)) : nullptr;
    }

    // As the user does: unfold the bar when needed and click the item. Items
    // the user cannot see are clicked from code.
    void clicar(TJvXPBarItem* alvo)
    {
        ASSERT_NE(alvo, nullptr);
        // A hidden item has no place on screen to click, so its handler is run from code.
        if (!alvo->isVisivel()) {
            alvo->click();
            return;
        }
        // The items of a folded bar are not on screen; a click on the header unfolds it first.
        if (alvo->barra()->collapsed())
            QTest::mouseClick(alvo->barra()->cabecalho(), Qt::LeftButton);
        ASSERT_TRUE(alvo->isVisible()) << alvo->objectName().toStdString();
        QTest::mouseClick(alvo, Qt::LeftButton);
    }

    // The page control holding all the window's pages; the helpers below read tabs and the current
    // page from it.
    QTabWidget* paginas() { return janela.findChild<QTabWidget*>(QStringLiteral("JvgPageControl1")); }

    // Names of the pages whose tab is showing, in page order. In normal use the list has one
    // entry.
    QStringList abasVisiveis()
    {
        QStringList nomes;
        for (int i = 0; i < paginas()->count(); ++i) {
            if (paginas()->isTabVisible(i))
                nomes << paginas()->widget(i)->objectName();
        }
        return nomes;
    }

    QString abaAtual() { return paginas()->currentWidget()->objectName(); }

    QStringList itensHabilitados()
    {
        QStringList nomes;
        for (const Item& esperado : itensEsperados) {
            if (item(esperado.barra, esperado.nome)->isEnabled())
                nomes << u(esperado.nome);
        }
        return nomes;
    }

    QStringList todosOsItens()
    {
        QStringList nomes;
        for (const Item& esperado : itensEsperados)
            nomes << u(esperado.nome);
        return nomes;
    }

    // The page's "Cancelar": the user's rights again, then the home page. The
    // rights of this test let everything.
    void cancelar()
    {
        // Takes the place of the rights rule and enables every item, which undoes the lock left by
        // an open page.
        janela.aplicadorPermissoes = [](TfrmPrincipal& principal) {
            for (TJvXPBar* dona : principal.barras()) {
                for (TJvXPBarItem* elemento : dona->items())
                    elemento->setEnabled(true);
            }
        };
        // The rights come before the home page, the same order as a page's own cancel.
        janela.aplicarPermissoesUsuario();
        janela.exibirAba(item("barTulpe", "paginaInicial")->tag());
    }

    // Declared before the window so that it is built first and destroyed last, being there for the
    // window's whole life.
    AmbienteTeste ambiente{AmbienteTeste::Banco::Nenhum};
    TfrmPrincipal janela;
};

// Checks the pages against the table by position, then the texts at the top of the window, and
// that only the home page shows its tab.
TEST_F(TestePrincipal, PaginasTemNomesELegendasESoAInicialMostraASuaAba)
{
    // The loop below reads the table by page index, so a different count must stop the test first.
    ASSERT_EQ(paginas()->count(), std::size(abasEsperadas));
    ASSERT_EQ(TfrmPrincipal::totalPaginas, std::size(abasEsperadas));
    for (int i = 0; i < paginas()->count(); ++i) {
        EXPECT_EQ(paginas()->widget(i)->objectName(), u(abasEsperadas[i].nome)) << i;
        EXPECT_EQ(paginas()->tabText(i), u(abasEsperadas[i].legenda)) << i;
        EXPECT_EQ(janela.pagina(i), paginas()->widget(i));
    }
    EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet1"});
    EXPECT_EQ(abaAtual(), "TabSheet1");
    EXPECT_EQ(janela.indicePagina(QStringLiteral("tsConfiguracoes")), 17);
    EXPECT_EQ(janela.windowTitle(), u("KORVA - Modulo Município"));
    EXPECT_EQ(janela.findChild<QLabel*>("Label44")->text(), "Controle de Atendimentos");
    // Only the fixed beginning is compared, as the label goes on after the dash.
    EXPECT_TRUE(janela.findChild<QLabel*>("Label42")->text().startsWith(
        u("SECRETARIA DE ESTADO DA SAÚDE DE NORVALE - DIRVO - ")));
    EXPECT_TRUE(janela.findChild<QLabel*>("lbCabecalhoDescricaoUnidade")->text().isEmpty());
}

// Goes through each bar in order and then each item, unfolding the folded bars on the way.
TEST_F(TestePrincipal, BarrasTemOsItensNaOrdemComLegendaTagEVisibilidade)
{
    const QList<TJvXPBar*> barras = janela.barras();
    ASSERT_EQ(barras.size(), std::size(barrasEsperadas));
    for (int b = 0; b < barras.size(); ++b) {
        const Barra& esperada = barrasEsperadas[b];
        TJvXPBar* dona = barra(esperada.nome);
        ASSERT_NE(dona, nullptr) << esperada.nome;
        EXPECT_EQ(barras[b], dona) << "a ordem das barras";
        EXPECT_EQ(dona->caption(), u(esperada.legenda));
        EXPECT_EQ(dona->collapsed(), esperada.recolhida) << esperada.nome;

        QStringList nomes;
        for (const Item& it : itensEsperados) {
            if (QLatin1String(it.barra) == QLatin1String(esperada.nome))
                nomes << u(it.nome);
        }
        ASSERT_EQ(dona->count(), nomes.size()) << esperada.nome;
        // Bars that start folded are opened here and left open, because the visibility checks in
        // the second loop depend on it.
        if (dona->collapsed())
            QTest::mouseClick(dona->cabecalho(), Qt::LeftButton);
        ASSERT_FALSE(dona->collapsed());
        for (int i = 0; i < dona->count(); ++i) {
            const TJvXPBarItem* elemento = dona->item(i);
            EXPECT_EQ(elemento->objectName(), nomes[i]) << esperada.nome << " " << i;
            EXPECT_EQ(janela.itemBarra(u(esperada.nome), i), elemento);
            // An item can also be found by a single text such as "barCadastro.Items[4]"; both
            // forms must give the same object.
            EXPECT_EQ(janela.itemBarra(QStringLiteral("%1.Items[%2]").arg(u(esperada.nome)).arg(i)), elemento);
        }
    }
    for (const Item& esperado : itensEsperados) {
        const TJvXPBarItem* elemento = item(esperado.barra, esperado.nome);
        ASSERT_NE(elemento, nullptr) << esperado.nome;
        EXPECT_EQ(elemento->text(), u(esperado.legenda)) << esperado.nome;
        EXPECT_EQ(elemento->tag(), esperado.tag) << esperado.nome;
        // isVisivel() says whether the item is meant to be seen, while Qt's isVisible() says
        // whether it is on screen now. They agree only in an open bar.
        EXPECT_EQ(elemento->isVisivel(), esperado.visivel) << esperado.nome;
        // An open bar shows only the items meant to be seen.
        EXPECT_EQ(elemento->isVisible(), esperado.visivel) << esperado.nome;
        EXPECT_TRUE(elemento->isEnabled()) << esperado.nome;
    }
    // The bar has 16 items, so index 15 is the last and 16 must give null, as an unknown bar does.
    EXPECT_EQ(janela.itemBarra(QStringLiteral("barRelatorio.Items[16]")), nullptr);
    EXPECT_EQ(janela.itemBarra(QStringLiteral("barInexistente"), 0), nullptr);

    // Folding a bar hides its items and keeps what each item is meant to show.
    QTest::mouseClick(barra("barTabelas")->cabecalho(), Qt::LeftButton);
    EXPECT_TRUE(barra("barTabelas")->collapsed());
    // The item is off the screen but keeps its own setting, so unfolding the bar can bring it
    // back.
    EXPECT_FALSE(item("barTabelas", "cbo")->isVisible());
    EXPECT_TRUE(item("barTabelas", "cbo")->isVisivel());
}

// Clicks every item in turn. One that opens a page shows that page alone and locks the navigation,
// leaving just its own item enabled.
TEST_F(TestePrincipal, ItemAbreSuaPaginaDeixaSoEleHabilitadoECancelarDevolveOsItens)
{
    for (const Item& esperado : itensEsperados) {
        SCOPED_TRACE(esperado.nome);
        // Hidden items are included: they are run from code and must open their pages just the
        // same.
        clicar(item(esperado.barra, esperado.nome));
        // The home item has a page but does not lock anything, so it is checked together with the
        // items that do nothing.
        if (!esperado.abaAberta || esperado.tag == 0) {
            // No handler, or the home item: the page and the bars stay as they were.
            EXPECT_EQ(abaAtual(), "TabSheet1");
            EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet1"});
            EXPECT_EQ(itensHabilitados(), todosOsItens());
            continue;
        }
        EXPECT_EQ(abaAtual(), u(esperado.abaAberta));
        EXPECT_EQ(abasVisiveis(), QStringList{u(esperado.abaAberta)});
        EXPECT_EQ(itensHabilitados(), QStringList{u(esperado.nome)});

        // Needed before the next turn as well: with the lock still on, the next item would be
        // disabled.
        cancelar();
        EXPECT_EQ(abaAtual(), "TabSheet1");
        EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet1"});
        EXPECT_EQ(itensHabilitados(), todosOsItens());
    }
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());
}

// The home item changes only the page shown. It neither locks the bars nor gives back items that
// were disabled.
TEST_F(TestePrincipal, PaginaInicialLevaParaCasaSemMexerNasBarras)
{
    // Showing a page directly does not lock the bars, so the only disabled item is the one set on
    // the next line.
    janela.exibirAba(23);
    item("barCadastro", "paciente")->setEnabled(false);
    clicar(item("barTulpe", "paginaInicial"));
    EXPECT_EQ(abaAtual(), "TabSheet1");
    EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet1"});
    QStringList esperados = todosOsItens();
    // "paciente" must still be missing, which proves that going home did not apply the rights
    // again.
    esperados.removeOne("paciente");
    EXPECT_EQ(itensHabilitados(), esperados);
    EXPECT_TRUE(item("barTulpe", "paginaInicial")->isChecked());
}

// A disabled home item is the sign that a page is in use. The items of the other bars then do
// nothing, even when they are enabled themselves.
TEST_F(TestePrincipal, SemAPaginaInicialHabilitadaSoOKorvaNavega)
{
    item("barTulpe", "paginaInicial")->setEnabled(false);
    // Taken after the home item was disabled, so it is the state every refused click must leave
    // behind.
    QStringList habilitados = itensHabilitados();
    for (const Item& esperado : itensEsperados) {
        // The "KORVA" items are left out because they follow another rule, checked at the end.
        // Items without a handler would prove nothing.
        if (QLatin1String(esperado.barra) == QLatin1String("barTulpe") || !esperado.abaAberta)
            continue;
        SCOPED_TRACE(esperado.nome);
        clicar(item(esperado.barra, esperado.nome));
        EXPECT_EQ(abaAtual(), "TabSheet1");
        EXPECT_EQ(itensHabilitados(), habilitados);
    }
    // Calling the handler directly gets no further, so the refusal is in the handler and not in
    // the way the item is clicked.
    janela.barCadastroItems0Click();
    EXPECT_EQ(abaAtual(), "TabSheet1");

    // The "KORVA" items are not held back: "Banco de Dados" still opens.
    clicar(item("barTulpe", "configurarBancoDeDados"));
    EXPECT_EQ(abaAtual(), "tsConfiguracoes");
    EXPECT_EQ(itensHabilitados(), QStringList{"configurarBancoDeDados"});
}

// An item can be tied to a page that opens itself. While that page is in place the click runs only
// the given function; once it is replaced, the window's own opening is back.
TEST_F(TestePrincipal, ItemLigadoAUmaPaginaAbrePorElaEDepoisDelaComoAntes)
{
    struct Caso {
        const char* barra;
        int indice;
        const char* nome;
        const char* aba;
    };
    // A "KORVA" item and one below it: after the page, each opens as the window did.
    const Caso casos[] = {{"barTulpe", 1, "parametrosDoSistema", "tsParametroSistema"},
                          {"barCadastro", 4, "paciente", "tsCadastrarPaciente"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto* pagina = new QWidget;
        int aberturas = 0;
        // The page goes in at the index found by its name, and the item is then tied to the same
        // object.
        janela.colocarPagina(janela.indicePagina(u(caso.aba)), pagina);
        janela.ligarItemBarra(u(caso.barra), caso.indice, pagina, [&aberturas] { ++aberturas; });

        clicar(item(caso.barra, caso.nome));
        EXPECT_EQ(aberturas, 1);
        // The function here only counts, so the window staying at home shows that it did not open
        // the page by itself.
        EXPECT_EQ(abaAtual(), "TabSheet1");

        // Replacing the page ends the tie. The function refers to a counter local to this turn, so
        // it must not run after this turn is over.
        janela.colocarPagina(janela.indicePagina(u(caso.aba)), new QWidget);
        clicar(item(caso.barra, caso.nome));
        // Still 1: the second click did not run the function.
        EXPECT_EQ(aberturas, 1);
        EXPECT_EQ(abaAtual(), u(caso.aba));
        EXPECT_EQ(itensHabilitados(), QStringList{u(caso.nome)});
        cancelar();
    }
}

// A call with an index or control that does not fit must change nothing: not the page, the tabs or
// a caption.
TEST_F(TestePrincipal, ExibirAbaIgnoraIndiceForaDasPaginasEControleQueNaoEhDePaginas)
{
    janela.exibirAba(17);
    ASSERT_EQ(abaAtual(), "tsConfiguracoes");

    // A widget that is no page control, for the last of the cases below.
    QLineEdit outroControle;
    struct Caso {
        int indice;
        QWidget* controle;
    };
    // With 37 pages the indexes run from 0 to 36, so 37 and -1 are just outside. The other two
    // have a good index, 5, with a null control and with a control of the wrong type.
    for (const Caso& caso : {Caso{37, paginas()}, Caso{-1, paginas()}, Caso{5, nullptr}, Caso{5, &outroControle}}) {
        SCOPED_TRACE(caso.indice);
        janela.exibirAba(caso.indice, caso.controle, QStringLiteral("Outra"));
        EXPECT_EQ(abaAtual(), "tsConfiguracoes");
        EXPECT_EQ(abasVisiveis(), QStringList{"tsConfiguracoes"});
        // Page 5 keeps its caption, so "Outra" was not written before the control was refused.
        EXPECT_EQ(paginas()->tabText(5), "ImportarDadosPrestador");
    }

    // Only blanks keep the caption; any other text replaces it.
    janela.exibirAba(20, paginas(), QStringLiteral("   "));
    EXPECT_EQ(paginas()->tabText(20), "Atendimento Individualizado");
    EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet17"});
    // The page is already showing. Its caption changes and it stays the only visible tab.
    janela.exibirAba(20, paginas(), QStringLiteral("Atendimento Individualizado  (03/2010)"));
    EXPECT_EQ(paginas()->tabText(20), "Atendimento Individualizado  (03/2010)");
    EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet17"});
}

// Hiding the tabs leaves the home page alone and also sets the list inside the request page back
// to its first page.
TEST_F(TestePrincipal, OcultarAbasDeixaSoAInicialEVoltaAsListasAPrimeiraPagina)
{
    auto* paginaRequisicao = new QWidget;
    auto* lista = new QStackedWidget(paginaRequisicao);
    // The window finds the list by this name, so any other name would leave it out of the reset.
    lista->setObjectName(QStringLiteral("JvPLMediaComplexidade"));
    lista->addWidget(new QWidget);
    lista->addWidget(new QWidget);
    janela.colocarPagina(1, paginaRequisicao);
    // The widget was given no name: it takes the name of the place it fills, and the caption
    // stays.
    EXPECT_EQ(janela.pagina(1)->objectName(), "tsMediaComplexidade");
    EXPECT_EQ(paginas()->tabText(1), "MediaComplexidade");

    janela.exibirAba(1);
    // Moved off the first page, so that the reset has something to undo.
    lista->setCurrentIndex(1);
    // Another page is put in front, so the list must be reset even though its page is not showing.
    janela.exibirAba(9);
    // A second tab is made visible by hand, as hiding must work with more than one showing.
    paginas()->setTabVisible(30, true);

    janela.ocultarAbas();
    EXPECT_EQ(abasVisiveis(), QStringList{"TabSheet1"});
    EXPECT_EQ(lista->currentIndex(), 0);
}

// Two fields on a page; Enter in the first moves the focus to the second or not.
class TesteTecladoPrincipal : public TestePrincipal {
protected:
    void SetUp() override
    {
        // The base must show the window first, since only a shown window can become active.
        TestePrincipal::SetUp();
        janela.activateWindow();
        // Widgets get the keyboard focus only in the active window, and the tests below compare
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    // Puts a page with `campos` line edits and, when named, a page list of two
    // pages showing `paginaLista`; shows it.
    QList<QLineEdit*> montarPagina(int indice, int campos, const char* nomeLista = nullptr, int paginaLista = 0)
    {
        auto* conteudo = new QWidget;
        auto* layout = new QVBoxLayout(conteudo);
        // Fields are returned in the order they are created, which is also the order Tab goes
        // through them.
        QList<QLineEdit*> edicoes;
        for (int i = 0; i < campos; ++i) {
            edicoes << new QLineEdit(conteudo);
            layout->addWidget(edicoes.last());
        }
        if (nomeLista) {
            auto* lista = new QStackedWidget(conteudo);
            lista->setObjectName(u(nomeLista));
            lista->addWidget(new QWidget);
            lista->addWidget(new QWidget);
            // The list's page is chosen before the content goes into the window, so the keys
            // already find it as the case wants.
            lista->setCurrentIndex(paginaLista);
            layout->addWidget(lista);
        }
        janela.colocarPagina(indice, conteudo);
        // Only a field on the page in front can take the focus.
        janela.exibirAba(indice);
        return edicoes;
    }
};

// The window turns Enter into Tab on some of its pages. On others it leaves the key to the field,
// and on pages 1 and 2 the page shown by the list decides.
TEST_F(TesteTecladoPrincipal, EnterFazAsVezesDeTabSoNasPaginasDaJanela)
{
    struct Caso {
        int pagina;
        const char* lista;
        int paginaLista;
        bool move;
    };
    // Pages 1 and 2 come twice: with the list on its second page (1) Enter moves the focus, and on
    // the first (0) it does not.
    const Caso casos[] = {
        {4, nullptr, 0, true},   // tsParametroSistema
        {3, nullptr, 0, true},   // tsDatasus
        {15, nullptr, 0, true},  // tsRelatorioRequisicaoDistribuida
        {23, nullptr, 0, false}, // TabSheet20: Enter reaches the field
        {17, nullptr, 0, false}, // tsConfiguracoes
        {1, "JvPLMediaComplexidade", 1, true},
        {1, "JvPLMediaComplexidade", 0, false},
        {2, "JvPLAltaComplexidade", 1, true},
        {2, "JvPLAltaComplexidade", 0, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pagina);
        // Every case puts new fields in place, so text and focus do not carry over from the one
        // before.
        const QList<QLineEdit*> campos = montarPagina(caso.pagina, 2, caso.lista, caso.paginaLista);
        campos[0]->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return campos[0]->hasFocus(); }));
        QTest::keyClicks(campos[0], QStringLiteral("ab"));
        QTest::keyClick(campos[0], Qt::Key_Return);
        // Ordinary keys reach the field on every page, and Enter adds nothing to the text.
        EXPECT_EQ(campos[0]->text(), "ab");
        EXPECT_EQ(QApplication::focusWidget(), caso.move ? campos[1] : campos[0]);
    }
}

// Page 4 turns Enter into Tab for a plain field, but a grid must keep the key for itself.
TEST_F(TesteTecladoPrincipal, EnterNaGradeDaPaginaDeParametrosFicaNaGrade)
{
    auto* conteudo = new QWidget;
    auto* layout = new QVBoxLayout(conteudo);
    auto* grade = new TKUVStringGrid(conteudo);
    // Follows the grid in the tab order, so the focus would land here if Enter were treated as
    // Tab.
    auto* depois = new QLineEdit(conteudo);
    layout->addWidget(grade);
    layout->addWidget(depois);
    janela.colocarPagina(4, conteudo);
    janela.exibirAba(4);

    grade->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grade->hasFocus(); }));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(depois->hasFocus());
    const QWidget* foco = QApplication::focusWidget();
    // The grid may open an editor for the cell on Enter; focus in one of its children still counts
    // as staying in the grid.
    EXPECT_TRUE(foco == grade || grade->isAncestorOf(foco));
}

// A field of numbers lets in digits only and moves on with Enter; a field with the other handler
// takes any text and moves on too.
TEST_F(TesteTecladoPrincipal, NumerosFiltraTeclasENextTabAvancaComEnter)
{
    // A page where the window leaves Enter to the fields.
    const QList<QLineEdit*> campos = montarPagina(23, 3);
    // Each field gets a different treatment: the first the digit filter, the second only the step
    // on Enter, the third nothing.
    janela.ligarNumeros(campos[0]);
    janela.ligarNextTab(campos[1]);

    campos[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return campos[0]->hasFocus(); }));
    // Letters, blank, minus and comma are dropped one by one, and the digits around them stay: 1,
    // 2, 3.
    QTest::keyClicks(campos[0], QStringLiteral("1a2 b-3,x"));
    EXPECT_EQ(campos[0]->text(), "123");
    // Backspace arrives as a key with a character of its own, so a filter that let only digits
    // through would swallow it.
    QTest::keyClick(campos[0], Qt::Key_Backspace);
    EXPECT_EQ(campos[0]->text(), "12");
    // Keys that type nothing still work: the cursor moves and Delete deletes.
    QTest::keyClick(campos[0], Qt::Key_Home);
    // From "12" with the cursor at the start, Delete leaves "2", and the 9 typed there makes "92".
    QTest::keyClick(campos[0], Qt::Key_Delete);
    QTest::keyClick(campos[0], Qt::Key_9);
    EXPECT_EQ(campos[0]->text(), "92");
    // The digit filter includes the step to the next field, though the second handler was not
    // attached here.
    QTest::keyClick(campos[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), campos[1]);

    QTest::keyClicks(campos[1], QStringLiteral("Ab 1"));
    EXPECT_EQ(campos[1]->text(), "Ab 1");
    QTest::keyClick(campos[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), campos[2]);

    // A field without either handler keeps the focus on Enter.
    QTest::keyClick(campos[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), campos[2]);

    // Called with any character but 13 it does nothing; with 13, the carriage return, it puts the
    // focus on the given field.
    janela.focarAoTeclarEnter(campos[0], QLatin1Char('a'));
    EXPECT_EQ(QApplication::focusWidget(), campos[2]);
    janela.focarAoTeclarEnter(campos[0], QChar(13));
    EXPECT_EQ(QApplication::focusWidget(), campos[0]);

    // Nothing was said about the refused keys.
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());
}

// The digit filter must let the usual shortcuts through, and must check pasted text as it checks
// typed keys.
TEST_F(TesteTecladoPrincipal, CampoDeNumerosAceitaOsAtalhosDeEdicao)
{
    const QList<QLineEdit*> campos = montarPagina(23, 2);
    QLineEdit* quantidade = campos[0];
    janela.ligarNumeros(quantidade);
    quantidade->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return quantidade->hasFocus(); }));

    // a quantity typed again over the one there: select all, then the new one
    QTest::keyClicks(quantidade, QStringLiteral("1"));
    // With the whole text selected, the next digit replaces the 1. If the shortcut were swallowed
    // the result would be "13".
    QTest::keySequence(quantidade, QKeySequence::SelectAll);
    QTest::keyClicks(quantidade, QStringLiteral("3"));
    EXPECT_EQ(quantidade->text(), "3");
    // copied, and pasted back after it
    QTest::keySequence(quantidade, QKeySequence::SelectAll);
    QTest::keySequence(quantidade, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3");
    // End drops the selection and goes past the 3, so the paste adds to it and gives "33"; over a
    // selection it would give "3" again.
    QTest::keyClick(quantidade, Qt::Key_End);
    QTest::keySequence(quantidade, QKeySequence::Paste);
    EXPECT_EQ(quantidade->text(), "33");
    // Undo takes back the paste alone, not the digit typed before it.
    QTest::keySequence(quantidade, QKeySequence::Undo);
    EXPECT_EQ(quantidade->text(), "3");
    // a paste of anything but digits is refused
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    // The paste is refused whole: its digits 12 are not picked out, and the field keeps its 3.
    QTest::keySequence(quantidade, QKeySequence::Paste);
    EXPECT_EQ(quantidade->text(), "3");
    // a field that is not of digits takes any paste
    campos[1]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return campos[1]->hasFocus(); }));
    // The clipboard still holds "12a" from the refused paste, and the field without the filter
    // takes it as it is.
    QTest::keySequence(campos[1], QKeySequence::Paste);
    EXPECT_EQ(campos[1]->text(), "12a");
}

} // namespace
