// The received-range and distribution pages driven as the user does: numbers,
// month and unit typed and left, the warnings and the focus they leave, the
// quantity shown, and "Cancelar" taken without a check in the way.
#include "requisitions/pages/unitPaginaDistribuirRequisicao.h"
#include "requisitions/pages/unitPaginaFaixaRecebida.h"
#include "tests/support/TesteComJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The pages check a field when it is left, so typing and leaving are kept apart here: tests type
// with Saida::Fica, move the focus with sairPara(), then look at the messages and at foco() to see
// whether the field let go.
class PaginasFaixa : public TesteComJanela {
protected:
    void abrir(int indice)
    {
        janela->exibirAba(indice);
        mensagensNovas();
    }

    QString texto(const char* rotulo) { return controle<QLabel>(QString::fromLatin1(rotulo))->text(); }
    QWidget* foco() { return QApplication::focusWidget(); }
    // The field left for the first one of the page, as a click there does.
    void sairPara(const char* campo) { edit(QString::fromLatin1(campo))->setFocus(Qt::MouseFocusReason); }
};

TEST_F(PaginasFaixa, RequisicaoFinalConferidaAoSair)
{
    abrir(TPaginaDistribuirRequisicao::indicePagina);
    ASSERT_EQ(abaAtual(), QStringLiteral("tsDistribuirReqUnidade"));
    // The quantity comes from the numbers without their last digit, both ends counted. "00000011"
    // to "00000341" gives 34 - 1 + 1 = 34, and equal ends give 1, shown as "01". With the ends
    // swapped, 1 - 34 + 1 = -32 is shown as "32" beside the warning. An empty or refused number
    // leaves the "0" set by the test.
    const struct {
        const char* inicial;
        const char* final;
        QString aviso;       // empty: none
        const char* quantidade;
    } casos[] = {
        {"00000011", "", u("Número da requisição não informado!"), "0"},
        {"00000011", "00000340", u("Número da requisição inválido!"), "0"},
        {"00000011", "00000341", QString(), "34"},
        {"00000341", "00000011", u("A \"Requisição Final\" deve ser maior que a \"Requisição Inicial\"!"), "32"},
        {"", "00000011", QString(), "0"},
        {"00000011", "00000011", QString(), "01"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.inicial) + " - " + caso.final);
        // A number that passes left in the field first: a refused one keeps the focus.
        digitar(QStringLiteral("edRDReqFinal"), QStringLiteral("99999999"), Saida::Fica);
        sairPara("edRDReqInicial");
        digitar(QStringLiteral("edRDReqInicial"), QString::fromLatin1(caso.inicial), Saida::Fica);
        // Put back by hand, so that a quantity from the case before cannot pass for the result of
        // this one. The messages of the preparation are dropped next, for the same reason.
        controle<QLabel>("lbRDQuantidadeDistri")->setText(QStringLiteral("0"));
        mensagensNovas();
        digitar(QStringLiteral("edRDReqFinal"), QString::fromLatin1(caso.final), Saida::Fica);
        sairPara("edRDReqInicial");
        EXPECT_EQ(mensagensNovas(), caso.aviso.isEmpty() ? QStringList() : QStringList{caso.aviso});
        // Shows who won the focus: with a warning the final field keeps it, without one the move
        // to the initial field stands.
        EXPECT_EQ(foco(), edit(caso.aviso.isEmpty() ? QStringLiteral("edRDReqInicial") : QStringLiteral("edRDReqFinal")));
        EXPECT_EQ(texto("lbRDQuantidadeDistri"), QString::fromLatin1(caso.quantidade));
    }
}

TEST_F(PaginasFaixa, MesAnoEUnidadeConferidosAoSair)
{
    // Two units with the common start "200", so that a short code can match both while a whole
    // code picks one.
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, nome, cod_municipio) "
                                      "VALUES ('2001236', 'POSTO CENTRAL', '270430')"));
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, nome, cod_municipio) "
                                      "VALUES ('2001244', 'POSTO NORTE', '270430')"));
    abrir(TPaginaDistribuirRequisicao::indicePagina);
    // A blank value, a one-digit month and a three-digit year must all be refused, and a refused
    // value keeps the focus in the field. The valid one comes last, so the field is free to be
    // left when the unit is tested.
    const struct {
        const char* mesAno;
        bool valido;
    } meses[] = {{"", false}, {"1/2010", false}, {"03/201", false}, {"03/2010", true}};
    for (const auto& caso : meses) {
        SCOPED_TRACE(caso.mesAno);
        digitar(QStringLiteral("edRDMesAno"), QString::fromLatin1(caso.mesAno));
        EXPECT_EQ(mensagensNovas(), caso.valido ? QStringList() : QStringList{u("Mes/Ano invalido!")});
        EXPECT_EQ(foco() == edit(QStringLiteral("edRDMesAno")), !caso.valido);
    }

    QComboBox* unidades = combo(QStringLiteral("edRDDescricaoUnidadeDistri"));
    // "200" fits both units: both are listed, none is chosen and no warning is given, as the code
    // is merely incomplete.
    digitar(QStringLiteral("edRDUnidadeDistri"), QStringLiteral("200"), Saida::Fica);
    sairPara("edRDReqInicial");
    EXPECT_TRUE(mensagensNovas().isEmpty());
    EXPECT_EQ(unidades->count(), 2);
    EXPECT_EQ(unidades->currentIndex(), -1);
    digitar(QStringLiteral("edRDUnidadeDistri"), QStringLiteral("2001244"), Saida::Fica);
    sairPara("edRDReqInicial");
    EXPECT_EQ(unidades->currentText(), QStringLiteral("2001244 - POSTO NORTE (MACEIO)"));
    // A code of no unit: nothing listed, no warning.
    digitar(QStringLiteral("edRDUnidadeDistri"), QStringLiteral("8888888"), Saida::Fica);
    sairPara("edRDReqInicial");
    EXPECT_TRUE(mensagensNovas().isEmpty());
    EXPECT_EQ(unidades->count(), 0);
    EXPECT_EQ(foco(), edit(QStringLiteral("edRDReqInicial")));
    // Letters are not taken.
    digitar(QStringLiteral("edRDUnidadeDistri"), QStringLiteral("20a1"), Saida::Fica);
    EXPECT_EQ(edit(QStringLiteral("edRDUnidadeDistri"))->text(), QStringLiteral("201"));
    // Unlike an unknown code, an empty one is refused: it warns, holds the focus and leaves the
    // list empty. It overwrites the "201" above before the field is left, so that code is not
    // looked up.
    digitar(QStringLiteral("edRDUnidadeDistri"), QString(), Saida::Fica);
    sairPara("edRDReqInicial");
    EXPECT_EQ(mensagensNovas(), QStringList{u("Unidade de Saude invalido!")});
    EXPECT_EQ(foco(), edit(QStringLiteral("edRDUnidadeDistri")));
    EXPECT_EQ(unidades->count(), 0);
}

