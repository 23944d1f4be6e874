#pragma once

// The "Morbidades" page (TabSheet31): the morbidity map of the open
// competence, how many male and female patients of an age an establishment
// attended for a disease under an occupation. No bar item the user sees
// opens it; its item's handler does (barProducaoMensalItems3Click).

#include "production/pages/unitPaginaMapa.h"

#include <memory>

namespace Ui {
class TPaginaMorbidade;
}

class TPaginaMorbidade : public TPaginaMapa {
    Q_OBJECT

public:
    static constexpr int indicePagina = 34;

    // Binds itself to the fourth item of the "Produção Mensal" bar.
    explicit TPaginaMorbidade(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaMorbidade() override;

    void barProducaoMensalItems3Click();
    // The competence's 60 newest counts into the grid, newest first.
    void preencherGridMorbidade();
    void btnGravarMorbidadeClick();
    void gridMorbidadeClick();
    void btnExcluirMorbidadeClick();
    void btnConsultarMorbidadeClick();
    void btnConsultarGeralMorbidadeClick();
    void btnCancelarMorbidadeClick();
    // What limparCamposAtendimento clears on this page: the code, the counts
    // and the age; with mode 0 also the codes typed and their combos.
    void limparCampos(int modo);

    // Leaving a code edit: its combo filled; the CNES then runs the CBO and the CID.
    void edPSCnesMorbidadeExit();
    void edPSCboMorbidadeExit();
    void edPSCidMorbidadeExit();

private:
    std::unique_ptr<Ui::TPaginaMorbidade> ui;
};
