/*
 * Clears the entry fields, passing modoPaciente along, before returning to the home page.
 */
#include "production/pages/unitRetornoPaginas.h"

#include "core/ui/unitPrincipal.h"
#include "reference/search/unitCamposPrincipal.h"

void JvXPButton12Click(TfrmPrincipal& janela)
{
    limparCamposAtendimento(&janela, 0, &janela.modoPaciente);
    janela.voltarPaginaInicial();
}
