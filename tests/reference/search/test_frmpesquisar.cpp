// The search dialog and the F10 launchers driven as the user does: F10 in a
// code edit, a text typed into "Descrição:", Enter or the search button, a
// row picked with a double click or Enter, or Escape; what reaches the
// caller's controls and what the dialog listed are checked.
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitFrmPesquisar.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Looks the grid up by object name on each call. The result would be null in a dialog without such
// a grid, and the callers use it without a check.
TKUVStringGrid* grade(QDialog& dialogo)
{
    return dialogo.findChild<TKUVStringGrid*>(QStringLiteral("gridListagem"));
}

QLineEdit* descricao(QDialog& dialogo)
{
    return dialogo.findChild<QLineEdit*>(QStringLiteral("edPQNome"));
}

// Types the text and presses Enter, or "Procurar".
void pesquisar(QDialog& dialogo, const QString& texto, bool comBotao = false)
{
    // With the button the text is left without Enter, so the click alone starts the search.
    digitar(dialogo, QStringLiteral("edPQNome"), texto, comBotao ? Saida::Fica : Saida::Enter);
    if (comBotao)
        clicar(dialogo, QStringLiteral("btPQProcurar"));
}

// The listed rows, their cells joined by "|".
QStringList linhas(QDialog& dialogo)
{
    TKUVStringGrid* g = grade(dialogo);
    QStringList resultado;
    // Row 0 holds the column titles, so the listed data starts at row 1.
    for (int linha = 1; linha < g->rowCount(); ++linha) {
        QStringList celulas;
        for (int c = 0; c < g->colCount(); ++c)
            celulas << g->cells(c, linha);
        // Rows with only blank cells are left out, so a grid that keeps an empty row after a
        // search without results counts as empty. The test joins the cells without a separator,
        // because a blank row of three columns joined by "|" would read "||" and pass as data.
        if (!celulas.join(QString()).trimmed().isEmpty())
            resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

// Stands in for an entry page: codigo and combo are the caller's controls that a pick writes to
// and a cancelled search must leave alone. Both are children of pagina, which deletes them.
class Pesquisar : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        pagina.resize(400, 200);
        codigo = new QLineEdit(&pagina);
        codigo->setObjectName(QStringLiteral("edCodigo"));
        combo = new QComboBox(&pagina);
        combo->setObjectName(QStringLiteral("cbDescricao"));
        pagina.show();
        pagina.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    }

    QWidget pagina;
    QLineEdit* codigo = nullptr;
    QComboBox* combo = nullptr;
};

TEST_F(Pesquisar, CaptionFollowsTheTitle)
{
    TfrmPesquisar dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisar..."));
    dialogo.configurarPesquisa(codigo, combo, QStringLiteral("Procedimento"));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisar por: PROCEDIMENTO"));
    // A title of blanks counts as none, and the caption set by the call before goes back to the
    // default instead of staying.
    dialogo.configurarPesquisa(codigo, combo, QStringLiteral("   "));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisar..."));
}

