// The received-requisitions page and its cancel-reason dialog: which
// selections may be cancelled, the reason kept, and each row cancelled as a
// whole or not at all.
#include "core/widgets/KUVStringGrid.h"
#include "requisitions/pages/unitMotivoCancelaReq.h"
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"
#include "tests/support/PlataformaTeste.h"
#include "tests/support/TesteComJanela.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <functional>

namespace {

// Compared as a whole list entry, so the text must match the page's message character for
// character, "(s)" endings included.
const QString recusa = QStringLiteral("A(s) requisição(ões) não pode(m) ser(em) cancelada(s)!");

using Pagina = TPaginaGerenciarReqRecebidas;

class GerenciarReqRecebidas : public TesteComJanela {
protected:
    // With usada defaulting to "N", a test gives only code and type for a row that may be
    // cancelled, and adds "C" for one already cancelled. It must stay an aggregate, because the
    // tests fill it with brace lists.
    struct Linha {
        QString codigo;
        QString tipo;
        QString usada = QStringLiteral("N");
    };

    Pagina* pagina() const { return janela->paginaColocada<Pagina>(); }

    // The page shown with these rows, as a search would have listed them.
    void listar(const std::vector<Linha>& linhas)
    {
        janela->exibirAba(Pagina::indicePagina);
        TKUVStringGrid* g = pagina()->grade();
        // Row 0 is the header, so the count is one more than the data and linhas[i] goes to row i
        // + 1. Three entries give a count of 4 and fill rows 1 to 3.
        g->setRowCount(int(linhas.size()) + 1);
        for (int i = 0; i < int(linhas.size()); ++i) {
            const int row = i + 1;
            // Skipping writes nothing and does not clear the row. It is blank only if the grid
            // held no text there before.
            if (linhas[i].codigo.isEmpty())
                continue;
            g->setCells(Pagina::colCodigo, row, linhas[i].codigo);
            g->setCells(Pagina::colTipo, row, linhas[i].tipo);
            g->setCells(Pagina::colUsada, row, linhas[i].usada);
            // Month and unit are the same in every filled row, so an empty month found after a
            // cancellation can only mean that the page cleared it.
            g->setCells(Pagina::colMesUsada, row, QStringLiteral("032011"));
            g->setCells(Pagina::colUnidadeUsada, row, QStringLiteral("2700011"));
        }
    }
    void selecionar(int primeira, int ultima)
    {
        TKUVStringGrid* g = pagina()->grade();
        // The order is left, top, right, bottom, with both ends included: selecionar(3, 7) covers
        // five whole rows.
        g->setGridSelection({0, primeira, g->colCount() - 1, ultima});
    }
    // The table holds a one-letter type while the grid shows its full name: 'P' goes with
    // "Patologia Clínica" and 'A' with "Alta Complexidade". A test that expects a row to be
    // cancelled must use matching forms in distribuir and listar.
    void distribuir(const QString& codigo, const QString& tipo)
    {
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, flg_usada)"
                                          " VALUES ('%1', '%2', 'N')")
                               .arg(codigo, tipo));
    }
    // Writes the requisition and one procedure under the same code and type, so a test can tell
    // whether a cancellation removed both records or left both.
    void digitarRequisicao(const QString& codigo, const QString& tipo)
    {
        ambiente->executar(
            QStringLiteral("INSERT INTO requisicao (codigo, tip_requisicao) VALUES ('%1', '%2')").arg(codigo, tipo));
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_requisicao (cod_requisicao, tip_requisicao,"
                                          " cod_procedimento, ind_procedimento) VALUES ('%1', '%2', '0202010010', 1)")
                               .arg(codigo, tipo));
    }
    // "&Cancelar Requisição" with the dialog answered by `responder`.
    void cancelar(std::function<void(QDialog&)> responder)
    {
        // The answer is registered before the click because the dialog opens during it.
        // dialogo.result() is read after responder has run, so the page receives whatever outcome
        // the responder's own clicks produced.
        plataforma().aoAbrirDialogo([responder](QDialog& dialogo) {
            responder(dialogo);
            return dialogo.result();
        });
        clicar(QStringLiteral("JvXPButton18"));
    }
    // A null outros leaves the free-text box untouched, while an empty but non-null string would
    // still be typed into it. Both strings are captured by value because the returned function is
    // used after this call has ended.
    static std::function<void(QDialog&)> comMotivo(const QString& motivo, const QString& outros = QString())
    {
        return [motivo, outros](QDialog& dialogo) {
            ::escolher(dialogo, QStringLiteral("edMotivo"), motivo);
            if (!outros.isNull())
                ::controle<QPlainTextEdit>(dialogo, QStringLiteral("edOutros"))->setPlainText(outros);
            ::clicar(dialogo, QStringLiteral("JvXPButton10"));
        };
    }
};

