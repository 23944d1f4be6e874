#pragma once

#include "core/ui/unitFrmAguarde.h"

class TPaginaImportarDadosPrestador;

// The wait of "Validar": shows the provider page's validation summary, its
// "&Confirmar" disabled.
class TfrmAguardeResumoReq : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeResumoReq(TPaginaImportarDadosPrestador& pagina, QWidget* parent = nullptr);

protected:
    void executarTrabalho() override;

private:
    TPaginaImportarDadosPrestador& pagina;
};
