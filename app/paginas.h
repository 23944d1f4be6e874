#pragma once

class TfrmPrincipal;

// Puts every page that exists into its slot of the main window.
void montarPaginas(TfrmPrincipal& janela);

// The same as the program starts: every page (and hiding the items left
// without a page) once the login box is on the screen, or when the window's
// creation steps first need them without a login box.
void montarPaginasAoIniciar(TfrmPrincipal& janela);

// Hides every bar item whose page is not built yet (its slot holds only a
// placeholder), and a bar left with no item to show: such an item would open a
// blank page and lock the navigation. It touches only whether items show, never
// whether they are enabled, so the rights applied later stay as they are.
void ocultarItensSemPagina(TfrmPrincipal& janela);
