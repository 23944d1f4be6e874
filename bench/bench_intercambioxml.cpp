// Export and import of Procedimentos.xml over 5,000 procedures, each beside
// the plain statement that does the same work without the file: one SELECT
// of the twelve columns read row by row, and one prepared INSERT of the same
// rows in one transaction (into the table holding them, and into an empty
// one). Target: export and import at most twice their plain counterpart.
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitPacoteDados.h"
#include "reference/exchange/unitIntercambioXML.h"
#include "tests/support/AmbienteTeste.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// Every benchmark here gets its memory the same way whatever ran before it.
// glibc otherwise raises its mmap threshold to the largest block freed so
// far, so blocks of a megabyte or two came from fresh pages (a page fault
// each) or from the warm heap depending on the benchmarks that ran first: the
// plain SELECT ran twice as fast after one export as after another. Blocks up
// to 32 MB come from the heap, which is not given back.
const bool memoriaSempreIgual = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    return true;
}();

const QString selecao = QStringLiteral("SELECT CODPROC, NOME, COMPLEXIDADE, DIAS_PERMANENCIA, PTOS_ATO, VLR_SA, VLR_SH, "
                                       "VLR_SP, IDADE_MIN, IDADE_MAX, SEXO, VALIDA_IDADE FROM PROCEDIMENTO");

void preencher(AmbienteTeste& ambiente)
{
    ambiente.executar(QStringLiteral("DELETE FROM procedimento"));
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "  DECLARE c VARCHAR(10);\n"
        "BEGIN\n"
        "  WHILE (i < 5000) DO\n"
        "  BEGIN\n"
        "    c = '0' || (1 + MOD(i, 8)) || LPAD(1 + MOD(i / 8, 10), 2, '0') || LPAD(i, 6, '0');\n"
        "    INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo, complexidade, vlr_sa, vlr_sh, vlr_sp,\n"
        "      vlr_tota, idade_min, idade_max, sexo, dias_permanencia, ptos_ato, valida_idade)\n"
        "    VALUES (:c, 'PROCEDIMENTO NUMERO ' || :i || ' DA TABELA NACIONAL', SUBSTRING(:c FROM 1 FOR 2),\n"
        "      SUBSTRING(:c FROM 3 FOR 2), '1', :i * 0.01, 1.5, 0.25, 3, 0, 1560, 'I', 0, '0', 'S');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    ambiente.fecharVerificacao();
    TConexaoFirebird::getConexao();
}

// Empties the table like a new installation's: the deleted rows' old
// versions are collected here (a read goes through them), not by whatever
// reads the table next.
void esvaziar(QSqlDatabase& banco)
{
    QSqlQuery(banco).exec(QStringLiteral("DELETE FROM procedimento"));
    banco.commit();
    QSqlQuery contagem(banco);
    contagem.exec(QStringLiteral("SELECT COUNT(*) FROM procedimento"));
    contagem.next();
}

} // namespace

static void ExportarProcedimentos(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    for (auto _ : estado)
        benchmark::DoNotOptimize(TIntercambioXML::exportarProcedimentos());
}
BENCHMARK(ExportarProcedimentos)->Unit(benchmark::kMillisecond);

namespace {

// Every row's twelve values, kept like the export keeps them (not inlined, so
// a profiler can measure it alone).
[[gnu::noinline]] std::vector<QVariant> lerTodas(QSqlDatabase& banco)
{
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    consulta.exec(selecao);
    std::vector<QVariant> valores;
    while (consulta.next())
        for (int i = 0; i < 12; ++i)
            valores.push_back(consulta.value(i));
    return valores;
}

} // namespace

static void SelectSimples(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    for (auto _ : estado)
        benchmark::DoNotOptimize(lerTodas(*banco));
}
BENCHMARK(SelectSimples)->Unit(benchmark::kMillisecond);

