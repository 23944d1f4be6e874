/*
 * Turns the choices on two pages into calls of the requisition reports: the conference by kind and
 * sheet, and the billing by provider, residence, procedure or municipality of attendance. Both
 * pages pass a function to emitir, which builds the report and shows it. Text that is blank, or
 * only a mask, is passed on as no filter.
 */
#include "requisitions/pages/unitPaginasImpressaoRequisicoes.h"

#include "core/platform/unitPlataforma.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "requisitions/pages/unitTeclaEnter.h"
#include "requisitions/reports/unitRelatoriosRequisicoes.h"
#include "ui_unitPaginaConferencia.h"
#include "ui_unitPaginaFaturamentoApresentado.h"

TPaginaConferencia::TPaginaConferencia(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaConferencia>())
{
    ui->setupUi(this);
    connect(ui->btImprimirConferencia, &QPushButton::clicked, this, tratador([this] { btImprimirConferenciaClick(); }));
    connect(ui->edConferenciaFolha, &QLineEdit::returnPressed, this, tratador([this] { btImprimirConferenciaClick(); }));
    // this->janela names the member; the bare name would mean the constructor's parameter, which
    // the lambda does not capture.
    connect(ui->JvXPButton8, &QPushButton::clicked, this, tratador([this] { this->janela.voltarPaginaInicial(); }));
}

TPaginaConferencia::~TPaginaConferencia() = default;

void TPaginaConferencia::focarFolha()
{
    ui->edConferenciaFolha->setFocus(Qt::OtherFocusReason);
}

void TPaginaConferencia::btImprimirConferenciaClick()
{
    // The letter becomes the TIP_REQUISICAO filter of the report. 'P' is the fallback when neither
    // of the two buttons is checked.
    const QChar tipo = ui->rbConferenciaMedia->isChecked()  ? QLatin1Char('M')
                       : ui->rbConferenciaAlta->isChecked() ? QLatin1Char('A')
                                                            : QLatin1Char('P');
    const QString folha = ui->edConferenciaFolha->text();
    // emitir returns an empty path when nothing was issued, and the user is then sent back to
    // correct the sheet.
    if (relatoriosRequisicoes::emitir([&] { return relatoriosRequisicoes::conferencia(tipo, folha); }).isEmpty())
        focarFolha();
}

TPaginaFaturamentoApresentado::TPaginaFaturamentoApresentado(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaFaturamentoApresentado>())
{
    ui->setupUi(this);
    // A change of choice toggles two buttons, so the slot can run twice; it derives the state from
    // the buttons each time, so repeating it changes nothing.
    for (QRadioButton* item : {ui->rbFatPorPrestador, ui->rbFatPorResidencia, ui->rbFatPorProcedimento,
                               ui->rbFatPorAtendimento})
        connect(item, &QRadioButton::toggled, this, [this] { tipoEscolhido(); });
    connect(ui->btImprimirFaturamentoApresentado, &QPushButton::clicked, this,
            tratador([this] { btImprimirFaturamentoApresentadoClick(); }));
    // A masked field tells of Enter only when it is full: the key itself prints.
    ui->edFatPrestador->installEventFilter(this);
    connect(ui->btCancelarFaturamentoApresentado, &QPushButton::clicked, this,
            tratador([this] { this->janela.voltarPaginaInicial(); }));
}

TPaginaFaturamentoApresentado::~TPaginaFaturamentoApresentado() = default;

bool TPaginaFaturamentoApresentado::eventFilter(QObject* objeto, QEvent* evento)
{
    // Consumes Enter after printing, so the field does not handle the same key again.
    if (objeto == ui->edFatPrestador && isTeclaEnter(evento)) {
        executarTratador([this] { btImprimirFaturamentoApresentadoClick(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaFaturamentoApresentado::iniciar()
{
    // Checked before the focus is set: choosing this item enables the competence field, and a
    // disabled field cannot take the focus.
    ui->rbFatPorPrestador->setChecked(true);
    ui->edFatPrestador->setFocus(Qt::OtherFocusReason);
}

void TPaginaFaturamentoApresentado::tipoEscolhido()
{
    // Only these two billings take a competence; the other two reports have no parameter for it.
    ui->edFatPrestador->setEnabled(ui->rbFatPorPrestador->isChecked() || ui->rbFatPorResidencia->isChecked());
}

void TPaginaFaturamentoApresentado::btImprimirFaturamentoApresentadoClick()
{
    namespace r = relatoriosRequisicoes;
    const QString texto = ui->edFatPrestador->displayText();
    const QString competencia = isMascaraVazia(texto) ? QString() : texto;
    if (ui->rbFatPorPrestador->isChecked())
        r::emitir([&] { return r::faturamentoPrestador(competencia); });
    else if (ui->rbFatPorResidencia->isChecked())
        r::emitir([&] { return r::faturamentoResidencia(competencia); });
    else if (ui->rbFatPorProcedimento->isChecked())
        r::emitir(&r::faturamentoProcedimento);
    else
        r::emitir(&r::municipioAtendimento);
}
