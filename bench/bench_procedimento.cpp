// Permitted-procedure searches over a national table of full size: 5,000
// procedures, 20,000 procedure-occupation links (200 occupations, about 100
// procedures each), instruments 01 and 02, age limits and sexes. Each
// search goes through entity, factory and DAO as the attendance pages do.
// Target: under 20 ms a search. The index statistics are left as a freshly
// reloaded table has them (not recomputed), the worst case for the optimizer.
#include "core/db/unitConexaoFirebird.h"
#include "reference/model/unitProcedimento.h"
#include "tests/support/AmbienteTeste.h"

#include <benchmark/benchmark.h>

namespace {

// Runs before each benchmark's timed loop. The library may call a benchmark function several times
// while it settles the iteration count, and every call fills the tables again.
void preencherTabelaNacional(AmbienteTeste& ambiente)
{
    // Emptied first, so that the row counts come from the block below alone.
    for (const char* tabela : {"procedimento", "procedimento_registro", "procedimento_cbo", "procedimento_cid"})
        ambiente.executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    // The whole fill is one block run by the server, with no round trip per row. For i = 7 the
    // code is '08' + '01' + '000007'; i in the last six digits keeps codes unique. Its ages are 0
    // to 1020 (600 + 7 * 60) and its sex 'N'; multiples of 5 get 9999 for both ages. The four
    // occupations of a procedure lie 53 apart modulo 200, so they never repeat. As 7 and 200 share
    // no factor, each k gives every occupation 5000 / 200 = 25 procedures, 100 over the four.
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "  DECLARE k INTEGER;\n"
        "  DECLARE codigo VARCHAR(10);\n"
        "BEGIN\n"
        "  WHILE (i < 5000) DO\n"
        "  BEGIN\n"
        "    codigo = '0' || (1 + MOD(i, 8)) || LPAD(1 + MOD(i / 8, 10), 2, '0') || LPAD(i, 6, '0');\n"
        "    INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo, complexidade, vlr_sa, vlr_tota,\n"
        "                              idade_min, idade_max, sexo)\n"
        "    VALUES (:codigo, 'PROCEDIMENTO ' || :i, SUBSTRING(:codigo FROM 1 FOR 2),\n"
        "            SUBSTRING(:codigo FROM 3 FOR 2), '1', 1.5, 1.5,\n"
        "            IIF(MOD(:i, 5) = 0, 9999, MOD(:i, 7) * 12), IIF(MOD(:i, 5) = 0, 9999, 600 + MOD(:i, 9) * 60),\n"
        "            DECODE(MOD(:i, 4), 0, 'M', 1, 'F', 2, 'I', 'N'));\n"
        "    INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES (:codigo, '01');\n"
        "    IF (MOD(i, 2) = 0) THEN\n"
        "      INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES (:codigo, '02');\n"
        "    IF (MOD(i, 3) = 0) THEN\n"
        "      INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES (:codigo, '03');\n"
        "    k = 0;\n"
        "    WHILE (k < 4) DO\n"
        "    BEGIN\n"
        "      INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo)\n"
        "      VALUES (:codigo, '22' || LPAD(MOD(:i * 7 + :k * 53, 200), 4, '0'));\n"
        "      k = k + 1;\n"
        "    END\n"
        "    INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES (:codigo, 'A' || LPAD(MOD(:i, 90), 3, '0'));\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    ambiente.fecharVerificacao();
    // Asked for here so that any cost of a first connection stays out of the timed loop.
    TConexaoFirebird::getConexao();
}

// An occupation with about 100 procedures.
const QString cbo = QStringLiteral("220007");

} // namespace

// Occupation, sex and age are all given; the first argument stays empty.
static void PermitidosPorCodigo(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelaNacional(ambiente);
    std::size_t linhas = 0;
    // Only the loop is timed; the environment and the fill above it are not.
    for (auto _ : estado)
        linhas = TProcedimento::buscarProcedimentos(QString(), cbo, QStringLiteral("M"), QStringLiteral("30")).size();
    // The row count of the last search, shown beside the time: a fast result with 0 rows would
    // mean that the filters matched nothing.
    estado.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(PermitidosPorCodigo)->Unit(benchmark::kMillisecond);

// The same search with the age left empty and the other sex.
static void PermitidosSemIdade(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelaNacional(ambiente);
    std::size_t linhas = 0;
    for (auto _ : estado)
        linhas = TProcedimento::buscarProcedimentos(QString(), cbo, QStringLiteral("F"), QString()).size();
    estado.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(PermitidosSemIdade)->Unit(benchmark::kMillisecond);

// The name is given in lower case while the stored ones are in upper case. Case aside, 1,111 of
// the 5,000 names begin this way: 1, 10 to 19, 100 to 199 and 1000 to 1999.
static void PermitidosPorNomeComCID(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelaNacional(ambiente);
    std::size_t linhas = 0;
    for (auto _ : estado)
        linhas = TProcedimento::buscarTodosProcedimentosCID(QString(), QStringLiteral("procedimento 1"), cbo,
                                                            QString(), QStringLiteral("M"), QStringLiteral("30"))
                     .size();
    estado.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(PermitidosPorNomeComCID)->Unit(benchmark::kMillisecond);

// Every stored name begins with this word, so the name rules out no row and the other filters must
// do it.
static void PermitidosPorNome(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelaNacional(ambiente);
    std::size_t linhas = 0;
    for (auto _ : estado)
        linhas = TProcedimento::buscarTodosProcedimentos(QString(), QStringLiteral("procedimento"), QString(), cbo,
                                                         QStringLiteral("F"), QStringLiteral("30"))
                     .size();
    estado.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(PermitidosPorNome)->Unit(benchmark::kMillisecond);

// Only the age is given, so no occupation is there to cut the 5,000 procedures down to its 100.
static void PermitidosSemOcupacao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelaNacional(ambiente);
    std::size_t linhas = 0;
    for (auto _ : estado)
        linhas = TProcedimento::buscarProcedimentos(QString(), QString(), QString(), QStringLiteral("30")).size();
    estado.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(PermitidosSemOcupacao)->Unit(benchmark::kMillisecond);
