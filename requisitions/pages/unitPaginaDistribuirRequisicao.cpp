/*
 * Checks the range, month and health unit of a distribution as each field is left, and shows how
 * many requisitions the range holds. A failed check goes through recusar, which does not return,
 * so the lines after it can rely on the value. The start number has no check of its own here; it
 * is read when the final one is left.
 */
#include "requisitions/pages/unitPaginaDistribuirRequisicao.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "requisitions/exchange/unitArquivosFaixa.h"
#include "requisitions/pages/unitCamposRequisicao.h"
#include "ui_unitPaginaDistribuirRequisicao.h"

namespace {

// The warning, the focus back on the field and the running handler ended.
[[noreturn]] void recusar(QLineEdit* campo, const QString& aviso)
{
    mensagemAviso(aviso);
    campo->setFocus(Qt::OtherFocusReason);
    // Comes last because nothing after it runs, neither here nor in the calling handler.
    abortarSilenciosamente();
}

} // namespace

TPaginaDistribuirRequisicao::TPaginaDistribuirRequisicao(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaDistribuirRequisicao>())
{
    ui->setupUi(this);
    janela.ligarNumeros(ui->edRDUnidadeDistri);
    aoSairDoCampo(ui->edRDReqFinal, ui->btRDCancelar, [this] { edRDReqFinalExit(); });
    aoSairDoCampo(ui->edRDMesAno, ui->btRDCancelar, [this] { edRDMesAnoExit(); });
    aoSairDoCampo(ui->edRDUnidadeDistri, ui->btRDCancelar, [this] { edRDUnidadeDistriExit(); });
    aoTeclarF10(ui->edRDUnidadeDistri, [this] { edRDUnidadeDistriKeyUp(teclaF10); });
    ligarComboAoCampo(ui->edRDDescricaoUnidadeDistri, ui->edRDUnidadeDistri);
    connect(ui->btRDCancelar, &QPushButton::clicked, this, tratador([this] { btRDCancelarClick(); }));
}

TPaginaDistribuirRequisicao::~TPaginaDistribuirRequisicao() = default;

void TPaginaDistribuirRequisicao::edRDReqFinalExit()
{
    QLineEdit* final = ui->edRDReqFinal;
    const QString inicial = ui->edRDReqInicial->text();
    if (isVazio(final->text()))
        recusar(final, QStringLiteral("Número da requisição não informado!"));
    if (!validarDigitoMod11(final->text()))
        recusar(final, QStringLiteral("Número da requisição inválido!"));
    // The quantity needs both ends, so an empty start leaves the label as it was. It is written
    // before the order check, so a refused range has already changed it.
    if (!isVazio(inicial))
        ui->lbRDQuantidadeDistri->setText(formatarNumero(calcularQuantidadeFaixa(inicial, final->text())));
    // An empty start converts to 0, and equal ends pass: only a lower final number is refused.
    if (final->text().trimmed().toLongLong() < inicial.trimmed().toLongLong())
        recusar(final, QStringLiteral("A \"Requisição Final\" deve ser maior que a \"Requisição Inicial\"!"));
}

void TPaginaDistribuirRequisicao::edRDMesAnoExit()
{
    // "03/2024" becomes "032024": "03" for the month, "2024" for the year. Blanks count as
    // missing, so " 3/2024" fails with a month of one character.
    const QString texto = removerCaracteres(ui->edRDMesAno->text(), QStringLiteral("/"));
    const bool mesValido = texto.left(2).trimmed().size() == 2;
    const bool anoValido = texto.mid(2).trimmed().size() >= 4;
    if (isVazio(texto) || !mesValido || !anoValido)
        recusar(ui->edRDMesAno, QStringLiteral("Mes/Ano invalido!"));
}

void TPaginaDistribuirRequisicao::edRDUnidadeDistriExit()
{
    if (isVazio(ui->edRDUnidadeDistri->text())) {
        // Emptied along with the code, so the combo cannot go on naming the previous unit.
        ui->edRDDescricaoUnidadeDistri->clear();
        recusar(ui->edRDUnidadeDistri, QStringLiteral("Unidade de Saude invalido!"));
    }
    carregarUnidadesSaudeCodigo(ui->edRDUnidadeDistri, ui->edRDDescricaoUnidadeDistri);
}

void TPaginaDistribuirRequisicao::edRDUnidadeDistriKeyUp(int tecla)
{
    abrirPesquisaUnidadeSaude(ui->edRDUnidadeDistri, ui->edRDDescricaoUnidadeDistri, tecla);
}

void TPaginaDistribuirRequisicao::btRDCancelarClick()
{
    ui->edRDReqInicial->clear();
    ui->edRDReqFinal->clear();
    ui->edRDMesAno->clear();
    ui->edRDUnidadeDistri->clear();
    ui->edRDDescricaoUnidadeDistri->clear();
    janela.voltarPaginaInicial();
}
