#pragma once

class TfrmPrincipal;

// Puts every page that exists into its slot of the main window.
void montarPaginas(TfrmPrincipal& janela);

// Hides every bar item whose page is not built yet (its slot holds only a
// placeholder), and a bar left with no item to show: such an item would open a
// blank page and lock the navigation. It touches only whether items show, never
// whether they are enabled, so the rights applied later stay as they are.
void ocultarItensSemPagina(TfrmPrincipal& janela);
