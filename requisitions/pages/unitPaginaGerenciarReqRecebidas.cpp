/*
 * Shows the received requisition numbers in a grid and lets a block of rows be cancelled. The grid
 * holds the state: the selection rectangle says which rows are meant, and the "Usada" column says
 * whether a number is cancelled. The cancellation dialog is given this page, whose public methods
 * expose the selected rows, read one and mark it cancelled. Drawing and the cancellation check
 * both read that same column, so a marked row changes colour and stops being cancellable at once.
 */
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "requisitions/pages/unitMotivoCancelaReq.h"
#include "ui_unitPaginaGerenciarReqRecebidas.h"

#include <QFontMetrics>
#include <algorithm>

#include <QPainter>
#include <QPalette>

namespace {

// In the order of the Coluna values, since the constructor uses the position as the column number.
// The array's size also sets the column count, so a new column needs an entry in both.
const char* const titulosColunas[] = {"Código",      "Tipo de Requisição", "Mês Recebe",           "Usada",
                                      "Mês Usada",   "Unidade Usada",      "Unidade Distribuição", "Mês Distribuição"};

} // namespace

TPaginaGerenciarReqRecebidas::TPaginaGerenciarReqRecebidas(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaGerenciarReqRecebidas>())
{
    ui->setupUi(this);
    connect(ui->edCodReqGerenciar, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        // setText does not emit textEdited, so this does not call itself again. It does move the
        // cursor to the end, hence the saved position: a letter typed in the middle keeps the
        // cursor there.
        if (maiusculo != texto) {
            const int cursor = ui->edCodReqGerenciar->cursorPosition();
            ui->edCodReqGerenciar->setText(maiusculo);
            ui->edCodReqGerenciar->setCursorPosition(cursor);
        }
    });

    TKUVStringGrid* g = ui->gridRequisicoesDistri;
    g->setColCount(std::size(titulosColunas));
    g->setFixedCols(0);
    // Each column as wide as its title and a requisition number, the kind's
    // as its longest text.
    const QFontMetrics medida(g->font());
    constexpr int folga = 6;
    const int numero = medida.horizontalAdvance(QStringLiteral("00000000"));
    for (int col = 0; col < g->colCount(); ++col) {
        const QString titulo = QString::fromUtf8(titulosColunas[col]);
        g->columns().getColumn(col)->title().setCaption(titulo);
        int largura = std::max(numero, medida.horizontalAdvance(titulo));
        if (col == colTipo)
            largura = std::max(largura, medida.horizontalAdvance(QStringLiteral("Média Complexidade")));
        g->setColWidths(col, largura + folga);
    }
    // Replaces the whole option set, so whatever is not listed here, such as editing in the cells,
    // is off. Range and row selection together let a block of whole rows be chosen.
    g->setOptions(TKUVStringGrid::goFixedVertLine | TKUVStringGrid::goFixedHorzLine | TKUVStringGrid::goVertLine
                  | TKUVStringGrid::goHorzLine | TKUVStringGrid::goRangeSelect | TKUVStringGrid::goRowSelect);
    // A row without a kind counts as blank and refuses the selection; linha() uses the same test
    // before calling a number cancellable.
    g->setOnSelectCell([g](int, int row) { return !g->cells(colTipo, row).trimmed().isEmpty(); });
    g->setOnDrawCell([this](QPainter& painter, int col, int row, const QRect& retangulo, bool selecionada) {
        desenharCelula(painter, col, row, retangulo, selecionada);
    });
    connect(g, &TKUVStringGrid::mouseDown, this, [g] { g->setCellChecked(colCodigo, g->row(), false); });

    connect(ui->btDesmarcarTodos, &QPushButton::clicked, this, tratador([this] { btDesmarcarTodosClick(); }));
    connect(ui->JvXPButton17, &QPushButton::clicked, this, tratador([this] { JvXPButton17Click(); }));
    connect(ui->JvXPButton18, &QPushButton::clicked, this, tratador([this] { JvXPButton18Click(); }));
    connect(ui->JvXPButton13, &QPushButton::clicked, this, tratador([this] { JvXPButton13Click(); }));
}

