// The "Morbidades" page driven as the user does: opened through its bar
// item's handler (the item is not shown), fields typed and left, buttons
// clicked; the messages, the grid and the rows of mapa_morbidade checked.
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitCamposPrincipal.h"
#include "tests/support/TesteMapas.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// Object names, not captions: aba goes to abrir, legenda and limparPagina alike, so opening,
// reading the caption and clearing always mean the same tab.
const QString aba = QStringLiteral("TabSheet31");
const QString gradeMapa = QStringLiteral("gridMorbidade");

// Fills and clicks through the page but reads and seeds mapa_morbidade by SQL, so a page that
// shows one thing and stores another does not pass.
class PaginaMorbidade : public TesteMapas {
protected:
    // A fatal assertion inside abrir ends abrir alone; the macro sees it and leaves this method
    // too.
    void abrirPagina() { ASSERT_NO_FATAL_FAILURE(abrir(3, aba)); }

    // The list order matters: the cases of the message test rely on the field named in ate, and
    // those after it, staying empty. Without ate the whole list is typed. The age is left out, so
    // a row saved after this has none unless the test types it.
    void preencher(const char* ate = "")
    {
        preencherAte(
            {
                {"edPSCnesMorbidade", cnes},
                {"edPSCboMorbidade", QStringLiteral("225142")},
                {"edPSCidMorbidade", QStringLiteral("A00")},
                {"edPSQtdMorbidadeMasc", QStringLiteral("4")},
                {"edPSQtdMorbidadeFemi", QStringLiteral("6")},
            },
            ate);
    }
    void limparPagina() { TesteMapas::limparPagina(aba); }
    // Columns come back in SELECT order joined by "|", with "-" for null. The month is read as
    // stored, 3, while the grid shows the same month as 03.
    QString gravada(int cod)
    {
        return linha(QStringLiteral("SELECT cnes, cbo, cid, idade, qtd_masculino, qtd_feminino, mes, ano "
                                    "FROM mapa_morbidade WHERE cod = ?"),
                     {cod});
    }
    int total() { return contar(QStringLiteral("SELECT COUNT(*) FROM mapa_morbidade")); }
    // Seeds a row without passing by the page's checks. CBO, age 30, counts 1 and 2 and the year
    // 2010 are fixed; the month defaults to 3, the competence the page opens on, so any other
    // month makes a row the general list must leave out.
    void inserir(int cod, const QString& cid, int mes = 3)
    {
        ambiente->executar(QStringLiteral("INSERT INTO mapa_morbidade (cod, cnes, cbo, cid, idade, qtd_masculino, "
                                          "qtd_feminino, mes, ano) VALUES (?, ?, '225142', ?, 30, 1, 2, ?, 2010)"),
                           {cod, cnes, cid, mes});
    }
};

TEST_F(PaginaMorbidade, AbreComASuaGradeECancelarDevolveALegenda)
{
    inserir(2, QStringLiteral("I10"));
    inserir(3, QStringLiteral("A00"), 2);
    // Read before the page opens, because opening appends the competence: "Morbidades" becomes
    // "Morbidades  (03/2010)", and cancelling must bring back exactly this text.
    const QString original = legenda(aba);
    EXPECT_EQ(original, QStringLiteral("Morbidades"));
    abrirPagina();
    EXPECT_EQ(legenda(aba), original + QStringLiteral("  (03/2010)"));
    EXPECT_TRUE(edit("edPSCnesMorbidade")->hasFocus());
    // The list of the competence is there at once.
    EXPECT_EQ(linhas(gradeMapa), QStringList{QStringLiteral("2|2345678|225142|I10|30|1|2|03|2010")});
    clicar("btnCancelarMorbidade");
    EXPECT_EQ(legenda(aba), original);
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    // One application for the opening and the cancelling together; a second one would fail here.
    EXPECT_EQ(permissoesAplicadas, 1);
}

