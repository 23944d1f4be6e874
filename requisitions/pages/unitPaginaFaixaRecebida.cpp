/*
 * Shows how many requisitions a received range holds once its final number is left, and on cancel
 * resets the page and returns home.
 */
#include "requisitions/pages/unitPaginaFaixaRecebida.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "requisitions/exchange/unitArquivosFaixa.h"
#include "requisitions/pages/unitCamposRequisicao.h"
#include "ui_unitPaginaFaixaRecebida.h"

TPaginaFaixaRecebida::TPaginaFaixaRecebida(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaFaixaRecebida>())
{
    ui->setupUi(this);
    aoSairDoCampo(ui->edRRFinal, ui->btRRCancelar, [this] { edRRFinalExit(); });
    connect(ui->btRRCancelar, &QPushButton::clicked, this, tratador([this] { btRRCancelarClick(); }));
}

TPaginaFaixaRecebida::~TPaginaFaixaRecebida() = default;

void TPaginaFaixaRecebida::edRRFinalExit()
{
    // Half a range is not an error here: the handler ends quietly and the label keeps its last
    // value.
    if (isVazio(ui->edRRInicial->text()) || isVazio(ui->edRRFinal->text()))
        return;
    ui->lbRRQuantidadeFaixas->setText(
        formatarNumero(calcularQuantidadeFaixa(ui->edRRInicial->text(), ui->edRRFinal->text())));
}

void TPaginaFaixaRecebida::btRRCancelarClick()
{
    ui->edRRInicial->clear();
    ui->edRRFinal->clear();
    ui->edRRMesAno->clear();
    // The kind and the quantity go back to fixed starting values, so the next visit does not show
    // the last range's choices.
    ui->rbRRPatologia->setChecked(true);
    ui->lbRRQuantidadeFaixas->setText(QStringLiteral("0"));
    janela.voltarPaginaInicial();
}
