/*
 * Builds and shows the about box, whose labels and version grid are both filled from the XML file
 * that arquivoSobre names. The constructor lays out the widgets, shapes the empty grid and fills
 * the labels; the grid's values come later, from a separate call to carregarVersoes. exibir runs
 * the whole sequence, so code that creates the box itself must call carregarVersoes before showing
 * it.
 */
#include "core/ui/unitSobre.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"
#include "ui_unitSobre.h"

#include <QApplication>
#include <QHeaderView>

namespace {

// Column widths of the versions grid: row caption, version, date.
constexpr int larguras[] = {64, 107, 121};

} // namespace

TfrmSobre::TfrmSobre(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TfrmSobre>())
{
    // Has to come first: the steps below reach the widgets through ui, and they exist only after
    // this call.
    ui->setupUi(this);
    // The logo: the program's icon once it has one, its name until then.
    const QIcon icone = QApplication::windowIcon();
    if (!icone.isNull())
        ui->imgLogo->setPixmap(icone.pixmap(48, 48));
    configurarGrade();
    connect(ui->btOK, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

// Defined here and not in the header, because the unique_ptr needs the complete Ui::TfrmSobre to
// delete it.
TfrmSobre::~TfrmSobre() = default;

QString TfrmSobre::arquivoSobre()
{
    return Plataforma::atual().caminhoAplicacao() + QStringLiteral("/about/about.xml");
}

// Sets the grid's size and headings only; row 0 is the heading row, and rows 1 and 2 are left for
// carregarVersoes.
void TfrmSobre::configurarGrade()
{
    TKUVStringGrid* grade = ui->gridVersoes;
    grade->setColCount(3);
    grade->setRowCount(3);
    grade->setFixedRows(1);
    grade->setOptions(TKUVStringGrid::goFixedVertLine | TKUVStringGrid::goFixedHorzLine
                      | TKUVStringGrid::goVertLine | TKUVStringGrid::goHorzLine);
    // Only shown: no cell stands out as the current one.
    grade->setSelectionMode(QAbstractItemView::NoSelection);
    grade->clearSelection();
    grade->setFocusPolicy(Qt::NoFocus);
    grade->columns()[1]->title().setCaption(QStringLiteral("Versão"));
    grade->columns()[2]->title().setCaption(QStringLiteral("Data"));
    for (int col = 1; col <= 2; ++col)
        grade->columns()[col]->title().setAlignment(Qt::AlignHCenter);

    // Sums the column widths while setting them: 64 + 107 + 121 = 292 pixels.
    int largura = 0;
    for (int col = 0; col < 3; ++col) {
        grade->setColWidths(col, larguras[col]);
        largura += larguras[col];
    }
    // The grid shows its three rows whole, without scroll bars.
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is drawn on both sides, so it counts twice: a frame width of 1 makes the grid 292
    // + 2 = 294 pixels wide.
    const int moldura = 2 * grade->frameWidth();
    // The header stands for row 0, which leaves two rows of default height to add.
    const int altura = grade->horizontalHeader()->sizeHint().height() + 2 * grade->defaultRowHeight();
    grade->setFixedSize(largura + moldura, altura + moldura);
}

// Runs inside the constructor, so a std::exception is reported here and the box still opens.
void TfrmSobre::FormCreate()
{
    try {
        // A missing or unreadable file leaves the labels empty, without a message.
        const QString arquivo = arquivoSobre();
        if (!isXMLValido(arquivo))
            return;
        QString cidade;
        QString data;
        QString modulo;
        lerElementoXML(arquivo, QStringLiteral("cidade"), cidade);
        lerElementoXML(arquivo, QStringLiteral("data"), data);
        lerElementoXML(arquivo, QStringLiteral("modulo"), modulo);
        ui->lbCidade->setText(cidade + QStringLiteral(" - ") + data);
        ui->lbModulo->setText(modulo);
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("##Erro: unitSobre.Create\n") + QString::fromUtf8(erro.what()));
    }
}

void TfrmSobre::carregarVersoes()
{
    TKUVStringGrid* grade = ui->gridVersoes;
    // The row captions are set before the file is checked, so they appear even when there are no
    // versions to show.
    grade->setCells(0, 1, QStringLiteral("CNES"));
    grade->setCells(0, 2, QStringLiteral("SIA/SUS"));

    const QString arquivo = arquivoSobre();
    if (!isXMLValido(arquivo))
        return;
    struct Celula {
        int col;
        int row;
        const char* pai;
        const char* filho;
    };
    // Maps each grid cell to a parent and child element: column 1, row 2 takes "versao" under
    // "siasus".
    static constexpr Celula celulas[] = {
        {1, 1, "fces", "versao"},
        {2, 1, "fces", "data"},
        {1, 2, "siasus", "versao"},
        {2, 2, "siasus", "data"},
    };
    for (const Celula& celula : celulas) {
        // Declared inside the loop so that one cell's value cannot carry over into the next.
        QString valor;
        lerValorXML(arquivo, QString::fromLatin1(celula.pai), QString::fromLatin1(celula.filho), valor);
        grade->setCells(celula.col, celula.row, valor);
    }
}

void TfrmSobre::exibir(QWidget* pai)
{
    // Lives on the stack, so the box is destroyed when exibir returns.
    TfrmSobre sobre(pai);
    sobre.carregarVersoes();
    Plataforma::atual().executarDialogo(sobre);
}
