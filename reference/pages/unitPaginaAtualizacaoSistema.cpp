/*
 * Takes an update file through two steps: a "Localizar" handler reads it into members and shows it
 * in a grid, then the matching "Gravar" handler applies those members, not the grid. Each tab
 * keeps its entries, version and date in three members, which descartarUnidades or descartarSIASUS
 * empties together while disabling that tab's "Gravar". A load enables the button again when it
 * yields at least one entry. While entries are applied, BloqueioDuranteAplicacao holds the
 * window's other controls; after that escreverVersao records the version and the counts are
 * reported.
 */
#include "reference/pages/unitPaginaAtualizacaoSistema.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitSobre.h"
#include "core/widgets/KUVStringGrid.h"
#include "ui_unitPaginaAtualizacaoSistema.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QPointer>

namespace {

const QString avisoViolado = QStringLiteral("##Error: Arquivo de \"Unidades de Saúde\" foi violado!");

// Columns of the health-unit grid: CNES, name, municipality, corporate name,
// CNES with check digit and the hidden mark.
const int largurasUnidades[] = {74, 240, 80, 241, 97, 40};
// One index reads both this array and largurasUnidades, and prepararGradeUnidades counts to a
// literal 6: a new column changes both arrays and that number.
const char* const titulosUnidades[] = {"CNES", "Nome", "Munícipio", "Razao Social", "CNES_DV", "Operacao"};
const int largurasSIASUS[] = {176, 100, 115, 100};
const char* const titulosSIASUS[] = {"Descrição", "Qtd. de Novos", "Qtd. de Atualização", "Qtd. de Exclusão"};

// Adds whole-row selection and takes away the editing bit; the grid's other options stay as they
// were.
void somenteLeitura(TKUVStringGrid* grade)
{
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
}

// While a file is applied nothing else may start: the page (both tabs and
// "Cancelar"), the navigation bars and the main menu are disabled, and given
// back as they were once the work is over, however it ends.
class BloqueioDuranteAplicacao {
public:
    // Records just the controls it disables itself. A bar that was already disabled is not in the
    // list, so the destructor does not enable it by mistake.
    BloqueioDuranteAplicacao(QWidget& pagina, const TfrmPrincipal& janela)
    {
        QList<QWidget*> controles{&pagina, janela.menuBar()};
        for (TJvXPBar* barra : janela.barras())
            controles << barra;
        for (QWidget* controle : controles) {
            if (controle && controle->isEnabled()) {
                // Disabling the page also disables its children, which is how the tabs and their
                // buttons stop answering without being listed.
                controle->setEnabled(false);
                bloqueados << controle;
            }
        }
    }
    ~BloqueioDuranteAplicacao()
    {
        // Events may run while the work is in progress, so a control can be destroyed before this
        // point; its QPointer is then null and is passed over.
        for (const QPointer<QWidget>& controle : bloqueados)
            if (controle)
                controle->setEnabled(true);
    }
    // A copy would enable the controls as soon as it was destroyed, while the work was still going
    // on.
    BloqueioDuranteAplicacao(const BloqueioDuranteAplicacao&) = delete;
    BloqueioDuranteAplicacao& operator=(const BloqueioDuranteAplicacao&) = delete;

private:
    QList<QPointer<QWidget>> bloqueados;
};

// Called after the data was applied, so a failed write only warns and undoes nothing. The date is
// not attempted when the version could not be written.
void escreverVersao(const char* grupo, const QString& versao, const QString& data)
{
    const QString arquivo = TfrmSobre::arquivoSobre();
    const bool gravado = gravarValorXML(arquivo, QString::fromLatin1(grupo), QStringLiteral("versao"), versao)
        && gravarValorXML(arquivo, QString::fromLatin1(grupo), QStringLiteral("data"), data);
    if (!gravado)
        mensagemAviso(QStringLiteral("A versão do arquivo aplicado não pôde ser gravada em \"%1\".").arg(arquivo));
}

} // namespace

