// The medium- and high-complexity requisition pages driven as the user does:
// the list and entry pages of their page list, the exam grid's F10, Enter and
// "X", the age in words, "&Gravar" and the ways back. Both twins run every
// case.
#include "core/platform/unitPlataforma.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitFrmPesquisar.h"
#include "requisitions/pages/unitPaginaComplexidade.h"
#include "tests/support/TesteComJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// One row of test data for a twin page. Most controls follow a naming pattern and are reached
// through nome(), but the page list, its cancel button and the two step buttons have names that
// share no pattern, so they are spelled out here. indice is the tab index given to exibirAba() and
// paginaColocada().
struct Gemea {
    int indice;
    const char* aba;
    const char* prefixo;   // "ME" or "AL"
    const char* lista;
    const char* cancelarLista;
    const char* proximo;
    const char* anterior;
    const char* tipo;
};
// The order matters: EnterNaGradeDeExames takes gemeas[0] as the medium page and
// AnteriorEProximoPercorremALista takes gemeas[1] as the high one. tipo holds accented text and
// goes through u(); the control names are read with fromLatin1(), so they must stay plain ASCII.
const Gemea gemeas[] = {
    {1, "tsMediaComplexidade", "ME", "JvPLMediaComplexidade", "JvXPButton37", "JvXPButton22", "JvXPButton23",
     "Média Complexidade"},
    {2, "tsAltaComplexidade", "AL", "JvPLAltaComplexidade", "JvXPButton41", "JvXPButton24", "JvXPButton25",
     "Alta Complexidade"},
};

class PaginasComplexidade : public TesteComJanela {
protected:
    // The control of the twin's page, named as the medium page names it ("edMEUsuario").
    QString nome(const Gemea& g, const char* nomeME)
    {
        // replace() is case-sensitive and changes each "ME" it finds, so a name given here must
        // hold the capitals once, as the prefix. "edMEDescricaoNascimento" becomes
        // "edALDescricaoNascimento": the lower-case "me" near its end is left alone. For the
        // medium twin the name comes back unchanged.
        return QString::fromLatin1(nomeME).replace(QStringLiteral("ME"), QString::fromLatin1(g.prefixo));
    }
    TPaginaComplexidade* pagina(const Gemea& g)
    {
        // The cast gives null if the page placed at that index is of another type. The tests
        // dereference the result without a check, so indice must match the page's place.
        return qobject_cast<TPaginaComplexidade*>(janela->paginaColocada(g.indice));
    }
    QStackedWidget* lista(const Gemea& g) { return controle<QStackedWidget>(QString::fromLatin1(g.lista)); }
    TKUVStringGrid* exames(const Gemea& g) { return grade(nome(g, "gridMEExames")); }

    // Later checks compare mensagensNovas() with an exact list, so whatever opening the tab
    // produced is read and dropped here. A failed ASSERT_EQ leaves just this helper; the calling
    // test goes on unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
    void abrir(const Gemea& g)
    {
        janela->exibirAba(g.indice);
        ASSERT_EQ(abaAtual(), QString::fromLatin1(g.aba));
        mensagensNovas();
    }
    // "&Adicionar": the entry page.
    void adicionar(const Gemea& g)
    {
        // Starts from the tab itself, so a test may call this whatever page it was on before. In
        // the page list, index 0 is the list of requisitions and index 1 the entry page; the
        // assertion stops the helper if the button did not lead there.
        abrir(g);
        clicar(nome(g, "btMEAdicionar"));
        ASSERT_EQ(lista(g)->currentIndex(), 1);
    }
    // Two procedures in the exam grid, as F10 would have put them.
    void doisExames(const Gemea& g)
    {
        TKUVStringGrid* grade = exames(g);
        // Row 0 is the heading, so two procedures need three rows. setCells() takes the column
        // first and the row second: column 0 is the code, 1 the description, and column 2 the "X"
        // that the tests expect to find without setting it.
        grade->setRowCount(3);
        grade->setCells(0, 1, QStringLiteral("0211070149"));
        grade->setCells(1, 1, QStringLiteral("AUDIOMETRIA"));
        grade->setCells(0, 2, QStringLiteral("0205020038"));
        grade->setCells(1, 2, QStringLiteral("ECOGRAFIA"));
    }
    // The entry page with two procedures in its exam grid, which has the focus.
    TKUVStringGrid* gradeComDoisExames(const Gemea& g)
    {
        adicionar(g);
        doisExames(g);
        TKUVStringGrid* grade = exames(g);
        grade->setFocus(Qt::OtherFocusReason);
        return grade;
    }
    void itensNaLista(const Gemea& g, const QStringList& numeros)
    {
        // The items are put straight into the widget, with no row behind them in the database.
        // This is what lets GravarNaoGravaEPrepara still expect an empty requisicao table after
        // altering one of them. Built with the tree as parent, an item is appended to it and owned
        // by it, so nothing has to delete it.
        auto* listagem = controle<QTreeWidget>(nome(g, "gridMEListagemRequisicao"));
        for (const QString& numero : numeros)
            new QTreeWidgetItem(listagem, QStringList{numero});
    }
};