// In the second case row 1 is still "N" and could be cancelled alone. It is the "C" in the bottom
// row of the selection that refuses the whole request.
TEST_F(GerenciarReqRecebidas, SelecoesQueNaoPodemSerCanceladasNaoAbremODialogo)
{
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        int primeira, ultima;
    };
    const Caso casos[] = {
        {"empty grid", {}, 1, 1},
        {"bottom row cancelled, the ones above not",
         {{"00000001", "Patologia Clínica"}, {"00000002", "Patologia Clínica", "C"}},
         1,
         2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        listar(caso.linhas);
        selecionar(caso.primeira, caso.ultima);
        // Takes away messages from earlier steps, so the comparison below sees only what this
        // click produced.
        mensagensNovas();
        clicar(QStringLiteral("JvXPButton18"));
        EXPECT_EQ(mensagensNovas(), QStringList{recusa});
        // The list is not emptied between cases, so a dialog opened in either one would fail here.
        EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
    }
}

TEST_F(GerenciarReqRecebidas, DialogoContaAsLinhasEPedeUmMotivo)
{
    std::vector<Linha> linhas;
    for (int i = 1; i <= 8; ++i)
        linhas.push_back({QStringLiteral("0000000%1").arg(i), QStringLiteral("Média Complexidade")});
    // One already cancelled inside the selection is not counted: it is passed over.
    linhas[4].usada = QStringLiteral("C");
    listar(linhas);
    // Rows 3 to 7 are five rows. linhas[4] is grid row 5, marked "C" above, which leaves the 4
    // that the status text must show.
    selecionar(3, 7);
    QString status;
    QStringList recusas;
    int alturaOutros = 0;
    // The dialog's controls are reached only while it is open, so the values are copied to locals
    // and compared afterwards. Capturing by reference works because the responder runs before
    // cancelar returns.
    cancelar([&](QDialog& dialogo) {
        status = ::controle<QStatusBar>(dialogo, QStringLiteral("StatusBar1"))->currentMessage();
        ::clicar(dialogo, QStringLiteral("JvXPButton10"));
        ::escolher(dialogo, QStringLiteral("edMotivo"), QStringLiteral("Outros motivos"));
        // Read after "Outros motivos" has been chosen, since that choice is what gives the dialog
        // the height compared below.
        alturaOutros = dialogo.height();
        ::controle<QPlainTextEdit>(dialogo, QStringLiteral("edOutros"))->setPlainText(QStringLiteral("   "));
        ::clicar(dialogo, QStringLiteral("JvXPButton10"));
        // Collects both refusals at once, in order: the first for confirming with no reason
        // chosen, the second for a text of three blanks, which counts as no text.
        recusas = mensagensNovas();
        // A refused confirmation must keep the dialog open, so the user can correct the answer. It
        // is left through the other button, and no cancellation may be stored.
        EXPECT_TRUE(dialogo.isVisible());
        ::clicar(dialogo, QStringLiteral("JvXPButton1"));
    });
    EXPECT_EQ(status, QStringLiteral("Quantidade de requisição(ões) a ser(em) cancelada(s): 4"));
    EXPECT_EQ(alturaOutros, TfrmMotivoCancelarReq::alturaComOutros);
    EXPECT_EQ(recusas, (QStringList{QStringLiteral("Por favor, selecione o motivo do cancelamento!"),
                                    QStringLiteral("Por favor, digite o motivo do cancelamento!")}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM requisicao_cancelada")), 0);
}

// Code 00000011 exists under both P and M, but only the P one is listed. A delete or update keyed
// by code alone would also hit the M records, and the queries below would show it.
TEST_F(GerenciarReqRecebidas, CadaLinhaCanceladaGuardaOMotivoEApagaSoARequisicaoDoSeuTipo)
{
    distribuir(QStringLiteral("00000011"), QStringLiteral("P"));
    distribuir(QStringLiteral("00000011"), QStringLiteral("M"));
    distribuir(QStringLiteral("00000012"), QStringLiteral("P"));
    digitarRequisicao(QStringLiteral("00000011"), QStringLiteral("P"));
    digitarRequisicao(QStringLiteral("00000011"), QStringLiteral("M"));
    // A blank row and one already cancelled inside the selection are passed over.
    listar({{"00000011", "Patologia Clínica"},
            {"", ""},
            {"00000013", "Patologia Clínica", "C"},
            {"00000012", "Patologia Clínica"}});
    // Takes the place of selecionar: rows 1 and 4 are both expected to be cancelled, so this
    // button must leave a selection that spans the whole list.
    clicar(QStringLiteral("JvXPButton17"));
    cancelar(comMotivo(QStringLiteral("Requisição rasurada")));

    // The inner query is ordered so that LIST joins the rows in a fixed order and the result can
    // be compared as one string.
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(cod_requisicao || tip_requisicao || ':' || motivo_cancelamento, '|')"
                                          " FROM (SELECT * FROM requisicao_cancelada ORDER BY cod_requisicao)")),
              QStringLiteral("00000011P:Requisição rasurada|00000012P:Requisição rasurada"));
    // Each entry is code, type and flag run together: "00000011MN" is the M record still at N,
    // while both P records have turned to C.
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(codigo || tip_requisicao || flg_usada, '|')"
                                          " FROM (SELECT * FROM requisicao_distribuida ORDER BY codigo, tip_requisicao)")),
              QStringLiteral("00000011MN|00000011PC|00000012PC"));
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(codigo || tip_requisicao) FROM requisicao")),
              QStringLiteral("00000011M"));
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(cod_requisicao || tip_requisicao) FROM procedimento_requisicao")),
              QStringLiteral("00000011M"));
    EXPECT_EQ(coluna(QStringLiteral("gridRequisicoesDistri"), Pagina::colUsada),
              (QStringList{"C", "", "C", "C"}));
    // Rows 1 and 4 lose their month when cancelled. Row 3 was passed over and keeps the "032011"
    // that listar wrote, and row 2 was blank from the start.
    EXPECT_EQ(coluna(QStringLiteral("gridRequisicoesDistri"), Pagina::colMesUsada),
              (QStringList{"", "", "032011", ""}));
    EXPECT_TRUE(mensagensNovas().isEmpty());
}