TPaginaAtualizacaoSistema::TPaginaAtualizacaoSistema(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaAtualizacaoSistema>())
{
    ui->setupUi(this);
    prepararGradeUnidades();
    prepararGradeSIASUS();
    // The edit of the tab's older file group: filled and emptied with the other one.
    ui->FlatEdit4->setVisible(false);

    connect(ui->JvXPButton26, &QPushButton::clicked, this, tratador([this] { JvXPButton26Click(); }));
    connect(ui->btGravarUnidadeSaude, &QPushButton::clicked, this, tratador([this] { btGravarUnidadeSaudeClick(); }));
    // The SIA/SUS tab's "Localizar": button JvXPButton34 is served by the handler named
    // JvXPButton28Click.
    connect(ui->JvXPButton34, &QPushButton::clicked, this, tratador([this] { JvXPButton28Click(); }));
    connect(ui->btGravarSIASUS, &QPushButton::clicked, this, tratador([this] { btGravarSIASUSClick(); }));
    connect(ui->JvXPButton6, &QPushButton::clicked, this, tratador([this] { JvXPButton6Click(); }));
}

// Defined here, where the Ui class is complete; unique_ptr cannot delete it from the header, which
// only declares it.
TPaginaAtualizacaoSistema::~TPaginaAtualizacaoSistema() = default;

void TPaginaAtualizacaoSistema::prepararGradeUnidades()
{
    TKUVStringGrid* grade = ui->gridUnidadeSaude;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(6);
    // The header row and one empty row, the same minimum JvXPButton26Click keeps when a file has
    // no units.
    grade->setRowCount(2);
    somenteLeitura(grade);
    for (int col = 0; col < 6; ++col) {
        grade->columns()[col]->title().setCaption(QString::fromUtf8(titulosUnidades[col]));
        grade->setColWidths(col, largurasUnidades[col]);
    }
    // The mark is still written to this column for each unit, but applying reads it from unidades,
    // so hiding it loses nothing.
    grade->columns()[5]->setVisible(false);
}

// Runs in the constructor and again from descartarSIASUS, so each step must bear repeating; the
// second use is what puts the counts back to "0".
void TPaginaAtualizacaoSistema::prepararGradeSIASUS()
{
    TKUVStringGrid* grade = ui->gridSIASUS;
    grade->setFixedCols(1);
    grade->setFixedRows(1);
    grade->setColCount(4);
    grade->setRowCount(quantidadeTiposSIASUS + 1);
    somenteLeitura(grade);
    // Starts with both frame edges and gains each column: 176 + 100 + 115 + 100 = 491 pixels plus
    // the frame, so the fixed width leaves no column cut off.
    int largura = 2 * grade->frameWidth();
    for (int col = 0; col < 4; ++col) {
        grade->columns()[col]->title().setCaption(QString::fromUtf8(titulosSIASUS[col]));
        grade->setColWidths(col, largurasSIASUS[col]);
        largura += largurasSIASUS[col];
    }
    // The fifteen rows whole, without scroll bars; only shown, so no cell
    // stands out as the current one.
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setFixedSize(largura, 2 * grade->frameWidth() + grade->horizontalHeader()->sizeHint().height()
                                     + quantidadeTiposSIASUS * grade->defaultRowHeight());
    grade->setSelectionMode(QAbstractItemView::NoSelection);
    grade->setFocusPolicy(Qt::NoFocus);
    for (int tipo = 0; tipo < quantidadeTiposSIASUS; ++tipo) {
        // The numeric value of the type decides its row: type 0 is in row 1, below the header.
        // JvXPButton28Click relies on the same offset when it writes the counts.
        grade->setCells(0, tipo + 1, tituloTipoSIASUS(static_cast<TipoItemSIASUS>(tipo)));
        for (int col = 1; col < 4; ++col)
            grade->setCells(col, tipo + 1, QStringLiteral("0"));
    }
    grade->clearSelection();
    grade->setCurrentIndex(QModelIndex());
}

// ---------------------------------------------------------------------------
// Health units

void TPaginaAtualizacaoSistema::descartarUnidades()
{
    // Entries, version, date and screen are emptied together, so the version of one file can never
    // be recorded for the entries of another.
    unidades.clear();
    versaoUnidades.clear();
    dataUnidades.clear();
    ui->edAtualizarUnidadeSaude->clear();
    limparGrade(ui->gridUnidadeSaude);
    ui->btGravarUnidadeSaude->setEnabled(false);
}