TEST_F(PaginasComplexidade, F10ComDoisExamesAvisaDeUmProcedimento)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        // With rows 1 and 2 both filled, F10 must stop at the warning. The message is compared as
        // a whole list, so a second warning would fail too, and no dialog may have been shown in
        // either twin's turn.
        TKUVStringGrid* grade = gradeComDoisExames(g);
        QTest::keyClick(grade, Qt::Key_F10);
        EXPECT_EQ(mensagensNovas(),
                  QStringList{u("Só é permitido 1(um) procedimento por requisição do tipo %1!").arg(u(g.tipo))});
        EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
    }
}

TEST_F(PaginasComplexidade, F10ComUmExameEscolheOProcedimentoDoTipo)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        adicionar(g);
        TKUVStringGrid* grade = exames(g);
        grade->setFocus(Qt::OtherFocusReason);
        grade->setRow(1);
        // Starts at a value no search kind expected here has, so that the check on tipo fails if
        // F10 opens no dialog at all.
        int tipo = -1;
        QString titulo;
        QString tipoRequisicao;
        // The handler has to be in place before the key press, because the dialog is opened and
        // answered while keyClick() runs. It captures this turn's locals by reference, so each
        // twin installs its own handler.
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            // The reference form of dynamic_cast throws std::bad_cast when another kind of dialog
            // was opened, so a wrong dialog cannot pass for the search.
            auto& pesquisa = dynamic_cast<TfrmPesquisar&>(dialogo);
            tipo = pesquisa.getTipoPesquisa();
            titulo = pesquisa.windowTitle();
            tipoRequisicao = pesquisa.getTipoRequisicao();
            // Without an occupation the search of a requisition kind lists
            // nothing: the row is put in the list as a search would.
            auto* listagem = ::controle<TKUVStringGrid>(dialogo, QStringLiteral("gridListagem"));
            // Makes room for the heading and one row without cutting a longer list: a count of 1
            // becomes 2, a count of 5 stays 5 and its row 1 is overwritten below.
            listagem->setRowCount(std::max(listagem->rowCount(), 2));
            listagem->setCells(0, 1, QStringLiteral("0211070149"));
            listagem->setCells(1, 1, QStringLiteral("AUDIOMETRIA"));
            escolherNaPesquisa(dialogo, QStringLiteral("0211070149"));
            return dialogo.result();
        });
        QTest::keyClick(grade, Qt::Key_F10);
        EXPECT_EQ(tipo, 4);
        EXPECT_EQ(titulo, QStringLiteral("Pesquisar por: PROCEDIMENTO"));
        // Wrapping one side in std::string makes this compare the letters; two const char* would
        // be compared by address. The medium page must ask the search for kind "M" and the high
        // page for "A".
        EXPECT_EQ(tipoRequisicao, g.prefixo == std::string("ME") ? QStringLiteral("M") : QStringLiteral("A"));
        EXPECT_EQ(linhas(nome(g, "gridMEExames")), QStringList{QStringLiteral("0211070149|AUDIOMETRIA|X")});
        // On the "X" column F10 opens nothing.
        const qsizetype abertos = plataforma().dialogosMostrados.size();
        // Column 2 of the row just filled. The number of dialogs is compared with the one taken
        // before, not with zero, since the searches of this turn and of the twin before it are
        // already counted.
        grade->setCol(2);
        QTest::keyClick(grade, Qt::Key_F10);
        EXPECT_EQ(plataforma().dialogosMostrados.size(), abertos);
        EXPECT_TRUE(mensagensNovas().isEmpty());
    }
}

