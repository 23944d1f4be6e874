// Checking a typed password against its stored form, as the login does once
// per attempt: the current form costs what its iteration count makes it cost
// (meant to stay between 50 and 300 ms on a workstation); the earlier form is
// one Blowfish key schedule.
#include "core/platform/unitSenha.h"

#include <benchmark/benchmark.h>

static void ConferirFormaAtual(benchmark::State& estado)
{
    const QString armazenada = senha::gerarHash(QStringLiteral("SENHA DO BENCHMARK"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(senha::conferir(QStringLiteral("SENHA DO BENCHMARK"), armazenada));
}
BENCHMARK(ConferirFormaAtual)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void GerarHash(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(senha::gerarHash(QStringLiteral("SENHA DO BENCHMARK")));
}
BENCHMARK(GerarHash)->Unit(benchmark::kMillisecond);

static void ConferirFormaAnterior(benchmark::State& estado)
{
    qputenv("KORVA_CHAVE_CIFRA", "00112233445566778899aabbccddeeff");
    const QString armazenada = senha::cifrarFormaAnterior(QStringLiteral("SENHA DO BENCHMARK"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(senha::conferir(QStringLiteral("SENHA DO BENCHMARK"), armazenada));
    qunsetenv("KORVA_CHAVE_CIFRA");
}
BENCHMARK(ConferirFormaAnterior)->Unit(benchmark::kMillisecond);
