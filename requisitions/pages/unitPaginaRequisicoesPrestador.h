#pragma once

// Page 18 of the main window, "Requisições - Prestador" (TabSheet14): the
// requisitions imported from the providers, summary or detailed, for one
// provider and one competence or for all. The rejected ones have no printout
// and their choice stays hidden.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaRequisicoesPrestador;
}

class TPaginaRequisicoesPrestador : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 18;

    explicit TPaginaRequisicoesPrestador(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaRequisicoesPrestador() override;

    // Enter in the provider's code: its unit chosen in the combo, or
    // "Cnes do prestador inválida." with the field emptied and the focus in it.
    // F10 there searches the health units, titled "Prestador".
    void edtRelPrestadorEnter();
    // Enter in the combo: the code of the unit of that name; without one,
    // "Cnes do prestador inválida." and the focus stays in the combo.
    void cboRelPrestadorEnter();
    // "&Imprimir": a competence typed must be month and year.
    void btnRelImprimirClick();
    // "Cancelar": the cancel of the received-requisitions page.
    void btnRelCancelarClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaRequisicoesPrestador> ui;
};