TEST_F(PaginasComplexidade, TeclasDaGradeComOEditorDaCelulaAberto)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        // The window active again after the other twin's search dialog.
        ASSERT_NO_FATAL_FAILURE(mostrarJanela());
        adicionar(g);
        TKUVStringGrid* grade = exames(g);
        grade->setFocus(Qt::OtherFocusReason);
        grade->setRow(1);
        // A click on the current "Código" cell opens its editor, as the user does.
        const auto abrirEditor = [&] {
            // An editor closed before is gone first.
            if (!QTest::qWaitFor([&] { return !grade->inplaceEditor(); }))
                return false;
            grade->setCol(0);
            // The click that makes the cell current, when it was not, and the one that opens it.
            for (int clique = 0; clique < 2 && !grade->inplaceEditor(); ++clique) {
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->cellRect(0, 1).center());
                if (QTest::qWaitFor([&] { return grade->inplaceEditor() != nullptr; }, 2000))
                    break;
            }
            // An editor without the focus is not enough: the user's keys would go elsewhere, and
            // the test sends its keys straight to the editor, which would hide that.
            return grade->inplaceEditor() && QApplication::focusWidget() == grade->inplaceEditor();
        };
        ASSERT_TRUE(abrirEditor());
        // Digits only; the whole code is kept and fits its column.
        QTest::keyClicks(grade->inplaceEditor(), QStringLiteral("02a0b2010473"));
        EXPECT_EQ(grade->cells(0, 1), QStringLiteral("0202010473"));
        EXPECT_GE(grade->colWidths(0),
                  QFontMetrics(grade->columns()[0]->font()).horizontalAdvance(QStringLiteral("0202010473")) + 2);
        // One Enter closes the editor and goes on to the description.
        QTest::keyClick(grade->inplaceEditor(), Qt::Key_Return);
        EXPECT_EQ(grade->col(), 1);
        EXPECT_EQ(QApplication::focusWidget(), grade);
        EXPECT_TRUE(mensagensNovas().isEmpty());

        // F10 in the editor opens the search, which fills the row.
        ASSERT_TRUE(abrirEditor());
        QString titulo;
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            titulo = dialogo.windowTitle();
            auto* listagem = ::controle<TKUVStringGrid>(dialogo, QStringLiteral("gridListagem"));
            listagem->setRowCount(std::max(listagem->rowCount(), 2));
            listagem->setCells(0, 1, QStringLiteral("0211070149"));
            listagem->setCells(1, 1, QStringLiteral("AUDIOMETRIA"));
            escolherNaPesquisa(dialogo, QStringLiteral("0211070149"));
            return dialogo.result();
        });
        // Row 1 still holds the code typed before, without a description. The procedure chosen in
        // the search must replace it in the same row: the whole grid is compared, so an added row
        // or a leftover "0202010473" would fail.
        QTest::keyClick(grade->inplaceEditor(), Qt::Key_F10);
        EXPECT_EQ(titulo, QStringLiteral("Pesquisar por: PROCEDIMENTO"));
        EXPECT_EQ(linhas(nome(g, "gridMEExames")), QStringList{QStringLiteral("0211070149|AUDIOMETRIA|X")});
    }
}

