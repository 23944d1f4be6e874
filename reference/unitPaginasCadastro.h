#pragma once

// What the register and consult pages of the reference tables share: the
// opening of a page from its bar item, the way back to the home page, and
// their read-only grids.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TKUVStringGrid;
class TfrmPrincipal;

// The item's click runs abrir while the page lives (the window's plain opening after).
void ligarItemBarra(TfrmPrincipal& janela, const QString& barra, int indice, QWidget* pagina,
                    std::function<void()> abrir);
// Shows the item's page, disables the other items and enables this one again;
// false (nothing done) while the version gate holds the navigation.
bool abrirPaginaDoItem(TfrmPrincipal& janela, const QString& barra, int indice);
// The home page, and the user's permissions applied again.
void voltarPaginaInicial(TfrmPrincipal& janela);

// Title row fixed, no fixed column, whole-row selection, resizable columns,
// nothing editable; one column a title (an empty title for the code column).
// A width of 0 hides the column.
void configurarGrade(TKUVStringGrid* grade, const QStringList& titulos, const QList<int>& larguras);
// The rows from row 1 on, the rows of before gone; with none the grid keeps
// one empty data row.
void preencherGrade(TKUVStringGrid* grade, const QList<QStringList>& linhas);
// The cell of the current data row; empty when the current row is the title or empty.
QString celulaAtual(const TKUVStringGrid* grade, int coluna);
