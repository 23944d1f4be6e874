// The grid control: row and column counts, insert and delete, check and button
// cells, typed input, number formats and the pick list, driven as a user would.

#include "core/widgets/KUVStringGrid.h"
#include "tests/support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

// Gives a test its own grid inside a database-free environment, with Brazilian Portuguese as the
// default locale. Tests set up columns first, call mostrar() when they need real focus or clicks,
// and then act through clicar() and editar().
class KUVStringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default, kept so that TearDown()
        // can put it back for tests that run later in the same process.
        m_localAnterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ambiente = std::make_unique<AmbienteTeste>(AmbienteTeste::Banco::Nenhum);
        grade = std::make_unique<TKUVStringGrid>();
        grade->resize(640, 320);
    }

    void TearDown() override
    {
        // The grid goes first, in the reverse of the order of creation, so it is never alive
        // without the environment it was built in.
        grade.reset();
        ambiente.reset();
        QLocale::setDefault(m_localAnterior);
    }

    // Key events and focus need an active window, hence the wait. A failed ASSERT leaves only this
    // helper, not the calling test, which is also true of clicar().
    void mostrar()
    {
        grade->show();
        grade->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grade.get()));
        grade->setFocus();
    }

    void clicar(int col, int row)
    {
        // cellRect() is in viewport coordinates, so the click is sent to the viewport and not to
        // the grid widget. An empty rectangle means the cell has no visible area to hit.
        const QRect celula = grade->cellRect(col, row);
        ASSERT_FALSE(celula.isEmpty());
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
    }

    // Makes the cell current and opens its editor with Enter.
    TKUVStringGridInplaceEdit* editar(int col, int row)
    {
        // Enter acts on the current cell, so column and row are set first. The result is null
        // where Enter opens no editor, as in check and button columns, so callers assert on it
        // before typing.
        grade->setCol(col);
        grade->setRow(row);
        QTest::keyClick(grade.get(), Qt::Key_Return);
        return grade->inplaceEditor();
    }

    // getColumn() returns null past the last column, so the index must lie between 0 and
    // colCount() - 1 for this dereference to be valid.
    TColumn& coluna(int indice) { return *grade->columns().getColumn(indice); }

    const std::vector<Mensagem>& mensagens() const { return ambiente->plataforma().mensagens; }

    std::unique_ptr<AmbienteTeste> ambiente;
    std::unique_ptr<TKUVStringGrid> grade;

private:
    QLocale m_localAnterior;
};

TEST_F(KUVStringGridTest, CountsIgnoreValuesOutOfRangeAndColumnsFollowColCount)
{
    ASSERT_EQ(grade->rowCount(), 5);
    ASSERT_EQ(grade->colCount(), 5);

    // Counts below 2 are dropped, not clamped: after 1, 0 and -3 both counts are still 5. Setting
    // 5 again changes nothing either, so modified() stays false until the real change to 2 rows.
    for (int valor : {1, 0, -3}) {
        grade->setRowCount(valor);
        grade->setColCount(valor);
    }
    grade->setRowCount(5);
    EXPECT_EQ(grade->rowCount(), 5);
    EXPECT_EQ(grade->colCount(), 5);
    EXPECT_FALSE(grade->modified());

    grade->setRowCount(2);
    EXPECT_EQ(grade->rowCount(), 2);
    EXPECT_TRUE(grade->modified());

    // Column 2 exists with 5, 8 and 3 columns, so its text must survive both the growth and the
    // cut. After the cut the valid indices are 0 to 2, and index 3 gives null.
    grade->setCells(2, 1, "mantida");
    grade->setColCount(8);
    ASSERT_EQ(grade->columns().count(), 8);
    EXPECT_EQ(grade->columns().getColumn(7)->internalCol(), 7);
    EXPECT_EQ(grade->cells(2, 1), "mantida");
    grade->setColCount(3);
    EXPECT_EQ(grade->columns().count(), 3);
    EXPECT_EQ(grade->columns().getColumn(3), nullptr);
    EXPECT_EQ(grade->cells(2, 1), "mantida");
    grade->columns().addColumn();
    EXPECT_EQ(grade->colCount(), 4);

    // The two limits differ: at least one fixed row must remain, so 0 is refused, while fixed
    // columns may drop to 0 and only the negative value is refused.
    grade->setFixedRows(0);
    grade->setFixedCols(-1);
    EXPECT_EQ(grade->fixedRows(), 1);
    EXPECT_EQ(grade->fixedCols(), 1);
    grade->setFixedCols(0);
    EXPECT_EQ(grade->fixedCols(), 0);
    grade->setFixedCols(2);
    EXPECT_EQ(grade->col(), 2) << "the current cell leaves the fixed columns";
}