// A municipality picked by name: three columns even after a second search,
// then "code - name" in the combo and the code in the edit.
TEST_F(Pesquisar, MunicipalityPickedFillsEditAndCombo)
{
    // The results are kept outside the callback because the dialog can be inspected only while the
    // launcher runs. They are compared after it has returned.
    QStringList primeira;
    QStringList segunda;
    int colunasSegunda = 0;
    int colunasBotao = 0;
    // The callback must be registered before the launcher is called, since it plays the user's
    // part while the dialog is open. Its return value is the dialog's result, which decides
    // whether the launcher reports a pick.
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), u("Pesquisar por: MUNICÍPIO"));
        pesquisar(dialogo, QStringLiteral("MAC"));
        primeira = linhas(dialogo);
        // A search started with Enter moves the focus to the grid, so the next Enter can pick a
        // row without the mouse.
        EXPECT_EQ(dialogo.focusWidget(), grade(dialogo));
        pesquisar(dialogo, QStringLiteral("mac"));
        // Counted after the second search, because the third column has to survive a search on a
        // grid that is already filled.
        colunasSegunda = grade(dialogo)->colCount();
        segunda = linhas(dialogo);
        pesquisar(dialogo, QStringLiteral("mac"), true);
        colunasBotao = grade(dialogo)->colCount();
        escolherNaPesquisa(dialogo, QStringLiteral("270430"));
        return dialogo.result();
    });
    EXPECT_TRUE(abrirPesquisaMunicipio(codigo, combo, teclaF10, 2));
    // "MAC" finds MACAPA (160030) as well as MACEIO (270430), so the pick above goes by code and
    // not by taking the first row.
    EXPECT_EQ(primeira.size(), 2);
    EXPECT_TRUE(primeira.contains(QStringLiteral("270430|MACEIO|ALAGOAS"))) << primeira.join(';').toStdString();
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(colunasSegunda, 3);
    EXPECT_EQ(colunasBotao, 3);
    EXPECT_EQ(codigo->text(), QStringLiteral("270430"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("270430 - MACEIO"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Street types and professionals keep their third column too; Enter in the grid picks.
TEST_F(Pesquisar, ThirdColumnKindsSearchedTwice)
{
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        pesquisar(dialogo, QStringLiteral("ave"));
        pesquisar(dialogo, QStringLiteral("ave"));
        EXPECT_EQ(grade(dialogo)->colCount(), 3);
        EXPECT_EQ(grade(dialogo)->columns()[2]->title().caption(), u("Abreviação"));
        // This kind lists the abbreviation as a third cell, but the pick returns only code and
        // name: "8" for the edit and "8 - AVENIDA" for the combo.
        EXPECT_EQ(linhas(dialogo), QStringList{QStringLiteral("8|AVENIDA|AV")});
        EXPECT_GE(dialogo.width(), 650);
        // Only one row was found, so Enter in the grid needs no move to the right row first.
        QTest::keyClick(grade(dialogo), Qt::Key_Return);
        return dialogo.result();
    });
    EXPECT_TRUE(abrirPesquisaTipoLogradouro(codigo, combo, teclaF10, 18));
    EXPECT_EQ(codigo->text(), QStringLiteral("8"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("8 - AVENIDA"));

    // Here the dialog is never shown and its own pesquisar() is called twice, with no text typed
    // and no controls to return to. The columns and the width must come from the kind alone.
    TfrmPesquisar dialogo;
    dialogo.setTipoPesquisa(8);
    dialogo.pesquisar();
    dialogo.pesquisar();
    EXPECT_EQ(grade(dialogo)->colCount(), 3);
    EXPECT_EQ(grade(dialogo)->columns()[2]->title().caption(), u("Ocupação"));
    EXPECT_EQ(dialogo.width(), 800);
}

// Escape, or OK on an empty row, leaves the caller's controls as they were.
TEST_F(Pesquisar, EscapeAndEmptyRowsChangeNothing)
{
    // Both controls start with a value, since a write or a clearing by the cancelled search could
    // not be told from empty controls.
    codigo->setText(QStringLiteral("123"));
    combo->addItem(QStringLiteral("123 - ANTES"));
    bool abertoDepoisDoOK = false;
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        pesquisar(dialogo, QStringLiteral("nenhum municipio assim"));
        EXPECT_TRUE(linhas(dialogo).isEmpty());
        // OK with no row to take must not close the dialog. Its visibility is noted at once,
        // because the same dialog goes on to a search that does find rows.
        clicar(dialogo, QStringLiteral("btPQOK"));
        abertoDepoisDoOK = dialogo.isVisible();
        pesquisar(dialogo, QStringLiteral("mac"));
        // This time rows are listed and the grid has one to offer, yet Escape must still return
        // nothing.
        QTest::keyClick(grade(dialogo), Qt::Key_Escape);
        return dialogo.result();
    });
    EXPECT_FALSE(abrirPesquisaMunicipio(codigo, combo, teclaF10, 2));
    EXPECT_TRUE(abertoDepoisDoOK);
    EXPECT_EQ(codigo->text(), QStringLiteral("123"));
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("123 - ANTES"));
}