TEST_F(PaginasComplexidade, F10NosCodigosEscolheUnidadeEMunicipio)
{
    // Both municipality fields use search kind 2 and differ just in the dialog's title, so the
    // title is what shows that the right field opened the search. texto is what is typed in the
    // search and codigo the row taken from its result.
    const struct {
        const char* campo;
        const char* combo;
        int tipo;
        const char* titulo;
        const char* texto;
        const char* codigo;
    } casos[] = {
        {"edMEUnidadeSaude", "edMEDescricaoUnidadeSaude", 1, "Pesquisar por: UNIDADE DE SAÚDE", "basica", "9990031"},
        {"edMEMunicipioResidencia", "edMEDescricaoMunicipioResidencia", 2, "Pesquisar por: MUNICÍPIO DE RESIDÊNCIA",
         "mac", "270430"},
        {"edMEMunicipioAtendimento", "edMEDescricaoMunicipioAtendimento", 2,
         "Pesquisar por: MUNICÍPIO DE ATENDIMENTO", "arap", "270030"},
    };
    for (const Gemea& g : gemeas) {
        adicionar(g);
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(g.aba) + " " + caso.campo);
            // Prepared before the key press and read after it: the object returned here is filled
            // in when the dialog opens. It must be renewed for each case, as it stands for the
            // next search alone.
            const auto pesquisa =
                escolherNaProximaPesquisa(QString::fromLatin1(caso.texto), QString::fromLatin1(caso.codigo));
            QLineEdit* campo = edit(nome(g, caso.campo));
            campo->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(campo, Qt::Key_F10);
            EXPECT_EQ(pesquisa->tipo, caso.tipo);
            EXPECT_EQ(pesquisa->titulo, u(caso.titulo));
            // The expected text of the combo is built from this description. Were it empty, a
            // combo reading "270430 - " would match and the missing name would go unnoticed.
            EXPECT_FALSE(pesquisa->descricao.isEmpty());
            EXPECT_EQ(campo->text(), QString::fromLatin1(caso.codigo));
            EXPECT_EQ(combo(nome(g, caso.combo))->currentText(),
                      QString::fromLatin1(caso.codigo) + QStringLiteral(" - ") + pesquisa->descricao);
        }
    }
    EXPECT_TRUE(mensagensNovas().isEmpty());
}

TEST_F(PaginasComplexidade, EnterNoXPerguntaUmaVezEExcluiUmProcedimento)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        TKUVStringGrid* grade = gradeComDoisExames(g);
        grade->setRow(1);
        grade->setCol(2);
        // The answer is set before the key because the question is asked and answered inside
        // keyClick(). The message list must hold exactly one question, which shows that Enter does
        // not reach the deletion twice, once as a key and once as a cell button.
        plataforma().responder(QMessageBox::Yes);
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_EQ(mensagensNovas(),
                  QStringList{u("Deseja realmente excluir o procedimento: \r\n\"0211070149 - AUDIOMETRIA\"")});
        // After "Sim" to row 1 the second procedure has moved up into its place, so the calls
        // below go on using row 1.
        EXPECT_EQ(linhas(nome(g, "gridMEExames")), QStringList{QStringLiteral("0205020038|ECOGRAFIA|X")});

        // "Não" keeps it; the blank grid has nothing to delete.
        plataforma().responder(QMessageBox::No);
        pagina(g)->gridExamesCellButton(2, 1);
        EXPECT_EQ(mensagensNovas().size(), 1);
        EXPECT_EQ(grade->cells(0, 1), QStringLiteral("0205020038"));
        // This deletes the last procedure and leaves a blank row. The question it asks is read and
        // dropped, so that the next call is judged by its own message: with nothing in the row it
        // must warn, not ask.
        plataforma().responder(QMessageBox::Yes);
        pagina(g)->gridExamesCellButton(2, 1);
        mensagensNovas();
        pagina(g)->gridExamesCellButton(2, 1);
        EXPECT_EQ(mensagensNovas(), QStringList{u("Não há procedimento para excluir.")});
    }
}

TEST_F(PaginasComplexidade, EnterNaGradeDeExames)
{
    // Walks one grid through its states in order: blank, code without description, both filled.
    // Each step builds on what the one before left in the cells and in the current column.
    const Gemea& g = gemeas[0];
    adicionar(g);
    TKUVStringGrid* grade = exames(g);
    grade->setFocus(Qt::OtherFocusReason);
    grade->setRow(1);
    grade->setCol(0);
    // From the code column Enter just moves to the description, even with an empty code; the
    // checks are made when Enter is given there. The second call therefore finds the blank row,
    // warns, and sends the user back to column 0.
    pagina(g)->gridExamesEnter();
    EXPECT_EQ(grade->col(), 1);
    pagina(g)->gridExamesEnter();
    EXPECT_EQ(mensagensNovas(), QStringList{u("Não existe nenhum procedimento inserido.\r\nPor favor, insira pelo "
                                              "menos uma procedimento válido!")});
    EXPECT_EQ(grade->col(), 0);
    grade->setCells(0, 1, QStringLiteral("0211070149"));
    // The refusal above left the grid at the code column, where Enter would merely move one to the
    // right. The column is set again so that the next call reaches the check of the half-filled
    // row.
    grade->setCol(1);
    pagina(g)->gridExamesEnter();
    EXPECT_EQ(mensagensNovas(), QStringList{u("Procedimento não preechido corretamente")});
    grade->setCells(1, 1, QStringLiteral("AUDIOMETRIA"));
    grade->setCol(1);
    pagina(g)->gridExamesEnter();
    EXPECT_TRUE(mensagensNovas().isEmpty());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btMEGravar"));
}

