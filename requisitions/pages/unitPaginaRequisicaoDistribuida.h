#pragma once

// Page 15 of the main window, "Relatório de Requisições por Unidade
// Distribuída" (tsRelatorioRequisicaoDistribuida): the filters of the
// distributed numbers by kind, state, competence and unit. Its "&Imprimir"
// prints nothing: no printout of the distributed units exists.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaRequisicaoDistribuida;
}

class TPaginaRequisicaoDistribuida : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 15;

    explicit TPaginaRequisicaoDistribuida(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaRequisicaoDistribuida() override;

    // Leaving the unit's code: the units whose code begins with it into the
    // combo; a code that begins none is refused with "Unidade não localizada!"
    // and the focus back. A blank code (every unit) is let through.
    void edRelUnidadeDistribuidaExit();
    // F10 in the unit's code: the health-unit search.
    void edRelUnidadeDistribuidaKeyUp(int tecla);
    // "Cancelar": the cancel of the received-requisitions page.
    void JvXPButton38Click();
    void focarUnidade();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaRequisicaoDistribuida> ui;
};
