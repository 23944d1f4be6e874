#pragma once

// The wait dialog of the tabulation export: the core wait dialog whose work
// step writes the tables, its detail line telling the step being written and
// its gauge the records of that step.

#include "core/ui/unitFrmAguarde.h"

class TfrmPrincipal;

class TfrmAguardeTabulacao : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeTabulacao(QWidget* parent = nullptr);

    // A dot more after "Aguarde", back to "Aguarde" past "Aguarde....".
    void animarAguarde() { Timer1Timer(); }
    // The export into the tabulation folder (made when missing), hourglass meanwhile.
    void executarExportacaoTabulacao();

protected:
    void executarTrabalho() override { executarExportacaoTabulacao(); }
};

// The main window's tabulation export: the bar items disabled, the wait
// dialog run, then "tabx.exe" started in the tabulation folder (also after a
// failure; a start that fails is a warning and a line in erro.log) and the
// user's rights applied again. No control starts it.
void barApoioAoSistemaItems0Click(TfrmPrincipal& janela);
