#pragma once

// "Consultar CID" (TabSheet23): the disease table in a read-only grid, by
// code, and one code found.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaConsultaCID;
}

class TPaginaConsultaCID : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 26;

    // Binds itself to item 2 ("CID") of the "Consultas" bar.
    explicit TPaginaConsultaCID(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaConsultaCID() override;

    // The bar item: the page with every CID, the focus on the code.
    void barTabelasItems2Click();
    // Every CID by code: code, description, chapter number.
    void preencherGridCID();
    // "Informe o código!" without a code; else the CID of that code (none: an
    // empty grid).
    void btnPesquisarCIDClick();
    void btnCancelaPesquisaCIDClick();
    // "Listar Todos".
    void JvXPButton20Click();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaConsultaCID> ui;
};