TEST_F(KUVStringGridTest, InsertRowAppendsSelectsInCurrentColumnAndWritesButtonCaptions)
{
    // Two rows are the title and one data row. Two inserts make four, so the last index, 3,
    // becomes the current row while column 2 stays current.
    grade->setRowCount(2);
    coluna(3).setCaptionButton("Ver");
    coluna(3).setButtonStyle(TColumnButtonStyle::cbsButton);
    grade->setCol(2);
    // Clears the flag already raised by setRowCount(2), so that the later check proves the inserts
    // set it.
    grade->setModified(false);
    QSignalSpy antes(grade.get(), &TKUVStringGrid::beforeInsert);

    grade->insertRow();
    grade->insertRow();

    EXPECT_EQ(antes.count(), 2);
    EXPECT_EQ(grade->rowCount(), 4);
    EXPECT_EQ(grade->row(), 3);
    EXPECT_EQ(grade->col(), 2);
    EXPECT_TRUE(grade->modified());
    // Row 1 existed before the column became a button column and rows 2 and 3 came after, so both
    // ways of writing the caption are covered.
    for (int linha = 1; linha < 4; ++linha)
        EXPECT_EQ(grade->cells(3, linha), "Ver") << "row " << linha;
    EXPECT_EQ(grade->cells(3, 0), "") << "the title row keeps its text";
}

TEST_F(KUVStringGridTest, DeleteRowMovesLowerRowsUpWithTheirChecks)
{
    coluna(2).setButtonStyle(TColumnButtonStyle::cbsCheck);
    const QStringList textos{"a", "b", "c", "d"};
    for (int linha = 1; linha <= 4; ++linha)
        grade->setCells(1, linha, textos[linha - 1]);
    // The check sits beside "c" in row 3. Once row 2 is deleted it must be found in row 2, and row
    // 3, now holding "d", must be unchecked; flags left behind by the text would fail both checks.
    grade->setCellChecked(2, 3, true);
    QSignalSpy antes(grade.get(), &TKUVStringGrid::beforeDelete);

    grade->deleteRow(2);

    EXPECT_EQ(antes.count(), 1);
    ASSERT_EQ(grade->rowCount(), 4);
    EXPECT_EQ(grade->cells(1, 1), "a");
    EXPECT_EQ(grade->cells(1, 2), "c");
    EXPECT_EQ(grade->cells(1, 3), "d");
    EXPECT_TRUE(grade->isCellChecked(2, 2));
    EXPECT_FALSE(grade->isCellChecked(2, 3));
}

TEST_F(KUVStringGridTest, DeletingTheOnlyDataRowEmptiesItFromTheFirstDataColumn)
{
    // With the title and one data row the grid is at its minimum of two rows, so deleteRow()
    // blanks the row instead of removing it. Clearing starts after the fixed columns, one by
    // default, which is why "fixa" in column 0 survives.
    grade->setRowCount(2);
    coluna(2).setButtonStyle(TColumnButtonStyle::cbsCheck);
    grade->setCells(0, 1, "fixa");
    grade->setCells(1, 1, "x");
    grade->setCells(4, 1, "y");
    grade->setCellChecked(2, 1, true);

    grade->deleteRow(1);

    EXPECT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->cells(0, 1), "fixa");
    EXPECT_EQ(grade->cells(1, 1), "");
    EXPECT_EQ(grade->cells(4, 1), "");
    EXPECT_FALSE(grade->isCellChecked(2, 1));
}

