#pragma once

// The return handler that pages of production share.

class TfrmPrincipal;

// "Cancelar" of the requisition entry pages and "Voltar" of "Exportar
// Arquivos BPA" (JvXPButton12): every entry field cleared, then the home page
// and the user's permissions again.
void JvXPButton12Click(TfrmPrincipal& janela);
