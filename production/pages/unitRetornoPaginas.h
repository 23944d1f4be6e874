#pragma once

// The way back from the production pages to the home page, and the return
// buttons of the pages that share it.

class TfrmPrincipal;

// The page of the first item of the "KORVA" bar, then the user's permissions.
void voltarAPaginaInicial(TfrmPrincipal& janela);

// "Cancelar" of the requisition entry pages and "Voltar" of "Exportar
// Arquivos BPA" (JvXPButton12): entry fields cleared, home page, permissions.
void JvXPButton12Click(TfrmPrincipal& janela);
// "Voltar" of "Relatórios Gerais", "Relatório Dinâmico Consolidado" and
// "Relatório Dinâmico" (JvXPButton50, 52, 53): permissions, then the home page.
void JvXPButton50Click(TfrmPrincipal& janela);

// Binds every button of the window named JvXPButton12, JvXPButton50,
// JvXPButton52 or JvXPButton53 to its handler; a page that is not built yet
// simply has none. Run once every page is in its slot.
void ligarBotoesRetorno(TfrmPrincipal& janela);
