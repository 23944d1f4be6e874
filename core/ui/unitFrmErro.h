#pragma once

#include <QDialog>
#include <memory>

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

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();
    void registrarNoLog() const;

    std::unique_ptr<Ui::TfrmErro> ui;
};

// Shows the error dialog modally with these texts; an empty hint keeps the preset one.
void exibirErro(const QString& form, const QString& operacao, const QString& mensagem,
                const QString& dica = QString());
