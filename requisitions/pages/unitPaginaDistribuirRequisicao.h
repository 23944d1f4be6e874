#pragma once

// Page 11 of the main window, "Distribuir Requisição/Unidade"
// (tsDistribuirReqUnidade): a range given to a health unit, typed with its
// kind and month of distribution; the numbers, the month and the unit are
// checked as they are left and the quantity shown. "&Gravar" stores nothing.
// No navigation item opens the page.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaDistribuirRequisicao;
}

class TPaginaDistribuirRequisicao : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 11;

    explicit TPaginaDistribuirRequisicao(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaDistribuirRequisicao() override;

    void edRDReqFinalExit();
    void edRDMesAnoExit();
    void edRDUnidadeDistriExit();
    // F10: the health-unit search into the field and its combo.
    void edRDUnidadeDistriKeyUp(int tecla);
    // The fields emptied, then the home page and the user's rights again.
    void btRDCancelarClick();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaDistribuirRequisicao> ui;
};