TEST_F(GerenciarReqRecebidas, OutrosMotivosGuardaOTextoDigitado)
{
    distribuir(QStringLiteral("00000011"), QStringLiteral("A"));
    listar({{"00000011", "Alta Complexidade"}});
    selecionar(1, 1);
    // The stored reason must be the typed text, not the "Outros motivos" label that opened the
    // box.
    cancelar(comMotivo(QStringLiteral("Outros motivos"), QStringLiteral("Paciente faleceu")));
    EXPECT_EQ(linha(QStringLiteral("SELECT motivo_cancelamento FROM requisicao_cancelada")),
              QStringLiteral("Paciente faleceu"));
}

// Three rows, three outcomes: the first has no distributed record, the second fails in the
// database, the third succeeds. Each row must stand or fall alone, so neither failure may stop the
// third or leave partial changes.
TEST_F(GerenciarReqRecebidas, LinhaQueFalhaNaoDeixaNadaEAProximaSegue)
{
    // 00000021 was never distributed; deleting 00000022's keyed requisition fails.
    distribuir(QStringLiteral("00000022"), QStringLiteral("P"));
    distribuir(QStringLiteral("00000023"), QStringLiteral("P"));
    digitarRequisicao(QStringLiteral("00000022"), QStringLiteral("P"));
    // The exception must exist before the trigger that names it can be created.
    ambiente->executar(QStringLiteral("CREATE EXCEPTION e_teste_requisicao 'requisicao presa'"));
    // Raises only for 00000022, so deletes for other codes go through. Whatever the cancellation
    // had already written for that row must then be undone.
    ambiente->executar(QStringLiteral("CREATE TRIGGER t_teste_requisicao FOR requisicao BEFORE DELETE AS"
                                      " BEGIN IF (OLD.codigo = '00000022') THEN EXCEPTION e_teste_requisicao; END"));
    listar({{"00000021", "Patologia Clínica"}, {"00000022", "Patologia Clínica"}, {"00000023", "Patologia Clínica"}});
    clicar(QStringLiteral("JvXPButton17"));
    mensagensNovas();
    cancelar(comMotivo(QStringLiteral("Fora do prazo de validade")));

    const QStringList erros = mensagensNovas();
    // ASSERT stops the test here, because the lines below index entries 0 and 1.
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("00000021"))) << erros[0].toStdString();
    EXPECT_TRUE(erros[1].contains(QStringLiteral("requisicao presa"))) << erros[1].toStdString();
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(cod_requisicao) FROM requisicao_cancelada")),
              QStringLiteral("00000023"));
    // 00000022 is still N, so its change of flag did not outlive the failed delete. 00000021 has
    // no entry because it was never in the table.
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(codigo || flg_usada, '|')"
                                          " FROM (SELECT * FROM requisicao_distribuida ORDER BY codigo)")),
              QStringLiteral("00000022N|00000023C"));
    // The one procedure left belongs to 00000022, the only requisition keyed in this test.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM procedimento_requisicao")), 1);
    // The grid must agree with the database: a failed row keeps its "N" and can be tried again.
    EXPECT_EQ(coluna(QStringLiteral("gridRequisicoesDistri"), Pagina::colUsada), (QStringList{"N", "N", "C"}));
}

TEST_F(GerenciarReqRecebidas, CancelarEsvaziaAGradeEVoltaAPaginaInicial)
{
    listar({{"00000011", "Patologia Clínica"}, {"00000012", "Patologia Clínica"}});
    // Taken after the page is shown and just before the click, so the difference of one counts
    // only what the click applied.
    const int antes = permissoesAplicadas;
    clicar(QStringLiteral("JvXPButton13"));
    EXPECT_TRUE(linhas(QStringLiteral("gridRequisicoesDistri")).isEmpty());
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    EXPECT_EQ(permissoesAplicadas, antes + 1);
}

} // namespace