TEST_F(KUVStringGridTest, LimparGradeLeavesOneEmptyDataRowAndKeepsTheFixedCells)
{
    // With a beforeDelete listener the rows go one by one; without, at once.
    for (const bool comOuvinte : {false, true}) {
        // A new grid for both passes, so rows and listeners of the first cannot affect the second.
        TKUVStringGrid outra;
        outra.setRowCount(51);
        outra.columns().getColumn(2)->setButtonStyle(TColumnButtonStyle::cbsCheck);
        outra.setCells(1, 0, "Nome");
        for (int linha = 1; linha < 51; ++linha) {
            outra.setCells(0, linha, "fixa");
            outra.setCells(1, linha, QString::number(linha));
            outra.setCellChecked(2, linha, true);
        }
        // The spy is itself the listener: creating it connects beforeDelete, and a null pointer
        // leaves the signal unconnected. That alone selects between the two ways of clearing.
        std::unique_ptr<QSignalSpy> antes;
        if (comOuvinte)
            antes = std::make_unique<QSignalSpy>(&outra, &TKUVStringGrid::beforeDelete);

        limparGrade(&outra);

        if (antes) {
            // The 51 rows are one title and 50 data rows. Only 49 disappear, as two rows remain,
            // but the last data row is announced as well before it is emptied, which gives 50
            // signals.
            EXPECT_EQ(antes->count(), 50);
        }
        EXPECT_EQ(outra.rowCount(), 2) << comOuvinte;
        EXPECT_EQ(outra.cells(1, 1), "") << comOuvinte;
        EXPECT_FALSE(outra.isCellChecked(2, 1)) << comOuvinte;
        EXPECT_EQ(outra.cells(0, 1), "fixa") << comOuvinte;
        EXPECT_EQ(outra.cells(1, 0), "Nome") << comOuvinte;
        EXPECT_TRUE(outra.modified()) << comOuvinte;
    }

    // limparGrade() accepts widgets that are not grids, and null, and does nothing with them, so a
    // caller need not test the type first.
    QLineEdit outro("texto");
    limparGrade(&outro);
    EXPECT_EQ(outro.text(), "texto");
    limparGrade(nullptr);
}

TEST_F(KUVStringGridTest, CheckCellTogglesOncePerClickSpaceAndEnterButNotEsc)
{
    coluna(2).setButtonStyle(TColumnButtonStyle::cbsCheck);
    mostrar();

    // The state is checked after one click and again after the next: a handler that toggled on
    // both press and release would leave the cell as it was and fail at once.
    clicar(2, 1);
    EXPECT_TRUE(grade->isCellChecked(2, 1));
    clicar(2, 1);
    EXPECT_FALSE(grade->isCellChecked(2, 1));

    // Keys go to the grid itself, as no editor exists to take them. Starting unchecked, Space
    // checks the cell, Enter clears it and Esc leaves it cleared.
    QTest::keyClick(grade.get(), Qt::Key_Space);
    EXPECT_TRUE(grade->isCellChecked(2, 1));
    QTest::keyClick(grade.get(), Qt::Key_Return);
    EXPECT_FALSE(grade->isCellChecked(2, 1));
    QTest::keyClick(grade.get(), Qt::Key_Escape);
    EXPECT_FALSE(grade->isCellChecked(2, 1));

    EXPECT_EQ(grade->inplaceEditor(), nullptr) << "a check cell never opens the editor";
    EXPECT_FALSE(grade->isCellChecked(2, 2)) << "only the clicked cell changes";
}

TEST_F(KUVStringGridTest, CheckFlagsExistOnlyInCheckColumns)
{
    // Column 1 does not have the check style yet, so the call is ignored: the flag reads false and
    // checkItem() has no value, instead of holding an unchecked item.
    grade->setCellChecked(1, 1, true);
    EXPECT_FALSE(grade->isCellChecked(1, 1));
    EXPECT_FALSE(grade->checkItem(1, 1).has_value());

    coluna(1).setButtonStyle(TColumnButtonStyle::cbsCheck);
    grade->setCellChecked(1, 1, true);
    ASSERT_TRUE(grade->checkItem(1, 1).has_value());
    EXPECT_TRUE(grade->checkItem(1, 1)->Checked);

    // Going through cbsNone and back shows that the flags are discarded, not just hidden while
    // another style is set.
    coluna(1).setButtonStyle(TColumnButtonStyle::cbsNone);
    coluna(1).setButtonStyle(TColumnButtonStyle::cbsCheck);
    EXPECT_FALSE(grade->isCellChecked(1, 1)) << "leaving the check style drops the checks";
}