// A procedure without CIDs: the question; No lists nothing, Yes every CID.
TEST_F(Pesquisar, CidsOfAProcedureWithoutThem)
{
    const QString pergunta = u("CIDs associados ao Procedimento não foram encontrados! Deseja listar todos os CIDs?");
    // Counted in the table itself, so the expected number for Yes follows the sample rows when
    // they change.
    const int todos = ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cid")).toInt();
    auto* procedimento = new QLineEdit(&pagina);
    // This procedure does have three CIDs, as the end of the test shows. The question comes up
    // because none of them fits the typed text.
    procedimento->setText(QStringLiteral("0301010064"));
    for (const auto resposta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(resposta == QMessageBox::Yes ? "Sim" : "Nao");
        plataforma().mensagens.clear();
        // The answer is set before the dialog opens, because the question is asked during the
        // search, inside the callback.
        plataforma().responder(resposta);
        QStringList listadas;
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            // Cólera is no CID of this procedure.
            pesquisar(dialogo, u("cólera"));
            listadas = linhas(dialogo);
            QTest::keyClick(descricao(dialogo), Qt::Key_Escape);
            return dialogo.result();
        });
        abrirPesquisaCID(codigo, combo, teclaF10, 11, procedimento);
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].texto, pergunta);
        // Yes drops the typed text as well as the procedure: the whole table is listed and not
        // just the CIDs that match "cólera".
        EXPECT_EQ(listadas.size(), resposta == QMessageBox::Yes ? todos : 0);
    }
    // With CIDs of its own there is no question.
    plataforma().mensagens.clear();
    QStringList listadas;
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        // With an empty text every CID of the procedure fits, so the same code that led to the
        // question above now lists its three rows.
        pesquisar(dialogo, QString());
        listadas = linhas(dialogo);
        return QDialog::Rejected;
    });
    abrirPesquisaCID(codigo, combo, teclaF10, 11, procedimento);
    EXPECT_TRUE(plataforma().mensagens.empty());
    // The three are E11, I10 and J00, which the table of kinds further down spells out for the
    // same procedure.
    EXPECT_EQ(listadas.size(), 3);
}

// Wildcards and quotes typed are values, never part of the statement.
TEST_F(Pesquisar, TypedWildcardsAndQuotesAreHarmless)
{
    const QStringList casos = {QStringLiteral("'"), QStringLiteral("x' or '1'='1"), QStringLiteral("%'; --"),
                               QStringLiteral("_"), QStringLiteral("%")};
    // One dialog is made for each kind and text, so no row or column of an earlier search can be
    // mistaken for a result.
    for (const int tipo : {2, 4, 7, 9, 11, 18}) {
        for (const QString& texto : casos) {
            SCOPED_TRACE(std::to_string(tipo) + " " + texto.toStdString());
            TfrmPesquisar dialogo;
            dialogo.setTipoPesquisa(tipo);
            dialogo.show();
            // Kind 11 asks whether to list every CID when nothing fits. Answering No keeps its
            // grid empty, as the check for texts with a quote expects.
            plataforma().responder(QMessageBox::No);
            pesquisar(dialogo, texto);
            // A quote matches nothing of the samples; the wildcards match as wildcards.
            if (texto.contains(QLatin1Char('\''))) {
                EXPECT_TRUE(linhas(dialogo).isEmpty()) << linhas(dialogo).join(';').toStdString();
            }
            // A question is the one type of message allowed here. Any other type fails the test
            // and prints its text.
            for (const Mensagem& mensagem : plataforma().mensagens)
                EXPECT_EQ(mensagem.tipo, TipoMensagem::Pergunta) << mensagem.texto.toStdString();
            // Cleared for each text, so a message is reported under the kind and text that caused
            // it.
            plataforma().mensagens.clear();
        }
    }
}