void TPaginaAtualizacaoSistema::JvXPButton26Click()
{
    // An empty path ends the handler before anything is touched: a file loaded earlier stays ready
    // to be applied.
    const QString arquivo = escolherArquivoXMLVerificado(this, avisoViolado);
    if (arquivo.isEmpty())
        return;
    CursorEspera espera;
    std::vector<UnidadeSaudeMarcada> lidas;
    QString data;
    QString versao;
    try {
        // Reads into locals, so the members never hold half a file. On failure the previously
        // loaded file is dropped too, leaving the tab empty rather than showing entries the user
        // did not just choose.
        lerArquivoUnidadesSaude(arquivo, lidas, data, versao);
    } catch (const ErroArquivoAtualizacao& erro) {
        // Nothing of a file read only in part is kept.
        descartarUnidades();
        mensagemErro(QString::fromStdString(erro.what()));
        return;
    }
    // Must come before the move: it clears unidades and would otherwise throw away the entries
    // just read.
    descartarUnidades();
    unidades = std::move(lidas);
    versaoUnidades = versao;
    dataUnidades = data;
    ui->edAtualizarUnidadeSaude->setText(QDir::toNativeSeparators(arquivo));
    TKUVStringGrid* grade = ui->gridUnidadeSaude;
    // One row a unit plus the header, never below two: 0 units give 2 rows, 1 gives 2, 5 give 6.
    grade->setRowCount(std::max<int>(2, static_cast<int>(unidades.size()) + 1));
    for (std::size_t i = 0; i < unidades.size(); ++i) {
        const int linha = static_cast<int>(i) + 1;
        const TUnidadeSaude& u = unidades[i].unidade;
        grade->setCells(0, linha, u.getCodCnes());
        grade->setCells(1, linha, u.getNome());
        grade->setCells(2, linha, u.getCodMunicipio());
        grade->setCells(3, linha, u.getRazaoSocial());
        grade->setCells(4, linha, u.getCodCnesDv());
        grade->setCells(5, linha, unidades[i].marca);
    }
    ui->btGravarUnidadeSaude->setEnabled(!unidades.empty());
}

void TPaginaAtualizacaoSistema::btGravarUnidadeSaudeClick()
{
    if (unidades.empty()) {
        ui->btGravarUnidadeSaude->setEnabled(false);
        return;
    }
    // Declared outside the block because the block's end gives back the cursor and the controls,
    // and the result is reported only after that.
    ResultadoUnidadesSaude resultado;
    {
        CursorEspera espera;
        const BloqueioDuranteAplicacao bloqueio(*this, janela);
        try {
            // On failure the return skips descartarUnidades, so the loaded units stay and "Gravar"
            // can be tried again without locating the file.
            resultado = aplicarUnidadesSaude(unidades);
        } catch (const ErroAplicacaoAtualizacao& erro) {
            mensagemErro(QStringLiteral("A atualização das Unidades de Saúde não foi realizada: nenhum registro do "
                                        "arquivo foi gravado.\r\n")
                         + QString::fromStdString(erro.what()));
            return;
        }
    }
    // Comes before descartarUnidades, which empties both arguments. It is also reached when no
    // record changed: the file still counts as applied.
    escreverVersao("fces", versaoUnidades, dataUnidades);
    descartarUnidades();
    // Units without a known municipality do not stop the others; they are named in a warning of
    // their own, before the totals.
    if (!resultado.semMunicipio.isEmpty())
        mensagemAviso(QStringLiteral("Unidade(s) de Saúde não gravada(s), município não encontrado - CNES "
                                     "(município): ")
                      + resultado.semMunicipio.join(QStringLiteral(", ")));
    // Any one change is enough for the success message: 0 inserted, 3 updated and 1 excluded make
    // 4. Only when all three are zero does the warning replace it.
    if (resultado.inseridos + resultado.atualizados + resultado.excluidos == 0) {
        mensagemAviso(QStringLiteral("Nenhum registro foi(foram) atualizado(s)!"));
    } else {
        mensagemInformacao(QStringLiteral("Atualização realizada com sucesso...\r\n\r\nRegistros inseridos  : ")
                           + QString::number(resultado.inseridos) + QStringLiteral(" Unidade(s) de Saúde\r\n")
                           + QStringLiteral("Registros atualizados: ") + QString::number(resultado.atualizados)
                           + QStringLiteral(" Unidade(s) de Saúde\r\n") + QStringLiteral("Registros excluidos  : ")
                           + QString::number(resultado.excluidos) + QStringLiteral(" Unidade(s) de Saúde"));
    }
}

// ---------------------------------------------------------------------------
// National tables

