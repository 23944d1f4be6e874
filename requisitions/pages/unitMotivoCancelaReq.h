#pragma once

// "Motivo de Cancelamento": the reason for cancelling the numbers selected on
// the received-requisitions page, and their cancellation, row by row.

#include <QDialog>
#include <memory>

class TPaginaGerenciarReqRecebidas;

namespace Ui {
class TfrmMotivoCancelarReq;
}

class TfrmMotivoCancelarReq : public QDialog {
    Q_OBJECT

public:
    static constexpr int alturaInicial = 130;
    static constexpr int alturaComOutros = 283;

    explicit TfrmMotivoCancelarReq(TPaginaGerenciarReqRecebidas& pagina, QWidget* parent = nullptr);
    ~TfrmMotivoCancelarReq() override;

    // A reason chosen: the memo shown for "Outros motivos", hidden for the others.
    void edMotivoChange();
    // "&OK": every cancellable selected row cancelled with the reason; a row
    // that fails is reported and the next one goes on.
    void JvXPButton10Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The reason stored: the item's own text, or the memo's for "Outros motivos".
    QString motivo() const;

    TPaginaGerenciarReqRecebidas& pagina;
    std::unique_ptr<Ui::TfrmMotivoCancelarReq> ui;
};
