/*
 * Offers two restores, both carried out by the page's own TApoioAoSistema, and a way back to the
 * home page. A restore that reports success disables its button, while one that reports failure
 * leaves it enabled for another try.
 */
#include "requisitions/pages/unitPaginaRestauracao.h"

#include "core/platform/unitPlataforma.h"
#include "core/ui/unitPrincipal.h"
#include "requisitions/pages/unitPaginaEstacaoApoio.h"
#include "ui_unitPaginaRestauracao.h"

TPaginaRestauracao::TPaginaRestauracao(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaRestauracao>())
    , apoio(janela)
{
    ui->setupUi(this);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, tratador([this] { SpeedButton4Click(); }));
    connect(ui->SpeedButton6, &QPushButton::clicked, this, tratador([this] { SpeedButton6Click(); }));
    connect(ui->JvXPButton19, &QPushButton::clicked, this, tratador([this] { JvXPButton19Click(); }));
}

TPaginaRestauracao::~TPaginaRestauracao() = default;

void TPaginaRestauracao::SpeedButton4Click()
{
    if (!apoio.restaurarCopiaProducaoLocal())
        return;
    // Reached only after a successful restore, so the status is rebuilt from the restored data.
    janela.ConfigurarStatusSistema();
    ui->SpeedButton4->setEnabled(false);
}

void TPaginaRestauracao::SpeedButton6Click()
{
    // Unlike the local copy, this restore does not rebuild the status page.
    if (apoio.restaurarProducaoPrestador())
        ui->SpeedButton6->setEnabled(false);
}

void TPaginaRestauracao::JvXPButton19Click()
{
    TPaginaEstacaoApoio::voltarPaginaInicial(janela);
}
