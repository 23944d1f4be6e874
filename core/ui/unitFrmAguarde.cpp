/*
 * Shows a small waiting box that is driven by timers in one of two ways. In the working kind, one
 * timer adds dots to the text while a second, started by the show event, runs the work step once
 * and accepts the dialog. In the other kind a single timer moves the gauge, and the dialog closes
 * when a full gauge meets the finishing text.
 */
#include "core/ui/unitFrmAguarde.h"

#include "core/platform/unitPlataforma.h"
#include "ui_unitFrmAguarde.h"

#include <QPalette>
#include <QScopedValueRollback>
#include <QShowEvent>

const QString TfrmAguarde::textoFinalizando = QStringLiteral("Finalizando cópia...");

namespace {

const QString aguarde = QStringLiteral("Aguarde");

} // namespace

TfrmAguarde::TfrmAguarde(QWidget* parent, Tipo tipo)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmAguarde>())
    , tipo(tipo)
{
    ui->setupUi(this);
    setFixedSize(312, 109);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(223, 239, 255));
    setPalette(cores);
    setAutoFillBackground(true);
    ui->Label1->setText(aguarde);

    if (tipo == Tipo::animarBarra) {
        timerBarra.setInterval(pausaBarraMs);
        connect(&timerBarra, &QTimer::timeout, this, [this] { avancarBarra(); });
        timerBarra.start();
        // Timer1 stays off for this kind: its dots would change the text, and the comparison with
        // textoFinalizando would fail.
        return;
    }
    Timer1.setInterval(intervaloMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
    Timer2.setInterval(intervaloMs);
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

TfrmAguarde::~TfrmAguarde() = default;

QString TfrmAguarde::texto() const
{
    return ui->Label1->text();
}

void TfrmAguarde::setTexto(const QString& texto)
{
    ui->Label1->setText(texto);
}

QString TfrmAguarde::detalhe() const
{
    return ui->Label2->text();
}

void TfrmAguarde::setDetalhe(const QString& texto)
{
    ui->Label2->setText(texto);
}

int TfrmAguarde::progresso() const
{
    return ui->Gauge1->value();
}

QProgressBar* TfrmAguarde::gauge() const
{
    return ui->Gauge1;
}

QLabel* TfrmAguarde::rotuloDetalhe() const
{
    return ui->Label2;
}

QString TfrmAguarde::proximoTexto(const QString& texto)
{
    const QString proximo = texto + QLatin1Char('.');
    // Seven letters and four dots make 11 characters, and the next dot makes 12, which is cut back
    // to 7. The lengths fit "Aguarde" alone; a text that already has 12 or more characters just
    // keeps growing.
    return proximo.size() == 12 ? proximo.left(7) : proximo;
}

void TfrmAguarde::Timer1Timer()
{
    ui->Label1->setText(proximoTexto(ui->Label1->text()));
}

void TfrmAguarde::Timer2Timer()
{
    // Called directly before the dialog has been shown, this does nothing.
    if (!Timer2.isActive())
        return;
    // Stopped before the work, since a step that processes events could otherwise be entered again
    // by the next tick.
    Timer2.stop();
    {
        // The flag falls back at the end of this block, even if an exception leaves it.
        const QScopedValueRollback<bool> trabalhando(emTrabalho, true);
        executarTratador([this] { executarTrabalho(); });
    }
    accept();
}

void TfrmAguarde::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (const QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr)
        move(dono->geometry().center() - rect().center());
    // Spontaneous show events come from the window system, as after a minimise, and must not start
    // the work again.
    if (tipo == Tipo::trabalhoAoMostrar && !evento->spontaneous())
        Timer2.start();
}

// A close request comes here too: QDialog's close event rejects.
void TfrmAguarde::reject()
{
    if (!emTrabalho)
        QDialog::reject();
}

void TfrmAguarde::avancarBarra()
{
    if (ui->Gauge1->value() < 100) {
        ui->Gauge1->setValue(ui->Gauge1->value() + 1);
        return;
    }
    // Checked only at 100, so a text set in mid-run waits for the gauge to fill; a run takes about
    // 100 steps of 50 ms, or 5 seconds.
    if (ui->Label1->text() == textoFinalizando) {
        timerBarra.stop();
        close();
        return;
    }
    ui->Gauge1->setValue(0);
}
