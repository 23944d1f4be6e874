/*
 * Collects the provider and the competence for the printout of the requisitions imported from
 * providers. Provider code and combo are kept in step by Enter: the code selects the unit's name,
 * and the name writes the unit's code back. Printing reads only the code field, never the combo,
 * so a name chosen there counts once Enter has turned it into a code. The event filter drives the
 * walk from provider to competence, to the kind and to the print button.
 */
#include "requisitions/pages/unitPaginaRequisicoesPrestador.h"

#include "core/model/unitUnidadeSaude.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "requisitions/pages/unitCamposRequisicao.h"
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"
#include "requisitions/pages/unitTeclaEnter.h"
#include "requisitions/reports/unitRelatoriosRequisicoes.h"
#include "ui_unitPaginaRequisicoesPrestador.h"

#include <QLineEdit>

namespace {

// A competence typed as MM/AAAA: a month of two characters and a year of four.
bool isCompetenciaCompleta(const QString& texto)
{
    // Once the slash is gone, "03/2024" is "032024": two filled month characters and four of year,
    // so it passes. " 3/2024" fails on its leading space and "03/24" on a year of two characters.
    QString semBarra = texto;
    semBarra.remove(QLatin1Char('/'));
    // The size test comes before at(0) and at(1), which must not be called beyond the end of the
    // string.
    return !semBarra.trimmed().isEmpty() && semBarra.size() >= 2 && semBarra.at(0) != QLatin1Char(' ')
           && semBarra.at(1) != QLatin1Char(' ') && semBarra.mid(2).trimmed().size() >= 4;
}

} // namespace

TPaginaRequisicoesPrestador::TPaginaRequisicoesPrestador(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaRequisicoesPrestador>())
{
    ui->setupUi(this);
    ui->rbRelRejeitadas->setVisible(false);
    // Typed text is only a name to look up; without this policy Enter in the editable combo would
    // add it as a new item.
    ui->cboRelPrestador->setInsertPolicy(QComboBox::NoInsert);
    for (QObject* campo : std::initializer_list<QObject*>{ui->edtRelPrestador, ui->cboRelPrestador,
                                                          ui->edtRelCompetencia, ui->rbRelSintetico,
                                                          ui->rbRelAnalitico})
        campo->installEventFilter(this);
    aoTeclarF10(ui->edtRelPrestador, [this] {
        abrirPesquisaUnidadeSaude(ui->edtRelPrestador, ui->cboRelPrestador, teclaF10, QStringLiteral("Prestador"));
    });
    connect(ui->btnRelImprimir, &QPushButton::clicked, this, tratador([this] { btnRelImprimirClick(); }));
    connect(ui->btnRelCancelar, &QPushButton::clicked, this, tratador([this] { btnRelCancelarClick(); }));
}

TPaginaRequisicoesPrestador::~TPaginaRequisicoesPrestador() = default;

void TPaginaRequisicoesPrestador::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The list is rebuilt on each show, so it is emptied first or the names would pile up.
    ui->cboRelPrestador->clear();
    for (const auto& unidade : TUnidadeSaude::buscarTodasUnidades())
        ui->cboRelPrestador->addItem(unidade->getNome());
    // A combo selects its first item when it is filled from empty; -1 undoes that, so no provider
    // looks chosen.
    ui->cboRelPrestador->setCurrentIndex(-1);
}

bool TPaginaRequisicoesPrestador::eventFilter(QObject* objeto, QEvent* evento)
{
    // Other events, and keys other than Enter, go on to the normal handling.
    if (!isTeclaEnter(evento))
        return QWidget::eventFilter(objeto, evento);
    executarTratador([&] {
        if (objeto == ui->edtRelPrestador)
            edtRelPrestadorEnter();
        else if (objeto == ui->cboRelPrestador)
            cboRelPrestadorEnter();
        else if (objeto == ui->edtRelCompetencia)
            ui->rbRelSintetico->setFocus(Qt::OtherFocusReason);
        else
            ui->btnRelImprimir->setFocus(Qt::OtherFocusReason);
    });
    // The key is consumed, so the field that had the focus does not act on it as well.
    return true;
}

void TPaginaRequisicoesPrestador::edtRelPrestadorEnter()
{
    const QString codigo = ui->edtRelPrestador->text();
    if (codigo.isEmpty()) {
        // A blank code is no error: the user goes on to choose the provider by name, or leaves it
        // out.
        ui->cboRelPrestador->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto unidade = TUnidadeSaude::buscarUnidadeSaudeCodigo(codigo);
    if (!unidade) {
        ui->edtRelPrestador->clear();
        mensagemInformacao(QStringLiteral("Cnes do prestador inválida."));
        ui->edtRelPrestador->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int item = ui->cboRelPrestador->findText(unidade->getNome());
    // A unit whose name is not in the combo gives -1, which clears the selection; the focus then
    // stays in the code.
    ui->cboRelPrestador->setCurrentIndex(item);
    if (item >= 0)
        ui->cboRelPrestador->setFocus(Qt::OtherFocusReason);
}

void TPaginaRequisicoesPrestador::cboRelPrestadorEnter()
{
    const auto unidade = TUnidadeSaude::buscarUnidadesSaudeNome(ui->cboRelPrestador->currentText());
    // No unit of that name: the code typed before stays.
    if (!unidade) {
        mensagemInformacao(QStringLiteral("Cnes do prestador inválida."));
        ui->cboRelPrestador->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The code field is what the printout filters by, so the chosen name must be turned into its
    // code here.
    ui->edtRelPrestador->setText(unidade->getCodCnesDv());
    ui->edtRelCompetencia->setFocus(Qt::OtherFocusReason);
}

void TPaginaRequisicoesPrestador::btnRelImprimirClick()
{
    // With an input mask, displayText keeps the blanks in their places, which the position checks
    // on the month depend on.
    const QString texto = ui->edtRelCompetencia->displayText();
    const bool semCompetencia = isMascaraVazia(texto);
    if (!semCompetencia && !isCompetenciaCompleta(texto)) {
        mensagemAviso(QStringLiteral("Mes/Ano invalido!"));
        ui->edtRelCompetencia->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool analitico = ui->rbRelAnalitico->isChecked();
    const QString prestador = ui->edtRelPrestador->text();
    // A null string stands for every competence; otherwise the text goes on with its slash, which
    // the report removes before filtering.
    const QString competencia = semCompetencia ? QString() : texto;
    relatoriosRequisicoes::emitir([&] {
        return relatoriosRequisicoes::reqImportadasPrestador(analitico, prestador, competencia);
    });
}

void TPaginaRequisicoesPrestador::btnRelCancelarClick()
{
    if (auto* recebidas = janela.paginaColocada<TPaginaGerenciarReqRecebidas>())
        recebidas->JvXPButton13Click();
}
