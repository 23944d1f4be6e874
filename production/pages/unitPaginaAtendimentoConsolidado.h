#pragma once

// The "Atendimento Consolidado" page (TabSheet16): lines of consolidated
// production typed for the open competence, with the list of the newest 60,
// the delete and the two consults. No bar item the user sees opens it; its
// item's handler does (barProducaoMensalItems0Click).

#include "production/model/unitAtendimentoConsolidado.h"

#include <QString>
#include <QWidget>
#include <memory>

class QLineEdit;
class TfrmPrincipal;

namespace Ui {
class TPaginaAtendimentoConsolidado;
}

class TPaginaAtendimentoConsolidado : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control.
    static constexpr int indicePagina = 19;

    // Binds itself to the first item of the "Produção Mensal" bar.
    explicit TPaginaAtendimentoConsolidado(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaAtendimentoConsolidado() override;

    // Shows the competence, puts it into the page's caption and opens the page.
    void barProducaoMensalItems0Click();
    // The competence's 60 newest lines into the grid, newest first.
    void preencherGridAtendimentoConsolidado();
    // The line of the clicked row into the fields.
    void gridAtendimentoConsolidadoClick();
    // "Gravar": checks, then inserts a new line or updates the loaded one.
    void gravarAtendimentoConsolidado();
    // "Cancelar": fields cleared, caption back, home page, permissions.
    void btnAcCancelarClick();
    // What limparCamposAtendimento clears on this page: the line's code, age
    // and quantity; with mode 0 also the codes typed, their combos emptied,
    // and the attendance types loaded afresh.
    void limparCampos(int modo);
    // "Excluir", "Consultar" and "Consulta Geral".
    void JvXPButton4Click();
    void JvXPButton45Click();
    void JvXPButton46Click();

    // Leaving the code edits: the description combos filled, never a warning.
    void edPSCnesExit();
    void edPSCnsConsExit();
    void edPSCboExit();
    void edPSProgramaExit();
    void edPSProcedimentoExit();
    // F10 in a code edit: the search dialog of that field.
    void abrirPesquisa(QLineEdit* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Month and year of the station's competence; false when the station has none.
    bool competencia(int& mes, int& ano) const;
    // The rows from row 1 on, one an attendance (the grid's columns in order).
    void mostrarLinhas(const Lista<TAtendimentoConsolidado>& linhas);

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaAtendimentoConsolidado> ui;
    // The tab's caption before the competence was added to it.
    QString legendaOriginal;
    bool legendaGuardada = false;
};