// Each launcher: the kind, the caption and the filters the dialog got.
TEST_F(Pesquisar, LaunchersSetKindCaptionAndFilters)
{
    // Gives the user a municipality. The establishment launcher passes it on as a filter when
    // called with "N" and leaves the filter blank with "S", as the first two cases expect.
    ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, cod_municipio) VALUES ('1', '270430')"));
    auto* cnes = new QLineEdit(QStringLiteral("9990011"), &pagina);
    auto* cns = new QLineEdit(QStringLiteral("898001160660761"), &pagina);
    auto* cbo = new QLineEdit(QStringLiteral("225125"), &pagina);
    auto* idade = new QLineEdit(QStringLiteral("40"), &pagina);
    auto* procedimento = new QLineEdit(QStringLiteral("0301010064"), &pagina);
    auto* sexo = new QComboBox(&pagina);
    // The third item is neither M nor F. It stands for a sex that is not known, and the launcher
    // must then pass an empty filter instead of "?".
    sexo->addItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("?")});

    // One launcher call and what the dialog must have received from it. filtros lists the values
    // in the order in which the callback below reads the getters.
    struct Caso {
        const char* nome;
        std::function<bool()> abrir;
        int tipo;
        const char* titulo;
        // Municipality, establishment, professional, CBO, sex, age, procedure.
        QStringList filtros;
    };
    // Returns true so that it can stand before && in front of the launcher. The sex is thus chosen
    // when the case runs and not when the table is built, where the last choice would hold for all
    // cases.
    auto sexoEm = [sexo](int indice) {
        sexo->setCurrentIndex(indice);
        return true;
    };
    // The launchers are wrapped in lambdas because their parameters differ. They capture the
    // test's local controls by reference, which is fine as long as they are called within this
    // test.
    const std::vector<Caso> casos = {
        {"estabelecimento N", [&] { return abrirPesquisaEstabelecimento(codigo, combo, teclaF10, 9, QStringLiteral("N")); }, 9,
         "Pesquisar por: ESTABELECIMENTO DE SAÚDE", {"270430", "", "", "", "", "", ""}},
        {"estabelecimento S", [&] { return abrirPesquisaEstabelecimento(codigo, combo, teclaF10, 9, QStringLiteral("S")); }, 9,
         "Pesquisar por: ESTABELECIMENTO DE SAÚDE", {"", "", "", "", "", "", ""}},
        {"profissional", [&] { return abrirPesquisaProfissional(codigo, combo, teclaF10, 8, cnes); }, 8,
         "Pesquisar por: PROFISSIONAL - INFORME NOME OU CBO DO MESMO", {"", "9990011", "", "", "", "", ""}},
        {"cbo", [&] { return abrirPesquisaCBO(codigo, combo, teclaF10, 14, cnes, cns); }, 14, "Pesquisar por: CBO",
         {"", "9990011", "898001160660761", "", "", "", ""}},
        {"logradouro", [&] { return abrirPesquisaTipoLogradouro(codigo, combo, teclaF10, 18); }, 18,
         "Pesquisar por: TIPO DE LOGRADOURO", {"", "", "", "", "", "", ""}},
        {"procedimento M", [&] { return sexoEm(0) && abrirPesquisaProcedimento(codigo, combo, teclaF10, 4, cbo, sexo, idade); }, 4,
         "Pesquisar por: PROCEDIMENTO", {"", "", "", "225125", "M", "40", ""}},
        {"procedimento F", [&] { return sexoEm(1) && abrirPesquisaProcedimento(codigo, combo, teclaF10, 13, cbo, sexo, idade); }, 13,
         "Pesquisar por: PROCEDIMENTO", {"", "", "", "225125", "F", "40", ""}},
        {"procedimento sem sexo", [&] { return sexoEm(2) && abrirPesquisaProcedimento(codigo, combo, teclaF10, 4, cbo, sexo, idade); }, 4,
         "Pesquisar por: PROCEDIMENTO", {"", "", "", "225125", "", "40", ""}},
        {"servico", [&] { return abrirPesquisaServicoClassificacao(codigo, combo, teclaF10, 17, cnes, procedimento); }, 17,
         "Pesquisar por: SERVIÇO/CLASSIFICAÇÃO", {"", "9990011", "", "", "", "", "0301010064"}},
        {"municipio", [&] { return abrirPesquisaMunicipio(codigo, combo, teclaF10, 2); }, 2, "Pesquisar por: MUNICÍPIO",
         {"", "", "", "", "", "", ""}},
        {"unidade de saude", [&] { return abrirPesquisaUnidadeSaude(codigo, combo, teclaF10); }, 1,
         "Pesquisar por: UNIDADE DE SAÚDE", {"", "", "", "", "", "", ""}},
        {"prestador", [&] { return abrirPesquisaUnidadeSaude(codigo, combo, teclaF10, QStringLiteral("Prestador")); }, 1,
         "Pesquisar por: PRESTADOR", {"", "", "", "", "", "", ""}},
        {"cid", [&] { return abrirPesquisaCID(codigo, combo, teclaF10, 11, procedimento); }, 11, "Pesquisar por: CID",
         {"", "", "", "", "", "", "0301010064"}},
        {"cid sem procedimento", [&] { return abrirPesquisaCID(codigo, combo, teclaF10, 11); }, 11, "Pesquisar por: CID",
         {"", "", "", "", "", "", ""}},
        {"programa", [&] { return abrirPesquisaPrograma(codigo, combo, teclaF10, 12); }, 12, "Pesquisar por: PROGRAMA",
         {"", "", "", "", "", "", ""}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // If no dialog opens, -1 and the empty title and filters remain, and the comparisons below
        // fail instead of repeating the values of the case before.
        int tipo = -1;
        QString titulo;
        QStringList filtros;
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            // A cast to a reference throws std::bad_cast when a launcher opens another class of
            // dialog, so a wrong dialog cannot go unnoticed.
            auto& pesquisa = dynamic_cast<TfrmPesquisar&>(dialogo);
            tipo = pesquisa.getTipoPesquisa();
            titulo = pesquisa.windowTitle();
            filtros = {pesquisa.getMunicipio(), pesquisa.getEstabelecimento(), pesquisa.getProfissional(),
                       pesquisa.getCBO(), pesquisa.getSexo(), pesquisa.getIdade(), pesquisa.getProcedimento()};
            // The case only needs the state of the dialog at opening, so it is cancelled without a
            // search and the launcher has to return false.
            return QDialog::Rejected;
        });
        EXPECT_FALSE(caso.abrir());
        EXPECT_EQ(tipo, caso.tipo);
        EXPECT_EQ(titulo, u(caso.titulo));
        EXPECT_EQ(filtros, caso.filtros);
    }
    // Another key opens nothing.
    EXPECT_FALSE(abrirPesquisaMunicipio(codigo, combo, Qt::Key_F9, 2));
    // One dialog for each case and none for F9. A launcher that opened two would also show up
    // here.
    EXPECT_EQ(plataforma().dialogosMostrados.size(), casos.size());
}

