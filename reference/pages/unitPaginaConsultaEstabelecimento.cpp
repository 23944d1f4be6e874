/*
 * Lists the establishments, finds them by code and exchanges the table as a file. Full list and
 * search both turn their result into rows with linhasDe and replace the grid's content. Export and
 * import are written out here, each catching its failures and telling the user, instead of going
 * through the helpers the other consult pages share. A successful import queries the table again,
 * so the grid shows what was stored.
 */
#include "reference/pages/unitPaginaConsultaEstabelecimento.h"

#include "core/model/unitEstabelecimento.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/exchange/unitIntercambioCadastros.h"
#include "reference/pages/unitPaginasCadastro.h"
#include "ui_unitPaginaConsultaEstabelecimento.h"

namespace {

// Used both to bind the bar item and to ask for the page to be opened; the two calls must name the
// same bar and the same item, 3.
const QString barraConsultas = QStringLiteral("barTabelas");

// Copies the texts into plain rows in the order of the grid's titles: code, "Razão Social",
// "Nome". The first title is blank, so a swapped order there would be easy to miss.
QList<QStringList> linhasDe(const Lista<TEstabelecimento>& estabelecimentos)
{
    QList<QStringList> linhas;
    for (const auto& estabelecimento : estabelecimentos)
        linhas << QStringList{estabelecimento->getCodCnesDv(), estabelecimento->getRazaoSocial(),
                              estabelecimento->getNome()};
    return linhas;
}

} // namespace

TPaginaConsultaEstabelecimento::TPaginaConsultaEstabelecimento(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaConsultaEstabelecimento>())
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edPSCNESConsultaCod);
    janela.ligarNextTab(ui->edPSCNESConsultaCod);
    const QFontMetrics medida(font());
    // Room for eight digits in the page's font plus 16 pixels for the edges: with a zero 7 pixels
    // wide, 8 * 7 + 16 = 72.
    ui->edPSCNESConsultaCod->setFixedWidth(medida.horizontalAdvance(QString(8, QLatin1Char('0'))) + 16);
    configurarGrade(ui->gridCNES, {QString(), QStringLiteral("Razão Social"), QStringLiteral("Nome")},
                    {80, 325, 325});

    connect(ui->btnPesquisaCNES, &QPushButton::clicked, this, tratador([this] { btnPesquisaCNESClick(); }));
    connect(ui->JvXPButton21, &QPushButton::clicked, this, tratador([this] { JvXPButton21Click(); }));
    connect(ui->btnExportarEstabelecimentoSaude, &QPushButton::clicked, this,
            tratador([this] { btnExportarEstabelecimentoSaudeClick(); }));
    connect(ui->btnImportarEstabelecimentoSaude, &QPushButton::clicked, this,
            tratador([this] { btnImportarEstabelecimentoSaudeClick(); }));
    connect(ui->btnCancelaPesquisaCNES, &QPushButton::clicked, this,
            tratador([this] { btnCancelaPesquisaCNESClick(); }));
    janela.ligarItemBarra(barraConsultas, 3, this, [this] { barApoioAoSistemaItems5Click(); });
}

TPaginaConsultaEstabelecimento::~TPaginaConsultaEstabelecimento() = default;

void TPaginaConsultaEstabelecimento::barApoioAoSistemaItems5Click()
{
    // A refused opening ends here, before the whole table is read for a page that will not be
    // shown.
    if (!janela.abrirSeLiberada(barraConsultas, 3))
        return;
    preencherGridCNES();
    ui->edPSCNESConsultaCod->setFocus(Qt::OtherFocusReason);
}

void TPaginaConsultaEstabelecimento::preencherGridCNES()
{
    preencherGrade(ui->gridCNES, linhasDe(TEstabelecimento::buscarTodosEstabelecimento()));
}

void TPaginaConsultaEstabelecimento::btnPesquisaCNESClick()
{
    // Without a code the grid keeps its rows; with one, a search that finds nothing fills it from
    // an empty list.
    if (ui->edPSCNESConsultaCod->text().isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("Informe o código!"));
        return;
    }
    preencherGrade(ui->gridCNES,
                   linhasDe(TEstabelecimento::buscarEstabelecimento(QString(), ui->edPSCNESConsultaCod->text())));
}

void TPaginaConsultaEstabelecimento::JvXPButton21Click()
{
    preencherGridCNES();
}

void TPaginaConsultaEstabelecimento::btnCancelaPesquisaCNESClick()
{
    janela.voltarPaginaInicial();
}

void TPaginaConsultaEstabelecimento::btnExportarEstabelecimentoSaudeClick()
{
    try {
        // The return in the catch keeps the closing message from announcing a file that was not
        // written.
        TIntercambioCadastros::exportarEstabelecimentos();
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("Houve algum erro no processo de exportação! ") + QString::fromStdString(erro.what()));
        return;
    }
    // The folder name is joined directly, so caminhoAplicacao has to end with a separator for the
    // message to read as a path.
    mensagemInformacao(QStringLiteral("O arquivo XML de Estabelecimentos de Saúde foi gerado no diretório ")
                       + janela.caminhoAplicacao + QStringLiteral("exportacao"));
}

void TPaginaConsultaEstabelecimento::btnImportarEstabelecimentoSaudeClick()
{
    Escolha escolha;
    escolha.tipo = TipoEscolha::AbrirArquivo;
    escolha.titulo = QStringLiteral("Importar Dados");
    escolha.pastaInicial = janela.caminhoAplicacao;
    escolha.filtro = QStringLiteral("Any File (*.*)");
    const QString arquivo = Plataforma::atual().escolher(this, escolha);
    // The user gave up: no message, and the table is not touched.
    if (arquivo.isEmpty())
        return;
    try {
        // A failure returns before the refresh and the success message, so the rows on screen stay
        // as they were.
        TIntercambioCadastros::importarEstabelecimentos(arquivo);
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("Houve algum erro no processo de importação! ") + QString::fromStdString(erro.what()));
        return;
    }
    // Comes before the message, so the new list is already in the grid when the user reads that
    // the import succeeded.
    preencherGridCNES();
    mensagemInformacao(QStringLiteral("Importação Realizada com Sucesso!"));
}
