#pragma once

// The "Procedências" page (TabSheet30): the procedência map of the open
// competence, how many procedures an establishment performed under an
// occupation for residents of another municipality. No bar item the user
// sees opens it; its item's handler does (barProducaoMensalItems2Click).

#include "production/pages/unitPaginaMapa.h"

#include <memory>

namespace Ui {
class TPaginaProcedencia;
}

class TPaginaProcedencia : public TPaginaMapa {
    Q_OBJECT

public:
    static constexpr int indicePagina = 33;

    // Binds itself to the third item of the "Produção Mensal" bar.
    explicit TPaginaProcedencia(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaProcedencia() override;

    void barProducaoMensalItems2Click();
    // The competence's 60 newest counts into the grid, newest first.
    void preencherGridProcedencia();
    void btnGravarProcedenciaClick();
    void gridProcedenciaClick();
    void btnExcluirProcedenciaClick();
    void btnConsultarProcedenciaClick();
    void btnConsultaGeralProcedenciaClick();
    void btnCancelarProcedenciaClick();
    // What limparCamposAtendimento clears on this page: the code and the
    // quantity; with mode 0 also the codes typed and their combos.
    void limparCampos(int modo);

    // Leaving a code edit: its combo filled; the municipality then runs the
    // three others.
    void edPSMunicipioProcedenciaExit();
    void edPSCnesProcedenciaExit();
    void edPSCboProcedenciaExit();
    void edPSProcedimentoProcedenciaExit();

private:
    std::unique_ptr<Ui::TPaginaProcedencia> ui;
};