TEST_F(Pesquisar, ProfessionalWithoutEstablishmentWarns)
{
    auto* cnes = new QLineEdit(&pagina);
    // The page is already visible when this edit is made, so Qt leaves the edit hidden until it is
    // shown.
    cnes->show();
    EXPECT_FALSE(abrirPesquisaProfissional(codigo, combo, teclaF10, 8, cnes));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{u("Favor informa o Estabelecimento de Saúde.")});
    // The missing establishment is noticed before the dialog is built up for the user: only the
    // warning appears, and the focus goes to the field to fill in.
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
    EXPECT_EQ(pagina.focusWidget(), cnes);
}

// Kind 4 with a target grid: code and name into its current row; kind 5
// into its columns 2 and 3; kind 7 with a blank description stays open.
TEST_F(Pesquisar, PickIntoAGridAndBlankSecretariat)
{
    // Lives on the stack with the page as parent. It is destroyed at the end of the test, before
    // the fixture's page, and takes itself off the page's children, so it is not deleted twice.
    TKUVStringGrid exames(&pagina);
    exames.setColCount(4);
    exames.setRowCount(3);
    // The pick goes to the current row of the target grid. Row 2 is chosen so that a write to the
    // first data row would be noticed.
    exames.setRow(2);
    for (const int tipo : {4, 5}) {
        SCOPED_TRACE(tipo);
        TfrmPesquisar dialogo;
        dialogo.setTipoPesquisa(tipo);
        dialogo.configurarPesquisaGrade(&exames, QString());
        dialogo.show();
        // Kind 5 searches nothing: the pick comes from a row already there.
        pesquisar(dialogo, QString());
        if (tipo == 5) {
            // setCells takes the column first and then the row, so these two lines fill code and
            // name of row 1, the first below the titles.
            grade(dialogo)->setCells(0, 1, QStringLiteral("0202"));
            grade(dialogo)->setCells(1, 1, QStringLiteral("EXAME"));
        }
        const QString codigoLinha = grade(dialogo)->cells(0, 1);
        const QString nomeLinha = grade(dialogo)->cells(1, 1);
        // Stops the test if kind 4 found nothing, since picking by an empty code would say nothing
        // about the target grid.
        ASSERT_FALSE(codigoLinha.isEmpty());
        escolherNaPesquisa(dialogo, codigoLinha);
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        // For kind 4 code and name go to columns 0 and 1, for kind 5 to columns 2 and 3, both in
        // row 2. The two passes share one grid without overwriting each other.
        const int primeira = tipo == 4 ? 0 : 2;
        EXPECT_EQ(exames.cells(primeira, 2), codigoLinha);
        EXPECT_EQ(exames.cells(primeira + 1, 2), nomeLinha);
        // configurarPesquisaGrade was given an empty title, so the default caption remains.
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisar..."));
    }

    // The name is a single blank. The row can be found and picked by its code, but it has no
    // description to return.
    ambiente->executar(QStringLiteral("INSERT INTO secretaria_municipal (mun_res2, nemp2) VALUES ('1600303', ' ')"));
    auto* nome = new QLineEdit(QStringLiteral("ANTES"), &pagina);
    bool aberto = false;
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        pesquisar(dialogo, QString());
        escolherNaPesquisa(dialogo, QStringLiteral("1600303"));
        // Noted before Escape closes the dialog, because the refused pick shows only in the dialog
        // still being open.
        aberto = dialogo.isVisible();
        QTest::keyClick(descricao(dialogo), Qt::Key_Escape);
        return dialogo.result();
    });
    TfrmPesquisar secretarias;
    secretarias.setTipoPesquisa(7);
    // The description goes to a line edit here and not to a combo, so configurarPesquisa has to
    // accept both kinds of control.
    secretarias.configurarPesquisa(codigo, nome, QStringLiteral("SECRETARIA MUNICIPAL"));
    EXPECT_EQ(Plataforma::atual().executarDialogo(secretarias), QDialog::Rejected);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(nome->text(), QStringLiteral("ANTES"));
    // The code is not written either: a pick without a description changes neither control.
    EXPECT_TRUE(codigo->text().isEmpty());
}

} // namespace