TEST_F(KUVStringGridTest, ButtonCellFiresItsEventOncePerClickOrKey)
{
    coluna(3).setCaptionButton("...");
    coluna(3).setButtonStyle(TColumnButtonStyle::cbsButton);
    mostrar();
    QSignalSpy botao(grade.get(), &TKUVStringGrid::cellButton);

    clicar(3, 2);
    ASSERT_EQ(botao.count(), 1);
    // The signal carries the column first and then the row, the same order as cells(col, row).
    EXPECT_EQ(botao.at(0).at(0).toInt(), 3);
    EXPECT_EQ(botao.at(0).at(1).toInt(), 2);

    // The click made (3, 2) the current cell, so the keys act on it: Enter raises the count to 2,
    // Space to 3, and Esc adds nothing.
    QTest::keyClick(grade.get(), Qt::Key_Return);
    EXPECT_EQ(botao.count(), 2);
    QTest::keyClick(grade.get(), Qt::Key_Space);
    EXPECT_EQ(botao.count(), 3);
    QTest::keyClick(grade.get(), Qt::Key_Escape);
    EXPECT_EQ(botao.count(), 3);

    EXPECT_EQ(grade->inplaceEditor(), nullptr);
    EXPECT_EQ(grade->cells(3, 2), "...") << "the caption stays";
}

// The button's caption is drawn in the column's font and colour ("X" in red
// on the requisition exam grids); a column without a colour of its own has
// the usual dark caption.
TEST_F(KUVStringGridTest, ButtonCaptionTakesTheColumnsColour)
{
    coluna(3).setButtonStyle(TColumnButtonStyle::cbsButton);
    coluna(3).setCaptionButton("XXXX");
    // Bold type and a four-letter caption give strokes broad enough to leave plenty of fully
    // coloured pixels to count.
    QFont negrito = coluna(3).font();
    negrito.setBold(true);
    coluna(3).setFont(negrito);
    mostrar();
    // Puts the current cell in row 1, away from the cell in row 2 whose pixels are counted.
    grade->setRow(1);
    const auto pontosVermelhos = [this] {
        const QImage imagem = grade->viewport()->grab(grade->cellRect(3, 2)).toImage();
        int vermelhos = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor cor = imagem.pixelColor(x, y);
                // Pure red (255, 0, 0) passes and a black caption fails on red. A half blend with
                // white, about (255, 128, 128), fails on green and blue, so pale edge pixels are
                // not counted.
                if (cor.red() > 150 && cor.green() < 90 && cor.blue() < 90)
                    ++vermelhos;
            }
        return vermelhos;
    };
    // The zero count before the colour is set shows that nothing else in the cell is red, so the
    // later pixels come from the caption.
    EXPECT_EQ(pontosVermelhos(), 0);
    coluna(3).setFontColor(Qt::red);
    grade->viewport()->repaint();
    EXPECT_GT(pontosVermelhos(), 10);
}

TEST_F(KUVStringGridTest, ButtonAndCheckStylesAreRefusedInFixedColumns)
{
    // Makes columns 0 and 1 fixed. A refused style leaves cbsAuto in place without an error, while
    // the ellipsis style below is accepted even there.
    grade->setFixedCols(2);
    for (auto estilo : {TColumnButtonStyle::cbsCheck, TColumnButtonStyle::cbsButton}) {
        coluna(0).setButtonStyle(estilo);
        coluna(1).setButtonStyle(estilo);
        EXPECT_EQ(coluna(0).buttonStyle(), TColumnButtonStyle::cbsAuto);
        EXPECT_EQ(coluna(1).buttonStyle(), TColumnButtonStyle::cbsAuto);
    }
    coluna(1).setButtonStyle(TColumnButtonStyle::cbsEllipsis);
    EXPECT_EQ(coluna(1).buttonStyle(), TColumnButtonStyle::cbsEllipsis);
}

TEST_F(KUVStringGridTest, TitleRowShowsTheCaptionElseTheCellText)
{
    grade->setCells(1, 0, "Nome");
    grade->setCells(2, 0, "Texto");
    // The caption only covers the cell text in the header: column 2 shows "Código" but cells(2, 0)
    // still returns "Texto". Column 1 has no caption and falls back to its cell.
    coluna(2).title().setCaption("Código");
    auto* modelo = grade->model();
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grade->cells(2, 0), "Texto");
}