TEST_F(PaginasComplexidade, ProcedimentoOcupaALarguraDaGrade)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        adicionar(g);
        TKUVStringGrid* grade = exames(g);
        // The description column takes what the other two leave, less 10 pixels: with a viewport
        // of 800 and columns of 100 and 30 it would be 660. The first twin sees the window grow
        // from 1024 to 1366; the second starts from 1366, so it also sees it shrink.
        for (const int largura : {1024, 1366}) {
            janela->resize(largura, 768);
            // Lets the pending resize and layout events reach the grid before it is measured.
            QApplication::processEvents();
            EXPECT_EQ(grade->colWidths(1),
                      grade->viewport()->width() - grade->colWidths(0) - grade->colWidths(2) - 10) << largura;
        }
    }
}

TEST_F(PaginasComplexidade, IdadePorExtenso)
{
    // Taken from the platform's clock, the one the tests can govern, and not from
    // QDate::currentDate(), so that the cases and the page agree on what today is.
    const QDate hoje = Plataforma::atual().agora().date();
    // A birth date of tomorrow must read as zero and not as a negative age, the same as one of
    // today. The third date is built by going back three years, two months and one day, and the
    // text must give back those three numbers.
    const struct {
        QDate nascimento;
        QString texto;
    } casos[] = {
        {hoje.addDays(1), QStringLiteral(" 0 ANOS, 0 MESES E 0 DIAS")},
        {hoje, QStringLiteral(" 0 ANOS, 0 MESES E 0 DIAS")},
        {hoje.addYears(-3).addMonths(-2).addDays(-1), QStringLiteral(" 3 ANOS, 2 MESES E 1 DIAS")},
    };
    for (const Gemea& g : gemeas) {
        adicionar(g);
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(g.aba) + " " + caso.nascimento.toString().toStdString());
            controle<QDateEdit>(nome(g, "edMENascimento"))->setDate(caso.nascimento);
            EXPECT_EQ(edit(nome(g, "edMEDescricaoNascimento"))->text(), caso.texto);
        }
    }
    // Born on 29 February, the person has not completed the year on 28 February, so it reads 0
    // years and 11 months. The function puts a hyphen before the text, which the page's field does
    // not show.
    EXPECT_EQ(calcularIdadeExtenso(QDate(2008, 2, 29), QDate(2009, 2, 28)), QStringLiteral(" - 0 ANOS, 11 MESES E 28 DIAS"));
}

TEST_F(PaginasComplexidade, EnterMoveOFocoSoNaPaginaDeCadastro)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        abrir(g);
        QLineEdit* pesquisar = edit(nome(g, "edMEPesquisar"));
        pesquisar->setFocus(Qt::OtherFocusReason);
        // The same key on two pages of one tab: in the list's search field the focus must stay,
        // while on the entry page it must leave "Usuario". The second check asks just that it
        // leaves, not which field comes next.
        QTest::keyClick(pesquisar, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), pesquisar);

        clicar(nome(g, "btMEAdicionar"));
        QLineEdit* usuario = edit(nome(g, "edMEUsuario"));
        usuario->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(usuario, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), usuario);
    }
}

TEST_F(PaginasComplexidade, OcultarAbasVoltaAsDuasParaALista)
{
    for (const Gemea& g : gemeas)
        adicionar(g);
    // Both twins were left on their entry page, and the high one was opened last. A single call
    // must therefore also reset the page that is not the one in view.
    janela->ocultarAbas();
    for (const Gemea& g : gemeas)
        EXPECT_EQ(lista(g)->currentIndex(), 0) << g.aba;
}

