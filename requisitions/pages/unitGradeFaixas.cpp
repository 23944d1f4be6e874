/*
 * Sets up and fills the range grids, and runs a file loader so that its read errors end as one
 * warning and a false result. prepararGradeFaixas comes first, since it makes the columns that
 * preencherGradeFaixas writes into. A grid with nothing to show still keeps one blank data row,
 * which gradeTemFaixas tells apart from real content.
 */
#include "requisitions/pages/unitGradeFaixas.h"

#include "core/widgets/KUVStringGrid.h"

#include "core/platform/unitLeituraXML.h"
#include "core/platform/unitUteis.h"

#include <QDir>
#include <algorithm>

void prepararGradeFaixas(TKUVStringGrid* grade, const QStringList& titulos, const std::vector<int>& larguras)
{
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(int(titulos.size()));
    grade->setRowCount(2);
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    // larguras needs at least as many entries as titulos.
    for (int col = 0; col < titulos.size(); ++col) {
        grade->columns()[col]->title().setCaption(titulos[col]);
        grade->setColWidths(col, larguras[std::size_t(col)]);
    }
}

void preencherGradeFaixas(TKUVStringGrid* grade, const std::vector<QStringList>& linhas)
{
    limparGrade(grade);
    // The title row plus the entries, but at least 2: no entries give 2 rows, three give 4.
    grade->setRowCount(std::max(2, int(linhas.size()) + 1));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        for (int col = 0; col < linhas[i].size(); ++col)
            grade->setCells(col, int(i) + 1, linhas[i][col]);
    }
}

bool gradeTemFaixas(const TKUVStringGrid* grade)
{
    return grade->rowCount() > 2 || !grade->cells(0, 1).trimmed().isEmpty();
}

bool carregarArquivoFaixas(const QString& arquivo, const std::function<void()>& carregar)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    QString motivo;
    try {
        carregar();
        return true;
    } catch (const ErroLeituraXML& erro) {
        if (erro.malformado) {
            mensagemAviso(QStringLiteral("O arquivo \"%1\" não pôde ser lido por inteiro: nenhuma faixa foi carregada.")
                              .arg(nome));
            return false;
        }
        // A well-formed file that was refused shares the last warning, with the error's own text.
        motivo = QString::fromStdString(erro.what());
    } catch (const std::runtime_error& erro) {
        motivo = QString::fromStdString(erro.what());
    }
    mensagemAviso(QStringLiteral("O arquivo \"%1\" foi recusado: nenhuma faixa foi carregada.\r\n%2").arg(nome, motivo));
    return false;
}
