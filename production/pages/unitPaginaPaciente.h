#pragma once

// The "Paciente" page (tsCadastrarPaciente): the patients listed and searched
// by CNS or name, a patient picked from the list edited, a new one typed.

#include "core/db/unitLista.h"

#include <QString>
#include <QWidget>
#include <memory>

class TPaciente;
class TfrmPrincipal;

namespace Ui {
class TPaginaPaciente;
}

class TPaginaPaciente : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control.
    static constexpr int indicePagina = 35;

    // Binds itself to the "Paciente" item of the "Cadastros" bar.
    explicit TPaginaPaciente(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaPaciente() override;

    void barCadastroItems4Click();

    void edtCNSPacienteExit();
    void edtDataNascimentoPacienteExit();
    void edtMunicipioPacienteExit();
    void edtLogradouroPacienteExit();
    void edtCEPEnderecoPacienteExit();
    void edtTelefonePacienteExit();

    void cbTipoConsultaPacienteChange();
    void btnConsultarPacienteClick();
    void gridPacienteClick();
    // Checks the fields, then saves the patient: a picked patient under his
    // own code (also with a new CNS), a new one under the next free code.
    void btnGravarPacienteClick();
    void btnCancelarPacienteClick();
    void limparCamposPaciente();
    // What limparCamposAtendimento clears on this page: the address after a
    // save (mode 1), and the race/colour list loaded afresh in both modes.
    void limparCampos(int modo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The list into the grid; without one the grid is only emptied.
    void preencherGridPaciente(const Lista<TPaciente>* lista);
    void esvaziarGrade();

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaPaciente> ui;
    // Key filter of the search field: 0 none, 1 digits only, 2 Enter moves on.
    int filtroConsulta = 0;
};
