#pragma once

// "Consultar CBO" (TabSheet22): the occupation table in a read-only grid, by
// description, and the exchange file exportacao/CBO.xml written and read back.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaConsultaCBO;
}

class TPaginaConsultaCBO : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 25;

    // Binds itself to item 1 ("CBO") of the "Consultas" bar.
    explicit TPaginaConsultaCBO(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaConsultaCBO() override;

    // The bar item: the page with every occupation, the focus on the grid.
    void barApoioAoSistemaItems2Click();
    // Every occupation by description: code, description.
    void preencherGridCBO();
    // "Voltar".
    void JvXPButton5Click();
    void btnExportarCBOClick();
    void btnImportarCBOClick();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaConsultaCBO> ui;
};