TEST_F(KUVStringGridTest, HiddenColumnKeepsItsCellsAndComesBackAtTheDefaultWidth)
{
    coluna(2).setWidth(150);
    EXPECT_EQ(coluna(2).width(), 150);
    coluna(2).setWidth(3);
    EXPECT_EQ(coluna(2).width(), 150) << "a visible column ignores widths below 5";
    grade->setCells(2, 1, "guardado");

    // A hidden column reports width -1, and the earlier 150 is not remembered: showing it again
    // gives defaultColWidth(). Code that needs the old width must save it before hiding.
    coluna(2).setVisible(false);
    EXPECT_EQ(coluna(2).width(), -1);
    EXPECT_TRUE(grade->isColumnHidden(2));
    EXPECT_EQ(grade->cells(2, 1), "guardado");

    coluna(2).setVisible(true);
    EXPECT_FALSE(grade->isColumnHidden(2));
    EXPECT_EQ(coluna(2).width(), grade->defaultColWidth());
}

// One typing case: digitado is sent key by key, and esperado is the cell's text while the editor
// is still open.
struct CasoTeclas {
    TFormatValue formato;
    const char* digitado;
    const char* esperado;
};

TEST_F(KUVStringGridTest, TypedColumnsDropCharactersTheyDoNotTake)
{
    // Rejected keys vanish without stopping the typing: the date case loses "a" and "/" but keeps
    // the space, so "1a2/3 4" becomes "123 4". Only the number case here shows signs and a slash
    // being kept.
    const std::vector<CasoTeclas> casos{
        {TFormatValue::ftDate, "1a2/3 4", "123 4"},
        {TFormatValue::ftTimer, "1x2:3", "123"},
        {TFormatValue::ftNumber, "1x+,-./%5", "1+,-./5"},
        {TFormatValue::ftCurrency, "R$9,5", "9,5"},
        {TFormatValue::ftNone, "a1/", "a1/"},
    };
    mostrar();
    for (const CasoTeclas& caso : casos) {
        coluna(1).setFormatType(caso.formato);
        auto* editor = editar(1, 1);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, caso.digitado);
        // Read before the editor is left, so typing must reach the cell at once. Esc then has to
        // undo that, which also empties the cell for the next case.
        EXPECT_EQ(grade->cells(1, 1), caso.esperado) << caso.digitado;
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(grade->cells(1, 1), "") << "Esc gives back the earlier text";
    }
}

// One formatting case: digitado is typed into an empty cell, the key saida leaves it, and esperado
// is the formatted text. padrao is the column's display pattern, empty in the currency cases.
struct CasoFormato {
    TFormatValue formato;
    const char* padrao;
    const char* digitado;
    Qt::Key saida;
    const char* esperado;
};

