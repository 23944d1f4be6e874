#pragma once

// A piece of the program's work measured beside its floor, the least work
// that gives the same result, in one benchmark: each iteration runs both,
// in turn (the one that goes first alternates), so that the changing load of
// a shared machine weighs on both alike. Each side's run is timed by the wall
// clock and by the CPU it used, the process's (every thread: the embedded
// engine's too) and its finished child processes' (isql, gbak).
//
// The counters: programa_ms and piso_ms (medians of the wall time), razao
// (their ratio), programa_cpu_ms, piso_cpu_ms and razao_cpu (the same for
// the CPU), pico_MB (the largest growth of the peak resident memory during a
// run of the program's side) and carga (the load average of the last minute
// when the benchmark ended). The iteration time is the program's wall time.
// Register the benchmark with UseManualTime().

#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

struct LadoALado {
    // Runs before each side, outside the timing (an import undone, a folder emptied).
    std::function<void()> preparar = {};
    std::function<void()> programa = {};
    std::function<void()> piso = {};
    // What a run leaves (the rows written), taken after one run of each side
    // before the timing: a floor that leaves other rows ends the benchmark.
    std::function<QStringList()> resultado = {};
};

// Runs the sides for the benchmark's iterations and sets the counters. A
// side that throws ends the benchmark with its message.
void compararComOPiso(benchmark::State& estado, const LadoALado& lados);