TEST_F(PaginasComplexidade, GravarNaoGravaEPrepara)
{
    // Set before the entry page is opened, since "&Adicionar" is what copies it into
    // edMEProcessamento.
    janela->competenciaAtual = QStringLiteral("03/2010");
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        adicionar(g);
        EXPECT_EQ(janela->getModoEdicao(), 1);
        EXPECT_EQ(edit(nome(g, "edMEProcessamento"))->text(), QStringLiteral("03/2010"));
        const QString pergunta = u("Nada foi gravado: esta página ainda não grava requisições.\r\n"
                                   "A próxima requisição é de um novo paciente?");
        // "Sim": the same patient's fields stay for the next requisition.
        digitar(nome(g, "edMERequisicao"), QStringLiteral("00000011"));
        digitar(nome(g, "edMEUsuario"), QStringLiteral("MARIA"));
        doisExames(g);
        plataforma().responder(QMessageBox::Yes);
        clicar(nome(g, "btMEGravar"));
        EXPECT_EQ(mensagensNovas(), QStringList{pergunta});
        EXPECT_EQ(edit(nome(g, "edMERequisicao"))->text(), QStringLiteral("00000011"));
        EXPECT_EQ(linhas(nome(g, "gridMEExames")).size(), 2);
        // "Não": only the number and the exams are cleared.
        plataforma().responder(QMessageBox::No);
        clicar(nome(g, "btMEGravar"));
        EXPECT_EQ(mensagensNovas(), QStringList{pergunta});
        EXPECT_TRUE(edit(nome(g, "edMERequisicao"))->text().isEmpty());
        EXPECT_EQ(edit(nome(g, "edMEUsuario"))->text(), QStringLiteral("MARIA"));
        EXPECT_EQ(linhas(nome(g, "gridMEExames")), QStringList{QStringLiteral("||X")});
        EXPECT_EQ(QApplication::focusWidget(), edit(nome(g, "edMERequisicao")));
        EXPECT_EQ(lista(g)->currentIndex(), 1);

        // Altering: the list item chosen, "&Gravar" tells and goes back to the list.
        clicar(nome(g, "btMECancelar"));
        itensNaLista(g, {QStringLiteral("00000011"), QStringLiteral("00000028")});
        auto* listagem = controle<QTreeWidget>(nome(g, "gridMEListagemRequisicao"));
        listagem->setCurrentItem(listagem->topLevelItem(1));
        // Counted after the cancel above, so the difference of one checked below belongs to the
        // return from "&Gravar" alone.
        const int permissoes = permissoesAplicadas;
        clicar(nome(g, "btMEAlterar"));
        EXPECT_EQ(janela->getModoEdicao(), 2);
        EXPECT_EQ(janela->indiceEdicao, 1);
        // The number identifies the requisition being altered, so its field is locked in this
        // mode. It has to be free again after the return to the list, or the next "&Adicionar"
        // would find it disabled.
        EXPECT_FALSE(edit(nome(g, "edMERequisicao"))->isEnabled());
        clicar(nome(g, "btMEGravar"));
        EXPECT_EQ(mensagensNovas(), QStringList{u("Nada foi gravado: esta página ainda não grava alterações de "
                                                  "requisições.")});
        EXPECT_EQ(lista(g)->currentIndex(), 0);
        EXPECT_EQ(permissoesAplicadas, permissoes + 1);
        EXPECT_TRUE(edit(nome(g, "edMERequisicao"))->isEnabled());
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM requisicao")), 0);
    }
}