// Health units are stored in capitals and the dialog searches in lower case.
TEST_F(Pesquisar, HealthUnitsFoundFromLowerCase)
{
    QStringList achadas;
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        pesquisar(dialogo, QStringLiteral("basica"));
        achadas = linhas(dialogo);
        escolherNaPesquisa(dialogo, QStringLiteral("9990031"));
        return dialogo.result();
    });
    TfrmPesquisar dialogo(&pagina);
    dialogo.setTipoPesquisa(1);
    // Sets the controls for the result without a caption, unlike configurarPesquisa. The dialog is
    // then run through the platform, which hands it to the callback registered above.
    dialogo.setControlesRetorno(codigo, combo);
    Plataforma::atual().executarDialogo(dialogo);
    QStringList codigos;
    // Takes the part before the first "|", which is the code, so the check does not depend on how
    // the names are written.
    for (const QString& linha : achadas)
        codigos << linha.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("9990011"), QStringLiteral("9990031")})) << achadas.join(';').toStdString();
    EXPECT_EQ(codigo->text(), QStringLiteral("9990031"));
}

// What a clerk types is found whatever its case and accents; the
// professionals' kind shows the whole CNS and his occupations there.
TEST_F(Pesquisar, TextoSemCaixaNemAcentoEOcupacaoDoProfissional)
{
    // The professional and his link to an establishment are separate rows joined by cod 1. The
    // link supplies both the establishment to filter by and the occupation 225125 in the third
    // column.
    ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, '980000000000001', "
                                      "'JOSÉ DA SILVA')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9990011', '225125')"));
    struct Caso {
        int tipo;
        const char* texto;
        QStringList linhas;
    };
    // Text and stored name may differ in case, in accents or in both: "praca" finds PRAÇA, and
    // "MÉDICO CLÍ" finds the same row as "medico cli".
    const Caso casos[] = {
        {15, "medico cli", {u("225125|MÉDICO CLÍNICO")}},
        {15, "MÉDICO CLÍ", {u("225125|MÉDICO CLÍNICO")}},
        {18, "praca", {u("65|PRAÇA|PCA")}},
        {12, "prevencao", {u("2|PREVENÇÃO DO CÂNCER DO COLO DO ÚTERO")}},
        {8, "jose", {u("980000000000001|JOSÉ DA SILVA|225125")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.tipo) + " " + caso.texto);
        TfrmPesquisar dialogo;
        dialogo.setTipoPesquisa(caso.tipo);
        // Set for every kind to keep the loop simple. It matters for kind 8, where the
        // professional listed is one linked to this establishment.
        dialogo.setEstabelecimento(QStringLiteral("9990011"));
        dialogo.show();
        pesquisar(dialogo, u(caso.texto));
        EXPECT_EQ(linhas(dialogo), caso.linhas);
        if (caso.tipo == 8) {
            TKUVStringGrid* g = grade(dialogo);
            // The first column must be at least as wide as the CNS drawn in the grid's own font,
            // plus 2 pixels. Measuring the text keeps the check valid whatever font the machine
            // uses.
            EXPECT_GE(g->colWidths(0), QFontMetrics(g->font()).horizontalAdvance(g->cells(0, 1)) + 2);
        }
    }
}

