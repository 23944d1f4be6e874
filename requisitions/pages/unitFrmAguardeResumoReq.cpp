/*
 * Runs the provider page's summary as the wait's work, under a wait cursor; the page is held by
 * reference and must outlive this object.
 */
#include "requisitions/pages/unitFrmAguardeResumoReq.h"

#include "core/platform/unitUteis.h"
#include "requisitions/pages/unitPaginaImportarDadosPrestador.h"

TfrmAguardeResumoReq::TfrmAguardeResumoReq(TPaginaImportarDadosPrestador& pagina, QWidget* parent)
    : TfrmAguarde(parent)
    , pagina(pagina)
{
    setObjectName(QStringLiteral("TfrmAguardeResumoReq"));
}

void TfrmAguardeResumoReq::executarTrabalho()
{
    CursorEspera cursor;
    pagina.mostrarResumoValidacao();
}
