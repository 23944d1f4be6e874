// The "Datasus" listings page driven as the user does: a table chosen with
// its link label, a search typed, "Filtrar" pressed; the counters, the rows
// of the PDF printed and the messages checked.
#include "core/reports/unitRelatorio.h"
#include "core/ui/unitBarraNavegacao.h"
#include "reference/pages/unitPaginaDatasus.h"
#include "tests/support/TesteComJanela.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The tests share one path: abrir shows the page, filtrar picks a table and prints, and
// codigosImpressos reads back what the page kept as its last report. Widgets are looked up by
// object name at each call, so renaming one in the page breaks the lookups here.
class PaginaDatasus : public TesteComJanela {
protected:
    // The rights only counted: the page itself gives back what it gives back.
    PaginaDatasus() { direitos = Direitos::Nenhum; }

    // No navigation item opens the page: the window's page routine does.
    void abrir()
    {
        janela->exibirAba(TPaginaDatasus::indicePagina);
        // ASSERT_EQ returns from abrir alone, so a wrong page is reported as a fatal failure but
        // the calling test still goes on.
        ASSERT_EQ(janela->JvgPageControl1()->currentWidget()->objectName(), QStringLiteral("tsDatasus"));
    }

    QString rotulo(const char* nome) { return controle<QLabel>(nome)->text(); }
    // findChild gives nullptr while the window has no such page, and the callers dereference the
    // result unchecked. Call abrir first.
    TPaginaDatasus* pagina() { return janela->findChild<TPaginaDatasus*>(); }

    // Chooses the table, types the search and presses "Filtrar".
    void filtrar(const char* tabela, const QString& texto)
    {
        QTest::mouseClick(controle<QLabel>(tabela), Qt::LeftButton);
        QLineEdit* edit = controle<QLineEdit>("edPQNome");
        // The click on the label is what brings the focus to the search field. qWaitFor runs the
        // event loop until it arrives, so the typing cannot begin too early.
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
        digitar("edPQNome", texto, Saida::Fica);
        clicar("btDatasusFiltrar");
    }

    // The first column of the rows printed; empty when nothing was printed.
    QStringList codigosImpressos()
    {
        QStringList codigos;
        // A null report and a report without rows both end as an empty list. A row needs at least
        // one column, because first() is taken from it.
        if (const TRelatorio* r = pagina()->ultimoRelatorio())
            for (const QStringList& linha : r->linhas())
                codigos << linha.first();
        return codigos;
    }
};

TEST_F(PaginaDatasus, ContadoresDasTabelas)
{
    // The row makes the check for more than zero hold for cbo, and it goes in before the page
    // opens so that label and COUNT(*) see the same table.
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('999001', 'A')"));
    abrir();
    const struct {
        const char* rotulo;
        const char* tabela;
    } contadores[] = {{"lbTotalProcedimento", "procedimento"},       {"lbTotalGrupoProcedimento", "grupo"},
                      {"lbTotalSubGrupoProcedimento", "subgrupo_procedimento"}, {"lbTotalAtividades", "cbo"},
                      {"lbTotalMunicipio", "municipio"},            {"lbTotalEstabelecimentoSaude", "estabelecimento_saude"}};
    for (const auto& c : contadores) {
        // A table name cannot be a bound parameter, so it is joined to the text. The names come
        // from the fixed array above.
        const int total = ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.tabela)).toInt();
        // Without this check an empty table and a label showing 0 would agree and prove little
        // about the counter.
        EXPECT_GT(total, 0) << c.tabela;
        // The wording is the same for any number: a total of 1 must read "1 registros
        // cadastrados".
        EXPECT_EQ(rotulo(c.rotulo), QString::number(total) + QStringLiteral(" registros cadastrados")) << c.rotulo;
    }
    // This label carries fixed text and no count, which is why it stands outside the loop.
    EXPECT_EQ(rotulo("lbProcedimentoOrigem"), QStringLiteral("Total procedimentos de origem"));
    // The search group and its note stay hidden until a label is clicked; the next test sees them
    // appear.
    EXPECT_FALSE(controle<QGroupBox>("gbRelPesquisa")->isVisible());
    EXPECT_FALSE(controle<QWidget>("panelRelNota")->isVisible());
}

