/*
 * Takes in a provider's XML file, keeps a copy in "Importados" and lists it in a grid until it is
 * validated. Each data row carries the copy's full path in a hidden column, and both later steps,
 * the summary and the confirmation, get their file from there. A row leaves the grid only after a
 * confirmed validation, when the two totals shift by one. The report in RichEdit1 can be printed,
 * saved or copied, from the buttons or from the popup menu.
 */
#include "requisitions/pages/unitPaginaImportarDadosPrestador.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "requisitions/exchange/unitArquivoIntercambio.h"
#include "requisitions/pages/unitFrmAguardeResumoReq.h"
#include "requisitions/pages/unitFrmAguardeValidarReq.h"
#include "ui_unitPaginaImportarDadosPrestador.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTextStream>

#include <algorithm>

namespace {

// Both arrays are indexed by column number and must keep the same order and length. The third
// column holds the path: it has no width or title and is also hidden.
const int larguras[] = {67, 383, 0, 53};
const char* const titulos[] = {"Mês/Ano", "Arquivo de Dados", "", ""};

} // namespace

TPaginaImportarDadosPrestador::TPaginaImportarDadosPrestador(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaImportarDadosPrestador>())
{
    ui->setupUi(this);
    prepararGrade();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copiar = PopupMenu1->addAction(QStringLiteral("Copiar"));
    copiar->setObjectName(QStringLiteral("Copiar1"));
    QAction* selecionar = PopupMenu1->addAction(QStringLiteral("Selecionar Tudo"));
    selecionar->setObjectName(QStringLiteral("SelecionarTudo1"));
    PopupMenu1->addSeparator();
    QAction* salvar = PopupMenu1->addAction(QStringLiteral("Salvar"));
    salvar->setObjectName(QStringLiteral("Salvar1"));
    connect(copiar, &QAction::triggered, this, tratador([this] { Copiar1Click(); }));
    connect(selecionar, &QAction::triggered, this, tratador([this] { SelecionarTudo1Click(); }));
    connect(salvar, &QAction::triggered, this, tratador([this] { JvXPButton7Click(); }));
    // The signal gives a point local to the editor, while popup() expects a screen position.
    connect(ui->RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu1->popup(ui->RichEdit1->mapToGlobal(ponto)); });

    // This signal carries the cell, so the handler is wrapped at the moment of the call, with col
    // and row captured by value.
    connect(ui->gridDadosPrestador, &TKUVStringGrid::cellButton, this,
            [this](int col, int row) { executarTratador([=, this] { gridDadosPrestadorCellButton(col, row); }); });
    connect(ui->btIDImportarPrestador, &QPushButton::clicked, this, tratador([this] { btIDImportarPrestadorClick(); }));
    connect(ui->btConfirmaImportResu, &QPushButton::clicked, this, tratador([this] { btConfirmaImportResuClick(); }));
    connect(ui->btCancImportResu, &QPushButton::clicked, this, tratador([this] { btCancImportResuClick(); }));
    connect(ui->JvXPButton1, &QPushButton::clicked, this, tratador([this] { JvXPButton1Click(); }));
    connect(ui->JvXPButton7, &QPushButton::clicked, this, tratador([this] { JvXPButton7Click(); }));
    connect(ui->JvXPButton2, &QPushButton::clicked, this, tratador([this] { JvXPButton2Click(); }));
}

TPaginaImportarDadosPrestador::~TPaginaImportarDadosPrestador() = default;

void TPaginaImportarDadosPrestador::prepararGrade()
{
    TKUVStringGrid* grade = ui->gridDadosPrestador;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(4);
    // The title row and one blank row. listarCopia and gridDadosPrestadorCellButton recognise the
    // empty list by this shape, so they depend on it.
    grade->setRowCount(2);
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    for (int col = 0; col < 4; ++col) {
        grade->columns()[col]->title().setCaption(QString::fromUtf8(titulos[col]));
        grade->setColWidths(col, larguras[col]);
    }
    grade->columns()[colCaminho]->setVisible(false);
    TColumn* validar = grade->columns()[colValidar];
    validar->setButtonStyle(TColumnButtonStyle::cbsButton);
    validar->setAlignment(Qt::AlignCenter);
    validar->setFontColor(Qt::blue);
    validar->setCaptionButton(QStringLiteral("Validar"));
    // The column widths follow the grid's own size, which reaches this page only through a filter
    // on the grid's events.
    grade->installEventFilter(this);
}

