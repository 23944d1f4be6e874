#pragma once

// What the range tabs share: their read-only grids (a title row and the
// ranges of a file, one a row) and the loading of a file, refused whole.

#include <QStringList>
#include <functional>
#include <vector>

class TKUVStringGrid;

// Whole-row selection, no editing, these column titles and widths, one empty data row.
void prepararGradeFaixas(TKUVStringGrid* grade, const QStringList& titulos, const std::vector<int>& larguras);
// The grid emptied, then one data row for each entry (cells left to right).
void preencherGradeFaixas(TKUVStringGrid* grade, const std::vector<QStringList>& linhas);
// Data rows whose first cell is not blank.
bool gradeTemFaixas(const TKUVStringGrid* grade);
// Runs carregar, which reads and checks the file; true when it raised
// nothing, else false after the warning that says why the file was refused
// (nothing of it is used).
bool carregarArquivoFaixas(const QString& arquivo, const std::function<void()>& carregar);
