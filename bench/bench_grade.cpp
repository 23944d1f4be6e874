// Filling and emptying the grid control with many rows.

#include "core/widgets/KUVStringGrid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>


namespace {

// Measures a visible TKUVStringGrid being filled in bulk, filled row by row and cleared. Data
// starts at row 1 and row 0 is left alone, which is why the row count is always one more than
// linhas. Events are processed inside the timed part, so the repainting they trigger counts too.
constexpr int linhas = 10000;
constexpr int colunas = 10;

// The row count set once, then every cell written.
void preencherGrade(benchmark::State& estado)
{
    TKUVStringGrid grade;
    grade.resize(800, 600);
    grade.show();
    QCoreApplication::processEvents();
    for (auto _ : estado) {
        // Shrinks the grid first, so each iteration pays for growing it again.
        grade.setRowCount(2);
        grade.setColCount(colunas);
        grade.setUpdatesEnabled(false);
        grade.setRowCount(linhas + 1);
        // Every cell gets its own text: row 1 starts at "texto 10" and the last cell is "texto
        // 100009".
        for (int r = 1; r <= linhas; ++r)
            for (int c = 0; c < colunas; ++c)
                grade.setCells(c, r, QStringLiteral("texto %1").arg(r * colunas + c));
        // Must come before processEvents, or the repaint would be left out of the measurement.
        grade.setUpdatesEnabled(true);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(grade.cells(colunas - 1, linhas));
    }
    estado.SetItemsProcessed(estado.iterations() * linhas * colunas);
}
BENCHMARK(preencherGrade)->Unit(benchmark::kMillisecond);

// The pages' way: one row written, then insertRow, for every result.
void preencherComInsertRow(benchmark::State& estado)
{
    TKUVStringGrid grade;
    grade.resize(800, 600);
    grade.show();
    QCoreApplication::processEvents();
    for (auto _ : estado) {
        grade.setRowCount(2);
        grade.setColCount(colunas);
        for (int r = 1; r <= linhas; ++r) {
            for (int c = 0; c < colunas; ++c)
                grade.setCellText(c, r, QStringLiteral("texto %1").arg(r * colunas + c));
            grade.insertRow();
        }
        // The last insertRow leaves a blank row after the data; removing it ends with the same
        // rows as the bulk fill.
        grade.deleteRow(grade.rowCount() - 1);
        QCoreApplication::processEvents();
    }
    estado.SetItemsProcessed(estado.iterations() * linhas * colunas);
}
BENCHMARK(preencherComInsertRow)->Unit(benchmark::kMillisecond);

void limparGradeCheia(benchmark::State& estado)
{
    TKUVStringGrid grade;
    grade.resize(800, 600);
    grade.show();
    grade.setColCount(colunas);
    for (auto _ : estado) {
        estado.PauseTiming();
        grade.setRowCount(linhas + 1);
        // One short text a row is enough to give the clearing work in every row; this refill is
        // not timed.
        for (int r = 1; r <= linhas; ++r)
            grade.setCells(1, r, QStringLiteral("x"));
        estado.ResumeTiming();
        limparGrade(&grade);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(limparGradeCheia)->Unit(benchmark::kMillisecond);

} // namespace