bool TPaginaImportarDadosPrestador::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->gridDadosPrestador && evento->type() == QEvent::Resize)
        ajustarColunaArquivo();
    // The resize is only observed; it goes on to the grid as usual.
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaImportarDadosPrestador::ajustarColunaArquivo()
{
    // The file's name takes what the other columns leave.
    const TKUVStringGrid* grade = ui->gridDadosPrestador;
    // Starts with 10 pixels of slack. With the initial widths the others add up to 10 + 67 + 0 +
    // 53 = 130, so a grid 600 wide gives the file name 470. A negative column width counts as 0,
    // and the result never drops below 5.
    int outras = 10;
    for (int col : {colCompetencia, colCaminho, colValidar})
        outras += std::max(grade->columns()[col]->width(), 0);
    ui->gridDadosPrestador->setColWidths(colArquivo, std::max(grade->width() - outras, 5));
}

QString TPaginaImportarDadosPrestador::pastaImportados(const QString& pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("Importados"));
}

void TPaginaImportarDadosPrestador::btIDImportarPrestadorClick()
{
    const QString arquivo = Plataforma::atual().escolher(
        this, {TipoEscolha::AbrirArquivo, QStringLiteral("Importar Dados"), QString(),
               QStringLiteral("Arquivo de Dados(*.xml)")});
    if (arquivo.isEmpty())
        return;

    // The digest before the XML is read: a file cut short or changed is told
    // as such, and nothing of it is parsed.
    ArquivoIntercambio::exigirMD5(arquivo, QStringLiteral("##Error: Arquivo de importação foi violado!"));
    const auto prestador = ArquivoIntercambio::lerMarcador(arquivo, QStringLiteral("configuracao"),
                                                          QStringLiteral("prestador"));
    // A missing marker and the exact text "false" are both refused; other values are accepted.
    if (!prestador || *prestador == QLatin1String("false")) {
        mensagemAviso(QStringLiteral("Arquivo de importação \"Modulo Prestador\" inválido"));
        return;
    }

    const QString copia = copiarParaImportados(arquivo);
    // The failure has already been told by copiarParaImportados, so nothing is added here and the
    // grid stays unchanged.
    if (copia.isEmpty())
        return;
    mensagemInformacao(QStringLiteral("Importação realizada com sucesso!"));
    listarCopia(copia);
}

// Copies the XML and its digest file together, so the copy can be checked like the original.
// Returns the path of the copy, or an empty string after warning the user.
QString TPaginaImportarDadosPrestador::copiarParaImportados(const QString& arquivo)
{
    const QDir pasta(pastaImportados(Plataforma::atual().caminhoAplicacao()));
    const QString copia = pasta.filePath(QFileInfo(arquivo).fileName());
    // mkpath also succeeds when the folder is already there. A failure here skips the copying and
    // falls through to the warning.
    bool copiado = pasta.mkpath(QStringLiteral("."));
    // A file chosen from inside "Importados" is already its own copy.
    if (copiado && QFileInfo(arquivo).canonicalFilePath() != QFileInfo(copia).canonicalFilePath()) {
        // Once one copy fails, the short circuit keeps the next from being tried.
        for (const QString& origem : {arquivo, nomeArquivoMD5(arquivo)})
            copiado = copiado && substituirPorCopia(origem, pasta.filePath(QFileInfo(origem).fileName()));
    }
    if (copiado)
        return copia;
    mensagemAviso(QStringLiteral("##Erro: Ocorreu um erro ao tentar importar o arquivo: ") + arquivo
                  + QStringLiteral("\r\npara o diretorio \"Importados\" em \"")
                  + QDir::toNativeSeparators(pasta.absolutePath()) + QLatin1Char('"'));
    return {};
}

void TPaginaImportarDadosPrestador::listarCopia(const QString& copia)
{
    TKUVStringGrid* grade = ui->gridDadosPrestador;
    // The first file goes into the blank row 1. With a file already there, a row is added and the
    // last one is used: two rows become three, and the new file lands in row 2.
    const bool soLinhaEmBranco = grade->rowCount() == 2 && grade->cells(colArquivo, 1).isEmpty();
    if (!soLinhaEmBranco)
        grade->insertRow();
    const int linha = soLinhaEmBranco ? 1 : grade->rowCount() - 1;
    QString competencia;
    lerValorXML(copia, QStringLiteral("parametro"), QStringLiteral("competencia"), competencia);
    grade->setCells(colCompetencia, linha, competencia);
    grade->setCells(colArquivo, linha, QFileInfo(copia).fileName());
    grade->setCells(colCaminho, linha, copia);
    // The title row is not counted, so three rows show a total of 2.
    ui->lbTotalArqNVali->setText(formatarNumero(grade->rowCount() - 1));
}

