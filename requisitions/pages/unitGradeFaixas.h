#pragma once

// What the range tabs share: their read-only grids (a title row and the
// ranges of a file, one a row) and the warning of a file read in part.

#include <QStringList>
#include <vector>

class TKUVStringGrid;

// Whole-row selection, no editing, these column titles and widths, one empty data row.
void prepararGradeFaixas(TKUVStringGrid* grade, const QStringList& titulos, const std::vector<int>& larguras);
// The grid emptied, then one data row for each entry (cells left to right).
void preencherGradeFaixas(TKUVStringGrid* grade, const std::vector<QStringList>& linhas);
// Data rows whose first cell is not blank.
bool gradeTemFaixas(const TKUVStringGrid* grade);
// The warning of a range file that did not read to its end (nothing of it is used).
void avisarLeituraIncompleta(const QString& arquivo);
