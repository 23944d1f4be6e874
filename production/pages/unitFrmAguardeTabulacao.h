#pragma once

// The wait dialog of the tabulation export: "Aguarde" with moving dots, the
// step being written and a gauge. Shown modally, it runs the export once from
// its one-shot timer and closes itself; while the export runs it ignores Esc
// and close requests (the writers use its gauge and label).

#include <QDialog>
#include <QTimer>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TfrmAguardeTabulacao;
}

class TfrmAguardeTabulacao : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAguardeTabulacao(QWidget* parent = nullptr);
    ~TfrmAguardeTabulacao() override;

    // A dot more after "Aguarde", back to "Aguarde" past "Aguarde....".
    void animarAguarde();
    // The export into the tabulation folder (made when missing), hourglass meanwhile.
    void executarExportacaoTabulacao();
    bool exportando() const { return emExportacao; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    std::unique_ptr<Ui::TfrmAguardeTabulacao> ui;
    QTimer Timer1;
    QTimer Timer2;
    bool emExportacao = false;
};

// The main window's tabulation export: the bar items disabled, the wait
// dialog run, then "tabx.exe" started in the tabulation folder (also after a
// failure; a start that fails is a warning and a line in erro.log) and the
// user's rights applied again. No control starts it.
void barApoioAoSistemaItems0Click(TfrmPrincipal& janela);