TEST_F(KUVStringGridTest, LeavingANumberCellFormatsIt)
{
    // Digits alone are a whole number: "15" gives 15,00. In the cases with a separator or slash,
    // the digits are joined and the last two become decimals: "1,5" is 15, so 0,15; "1.234,56" is
    // 123456, so 1.234,56; "256/" is 2,56, which the one-decimal pattern rounds to "2,6 kg".
    const std::vector<CasoFormato> casos{
        {TFormatValue::ftCurrency, "", "1.234,56", Qt::Key_Return, "R$ 1.234,56"},
        {TFormatValue::ftCurrency, "", "15", Qt::Key_Return, "R$ 15,00"},
        {TFormatValue::ftCurrency, "", "1,5", Qt::Key_Tab, "R$ 0,15"},
        {TFormatValue::ftCurrency, "", "1,,5", Qt::Key_Down, "R$ 0,15"},
        {TFormatValue::ftCurrency, "", "1234567", Qt::Key_Return, "R$ 1.234.567,00"},
        {TFormatValue::ftNumber, "#,##0.00", "123456789", Qt::Key_Return, "123.456.789,00"},
        {TFormatValue::ftNumber, "#,##0.00", "1.5", Qt::Key_Return, "0,15"},
        {TFormatValue::ftNumber, "000", "7", Qt::Key_Return, "007"},
        {TFormatValue::ftNumber, "0.0 kg", "256/", Qt::Key_Return, "2,6 kg"},
    };
    mostrar();
    // Turned on for the case that leaves the cell with Tab.
    grade->setOptions(grade->options() | TKUVStringGrid::goTabs);
    QSignalSpy saidas(grade.get(), &TKUVStringGrid::cellExit);
    for (const CasoFormato& caso : casos) {
        coluna(2).setFormatType(caso.formato);
        coluna(2).setDisplayText(caso.padrao);
        // Drops signals from earlier cases and their clean-up, so the first one recorded belongs
        // to this exit and must name column 2, row 1.
        saidas.clear();
        auto* editor = editar(2, 1);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, caso.digitado);
        QTest::keyClick(editor, caso.saida);
        EXPECT_EQ(grade->cells(2, 1), caso.esperado) << caso.digitado;
        ASSERT_GE(saidas.count(), 1) << caso.digitado;
        EXPECT_EQ(saidas.first().at(0).toInt(), 2);
        EXPECT_EQ(saidas.first().at(1).toInt(), 1);
        // The exit key may leave an editor open on the cell it moved to. Esc closes it without a
        // change, and the cell is then emptied so the next case starts blank.
        if (auto* aberto = grade->inplaceEditor())
            QTest::keyClick(aberto, Qt::Key_Escape);
        grade->setCells(2, 1, "");
    }
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(KUVStringGridTest, AFormattedNumberKeepsItsValueWhenItsCellIsOpenedAndLeftAgain)
{
    struct Caso {
        const char* padrao;
        const char* digitado;
        const char* esperado;
    };
    mostrar();
    // Reading the shown text again as if typed would change it: "3,0" has a separator, so its
    // digits 30 would become 0,30 and show as "0,3". An untouched cell must therefore keep its
    // value.
    for (const Caso& caso : {Caso{"0.0", "3", "3,0"}, Caso{"0.0 kg", "256/", "2,6 kg"}}) {
        coluna(2).setFormatType(TFormatValue::ftNumber);
        coluna(2).setDisplayText(caso.padrao);
        grade->setCells(2, 1, "");
        auto* editor = editar(2, 1);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, caso.digitado);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(grade->cells(2, 1), caso.esperado) << caso.digitado;
        // Enter opens the editor, Enter with nothing typed leaves it: twice
        for (int vez = 0; vez < 2; ++vez) {
            editor = editar(2, 1);
            ASSERT_NE(editor, nullptr);
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(grade->cells(2, 1), caso.esperado) << caso.padrao << " " << vez;
        }
    }
    // a text set by the program is shown as it was written
    grade->setCells(2, 1, "0,3");
    auto* editor = editar(2, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grade->cells(2, 1), "0,3");
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(KUVStringGridTest, ANumberThatIsNotValidShowsTheErrorBoxAndStaysAsTyped)
{
    coluna(1).setFormatType(TFormatValue::ftCurrency);
    coluna(2).setFormatType(TFormatValue::ftNumber);
    coluna(2).setDisplayText("0.00");
    grade->setCells(2, 1, "abc");
    mostrar();

    auto* editor = editar(1, 1);
    ASSERT_NE(editor, nullptr);
    // The plus sign passes the key filter, so the text is only refused when the cell is left. The
    // cell then keeps "1+2" for the user to correct.
    QTest::keyClicks(editor, "1+2");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(mensagens()[0].titulo, "Error");
    EXPECT_EQ(mensagens()[0].texto, "O valor 1+2 não é um numero valido.");
    EXPECT_EQ(grade->cells(1, 1), "1+2");

    // a cell left as it was is not read again; once edited it is
    editor = editar(2, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(mensagens().size(), 1u);
    editor = editar(2, 1);
    ASSERT_NE(editor, nullptr);
    // Moves the cursor to the end without selecting, so the typed "1" is added to the old text and
    // gives "abc1" instead of replacing it.
    editor->end(false);
    QTest::keyClicks(editor, "1");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(mensagens().size(), 2u);
    EXPECT_EQ(mensagens()[1].texto, "O valor abc1 não é um numero valido.");
    EXPECT_EQ(grade->cells(2, 1), "abc1");

    editor = editar(2, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "  ");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(mensagens().size(), 2u) << "a blank cell is not a number to check";
}

TEST_F(KUVStringGridTest, PickListIsChosenFromTheDropDownByKeysAndPrefix)
{
    coluna(1).setPickList({"Alta", "Média", "Patologia"});
    mostrar();
    QSignalSpy mudancas(grade.get(), &TKUVStringGrid::cellChange);

    auto* editor = editar(1, 1);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->editStyle(), TKUVStringGridInplaceEdit::esPickList);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->listVisible());
    // The same list object serves the later openings, so this pointer is used again below.
    TPopupListbox* lista = editor->pickList();
    EXPECT_EQ(lista->currentItem()->text(), "Alta") << "an empty cell preselects the first value";
    EXPECT_EQ(lista->count(), 3);

    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(editor->listVisible());
    EXPECT_EQ(grade->cells(1, 1), "Média");
    ASSERT_GE(mudancas.count(), 1);
    EXPECT_EQ(mudancas.last().at(0).toInt(), 1);
    EXPECT_EQ(mudancas.last().at(1).toInt(), 1);

    // Reopened: the cell's value is preselected; typing searches by prefix.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->listVisible());
    EXPECT_EQ(lista->currentItem()->text(), "Média");
    // The two keys build one prefix and case is ignored: "pa" finds "Patologia". The choice only
    // moves the highlight, and the cell stays as it was until the value is accepted.
    QTest::keyClicks(lista, "pa");
    EXPECT_EQ(lista->currentItem()->text(), "Patologia");
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(editor->listVisible());
    EXPECT_EQ(grade->cells(1, 1), "Média") << "Esc closes the list without a change";

    editor->button()->click();
    ASSERT_TRUE(editor->listVisible());
    // Item rectangles are relative to the list's viewport, so the click goes there. Item 2 is
    // "Patologia", and a single click is enough to write it to the cell.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lista->visualItemRect(lista->item(2)).center());
    EXPECT_EQ(grade->cells(1, 1), "Patologia");
}

