/*
 * Wires the unit-code field of the page: leaving the code loads the matching units into the combo,
 * F10 opens the health-unit search on the same two controls, and cancelling is handed to the
 * received-requisitions page. The combo doubles as the result of the lookup, so its item count
 * decides whether the code is accepted.
 */
#include "requisitions/pages/unitPaginaRequisicaoDistribuida.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "requisitions/pages/unitCamposRequisicao.h"
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"
#include "ui_unitPaginaRequisicaoDistribuida.h"

TPaginaRequisicaoDistribuida::TPaginaRequisicaoDistribuida(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaRequisicaoDistribuida>())
{
    ui->setupUi(this);
    aoSairDoCampo(ui->edRelUnidadeDistribuida, ui->JvXPButton38, [this] { edRelUnidadeDistribuidaExit(); });
    aoTeclarF10(ui->edRelUnidadeDistribuida, [this] { edRelUnidadeDistribuidaKeyUp(teclaF10); });
    connect(ui->JvXPButton38, &QPushButton::clicked, this, tratador([this] { JvXPButton38Click(); }));
}

// Defaulted here because the unique_ptr needs the complete Ui class, which only the generated
// header included above provides.
TPaginaRequisicaoDistribuida::~TPaginaRequisicaoDistribuida() = default;

void TPaginaRequisicaoDistribuida::edRelUnidadeDistribuidaExit()
{
    QLineEdit* campo = ui->edRelUnidadeDistribuida;
    carregarUnidadesSaudeCodigo(campo, ui->edRelDescricaoUnidadeDistribuidaSaude);
    // A code passes when it is blank or when the lookup just above left at least one unit in the
    // combo.
    if (campo->text().isEmpty() || ui->edRelDescricaoUnidadeDistribuidaSaude->count() > 0)
        return;
    mensagemCaixa(QStringLiteral("Atenção"), QStringLiteral("Unidade não localizada!"));
    campo->setFocus(Qt::OtherFocusReason);
}

void TPaginaRequisicaoDistribuida::edRelUnidadeDistribuidaKeyUp(int tecla)
{
    abrirPesquisaUnidadeSaude(ui->edRelUnidadeDistribuida, ui->edRelDescricaoUnidadeDistribuidaSaude, tecla);
}

void TPaginaRequisicaoDistribuida::JvXPButton38Click()
{
    // With no received-requisitions page placed the pointer is null and the click does nothing.
    if (auto* recebidas = janela.paginaColocada<TPaginaGerenciarReqRecebidas>())
        recebidas->JvXPButton13Click();
}

void TPaginaRequisicaoDistribuida::focarUnidade()
{
    ui->edRelUnidadeDistribuida->setFocus(Qt::OtherFocusReason);
}
