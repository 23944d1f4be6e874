#pragma once

// "Consultar Procedimento" (TabSheet21): the procedure table in a read-only
// grid, one code found, "Listar Todos", and the exchange file
// exportacao/Procedimentos.xml written and read back.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaConsultaProcedimento;
}

class TPaginaConsultaProcedimento : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 24;

    // Binds itself to item 0 ("Procedimento") of the "Consultas" bar.
    explicit TPaginaConsultaProcedimento(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaConsultaProcedimento() override;

    // The bar item: the page with every procedure, the focus on the code.
    void barApoioAoSistemaItems1Click();
    // Every procedure by code: code, name, complexity.
    void preencherGridProcedimento();
    // "Informe o código!" without a code; else that procedure alone (none:
    // an empty grid).
    void btnPesquisarProcedimentoClick();
    void btnCancelarPesquisaProcedimentoClick();
    // "Listar Todos".
    void JvXPButton3Click();
    void btnImportarProcedimentoClick();
    void btnExportarProcedimentoClick();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaConsultaProcedimento> ui;
};
