#pragma once

#include <QDialog>
#include <memory>

struct RelatoErro;

namespace Ui {
class TfrmErro;
}

// The error dialog: tells the user a process failed, with a hint, and keeps
// the form, operation and message behind "Detalhes". Every showing appends a
// line to "erro.log" in the current folder.
class TfrmErro : public QDialog {
    Q_OBJECT

public:
    explicit TfrmErro(QWidget* parent = nullptr);
    ~TfrmErro() override;

    QString form;
    QString operacao;
    QString mensagem;
    QString dica;

    static constexpr int alturaResumo = 214;
    static constexpr int alturaDetalhes = 436;

    void btPAGravarClick();

    // Shows the dialog modally with these texts: the platform's error dialog
    // (Plataforma::instalarDialogoErro).
    static void exibir(const RelatoErro& erro);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();
    void registrarNoLog() const;

    std::unique_ptr<Ui::TfrmErro> ui;
};
