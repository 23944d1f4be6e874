#pragma once

#include "core/ui/unitFrmAguarde.h"

class TPaginaImportarDadosPrestador;

// The wait of "&Confirmar": marks the exchange file validated, writes its
// digest anew and hides the provider page's validation summary.
class TfrmAguardeValidarReq : public TfrmAguarde {
    Q_OBJECT

public:
    // Shown when the mark could not be written: the file stays in the list.
    static const QString avisoNaoGravado;

    explicit TfrmAguardeValidarReq(TPaginaImportarDadosPrestador& pagina, QWidget* parent = nullptr);

    // Whether the file was marked and its digest written anew.
    bool validado() const { return gravado; }

protected:
    void executarTrabalho() override;

private:
    TPaginaImportarDadosPrestador& pagina;
    bool gravado = false;
};
