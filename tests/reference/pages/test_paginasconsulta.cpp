// The consult pages of procedures, occupations and CIDs driven as the user
// does: opened from the "Consultas" bar, a code typed, the buttons clicked,
// the XML files exported and imported through the file chooser.
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/pages/unitConsultas.h"
#include "reference/pages/unitPaginaGrupo.h"
#include "tests/support/TesteComJanela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// The pages of the "Consultas" bar: item, slot, grid, the field that gets the
// focus, and the first row the whole table shows.
struct Pagina {
    // Position in the "barTabelas" bar, counted from zero.
    int item;
    const char* aba;
    const char* grade;
    // An object name, which may be the grid itself: the occupations page opens with the focus
    // there.
    const char* foco;
    // The cells of that row in full, so its length is also the number of columns compared: two for
    // the occupations, three for the others.
    QStringList primeira;
};

// Shared by the tests below, whose tables of cases keep references to these constants instead of
// copies.
const Pagina procedimento = {0, "TabSheet21", "gridProcedimento", "edPSProcedimentoConsultaCod",
                             {"0101010010", u("ATIVIDADE EDUCATIVA / ORIENTAÇÃO EM GRUPO NA ATENÇÃO BÁSICA"), "1"}};
const Pagina cbo = {1, "TabSheet22", "gridCBO", "gridCBO", {"515105", u("AGENTE COMUNITÁRIO DE SAÚDE")}};
const Pagina cid = {2, "TabSheet23", "gridCID", "edPSCIDConsultaCod", {"A00", u("Cólera"), "1"}};

class PaginasConsulta : public TesteComJanela {
protected:
    // The assertion ends this function and not the test that called it, so after a wrong page the
    // test goes on and its own checks fail as well.
    void abrir(const Pagina& pagina)
    {
        // The "Consultas" bar unfolded by its header, as the user does.
        abrirItem(QStringLiteral("barTabelas"), pagina.item);
        ASSERT_EQ(abaAtual(), QLatin1String(pagina.aba));
    }

    // Reading does not use the messages up. Tests that compare more than once clear the record
    // themselves, or the earlier texts would still be in the list.
    QStringList mensagens() const { return ambiente->plataforma().textosMostrados(); }
};

} // namespace

