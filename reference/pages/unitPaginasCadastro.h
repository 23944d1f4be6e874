#pragma once

// What the register and consult pages of the reference tables share: their
// read-only grids.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TKUVStringGrid;

// Title row fixed, no fixed column, whole-row selection, resizable columns,
// nothing editable; one column a title (an empty title for the code column).
// A width of 0 hides the column.
void configurarGrade(TKUVStringGrid* grade, const QStringList& titulos, const QList<int>& larguras);
// The rows from row 1 on, the rows of before gone; with none the grid keeps
// one empty data row.
void preencherGrade(TKUVStringGrid* grade, const QList<QStringList>& linhas);
// The cell of the current data row; empty when the current row is the title or empty.
QString celulaAtual(const TKUVStringGrid* grade, int coluna);