void TPaginaImportarDadosPrestador::gridDadosPrestadorCellButton(int col, int row)
{
    // Only the button column, or one after it, starts a validation.
    if (col < colValidar)
        return;
    TKUVStringGrid* grade = ui->gridDadosPrestador;
    // Catches the blank row the grid starts with, which has no path to hand to the dialog.
    if (grade->rowCount() == 2 && grade->cells(colCompetencia, 1).trimmed().isEmpty()
        && grade->cells(colArquivo, 1).trimmed().isEmpty()) {
        mensagemAviso(QStringLiteral("Não existe dados importado do prestador!"));
        grade->setFocus();
        return;
    }
    TfrmAguardeResumoReq aguarde(*this, &janela);
    aguarde.setArquivo(grade->cells(colCaminho, row));
    Plataforma::atual().executarDialogo(aguarde);
}

void TPaginaImportarDadosPrestador::mostrarResumoValidacao()
{
    ui->plResumoValidacao->setVisible(true);
    // Off each time the panel is shown, so an earlier summary that had enabled it does not leave
    // this one confirmable.
    ui->btConfirmaImportResu->setEnabled(false);
}

void TPaginaImportarDadosPrestador::ocultarResumoValidacao()
{
    ui->plResumoValidacao->setVisible(false);
}

namespace {

// The count a total label shows (formatarNumero writes thousands with ".").
int totalDoRotulo(const QLabel* rotulo)
{
    // "1.234" becomes "1234" and then 1234; without removing the dot toInt would fail and give 0.
    // Text that is not a number also counts as 0.
    return removerCaracteres(rotulo->text(), QStringLiteral(".")).toInt();
}

} // namespace

void TPaginaImportarDadosPrestador::btConfirmaImportResuClick()
{
    TKUVStringGrid* grade = ui->gridDadosPrestador;
    // Taken before the dialog runs, so the row deleted afterwards is the one whose file was
    // validated.
    const int linha = grade->row();
    TfrmAguardeValidarReq aguarde(*this, &janela);
    aguarde.setArquivo(grade->cells(colCaminho, linha));
    Plataforma::atual().executarDialogo(aguarde);
    // Without a successful validation the row and both totals stay, and the same file can be
    // confirmed again.
    if (!aguarde.validado())
        return;
    grade->deleteRow(linha);
    // The totals are kept as label text, so each is read back, changed and formatted again: "999"
    // becomes "1.000".
    ui->lbTotalArqVali->setText(formatarNumero(totalDoRotulo(ui->lbTotalArqVali) + 1));
    ui->lbTotalArqNVali->setText(formatarNumero(totalDoRotulo(ui->lbTotalArqNVali) - 1));
}

void TPaginaImportarDadosPrestador::btCancImportResuClick()
{
    ocultarResumoValidacao();
}

void TPaginaImportarDadosPrestador::JvXPButton1Click()
{
    QPrinter impressora;
    // Nothing is printed when no printer is chosen.
    if (!Plataforma::atual().escolherImpressora(this, impressora))
        return;
    impressora.setDocName(QStringLiteral("Relatório de validação"));
    ui->RichEdit1->document()->print(&impressora);
}

void TPaginaImportarDadosPrestador::JvXPButton7Click()
{
    const QString arquivo = Plataforma::atual().escolher(
        this, {TipoEscolha::SalvarArquivo, QStringLiteral("Salvar"), QStringLiteral("RelatorioDeImportacao.txt"),
               QStringLiteral("Documento de texto (*.txt)")});
    if (arquivo.isEmpty())
        return;
    ui->RichEdit1->setAcceptRichText(false);
    QFile saida(arquivo);
    // Truncate discards an existing file's contents. A file that cannot be opened ends the handler
    // with an exception that carries the system's reason.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("Não foi possível criar o arquivo " + arquivo.toStdString() + ": "
                                 + saida.errorString().toStdString());
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream texto(&saida);
    // Each line gets its own ending, the last one too, so an empty report still writes one line
    // break. Text mode turns the breaks into the platform's form.
    for (const QString& linha : ui->RichEdit1->toPlainText().split(QLatin1Char('\n')))
        texto << linha << '\n';
}

void TPaginaImportarDadosPrestador::Copiar1Click()
{
    // The whole report is copied, whatever was selected before. The selection is then cleared on a
    // copy of the cursor, which takes effect only when it is set back on the editor.
    ui->RichEdit1->selectAll();
    ui->RichEdit1->copy();
    QTextCursor cursor = ui->RichEdit1->textCursor();
    cursor.clearSelection();
    ui->RichEdit1->setTextCursor(cursor);
}

void TPaginaImportarDadosPrestador::SelecionarTudo1Click()
{
    ui->RichEdit1->selectAll();
}

void TPaginaImportarDadosPrestador::JvXPButton2Click()
{
    // Enabled before the way home, so whatever voltarPaginaInicial sets on the bar comes
    // afterwards and prevails.
    janela.itemBarra(QStringLiteral("barTulpe"), 1)->setEnabled(true);
    janela.voltarPaginaInicial();
}