TEST_F(PaginasConsulta, ItensDaBarraAbremAsPaginasComATabelaInteira)
{
    const struct {
        const Pagina& pagina;
        // Counted in the database, so the test does not depend on how many rows the tables start
        // with.
        int total;
    } casos[] = {{procedimento, ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM procedimento")).toInt()},
                 {cbo, ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt()},
                 {cid, ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cid")).toInt()}};
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        const auto mostradas = celulas(grade(caso.pagina.grade));
        // Fatal, so that a grid with the wrong number of rows stops the test before its first row
        // is read.
        ASSERT_EQ(static_cast<int>(mostradas.size()), caso.total) << caso.pagina.aba;
        EXPECT_EQ(mostradas.front(), caso.pagina.primeira) << caso.pagina.aba;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(caso.pagina.foco));
        // Only the item itself stays enabled.
        for (TJvXPBar* barra : janela->barras())
            for (TJvXPBarItem* item : barra->items())
                EXPECT_EQ(item->isEnabled(), item == janela->itemBarra(QStringLiteral("barTabelas"), caso.pagina.item))
                    << item->objectName().toStdString();
        // Opening a page disables the other items. Applying the permissions again enables them,
        // without which the next page could not be opened.
        janela->aplicarPermissoesUsuario();
    }
    // The occupations come by description.
    const auto ocupacoes = celulas(grade("gridCBO"));
    // Each description is compared with the one before it, starting from the second row. Equal
    // ones may follow each other. The comparison is by character code, with no regard to the
    // language's own sorting.
    for (size_t i = 1; i < ocupacoes.size(); ++i)
        EXPECT_LE(QString::compare(ocupacoes[i - 1][1], ocupacoes[i][1]), 0);
}

TEST_F(PaginasConsulta, NavegacaoTravadaNaoAbre)
{
    // A disabled item in another bar is enough to hold back this one: the navigation counts as
    // locked although the item triggered is itself enabled.
    janela->itemBarra(QStringLiteral("barTulpe"), 0)->setEnabled(false);
    janela->itemBarra(QStringLiteral("barTabelas"), 1)->acionar();
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    // The table was not read either, so the refusal comes before the page is prepared.
    EXPECT_TRUE(celulas(grade("gridCBO")).empty());
}

TEST_F(PaginasConsulta, PesquisaPorCodigo)
{
    const struct {
        const Pagina& pagina;
        const char* edit;
        const char* pesquisar;
        const char* listar;
        // The longest text the field accepts, equal to the length of the code in that table.
        int maximo;
        const char* digitado;
        QStringList achada;
    } casos[] = {
        {procedimento, "edPSProcedimentoConsultaCod", "btnPesquisarProcedimento", "JvXPButton3", 10, "0202020380",
         {"0202020380", "HEMOGRAMA COMPLETO", "2"}},
        {cid, "edPSCIDConsultaCod", "btnPesquisarCID", "JvXPButton20", 4, "j00",
         {"J00", "Nasofaringite aguda [resfriado comum]", "10"}},
    };
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        TKUVStringGrid* g = grade(caso.pagina.grade);
        const auto todas = celulas(g);
        // The number of rows of the grid, filled or not, which is a different thing from how many
        // celulas returns.
        const int linhasGrade = g->rowCount();

        // No code: the message and the grid as it was.
        digitar(caso.edit, QString(), Saida::Fica);
        clicar(caso.pesquisar);
        ASSERT_EQ(mensagens(), QStringList{u("Informe o código!")});
        EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Caixa);
        EXPECT_EQ(celulas(g), todas);
        // Cleared so that the check for no messages further down speaks of the searches alone.
        ambiente->plataforma().mensagens.clear();

        // Typed in upper case, at most the code's length.
        digitar(caso.edit, QString::fromLatin1(caso.digitado) + QStringLiteral("99999"), Saida::Fica);
        // "j00" with "99999" after it becomes "J0099999", cut to four characters: "J009". The
        // procedure code keeps its ten digits and loses the five nines.
        EXPECT_EQ(controle<QLineEdit>(caso.edit)->text(),
                  (QString::fromLatin1(caso.digitado) + QStringLiteral("99999")).toUpper().left(caso.maximo));
        // Typed again without the tail, since the cut text "J009" is not the code looked for.
        digitar(caso.edit, QString::fromLatin1(caso.digitado), Saida::Fica);
        clicar(caso.pesquisar);
        EXPECT_EQ(celulas(g), std::vector<QStringList>{caso.achada});
        // One row is filled and the grid is as long as before: the others are emptied, not
        // removed.
        EXPECT_EQ(g->rowCount(), linhasGrade);

        // A code nobody has: an empty grid.
        digitar(caso.edit, QStringLiteral("X999"), Saida::Fica);
        // Four characters, so the text fits both fields without being cut.
        clicar(caso.pesquisar);
        EXPECT_TRUE(celulas(g).empty());
        EXPECT_TRUE(mensagens().isEmpty());

        // "Listar Todos": the whole table again, the grid no longer than it was.
        clicar(caso.listar);
        EXPECT_EQ(celulas(g), todas);
        EXPECT_EQ(g->rowCount(), linhasGrade);
        // Enables the bar again for the page of the next case.
        janela->aplicarPermissoesUsuario();
    }
}

TEST_F(PaginasConsulta, CancelarEVoltarAplicamPermissoesEVoltamAoInicio)
{
    const struct {
        const Pagina& pagina;
        const char* botao;
    } casos[] = {{procedimento, "btnCancelarPesquisaProcedimento"}, {cbo, "JvXPButton5"}, {cid, "btnCancelaPesquisaCID"}};
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        // Read after the page is open, so the difference belongs to the button alone. Since the
        // button applies the permissions itself, the next pass can open its page without further
        // help.
        const int antes = permissoesAplicadas;
        clicar(caso.botao);
        EXPECT_EQ(permissoesAplicadas, antes + 1) << caso.botao;
        EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1")) << caso.botao;
    }
}

