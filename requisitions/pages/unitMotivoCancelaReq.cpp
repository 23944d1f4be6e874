/*
 * Asks for a cancellation reason and applies it to the selected rows of the received-requisitions
 * page. The page is held by reference and supplies both the selection and each row's state; the
 * constructor counts the cancellable rows and the OK handler walks the same range again, marking
 * on the page the rows whose cancellation succeeded. The reason is checked before the first row is
 * touched.
 */
#include "requisitions/pages/unitMotivoCancelaReq.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "requisitions/model/unitRequisicaoCancelada.h"
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"
#include "requisitions/pages/unitTeclaEnter.h"
#include "ui_unitMotivoCancelaReq.h"


namespace {

// Position of "Outros motivos" in the form's combo; reordering the items there means changing this
// too.
constexpr int itemOutrosMotivos = 2;
constexpr int tamanhoMaximoOutros = 100;
constexpr int larguraDialogo = 403;

} // namespace

TfrmMotivoCancelarReq::TfrmMotivoCancelarReq(TPaginaGerenciarReqRecebidas& pagina, QWidget* parent)
    : QDialog(parent)
    , pagina(pagina)
    , ui(std::make_unique<Ui::TfrmMotivoCancelarReq>())
{
    ui->setupUi(this);
    // Closing does not free the dialog; its creator or parent does.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Starts with no reason chosen, which the OK handler refuses. The signal is not connected yet,
    // so the memo is hidden by hand below.
    ui->edMotivo->setCurrentIndex(-1);
    ui->lbOutros->setVisible(false);
    ui->edOutros->setVisible(false);
    setFixedSize(larguraDialogo, alturaInicial);
    // The count of the rows "&OK" will cancel: those already cancelled (or
    // blank) in the selection are passed over.
    int cancelaveis = 0;
    for (int row = pagina.primeiraSelecionada(); row <= pagina.ultimaSelecionada(); ++row)
        cancelaveis += pagina.linha(row).cancelavel ? 1 : 0;
    ui->StatusBar1->showMessage(
        QStringLiteral("Quantidade de requisição(ões) a ser(em) cancelada(s): %1").arg(cancelaveis));

    connect(ui->edOutros, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = ui->edOutros->toPlainText();
        if (texto.size() > tamanhoMaximoOutros) {
            // Pasting 130 characters keeps the first 100. Setting the text raises textChanged
            // again, but that nested call finds 100 and stops. The cursor would otherwise jump to
            // the start.
            ui->edOutros->setPlainText(texto.left(tamanhoMaximoOutros));
            ui->edOutros->moveCursor(QTextCursor::End);
        }
    });
    connect(ui->edMotivo, &QComboBox::currentIndexChanged, this, tratador([this] { edMotivoChange(); }));
    connect(ui->JvXPButton10, &QPushButton::clicked, this, tratador([this] { JvXPButton10Click(); }));
    connect(ui->JvXPButton1, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* filho : findChildren<QWidget*>())
        filho->installEventFilter(this);
}

TfrmMotivoCancelarReq::~TfrmMotivoCancelarReq() = default;

bool TfrmMotivoCancelarReq::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter moves to the next control, wherever it is pressed.
    if (isTeclaEnter(evento)) {
        focusNextChild();
        // The key is consumed here, so Enter puts no line break in the memo.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmMotivoCancelarReq::edMotivoChange()
{
    const bool outros = ui->edMotivo->currentIndex() == itemOutrosMotivos;
    ui->lbOutros->setVisible(outros);
    ui->edOutros->setVisible(outros);
    setFixedSize(larguraDialogo, outros ? alturaComOutros : alturaInicial);
    if (outros)
        ui->edOutros->setFocus(Qt::OtherFocusReason);
}

QString TfrmMotivoCancelarReq::motivo() const
{
    return ui->edMotivo->currentIndex() == itemOutrosMotivos ? ui->edOutros->toPlainText()
                                                             : ui->edMotivo->currentText();
}

void TfrmMotivoCancelarReq::JvXPButton10Click()
{
    if (ui->edMotivo->currentIndex() < 0) {
        mensagemInformacao(QStringLiteral("Por favor, selecione o motivo do cancelamento!"));
        return;
    }
    // Blanks alone do not count as a reason, although motivo() returns the memo's text untrimmed.
    if (ui->edMotivo->currentIndex() == itemOutrosMotivos && ui->edOutros->toPlainText().trimmed().isEmpty()) {
        mensagemInformacao(QStringLiteral("Por favor, digite o motivo do cancelamento!"));
        return;
    }
    {
        CursorEspera espera;
        // Both ends are included: a selection from row 3 to row 5 visits three rows.
        for (int row = pagina.primeiraSelecionada(); row <= pagina.ultimaSelecionada(); ++row) {
            const TPaginaGerenciarReqRecebidas::Linha linha = pagina.linha(row);
            if (!linha.cancelavel)
                continue;
            TRequisicaoCancelada cancelada;
            cancelada.setCodRequisicao(linha.codigo);
            cancelada.setTipRequisicao(linha.tipo);
            cancelada.setMotivoCancelamento(motivo());
            if (TRequisicaoCancelada::cancelarRequisicao(cancelada))
                pagina.marcarCancelada(row);
        }
    }
    // Closes as accepted even when some rows were not cancelled.
    accept();
}