TEST_F(PaginaMorbidade, ConferenciasNaOrdemEInclusaoComIdadeVazia)
{
    abrirPagina();
    struct Caso {
        const char* ate;
        const char* mensagem;
    };
    // Each case expects a single message though later fields are empty too, which proves the order
    // of the checks. With edPSCidMorbidade named, CNES and CBO are filled, CID and both counts are
    // not, and "Informe CID!" alone appears.
    for (const Caso& caso : {Caso{"edPSCnesMorbidade", "Informe CNES!"}, Caso{"edPSCboMorbidade", "Informe CBO!"},
                             Caso{"edPSCidMorbidade", "Informe CID!"},
                             Caso{"edPSQtdMorbidadeMasc", "Informe valor 0 para Masculino, caso não exista informação!"},
                             Caso{"edPSQtdMorbidadeFemi", "Informe valor 0 para Feminino, caso não exista informação!"}}) {
        SCOPED_TRACE(caso.ate);
        limparPagina();
        preencher(caso.ate);
        // The women's count comes after the men's in the list, so preencher has left it empty;
        // typing it here makes the men's count the one gap.
        if (QLatin1String(caso.ate) == QLatin1String("edPSQtdMorbidadeMasc"))
            digitar("edPSQtdMorbidadeFemi", QStringLiteral("6"));
        EXPECT_EQ(clicarRespondendo("btnGravarMorbidade"), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(total(), 0);
    }
    struct Invalido {
        const char* campo;
        QString valor;
        const char* mensagem;
    };
    // The page is filled whole and then one field is overwritten, so the value is present but
    // refused: "Verifique", not "Informe". 22514 is the accepted 225142 short of a digit; Z99 has
    // the same shape as the accepted A00, so length alone does not decide.
    for (const Invalido& caso : {Invalido{"edPSCnesMorbidade", cnesDeFora, "Verifique CNES!"},
                                 Invalido{"edPSCboMorbidade", QStringLiteral("22514"), "Verifique CBO!"},
                                 Invalido{"edPSCidMorbidade", QStringLiteral("Z99"), "Verifique CID!"}}) {
        SCOPED_TRACE(caso.campo);
        limparPagina();
        preencher();
        digitar(caso.campo, caso.valor);
        EXPECT_EQ(clicarRespondendo("btnGravarMorbidade"), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(total(), 0);
    }

    // A three-character CID is chosen; the age is left empty and stored as null.
    limparPagina();
    preencher();
    EXPECT_EQ(combo("cbCidMorbidade")->currentText().left(6), QStringLiteral("A00 - "));
    // The answers are used in order: Ok closes the success message, Yes answers the question.
    // After Yes the CID stays, the counts are emptied and the focus goes to the age, as checked
    // below.
    EXPECT_EQ(clicarRespondendo("btnGravarMorbidade", {QMessageBox::Ok, QMessageBox::Yes}),
              (QStringList{QStringLiteral("Dados inseridos com sucesso!"),
                           QStringLiteral("Deseja alterar apenas Informações adicionais?")}));
    // The refused saves left the table empty, so the first row stored gets code 1.
    EXPECT_EQ(gravada(1), QStringLiteral("2345678|225142|A00|-|4|6|3|2010"));
    EXPECT_TRUE(edit("edPSIdadeMorbidade")->hasFocus());
    EXPECT_EQ(edit("edPSQtdMorbidadeMasc")->text(), QString());
    EXPECT_EQ(edit("edPSCidMorbidade")->text(), QStringLiteral("A00"));

    // Chosen in the grid, the empty age shows empty.
    clicarLinha(gradeMapa, 1);
    EXPECT_EQ(edit("edPSCodMorbidade")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("edPSIdadeMorbidade")->text(), QString());
    EXPECT_EQ(edit("edPSQtdMorbidadeFemi")->text(), QStringLiteral("6"));
}

TEST_F(PaginaMorbidade, AtualizarExcluirEConsultar)
{
    inserir(1, QStringLiteral("A00"));
    inserir(2, QStringLiteral("I10"));
    inserir(3, QStringLiteral("I10"), 4);
    abrirPagina();
    // Highest code first; row 3 belongs to month 4 and is absent. Grid row 2 therefore holds code
    // 1, the one clicked next.
    ASSERT_EQ(coluna(gradeMapa, 0), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    clicarLinha(gradeMapa, 2);
    digitar("edPSCnesMorbidade", cnes);
    EXPECT_EQ(combo("cbCidMorbidade")->currentText().left(3), QStringLiteral("A00"));
    digitar("edPSIdadeMorbidade", QStringLiteral("41"));
    EXPECT_EQ(clicarRespondendo("btnGravarMorbidade"), QStringList{QStringLiteral("Dados alterados com sucesso!")});
    EXPECT_EQ(gravada(1), QStringLiteral("2345678|225142|A00|41|1|2|3|2010"));
    // Row 2 read as well, to show that the update touched the picked row alone.
    EXPECT_EQ(gravada(2), QStringLiteral("2345678|225142|I10|30|1|2|3|2010"));

    // The update has emptied the search fields, so the page asks for one. An age typed by itself,
    // as done next, still does not count as one.
    EXPECT_EQ(clicarRespondendo("btnConsultarMorbidade"),
              QStringList{QStringLiteral("Um dos seguintes parâmetros deve ser informado: CNES, CBO ou CID.")});
    digitar("edPSIdadeMorbidade", QStringLiteral("41"));
    EXPECT_EQ(clicarRespondendo("btnConsultarMorbidade").size(), 1);
    digitar("edPSCidMorbidade", QStringLiteral("I10"));
    clicar("btnConsultarMorbidade");
    // Rows 2 and 3 both have I10, but 3 is of month 4: the search keeps to the competence as well.
    EXPECT_EQ(coluna(gradeMapa, 0), QStringList{QStringLiteral("2")});

    clicarLinha(gradeMapa, 1);
    EXPECT_EQ(clicarRespondendo("btnExcluirMorbidade", {QMessageBox::Yes}),
              (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                           QStringLiteral("Dados excluídos com sucesso!")}));
    // Codes 1 and 3 remain; total counts across months, while the grid below shows just code 1.
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(coluna(gradeMapa, 0), QStringList{QStringLiteral("1")});
    clicar("btnConsultarGeralMorbidade");
    EXPECT_EQ(coluna(gradeMapa, 0), QStringList{QStringLiteral("1")});
}

TEST_F(PaginaMorbidade, CodigosDeSeteEDezDigitosAgemNaLinhaEscolhida)
{
    for (const int cod : {654321, 6543210, 1234567890})
        inserir(cod, QStringLiteral("A00"));
    abrirPagina();
    // Numeric order: compared as text, 1234567890 would come last.
    ASSERT_EQ(coluna(gradeMapa, 0),
              (QStringList{QStringLiteral("1234567890"), QStringLiteral("6543210"), QStringLiteral("654321")}));

    // Updated after the station went on to another competence: the row keeps its month and year.
    clicarLinha(gradeMapa, 2);
    EXPECT_EQ(edit("edPSCodMorbidade")->text(), QStringLiteral("6543210"));
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '042010'"));
    digitar("edPSCnesMorbidade", cnes);
    digitar("edPSIdadeMorbidade", QStringLiteral("52"));
    EXPECT_EQ(clicarRespondendo("btnGravarMorbidade"), QStringList{QStringLiteral("Dados alterados com sucesso!")});
    EXPECT_EQ(gravada(6543210), QStringLiteral("2345678|225142|A00|52|1|2|3|2010"));
    // 654321 is 6543210 without its last digit, so a code cut to six digits would have changed
    // this row instead.
    EXPECT_EQ(gravada(654321), QStringLiteral("2345678|225142|A00|30|1|2|3|2010"));

    // Back to March, or the general list would look for April and miss the seeded rows.
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '032010'"));
    clicar("btnConsultarGeralMorbidade");
    clicarLinha(gradeMapa, 1);
    EXPECT_EQ(edit("edPSCodMorbidade")->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(clicarRespondendo("btnExcluirMorbidade", {QMessageBox::Yes}).size(), 2);
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM mapa_morbidade WHERE cod = 1234567890")), 0);
}

TEST_F(PaginaMorbidade, ConsultaGeralListaAsSessentaMaisNovas)
{
    for (int cod = 1; cod <= 61; ++cod)
        inserir(cod, cod == 1 ? QStringLiteral("I10") : QStringLiteral("A00"));
    inserir(62, QStringLiteral("A00"), 4);
    abrirPagina();
    const QStringList todas = coluna(gradeMapa, 0);
    // Fatal, since front and back below need a list that is not empty. Of 61 March rows the 60
    // highest codes are listed, 61 down to 2; code 62 would lead if its month were not April.
    ASSERT_EQ(todas.size(), 60);
    EXPECT_EQ(todas.front(), QStringLiteral("61"));
    EXPECT_EQ(todas.back(), QStringLiteral("2"));
    // "Consultar" has no limit and lists the oldest first.
    digitar("edPSCnesMorbidade", cnes);
    clicar("btnConsultarMorbidade");
    EXPECT_EQ(coluna(gradeMapa, 0).size(), 61);
    EXPECT_EQ(coluna(gradeMapa, 0).front(), QStringLiteral("1"));
}

TEST_F(PaginaMorbidade, EstacaoFechadaNaoGravaNada)
{
    abrirPagina();
    preencher();
    // Closed after the page is open and filled, so the refusal has to come from the save itself.
    fecharEstacao();
    EXPECT_EQ(clicarRespondendo("btnGravarMorbidade"),
              QStringList{QStringLiteral("A estação está fechada: sem competência aberta, nada foi gravado.")});
    EXPECT_EQ(total(), 0);
}

TEST_F(PaginaMorbidade, F10ComOTituloDoCampo)
{
    abrirPagina();
    for (const auto& [nome, titulo] : {std::pair{"edPSCnesMorbidade", "Estabelecimento de Saúde"},
                                       std::pair{"edPSCboMorbidade", "CBO"}, std::pair{"edPSCidMorbidade", "CID"}}) {
        SCOPED_TRACE(nome);
        QString visto;
        // Installed before the key press, to answer the dialog as it opens; Rejected closes it
        // with nothing chosen. visto is new in each round, so a dialog that never opens leaves it
        // empty and the comparison fails.
        plataforma().aoAbrirDialogo([&visto](QDialog& dialogo) {
            visto = dialogo.windowTitle();
            return int(QDialog::Rejected);
        });
        QLineEdit* campo = edit(QLatin1String(nome));
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(campo, Qt::Key_F10);
        EXPECT_EQ(visto, QStringLiteral("Pesquisar por: ") + QString::fromUtf8(titulo).toUpper());
    }
}

} // namespace