TEST_F(PaginasConsulta, ExportarEImportarPelosBotoes)
{
    // The folder where the export is expected. The message shown to the user ends with it.
    const QString pasta = ambiente->caminho(QStringLiteral("exportacao"));
    const struct {
        const Pagina& pagina;
        const char* exportar;
        const char* importar;
        const char* arquivo;
        // The whole message, compared as it is. The file name is not part of it.
        QString gerado;
        const char* tabela;
    } casos[] = {
        {cbo, "btnExportarCBO", "btnImportarCBO", "CBO.xml", u("O arquivo XML de CBO foi gerado no diretório ") + pasta,
         "cbo"},
        {procedimento, "btnExportarProcedimento", "btnImportarProcedimento", "Procedimentos.xml",
         u("O arquivo XML de Procedimentos foi gerado no diretório ") + pasta, "procedimento"},
    };
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        // A table name cannot be a query parameter, so it is joined to the text; it comes from the
        // fixed cases above.
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(caso.tabela);
        const int total = ambiente->consultar(contagem).toInt();

        clicar(caso.exportar);
        ASSERT_EQ(mensagens(), QStringList{caso.gerado});
        EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Informacao);
        const QString arquivo = QDir(pasta).filePath(QLatin1String(caso.arquivo));
        // Fatal, because the table is emptied further down and this file is what fills it again.
        ASSERT_TRUE(QFile::exists(arquivo));
        ambiente->plataforma().mensagens.clear();

        // The user gives up in the chooser: nothing happens.
        ambiente->plataforma().aoEscolher(QString());
        clicar(caso.importar);
        EXPECT_TRUE(mensagens().isEmpty());
        // Silence alone could also mean that the button did nothing. A recorded request shows the
        // chooser was asked for, and back() needs the list not to be empty.
        ASSERT_FALSE(ambiente->plataforma().escolhasPedidas.empty());
        EXPECT_EQ(ambiente->plataforma().escolhasPedidas.back().titulo, QStringLiteral("Importar Dados"));

        // The table emptied meanwhile comes back from the file, and the grid with it.
        ambiente->executar(QStringLiteral("DELETE FROM ") + QLatin1String(caso.tabela));
        // The grid still shows the old rows at this point, as the deletion went round the page. It
        // is the count in the table that proves the import.
        ambiente->plataforma().aoEscolher(arquivo);
        clicar(caso.importar);
        EXPECT_EQ(mensagens(), QStringList{u("Importação Realizada com Sucesso!")});
        EXPECT_EQ(ambiente->consultar(contagem).toInt(), total);
        // The page reads the table again after importing, with no click on its list button.
        EXPECT_EQ(static_cast<int>(celulas(grade(caso.pagina.grade)).size()), total);
        ambiente->plataforma().mensagens.clear();
        janela->aplicarPermissoesUsuario();
    }
}

TEST_F(PaginasConsulta, PacoteDePacientesNaPaginaDeCBO)
{
    // A packet of another table: well formed, but with the columns COD and NOME where the
    // occupations need CODIGO.
    const QString arquivo = ambiente->caminho(QStringLiteral("PACIENTE.xml"));
    {
        // The inner block closes the file, and so writes out what is buffered, before the page
        // reads it.
        QFile paciente(arquivo);
        ASSERT_TRUE(paciente.open(QIODevice::WriteOnly));
        paciente.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                       "<FIELD attrname=\"COD\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
                       "WIDTH=\"100\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW COD=\"1\" NOME=\"ANA\"/></ROWDATA>"
                       "</DATAPACKET>");
    }
    const int total = ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt();
    abrir(cbo);
    ambiente->plataforma().aoEscolher(arquivo);
    clicar("btnImportarCBO");
    // The message names the first thing found missing, which tells the user that the wrong file
    // was picked.
    ASSERT_EQ(mensagens(), QStringList{u("Houve algum erro no processo de importação! O arquivo não é um pacote de "
                                         "dados desta tabela: falta a coluna \"CODIGO\".")});
    EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Erro);
    // The columns are checked before the table is touched, so the refused import leaves the table
    // and the grid with their rows.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt(), total);
    EXPECT_EQ(static_cast<int>(celulas(grade("gridCBO")).size()), total);
}

TEST_F(PaginasConsulta, EnterNoCodigoPassaAoProximo)
{
    abrir(procedimento);
    auto* campo = controle<QLineEdit>("edPSProcedimentoConsultaCod");
    // The key is sent to the field itself whether or not it has the focus, so the starting point
    // has to be checked first.
    ASSERT_TRUE(campo->hasFocus());
    QTest::keyClick(campo, Qt::Key_Return);
    // Enter moves on as Tab would and does not search: the button gets the focus and still has to
    // be pressed.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnPesquisarProcedimento"));
}

TEST_F(PaginasConsulta, GradeDeGruposQuandoAPaginaExiste)
{
    // The rows that come with the test database are removed so that the grid can be compared in
    // full.
    ambiente->executar(QStringLiteral("DELETE FROM grupo_atendimento"));
    // Inserted with code 2 before code 1, so a grid that kept the order of insertion would fail.
    ambiente->executar(QStringLiteral("INSERT INTO grupo_atendimento (cod, descricao) VALUES (2, 'IDOSOS')"));
    ambiente->executar(QStringLiteral("INSERT INTO grupo_atendimento (cod, descricao) VALUES (1, 'GESTANTES')"));
    // The filling routine is called on the page directly, without opening it through the bar.
    janela->paginaColocada<TPaginaGrupo>()->preencherGridGrupo();
    EXPECT_EQ(celulas(grade("gridGrupo")), (std::vector<QStringList>{{"1", "GESTANTES"}, {"2", "IDOSOS"}}));
}
