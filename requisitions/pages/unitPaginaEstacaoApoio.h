#pragma once

// Page 13 of the main window, "Importar Exportar Estação de Apoio"
// (TabSheet4): the import of a support station's production, the restore of
// the received and distributed requisition ranges and the export to the
// centralizing machine. No navigation item opens the page.

#include "requisitions/exchange/unitApoioAoSistema.h"

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaEstacaoApoio;
}

class TPaginaEstacaoApoio : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 13;

    explicit TPaginaEstacaoApoio(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaEstacaoApoio() override;

    void boImportarDadosApoioClick();
    void SpeedButton5Click();
    void boExportarMaqCentrClick();
    // "Cancelar"
    void JvXPButton14Click();

    // The way back of this page and of "Restauração": the home page, the
    // rights applied again and, with the station open, the first two items of
    // the "KORVA" bar enabled.
    static void voltarPaginaInicial(TfrmPrincipal& janela);

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaEstacaoApoio> ui;
    TApoioAoSistema apoio;
};