TEST_F(PaginaDatasus, RotulosEscolhemATabela)
{
    abrir();
    const QString nota = u("Digite sua pesquisa, passando um trecho do código ou da descrição");
    // The tag is the number the page stores on the search field for the chosen table. The numbers
    // have gaps (no 5, nothing from 8 to 11), so they cannot be derived from the order of the
    // labels.
    const struct {
        const char* rotulo;
        const char* legenda;
        int tag;
        QString nota;
    } casos[] = {
        {"JvLabel31", ":: Procedimento SIA/SUS", 1, nota},
        {"JvLabel32", ":: CBO", 2, nota},
        {"JvLabel36", ":: Municípios", 3, nota},
        {"JvLabel30", ":: Grupos de Procedimento", 4, nota},
        {"JvLabel37", ":: Unidades de Saúde", 6, nota},
        {"JvLabel34", ":: Subgrupos de Procedimento", 7, nota},
        {"procedimentoorigem", ":: Procedimentos - Código Antigo", 12,
         u("Digite sua pesquisa, passando um trecho do código")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        QLabel* label = controle<QLabel>(caso.rotulo);
        EXPECT_EQ(label->text(), u(caso.legenda));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_TRUE(controle<QGroupBox>("gbRelPesquisa")->isVisible());
        EXPECT_TRUE(controle<QWidget>("panelRelNota")->isVisible());
        // The heading is the label's own text with a closing mark: ":: CBO" becomes ":: CBO ::".
        EXPECT_EQ(rotulo("LabPesquisaRel"), u(caso.legenda) + QStringLiteral(" ::"));
        // A property that was not set reads as 0 through toInt, and no case expects 0, so a
        // forgotten tag fails here.
        EXPECT_EQ(controle<QLineEdit>("edPQNome")->property("tag").toInt(), caso.tag);
        EXPECT_EQ(controle<QPlainTextEdit>("memoRelNota")->toPlainText(), caso.nota);
        EXPECT_TRUE(QTest::qWaitFor([this] { return controle<QLineEdit>("edPQNome")->hasFocus(); }));
    }
}

TEST_F(PaginaDatasus, ListagensFiltradas)
{
    // The descriptions are stored in upper case while the searches below are typed in lower case,
    // so a match also shows that case does not matter.
    ambiente->executar(QStringLiteral("INSERT INTO grupo (codigo, descricao) VALUES ('77', 'PROCEDIMENTOS CLINICOS ESPECIAIS')"));
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('999001', 'MEDICO CLINICO GERAL')"));
    // The doubled quote is SQL escaping; the stored text is TECNICO D'AGUA, which the search
    // "tecnico d'" must find.
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('999002', 'TECNICO D''AGUA')"));
    ambiente->executar(QStringLiteral(
        "INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao) VALUES ('77', '01', 'EXAMES CLINICOS')"));
    abrir();
    // The expected codes of the long listings are read from the database in the order the page
    // must use. If such a query matched nothing, split would give one empty string and not an
    // empty list, so the case would still expect a printed row.
    const struct {
        const char* descricao;
        const char* rotulo;
        QString texto;
        QStringList codigos;   // first column, in the listing's order; empty: nothing matched
    } casos[] = {
        {"procedimentos pelo começo do código", "JvLabel31", QStringLiteral("0202"),
         ambiente->consultar(QStringLiteral("SELECT LIST(codproc, ',') FROM (SELECT codproc FROM procedimento "
                                            "WHERE codproc LIKE '0202%' ORDER BY codproc)"))
             .toString()
             .split(QLatin1Char(','))},
        {"grupo: trecho do meio da descrição", "JvLabel30", QStringLiteral("clinicos"), {QStringLiteral("77")}},
        {"CBO: só o começo da descrição", "JvLabel32", QStringLiteral("clinico"), {}},
        {"CBO: começo da descrição", "JvLabel32", QStringLiteral("medico clinico"), {QStringLiteral("999001")}},
        {"aspas na pesquisa", "JvLabel32", QStringLiteral("tecnico d'"), {QStringLiteral("999002")}},
        {"aspas sem resultado", "JvLabel32", QStringLiteral("x' or '1'='1"), {}},
        {"subgrupo: trecho do meio", "JvLabel34", QStringLiteral("clinicos"), {QStringLiteral("77")}},
        {"municípios sem pesquisa: todos, pelo nome", "JvLabel36", QString(),
         ambiente->consultar(QStringLiteral("SELECT LIST(codigo_dv, ',') FROM (SELECT codigo_dv FROM municipio "
                                            "ORDER BY descricao, codigo_dv)"))
             .toString()
             .split(QLatin1Char(','))},
        {"unidades pelo começo do CNES", "JvLabel37", QStringLiteral("999002"), {QStringLiteral("9990021")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Both lists grow over the whole test. Clearing them lets each case count only its own
        // message and document.
        plataforma().mensagens.clear();
        plataforma().documentosAbertos.clear();
        filtrar(caso.rotulo, caso.texto);
        if (caso.codigos.isEmpty()) {
            // Fatal on purpose: front() on an empty list would be undefined.
            ASSERT_EQ(plataforma().mensagens.size(), 1u);
            EXPECT_EQ(plataforma().mensagens.front().titulo, u("Atenção"));
            EXPECT_EQ(plataforma().mensagens.front().texto, u("Não há dados para ser exibido!"));
            EXPECT_TRUE(plataforma().documentosAbertos.isEmpty());
            // The case before may have printed, as the "grupo" one does just ahead of the CBO
            // search for "clinico". Null here shows that a search without rows does not leave the
            // older report behind.
            EXPECT_EQ(pagina()->ultimoRelatorio(), nullptr);
        } else {
            EXPECT_TRUE(plataforma().mensagens.empty()) << plataforma().textosMostrados().join('\n').toStdString();
            EXPECT_EQ(codigosImpressos(), caso.codigos);
            ASSERT_EQ(plataforma().documentosAbertos.size(), 1);
            // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing
            // and an empty document.
            EXPECT_TRUE(QFileInfo(plataforma().documentosAbertos.first()).size() > 0);
        }
        // The search is emptied and takes the focus again; "Filtrar" is back.
        EXPECT_TRUE(controle<QLineEdit>("edPQNome")->text().isEmpty());
        EXPECT_TRUE(controle<QPushButton>("btDatasusFiltrar")->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([this] { return controle<QLineEdit>("edPQNome")->hasFocus(); }));
    }
    // The text typed went into the header in upper case.
    filtrar("JvLabel30", QStringLiteral("clinicos"));
    ASSERT_NE(pagina()->ultimoRelatorio(), nullptr);
    // The search line stands alone because this test stores no name in parametro_usuario; the next
    // test does, and gets the name as a first line.
    EXPECT_EQ(pagina()->ultimoRelatorio()->cabecalho(), QStringList{QStringLiteral("Pesquisa: CLINICOS")});
}

TEST_F(PaginaDatasus, ListagemDeCodigosAntigosComCabecalhoDaEstacao)
{
    ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome) VALUES ('1', 'SMS DE TESTE')"));
    // Group 02 subgroup 02 is listed; a procedure of group 01 is not.
    ambiente->executar(QStringLiteral("INSERT INTO origem (codigo_origem, cod_procedimento) VALUES ('1101', '0202020380')"));
    // Of the four rows two remain for the search "11": 1101 and 1102. 1103 begins with 11 but
    // names a procedure of group 01, and 2101 names a listed procedure but does not begin with 11.
    ambiente->executar(QStringLiteral("INSERT INTO origem (codigo_origem, cod_procedimento) VALUES ('1102', '0202010473')"));
    ambiente->executar(QStringLiteral("INSERT INTO origem (codigo_origem, cod_procedimento) VALUES ('1103', '0101010010')"));
    ambiente->executar(QStringLiteral("INSERT INTO origem (codigo_origem, cod_procedimento) VALUES ('2101', '0202010473')"));
    abrir();
    filtrar("procedimentoorigem", QStringLiteral("11"));
    const TRelatorio* r = pagina()->ultimoRelatorio();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cabecalho(), (QStringList{QStringLiteral("SMS DE TESTE"), QStringLiteral("Pesquisa: 11")}));
    ASSERT_EQ(r->quantidadeLinhas(), 2);
    // By the procedure's code.
    EXPECT_EQ(r->linhas()[0], (QStringList{QStringLiteral("1102"), QStringLiteral("0202010473"),
                                           QStringLiteral("DOSAGEM DE GLICOSE")}));
    // 1101 comes last because its procedure 0202020380 sorts after 0202010473. Ordering by the old
    // code would swap the two rows.
    EXPECT_EQ(r->linhas()[1].first(), QStringLiteral("1101"));
}

TEST_F(PaginaDatasus, CancelarVoltaAPaginaInicial)
{
    abrir();
    // abrir goes round the menus, so they are disabled by hand here. Otherwise the enabled item
    // checked at the end would say nothing about the cancel button.
    janela->desabilitarMenus();
    clicar("JvXPButton15");
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    // Exactly one: leaving the page must apply the rights, and must not do so twice.
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barTulpe"), 1)->isEnabled());
}

} // namespace
