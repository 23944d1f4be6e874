#pragma once

// The small "Aguarde" dialogs of the exchange steps: a borderless light-blue
// box with an animated "Aguarde", a gauge and a line of detail. A dialog of
// kind `trabalhoAoMostrar` is shown modally by its caller: about a second
// after it shows, it runs its work step once and closes itself, so the modal
// call returns when the work is done. A dialog of kind `animarBarra` is shown
// without being modal while its caller works: its gauge runs from 0 to 100
// over and over, and after a run that finds "Finalizando cópia..." in its text
// it closes. While the work step runs, Esc and close requests are ignored:
// the step may still use the dialog's gauge and labels.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>

class QLabel;
class QProgressBar;

namespace Ui {
class TfrmAguarde;
}

class TfrmAguarde : public QDialog {
    Q_OBJECT

public:
    enum class Tipo { trabalhoAoMostrar, animarBarra };

    // The text with which the caller of a gauge-animating dialog lets it close.
    static const QString textoFinalizando;

    explicit TfrmAguarde(QWidget* parent = nullptr, Tipo tipo = Tipo::trabalhoAoMostrar);
    ~TfrmAguarde() override;

    // The file the work step acts on.
    void setArquivo(const QString& caminho) { caminhoArquivo = caminho; }
    QString arquivo() const { return caminhoArquivo; }

    QString texto() const;
    void setTexto(const QString& texto);
    QString detalhe() const;
    int progresso() const;

    // The animation of the text: a dot more, and back to the bare word once a
    // fifth dot would be added ("Aguarde...." -> "Aguarde").
    static QString proximoTexto(const QString& texto);

    // The timers' ticks: Timer1 animates the text; the first tick of Timer2
    // after the dialog shows runs the work step and closes the dialog.
    void Timer1Timer();
    void Timer2Timer();

    static constexpr int intervaloMs = 1000;
    static constexpr int pausaBarraMs = 50;

protected:
    // What the dialog does once shown; an exception is shown in the error box
    // and the dialog still closes.
    virtual void executarTrabalho() {}
    void setDetalhe(const QString& texto);
    // The gauge and the detail line, for a work step that reports on them itself.
    QProgressBar* gauge() const;
    QLabel* rotuloDetalhe() const;
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    // One step of the gauge; at 100, it closes when the caller said so, else runs again.
    void avancarBarra();

    std::unique_ptr<Ui::TfrmAguarde> ui;
    Tipo tipo;
    QString caminhoArquivo;
    QTimer Timer1;
    QTimer Timer2;
    QTimer timerBarra;
    bool emTrabalho = false;
};