void TPaginaAtualizacaoSistema::descartarSIASUS()
{
    // Leaves the path edits alone, since JvXPButton28Click has already filled them when it calls
    // this; clearing them is up to the callers.
    itensSIASUS.clear();
    versaoSIASUS.clear();
    dataSIASUS.clear();
    prepararGradeSIASUS();
    ui->btGravarSIASUS->setEnabled(false);
}

void TPaginaAtualizacaoSistema::JvXPButton28Click()
{
    const QString arquivo = escolherArquivoXMLVerificado(this, avisoViolado);
    if (arquivo.isEmpty())
        return;
    CursorEspera espera;
    ui->edAtualizarProcedimento->setText(QDir::toNativeSeparators(arquivo));
    ui->FlatEdit4->setText(QDir::toNativeSeparators(arquivo));
    // Unlike the health units, the old entries go before the reading starts, so the failure branch
    // has only the path edits left to clear.
    descartarSIASUS();
    std::vector<ItemSIASUS> lidos;
    QString data;
    QString versao;
    try {
        lerArquivoSIASUS(arquivo, lidos, data, versao);
    } catch (const ErroArquivoAtualizacao& erro) {
        ui->edAtualizarProcedimento->clear();
        ui->FlatEdit4->clear();
        mensagemErro(QString::fromStdString(erro.what()));
        return;
    }
    itensSIASUS = std::move(lidos);
    versaoSIASUS = versao;
    dataSIASUS = data;
    // Counts what the file asks for, before anything is applied. Five new items of type 2, for
    // instance, put "5" in column 1 of row 3.
    const ContagemSIASUS contagem = contarItensSIASUS(itensSIASUS);
    for (int tipo = 0; tipo < quantidadeTiposSIASUS; ++tipo) {
        ui->gridSIASUS->setCells(1, tipo + 1, QString::number(contagem.inseridos[tipo]));
        ui->gridSIASUS->setCells(2, tipo + 1, QString::number(contagem.atualizados[tipo]));
        ui->gridSIASUS->setCells(3, tipo + 1, QString::number(contagem.excluidos[tipo]));
    }
    ui->btGravarSIASUS->setEnabled(!itensSIASUS.empty());
}

void TPaginaAtualizacaoSistema::btGravarSIASUSClick()
{
    if (itensSIASUS.empty()) {
        ui->btGravarSIASUS->setEnabled(false);
        return;
    }
    ContagemSIASUS contagem;
    {
        CursorEspera espera;
        // The message loop runs between items (the window repainted).
        const BloqueioDuranteAplicacao bloqueio(*this, janela);
        try {
            // Events are served during this call, so a click on "Localizar" could replace
            // itensSIASUS halfway through; the disabled page rules that out.
            contagem = aplicarItensSIASUS(itensSIASUS, &TTransacaoDoChamador::atenderEventos);
        } catch (const ErroAplicacaoAtualizacao& erro) {
            mensagemErro(QStringLiteral("A atualização do SIA/SUS não foi realizada: nenhum registro do arquivo foi "
                                        "gravado.\r\n")
                         + QString::fromStdString(erro.what()));
            return;
        }
    }
    // Copied first because descartarSIASUS empties both members, and they are still needed for
    // escreverVersao.
    const QString versao = versaoSIASUS;
    const QString data = dataSIASUS;
    descartarSIASUS();
    ui->FlatEdit4->clear();
    escreverVersao("siasus", versao, data);
    // These are the counts returned by the applying step, not those shown in the grid when the
    // file was loaded.
    if (contagem.algumaAlteracao())
        mensagemInformacao(textoSucessoSIASUS(contagem));
    else
        mensagemAviso(QStringLiteral("Nenhum registro foi(foram) atualizado(s)."));
}

// Discards nothing itself: a file loaded but not applied remains in the members.
void TPaginaAtualizacaoSistema::JvXPButton6Click()
{
    janela.voltarPaginaInicial();
}

void TPaginaAtualizacaoSistema::adicionarAba(QWidget* aba, const QString& nome, const QString& titulo, bool visivel,
                                             bool habilitado)
{
    aba->setObjectName(nome);
    // addTab makes the page control the parent of aba, which then owns it. The returned index
    // addresses the new tab in the next two calls.
    const int indice = ui->JvgPageControl2->addTab(aba, titulo);
    ui->JvgPageControl2->setTabVisible(indice, visivel);
    ui->JvgPageControl2->setTabEnabled(indice, habilitado);
}