TEST_F(PaginasComplexidade, AnteriorEProximoPercorremALista)
{
    const Gemea& g = gemeas[1];
    abrir(g);
    itensNaLista(g, {QStringLiteral("00000011"), QStringLiteral("00000028"), QStringLiteral("00000035")});
    auto* listagem = controle<QTreeWidget>(nome(g, "gridMEListagemRequisicao"));
    // Nothing chosen: "&Alterar" does nothing.
    clicar(nome(g, "btMEAlterar"));
    EXPECT_EQ(lista(g)->currentIndex(), 0);
    listagem->setCurrentItem(listagem->topLevelItem(1));
    clicar(nome(g, "btMEAlterar"));
    // Starts at index 1 of three items. Next goes to 2, and a second next stays at 2, the last
    // one; previous goes to 1 and 0, and one more stays at 0. The steps depend on each other, so
    // their order is part of the test.
    const struct {
        const char* botao;
        int indice;
    } passos[] = {{g.proximo, 2}, {g.proximo, 2}, {g.anterior, 1}, {g.anterior, 0}, {g.anterior, 0}};
    for (const auto& passo : passos) {
        clicar(QString::fromLatin1(passo.botao));
        EXPECT_EQ(janela->indiceEdicao, passo.indice) << passo.botao;
    }
    // The mode is the window's: the other twin's "&Adicionar" changes it for both.
    adicionar(gemeas[0]);
    EXPECT_EQ(janela->getModoEdicao(), 1);
}

TEST_F(PaginasComplexidade, CancelarDaListaVoltaParaInicio)
{
    for (const Gemea& g : gemeas) {
        SCOPED_TRACE(g.aba);
        adicionar(g);
        clicar(nome(g, "btMECancelar"));
        EXPECT_EQ(lista(g)->currentIndex(), 0);
        // Taken between the two cancels: the first goes from the entry page to the list, the
        // second from the list to the start page, and just the second one is measured.
        const int permissoes = permissoesAplicadas;
        clicar(QString::fromLatin1(g.cancelarLista));
        EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
        EXPECT_EQ(permissoesAplicadas, permissoes + 1);
    }
}

TEST_F(PaginasComplexidade, CodigosProcuradosAoSair)
{
    // The unit is stored with the six-digit municipality code "270430", while the municipality
    // field takes seven digits. The name "(MACEIO)" expected below shows that the two are matched.
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, nome, cod_municipio) "
                                      "VALUES ('2001236', 'POSTO CENTRAL', '270430')"));
    // A code nothing has lists nothing and says nothing.
    const struct {
        const char* campo;
        const char* combo;
        const char* texto;
        int itens;
        QString escolhido;
    } casos[] = {
        {"edMEUnidadeSaude", "edMEDescricaoUnidadeSaude", "200123", 1, QString()},
        {"edMEUnidadeSaude", "edMEDescricaoUnidadeSaude", "2001236", 1, QStringLiteral("2001236 - POSTO CENTRAL (MACEIO)")},
        {"edMEUnidadeSaude", "edMEDescricaoUnidadeSaude", "8888888", 0, QString()},
        {"edMEMunicipioResidencia", "edMEDescricaoMunicipioResidencia", "270430", 1, QString()},
        {"edMEMunicipioResidencia", "edMEDescricaoMunicipioResidencia", "2704302", 1, QStringLiteral("2704302 - MACEIO")},
        {"edMEMunicipioResidencia", "edMEDescricaoMunicipioResidencia", "2704309", 0, QString()},
        {"edMEMunicipioAtendimento", "edMEDescricaoMunicipioAtendimento", "9", 0, QString()},
        {"edMEMunicipioAtendimento", "edMEDescricaoMunicipioAtendimento", "2700300", 1,
         QStringLiteral("2700300 - ARAPIRACA")},
    };
    for (const Gemea& g : gemeas) {
        adicionar(g);
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(g.aba) + " " + caso.campo + " " + caso.texto);
            // The text is typed with the field still holding the focus; the lookup runs when the
            // focus moves to "Usuario" on the next line, as a mouse click there would do.
            digitar(nome(g, caso.campo), QString::fromLatin1(caso.texto), Saida::Fica);
            edit(nome(g, "edMEUsuario"))->setFocus(Qt::MouseFocusReason);
            QComboBox* descricao = combo(nome(g, caso.combo));
            EXPECT_EQ(descricao->count(), caso.itens);
            // With nothing chosen the index is -1, and the expected value is then the empty
            // string, whatever text the combo may be showing.
            EXPECT_EQ(descricao->currentIndex() >= 0 ? descricao->currentText() : QString(), caso.escolhido);
        }
    }
    EXPECT_TRUE(mensagensNovas().isEmpty());
}

} // namespace
