#pragma once

// Page 9 of the main window, "Requisicoes Recebidas"
// (tsCadFaixaRequisicaoRecebida): a received range typed with its kind and
// month of receipt, its quantity shown. "&Gravar" stores nothing. No
// navigation item opens the page.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaFaixaRecebida;
}

class TPaginaFaixaRecebida : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 9;

    explicit TPaginaFaixaRecebida(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaFaixaRecebida() override;

    void edRRFinalExit();
    // The fields emptied, then the home page and the user's rights again.
    void btRRCancelarClick();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaFaixaRecebida> ui;
};
