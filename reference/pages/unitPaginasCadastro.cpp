/*
 * Sets up, fills and reads the read-only grids of the register pages. configurarGrade has to run
 * first, since preencherGrade writes only into the columns it made; celulaAtual then reads from
 * the selected row.
 */
#include "reference/pages/unitPaginasCadastro.h"

#include "core/widgets/KUVStringGrid.h"

#include <algorithm>

void configurarGrade(TKUVStringGrid* grade, const QStringList& titulos, const QList<int>& larguras)
{
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(std::max<int>(2, titulos.size()));
    grade->setRowCount(2);
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect | TKUVStringGrid::goColSizing)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    for (int c = 0; c < titulos.size(); ++c) {
        grade->columns()[c]->title().setCaption(titulos.at(c));
        // A column past the end of larguras gets 100; a width of 0, as the third of {60, 600, 0},
        // skips setColWidths and hides the column.
        const int largura = c < larguras.size() ? larguras.at(c) : 100;
        if (largura > 0)
            grade->setColWidths(c, largura);
        grade->setColumnHidden(c, largura <= 0);
    }
}

void preencherGrade(TKUVStringGrid* grade, const QList<QStringList>& linhas)
{
    limparGrade(grade);
    // Row 1 stays when there is nothing to write, so its cells are emptied here.
    for (int c = 0; c < grade->colCount(); ++c)
        grade->setCells(c, 1, QString());
    // One row more than the data, for the title: 5 rows give 6, none gives the minimum of 2.
    grade->setRowCount(std::max<int>(2, linhas.size() + 1));
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < linhas.at(l).size() && c < grade->colCount(); ++c)
            grade->setCells(c, l + 1, linhas.at(l).at(c));
    grade->setRow(1);
}

QString celulaAtual(const TKUVStringGrid* grade, int coluna)
{
    const int linha = grade->row();
    if (linha < grade->fixedRows() || linha >= grade->rowCount())
        return QString();
    return grade->cells(coluna, linha).trimmed();
}