// The file read into a table that already holds those procedures.
static void ImportarProcedimentos(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    const QString arquivo = TIntercambioXML::exportarProcedimentos();
    for (auto _ : estado)
        benchmark::DoNotOptimize(TIntercambioXML::importarProcedimentos(arquivo));
}
BENCHMARK(ImportarProcedimentos)->Unit(benchmark::kMillisecond);

// The file read into an empty table: every procedure inserted.
static void ImportarProcedimentosTabelaVazia(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    const QString arquivo = TIntercambioXML::exportarProcedimentos();
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    for (auto _ : estado) {
        estado.PauseTiming();
        esvaziar(*banco);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(TIntercambioXML::importarProcedimentos(arquivo));
    }
}
BENCHMARK(ImportarProcedimentosTabelaVazia)->Unit(benchmark::kMillisecond);

namespace {

const QString insercao = QStringLiteral("INSERT INTO procedimento (codproc, nome, complexidade, dias_permanencia, "
                                        "ptos_ato, vlr_sa, vlr_sh, vlr_sp, idade_min, idade_max, sexo, valida_idade) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The rows of the file, read beforehand: the plain statements only write them.
std::vector<std::vector<QVariant>> linhasDoArquivo()
{
    const TPacoteDados pacote = TPacoteDados::ler(TIntercambioXML::exportarProcedimentos());
    const QStringList colunas = {QStringLiteral("CODPROC"),   QStringLiteral("NOME"),    QStringLiteral("COMPLEXIDADE"),
                                 QStringLiteral("DIAS_PERMANENCIA"), QStringLiteral("PTOS_ATO"), QStringLiteral("VLR_SA"),
                                 QStringLiteral("VLR_SH"),    QStringLiteral("VLR_SP"),  QStringLiteral("IDADE_MIN"),
                                 QStringLiteral("IDADE_MAX"), QStringLiteral("SEXO"),    QStringLiteral("VALIDA_IDADE")};
    std::vector<std::vector<QVariant>> linhas;
    for (int r = 0; r < pacote.quantidadeLinhas(); ++r) {
        const TLinhaPacote linha = pacote.linha(r);
        std::vector<QVariant> valores;
        for (const QString& coluna : colunas)
            valores.push_back(linha.valor(coluna));
        linhas.push_back(std::move(valores));
    }
    return linhas;
}

// One prepared INSERT of every row, in the transaction open on the connection.
void inserirTodas(benchmark::State& estado, QSqlDatabase& banco, const std::vector<std::vector<QVariant>>& linhas)
{
    QSqlQuery consulta(banco);
    consulta.prepare(insercao);
    for (const std::vector<QVariant>& valores : linhas) {
        for (size_t c = 0; c < valores.size(); ++c)
            consulta.bindValue(static_cast<int>(c), valores[c]);
        if (!consulta.exec())
            estado.SkipWithError(consulta.lastError().text().toStdString().c_str());
    }
}

} // namespace

// The same rows deleted and inserted by one prepared statement in one
// transaction: the counterpart of the import into a table holding them.
static void InsertSimples(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    const std::vector<std::vector<QVariant>> linhas = linhasDoArquivo();
    for (auto _ : estado) {
        banco->transaction();
        QSqlQuery(*banco).exec(QStringLiteral("DELETE FROM procedimento"));
        inserirTodas(estado, *banco, linhas);
        banco->commit();
    }
}
BENCHMARK(InsertSimples)->Unit(benchmark::kMillisecond);

// The same rows inserted into an empty table by one prepared statement in one
// transaction: the counterpart of the import into an empty table.
static void InsertSimplesTabelaVazia(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    const std::vector<std::vector<QVariant>> linhas = linhasDoArquivo();
    for (auto _ : estado) {
        estado.PauseTiming();
        esvaziar(*banco);
        estado.ResumeTiming();
        banco->transaction();
        inserirTodas(estado, *banco, linhas);
        banco->commit();
    }
}
BENCHMARK(InsertSimplesTabelaVazia)->Unit(benchmark::kMillisecond);
