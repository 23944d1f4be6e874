// The data-access core on the embedded database: opening the shared
// connection, one single-row read through entity, factory and DAO, and
// single-row writes each in its own transaction.
#include "core/db/unitConexaoFirebird.h"
#include "core/firebird/unitFirebirdMunicipioDAO.h"
#include "core/model/unitMunicipio.h"
#include "tests/support/AmbienteTeste.h"

#include <benchmark/benchmark.h>

// Times three costs of the data-access layer, each against its own AmbienteTeste built before the
// loop. Opening is measured by finalizing the shared connection with the clock stopped, so the
// next getConexao has to open it again. The read and the writes keep the connection between
// iterations.
static void AbrirConexao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(TConexaoFirebird::getConexao());
        estado.PauseTiming();
        TConexaoFirebird::finalizar();
        estado.ResumeTiming();
    }
}
BENCHMARK(AbrirConexao)->Unit(benchmark::kMillisecond);

static void LeituraDeUmaLinha(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    ambiente.executar(QStringLiteral("INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) "
                                     "VALUES ('9900011', 'Maceió', 'A', '990001')"));
    // Opened ahead of the loop, so the first read does not pay for the connection.
    TConexaoFirebird::getConexao();
    for (auto _ : estado)
        benchmark::DoNotOptimize(TMunicipio::buscarMunicipio(QStringLiteral("990001")));
}
BENCHMARK(LeituraDeUmaLinha)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void MilEscritas(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    int proximo = 0;
    for (auto _ : estado) {
        TFirebirdMunicipioDAO dao;
        // proximo is never reset, so keys do not repeat: the second iteration starts at X1000 and
        // Y1000. One iteration is a thousand writes, hence its milliseconds read as microseconds
        // per write.
        for (int i = 0; i < 1000; ++i, ++proximo) {
            TMunicipio municipio;
            municipio.setCodigoDv(QStringLiteral("X%1").arg(proximo));
            municipio.setCodigo(QStringLiteral("Y%1").arg(proximo));
            municipio.setDescricao(QStringLiteral("Município %1").arg(proximo));
            dao.inserirMunicipio(&municipio);
        }
    }
}
BENCHMARK(MilEscritas)->Unit(benchmark::kMillisecond);