// Every kind on the sample rows: the filters the launcher sets and the text
// typed choose the rows; each row with all its columns (any order).
TEST_F(Pesquisar, CadaTipoComSeusFiltrosEOTextoDigitado)
{
    ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, '980000000000001', "
                                      "'JOSÉ DA SILVA')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (2, '980000000000002', "
                                      "'MARIA SILVA')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9990011', '225125')"));
    // Professional 2 has one occupation at each of two establishments: 223293 at 9990021 and
    // 223505 at 9990011. The expected rows therefore change with the establishment filter, which a
    // single link could not show.
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (2, '9990021', '223293')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (2, '9990011', '223505')"));

    // Every filter defaults to an empty text, meaning not set, so a case names only those it
    // needs. Designated initializers must follow the order of declaration here.
    struct Filtros {
        const char* municipio = "";
        const char* estabelecimento = "";
        const char* profissional = "";
        const char* cbo = "";
        const char* sexo = "";
        const char* idade = "";
        const char* procedimento = "";
    };
    struct Caso {
        int tipo;
        Filtros filtros;
        const char* texto;
        QStringList linhas;
    };
    // Neighbouring cases differ in one value to show what it does. With CBO 225250 and age 40, sex
    // F lists CONSULTA PRÉ-NATAL and sex M lists nothing. For "saude", kinds 10 and 14 list three
    // occupations each without overlap, and kind 15 lists all six. Likewise occupation 223293 of
    // professional 2 appears under kind 14 but not under kind 10.
    const Caso casos[] = {
        {1, {}, "centro",
         {u("9990011|UNIDADE BASICA DE SAUDE CENTRO (MACEIO)"), u("9990021|CENTRO DE ESPECIALIDADES ODONTOLOGICAS (MACEIO)")}},
        {2, {}, "mac", {u("160030|MACAPA|AMAPA"), u("270430|MACEIO|ALAGOAS")}},
        {3, {}, "saude", {u("2|SAÚDE DA MULHER"), u("3|SAÚDE BUCAL")}},
        // A procedure of both attendance instruments (01 and 02) comes once for each.
        {4, {.cbo = "225125", .sexo = "M", .idade = "40"}, "atencao basica",
         {u("0301010064|CONSULTA MÉDICA EM ATENÇÃO BÁSICA"), u("0301010064|CONSULTA MÉDICA EM ATENÇÃO BÁSICA"),
          u("0301060037|ATENDIMENTO DE URGÊNCIA EM ATENÇÃO BÁSICA"),
          u("0301060037|ATENDIMENTO DE URGÊNCIA EM ATENÇÃO BÁSICA")}},
        {4, {.cbo = "225250", .sexo = "F", .idade = "40"}, "", {u("0301010110|CONSULTA PRÉ-NATAL")}},
        {4, {.cbo = "225250", .sexo = "M", .idade = "40"}, "", {}},
        {5, {}, "a", {}},
        {6, {}, "a", {}},
        // The secretariat's name begins with the text.
        {7, {}, "secretaria municipal de saude de a", {u("2700300|SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA")}},
        {7, {}, "saude de arapiraca", {}},
        {8, {.estabelecimento = "9990021"}, "silva", {u("980000000000002|MARIA SILVA|223293")}},
        {8, {.estabelecimento = "9990011"}, "225125", {u("980000000000001|JOSÉ DA SILVA|225125")}},
        {9, {.municipio = "270430"}, "secretaria",
         {u("9990011|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO -> UNIDADE BASICA DE SAUDE CENTRO"),
          u("9990021|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO -> CENTRO DE ESPECIALIDADES ODONTOLOGICAS")}},
        {10, {}, "saude",
         {u("225142|MÉDICO DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA"), u("352210|AGENTE DE SAÚDE PÚBLICA"),
          u("515105|AGENTE COMUNITÁRIO DE SAÚDE")}},
        {14, {}, "saude",
         {u("223293|CIRURGIÃO-DENTISTA DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA"), u("322405|TÉCNICO EM SAÚDE BUCAL"),
          u("322430|AUXILIAR EM SAÚDE BUCAL")}},
        {15, {}, "saude",
         {u("223293|CIRURGIÃO-DENTISTA DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA"), u("225142|MÉDICO DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA"),
          u("322405|TÉCNICO EM SAÚDE BUCAL"), u("322430|AUXILIAR EM SAÚDE BUCAL"), u("352210|AGENTE DE SAÚDE PÚBLICA"),
          u("515105|AGENTE COMUNITÁRIO DE SAÚDE")}},
        // The occupations of one professional at one establishment.
        {10, {.estabelecimento = "9990021", .profissional = "980000000000002"}, "", {}},
        {14, {.estabelecimento = "9990021", .profissional = "980000000000002"}, "",
         {u("223293|CIRURGIÃO-DENTISTA DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA")}},
        {15, {.estabelecimento = "9990011", .profissional = "980000000000002"}, "", {u("223505|ENFERMEIRO")}},
        {11, {.procedimento = "0301010064"}, "",
         {u("E11|Diabetes mellitus não-insulino-dependente"), u("I10|Hipertensão essencial (primária)"),
          u("J00|Nasofaringite aguda [resfriado comum]")}},
        {11, {.procedimento = "0301010064"}, "hiper", {u("I10|Hipertensão essencial (primária)")}},
        {12, {}, "hiper", {u("1|HIPERDIA")}},
        {13, {.cbo = "223293", .idade = "40"}, "restauracao",
         {u("0307010031|RESTAURAÇÃO DE DENTE PERMANENTE ANTERIOR COM RESINA COMPOSTA"),
          u("0307010031|RESTAURAÇÃO DE DENTE PERMANENTE ANTERIOR COM RESINA COMPOSTA")}},
        {16, {.cbo = "223293"}, "", {u("K02|Cárie dentária"), u("K021|Cáries da dentina")}},
        {16, {.cbo = "223293"}, "dentina", {u("K021|Cáries da dentina")}},
        {17, {.procedimento = "0307010031"}, "",
         {u("114/1|ATENÇÃO BÁSICA EM SAÚDE BUCAL"), u("114/2|ESPECIALIDADES ODONTOLÓGICAS")}},
        {17, {.procedimento = "0307010031"}, "especial", {u("114/2|ESPECIALIDADES ODONTOLÓGICAS")}},
        {18, {}, "rua", {u("81|RUA|R")}},
    };
    // Sorts a copy, since the order of the rows is left open. Sorting keeps duplicates, unlike a
    // set, so a procedure that must come twice is still counted twice.
    const auto ordenadas = [](QStringList linhas) {
        linhas.sort();
        return linhas;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.tipo) + " \"" + caso.texto + "\"");
        TfrmPesquisar dialogo;
        // The kind and all the filters are set before the search, as a launcher would do. Unused
        // filters are passed as empty texts, so these must not narrow the result.
        dialogo.setTipoPesquisa(caso.tipo);
        dialogo.setMunicipio(u(caso.filtros.municipio));
        dialogo.setEstabelecimento(u(caso.filtros.estabelecimento));
        dialogo.setProfissional(u(caso.filtros.profissional));
        dialogo.setCBO(u(caso.filtros.cbo));
        dialogo.setSexo(u(caso.filtros.sexo));
        dialogo.setIdade(u(caso.filtros.idade));
        dialogo.setProcedimento(u(caso.filtros.procedimento));
        dialogo.show();
        // Some cases type nothing and press Enter. The filters alone then choose the rows.
        pesquisar(dialogo, u(caso.texto));
        EXPECT_EQ(ordenadas(linhas(dialogo)), ordenadas(caso.linhas));
    }
    // Checked once after the loop, as nothing clears the messages in between. It also shows that
    // kind 11 asks nothing when the procedure has CIDs that fit.
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// A text typed longer than the column searched is held to its width, and
// found (with the wildcard after it) without error in every kind of search.
TEST_F(Pesquisar, TextLongerThanTheColumnIsHeldToItsWidthAndFindsNothing)
{
    // largura is the number of characters the description edit must keep for that kind. Kinds 5
    // and 6 are not in the list; the cases above expect no rows from them.
    const struct {
        int tipo, largura;
    } casos[] = {{1, 100},  {2, 100},  {3, 300},  {4, 250},  {7, 100},  {8, 200},  {9, 100},  {10, 150},
                 {11, 200}, {12, 300}, {13, 250}, {14, 150}, {15, 150}, {16, 200}, {17, 200}, {18, 100}};
    // Longer than the largest width below, which is 300, so the text is cut in every kind.
    const QString longo = QString(310, QLatin1Char('x'));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        TfrmPesquisar dialogo;
        // The width depends on the kind, so the kind has to be set before anything is typed.
        dialogo.setTipoPesquisa(caso.tipo);
        dialogo.show();
        // The CID search offers every CID when none fits.
        plataforma().responder(QMessageBox::No);
        pesquisar(dialogo, longo);
        // Of the 310 characters typed, kind 2 keeps 100 and kind 3 keeps 300.
        EXPECT_EQ(descricao(dialogo)->text().size(), caso.largura);
        EXPECT_TRUE(linhas(dialogo).isEmpty()) << linhas(dialogo).join(';').toStdString();
        // As in the test of quotes and wildcards, only the question of the CID search may appear,
        // and any other message fails with its text.
        for (const Mensagem& mensagem : plataforma().mensagens)
            EXPECT_EQ(mensagem.tipo, TipoMensagem::Pergunta) << mensagem.texto.toStdString();
        plataforma().mensagens.clear();
    }
}
