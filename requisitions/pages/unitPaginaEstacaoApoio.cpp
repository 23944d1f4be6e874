/*
 * Brings a support station's file into this machine, and hands the range restore and the export to
 * the apoio object the page owns. An import passes a chain of checks, from the cheapest to the one
 * that depends on this machine's own parameter, and only then opens the waiting dialog that
 * receives the file. The way back is static, so it needs only the window and not an instance of
 * this page.
 */
#include "requisitions/pages/unitPaginaEstacaoApoio.h"

#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "requisitions/exchange/unitArquivoIntercambio.h"
#include "requisitions/pages/unitFrmAguardeImportApoio.h"
#include "ui_unitPaginaEstacaoApoio.h"

TPaginaEstacaoApoio::TPaginaEstacaoApoio(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaEstacaoApoio>())
    , apoio(janela)
{
    ui->setupUi(this);
    connect(ui->boImportarDadosApoio, &QPushButton::clicked, this, tratador([this] { boImportarDadosApoioClick(); }));
    connect(ui->SpeedButton5, &QPushButton::clicked, this, tratador([this] { SpeedButton5Click(); }));
    connect(ui->boExportarMaqCentr, &QPushButton::clicked, this, tratador([this] { boExportarMaqCentrClick(); }));
    connect(ui->JvXPButton14, &QPushButton::clicked, this, tratador([this] { JvXPButton14Click(); }));
}

TPaginaEstacaoApoio::~TPaginaEstacaoApoio() = default;

void TPaginaEstacaoApoio::boImportarDadosApoioClick()
{
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    const QString arquivo = Plataforma::atual().escolher(
        this, {TipoEscolha::AbrirArquivo, QStringLiteral("Importar Dados"), QString(),
               QStringLiteral("Arquivo de Dados(*.xml)")});
    // An empty name means no file was chosen, so the handler ends without a message.
    if (arquivo.isEmpty())
        return;

    ArquivoIntercambio::exigirExtensaoXML(arquivo, QStringLiteral("Tipo de arquivo inválido para importação"));
    // The digest before the XML is read.
    ArquivoIntercambio::exigirMD5(arquivo,
                                  QStringLiteral("##Error: Arquivo de \" Importação de estação de apoio\" foi violado!"));
    ArquivoIntercambio::exigirMarcadorVerdadeiro(
        arquivo, QStringLiteral("configuracao"), QStringLiteral("exp_centralizadora"),
        QStringLiteral("O arquivo de importação não foi gerado por uma estação de apoio."));
    // Without a user parameter there is no period to compare with, and the import goes on. With
    // one, a file that lacks the "competencia" marker is refused just like one from another
    // period.
    if (parametro) {
        const auto competencia = ArquivoIntercambio::lerMarcador(arquivo, QStringLiteral("parametro"),
                                                                QStringLiteral("competencia"));
        if (!competencia || competencia->toLower() != parametro->getCompetencia()) {
            mensagemAviso(QStringLiteral(
                "As competência das máquinas de apoio e centralizadora estão diferentes.\r\n"
                "Para realizar a importação é necessario que a competência das \"Máquinas de Apoio\" e "
                "\"Centralizadora\" sejam iguais."));
            return;
        }
    }
    TfrmAguardeImportApoio aguarde(&janela);
    aguarde.setArquivo(arquivo);
    Plataforma::atual().executarDialogo(aguarde);
}

void TPaginaEstacaoApoio::SpeedButton5Click()
{
    // The button goes off only after a restore that reports success, so a failed one can be tried
    // again.
    if (apoio.restaurarFaixaRequisicoes())
        ui->SpeedButton5->setEnabled(false);
}

void TPaginaEstacaoApoio::boExportarMaqCentrClick()
{
    apoio.exportarCentralizadora();
}

void TPaginaEstacaoApoio::JvXPButton14Click()
{
    voltarPaginaInicial(janela);
}

void TPaginaEstacaoApoio::voltarPaginaInicial(TfrmPrincipal& janela)
{
    janela.voltarPaginaInicial();
    // Done after the window's own way back, which applies the rights again and could otherwise
    // undo the enabling. Any other state leaves the items as those rights set them.
    if (janela.estadoSistema == QLatin1Char('A'))
        for (int item : {0, 1})
            janela.itemBarra(QStringLiteral("barTulpe"), item)->setEnabled(true);
}
