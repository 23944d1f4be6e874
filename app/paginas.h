#pragma once

class TfrmPrincipal;

// Puts every page that exists into its slot of the main window.
void montarPaginas(TfrmPrincipal& janela);