TEST_F(KUVStringGridTest, LimitedPickListTakesTheFirstValueStartingWithTheTypedLetter)
{
    // "Média" and "Mista" share their first letter, so typing M shows that list order decides.
    coluna(1).setPickList({"Alta", "Média", "Mista", "Patologia"});
    coluna(1).setLimitToList(true);
    mostrar();

    auto* editor = editar(1, 1);
    ASSERT_NE(editor, nullptr);
    // The editor takes no free text: a letter swaps the whole value. "p" replaces "Média" with
    // "Patologia", and "z", which matches nothing, leaves that in place.
    EXPECT_TRUE(editor->isReadOnly());
    QTest::keyClick(editor, Qt::Key_M);
    EXPECT_EQ(grade->cells(1, 1), "Média");
    QTest::keyClicks(editor, "p");
    EXPECT_EQ(grade->cells(1, 1), "Patologia");
    QTest::keyClicks(editor, "z");
    EXPECT_EQ(grade->cells(1, 1), "Patologia") << "no value begins with z";
}

TEST_F(KUVStringGridTest, EllipsisButtonFiresOnClickAndCtrlEnter)
{
    coluna(1).setButtonStyle(TColumnButtonStyle::cbsEllipsis);
    mostrar();
    QSignalSpy reticencias(grade.get(), &TKUVStringGrid::editButtonClick);

    // The plain Enter sent here only opens the editor and fires nothing, so the count of 1 below
    // belongs to Ctrl+Enter alone.
    auto* editor = editar(1, 1);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->button(), nullptr);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(reticencias.count(), 1);
    EXPECT_EQ(grade->inplaceEditor(), editor) << "Ctrl+Enter keeps the editor open";
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    EXPECT_EQ(reticencias.count(), 2);
}

TEST_F(KUVStringGridTest, EditorFollowsTheColumnLimits)
{
    coluna(1).setMaxLength(3);
    coluna(2).setReadOnly(true);
    grade->setCells(2, 1, "fixo");
    mostrar();

    auto* editor = editar(1, 1);
    ASSERT_NE(editor, nullptr);
    // Six letters are typed and the limit of 3 keeps the first three; the rest are dropped, not
    // pushed in over earlier ones.
    QTest::keyClicks(editor, "abcdef");
    EXPECT_EQ(grade->cells(1, 1), "abc");
    QTest::keyClick(editor, Qt::Key_Return);

    // A read-only column still opens its editor, so a non-null result does not mean the cell can
    // be changed; the typed keys are ignored.
    editor = editar(2, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "xy");
    EXPECT_EQ(grade->cells(2, 1), "fixo");

    // Removes only goEditing and keeps the other options. Column 3 never had setReadOnly() called,
    // so its answer comes from the grid's options.
    grade->setOptions(grade->options() & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    EXPECT_TRUE(coluna(3).readOnly()) << "a column without its own setting follows the grid";
}

} // namespace