TEST_F(PaginasFaixa, F10NaUnidadeEscolheAUnidade)
{
    abrir(TPaginaDistribuirRequisicao::indicePagina);
    // Arms the answer before F10 opens the search; the object is filled in during the key press
    // and read afterwards.
    const auto pesquisa = escolherNaProximaPesquisa(QStringLiteral("basica"), QStringLiteral("9990031"));
    QLineEdit* unidade = edit(QStringLiteral("edRDUnidadeDistri"));
    unidade->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(unidade, Qt::Key_F10);
    EXPECT_EQ(pesquisa->tipo, 1);
    EXPECT_EQ(pesquisa->titulo, u("Pesquisar por: UNIDADE DE SAÚDE"));
    EXPECT_FALSE(pesquisa->descricao.isEmpty());
    EXPECT_EQ(unidade->text(), QStringLiteral("9990031"));
    EXPECT_EQ(combo(QStringLiteral("edRDDescricaoUnidadeDistri"))->currentText(),
              QStringLiteral("9990031 - ") + pesquisa->descricao);
    EXPECT_TRUE(mensagensNovas().isEmpty());
}

TEST_F(PaginasFaixa, CancelarNaoPassaPelasConferencias)
{
    const struct {
        int pagina;
        const char* campo;
        const char* cancelar;
    } paginas[] = {{TPaginaDistribuirRequisicao::indicePagina, "edRDReqFinal", "btRDCancelar"},
                   {TPaginaDistribuirRequisicao::indicePagina, "edRDMesAno", "btRDCancelar"},
                   {TPaginaDistribuirRequisicao::indicePagina, "edRDUnidadeDistri", "btRDCancelar"},
                   {TPaginaFaixaRecebida::indicePagina, "edRRFinal", "btRRCancelar"}};
    for (const auto& caso : paginas) {
        SCOPED_TRACE(caso.campo);
        abrir(caso.pagina);
        const int permissoes = permissoesAplicadas;
        // Leaves the field blank, a value that the checks of the final number, the month and the
        // unit refuse with a warning when the field is left in the usual way. Clicking the cancel
        // button takes the focus away too, and must do so without a message.
        digitar(QString::fromLatin1(caso.campo), QString(), Saida::Fica);
        clicar(QString::fromLatin1(caso.cancelar));
        EXPECT_TRUE(mensagensNovas().isEmpty());
        EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
        EXPECT_EQ(permissoesAplicadas, permissoes + 1);
        // The month field keeps the "/" of its mask even when blank, so the slash is taken out
        // before the comparison.
        EXPECT_TRUE(edit(QString::fromLatin1(caso.campo))->text().remove(QLatin1Char('/')).isEmpty());
    }
}

TEST_F(PaginasFaixa, FaixaRecebidaMostraAQuantidade)
{
    abrir(TPaginaFaixaRecebida::indicePagina);
    ASSERT_EQ(abaAtual(), QStringLiteral("tsCadFaixaRequisicaoRecebida"));
    // Chooses a kind other than the one a cleared page shows, so that the return to rbRRPatologia
    // after "Cancelar" can be seen.
    controle<QRadioButton>("rbRRAlta")->setChecked(true);
    digitar(QStringLiteral("edRRInicial"), QStringLiteral("00000011"));
    digitar(QStringLiteral("edRRFinal"), QStringLiteral("00000341"));
    // The last digit is left out and both ends count: 34 - 1 + 1 = 34.
    EXPECT_EQ(texto("lbRRQuantidadeFaixas"), QStringLiteral("34"));
    digitar(QStringLiteral("edRRMesAno"), QStringLiteral("03/2010"));
    clicar(QStringLiteral("btRRCancelar"));
    for (const char* campo : {"edRRInicial", "edRRFinal"})
        EXPECT_TRUE(edit(QString::fromLatin1(campo))->text().isEmpty()) << campo;
    EXPECT_EQ(edit(QStringLiteral("edRRMesAno"))->text(), QStringLiteral("/"));
    EXPECT_TRUE(controle<QRadioButton>("rbRRPatologia")->isChecked());
    EXPECT_EQ(texto("lbRRQuantidadeFaixas"), QStringLiteral("0"));
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    // The range was filled in and then cancelled, so no row may have reached the table.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM faixa_requisicao")), 0);
}

} // namespace
