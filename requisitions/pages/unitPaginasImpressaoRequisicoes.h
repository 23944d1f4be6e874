#pragma once

// The pages that print the requisition reports: "Conferência" (page 6) and
// "Faturamento Apresentado" (page 7). Only the hidden items of the
// "Exportação" bar would open them (unitItensRelatorioRequisicoes).

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaConferencia;
class TPaginaFaturamentoApresentado;
}

class TPaginaConferencia : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 6;

    explicit TPaginaConferencia(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaConferencia() override;

    // "&Imprimir", and Enter in the sheet field: the conference of the kind
    // chosen for the sheet typed (every sheet when blank). Without rows the
    // focus goes back to the sheet field.
    void btImprimirConferenciaClick();
    void focarFolha();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaConferencia> ui;
};

class TPaginaFaturamentoApresentado : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 7;

    explicit TPaginaFaturamentoApresentado(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaFaturamentoApresentado() override;

    // "Por Prestador" chosen and the focus on the competence.
    void iniciar();
    // "&Imprimir", and Enter in the competence: the billing the item chosen
    // names; a competence that shows only its mask prints every competence.
    void btImprimirFaturamentoApresentadoClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void tipoEscolhido();

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaFaturamentoApresentado> ui;
};