TPaginaGerenciarReqRecebidas::~TPaginaGerenciarReqRecebidas() = default;

TKUVStringGrid* TPaginaGerenciarReqRecebidas::grade() const
{
    return ui->gridRequisicoesDistri;
}

int TPaginaGerenciarReqRecebidas::primeiraSelecionada() const
{
    return ui->gridRequisicoesDistri->gridSelection().Top;
}

int TPaginaGerenciarReqRecebidas::ultimaSelecionada() const
{
    return ui->gridRequisicoesDistri->gridSelection().Bottom;
}

TPaginaGerenciarReqRecebidas::Linha TPaginaGerenciarReqRecebidas::linha(int linha) const
{
    const TKUVStringGrid* g = ui->gridRequisicoesDistri;
    const QString tipo = g->cells(colTipo, linha);
    // "Média Complexidade" gives the kind "M". A blank kind gives cancelavel false whatever
    // "Usada" holds.
    return {g->cells(colCodigo, linha), tipo.left(1),
            !tipo.trimmed().isEmpty() && g->cells(colUsada, linha) != QStringLiteral("C")};
}

void TPaginaGerenciarReqRecebidas::marcarCancelada(int linha)
{
    TKUVStringGrid* g = ui->gridRequisicoesDistri;
    g->setCells(colUsada, linha, QStringLiteral("C"));
    g->setCells(colMesUsada, linha, QString());
    g->setCells(colUnidadeUsada, linha, QString());
    // Asks for a repaint so that a selected row turns red without waiting for another event.
    g->viewport()->update();
}

void TPaginaGerenciarReqRecebidas::desenharCelula(QPainter& painter, int col, int row, const QRect& retangulo,
                                                  bool selecionada) const
{
    // Only selected cells are painted here. They are filled first and the text drawn again on top,
    // because the fill covers whatever was there.
    if (!selecionada)
        return;
    const TKUVStringGrid* g = ui->gridRequisicoesDistri;
    const QPalette paleta = g->palette();
    painter.fillRect(retangulo, g->cells(colUsada, row) == QStringLiteral("C") ? QColor(Qt::red)
                                                                                : paleta.color(QPalette::Highlight));
    painter.setPen(paleta.color(QPalette::HighlightedText));
    painter.drawText(retangulo.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, g->cells(col, row));
}

void TPaginaGerenciarReqRecebidas::JvXPButton17Click()
{
    TKUVStringGrid* g = ui->gridRequisicoesDistri;
    // Starts below the fixed rows, so the titles stay out of the range: with one fixed row and 20
    // rows in all, rows 1 to 19 are selected.
    g->setGridSelection({0, g->fixedRows(), g->colCount() - 1, g->rowCount() - 1});
}

void TPaginaGerenciarReqRecebidas::btDesmarcarTodosClick()
{
    TKUVStringGrid* g = ui->gridRequisicoesDistri;
    // The selection shrinks to the first data row; it does not become empty, so
    // primeiraSelecionada and ultimaSelecionada still name a row.
    g->setGridSelection({0, g->fixedRows(), g->colCount() - 1, g->fixedRows()});
}

void TPaginaGerenciarReqRecebidas::JvXPButton18Click()
{
    // The bottom row of the selection decides.
    if (!linha(ultimaSelecionada()).cancelavel) {
        mensagemAviso(QStringLiteral("A(s) requisição(ões) não pode(m) ser(em) cancelada(s)!"));
        return;
    }
    // The dialog gets the page itself as well as its parent widget, so it can work on the
    // selection through the page's methods.
    TfrmMotivoCancelarReq dialogo(*this, this);
    Plataforma::atual().executarDialogo(dialogo);
}

void TPaginaGerenciarReqRecebidas::JvXPButton13Click()
{
    TKUVStringGrid* g = ui->gridRequisicoesDistri;
    g->setRow(g->fixedRows());
    btDesmarcarTodosClick();
    limparGrade(g);
    ui->lbTotalRequisicoesDistri->setText(QStringLiteral("0"));
    janela.voltarPaginaInicial();
}
