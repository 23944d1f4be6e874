// Export and import of Procedimentos.xml over 5,000 procedures, each side by
// side with its floor (bench/lado_a_lado.h: both medians and their ratio,
// wall and CPU), the same rows and columns through the client library itself
// (bench/clientefb.h), without the file:
//  - ExportarProcedimentos: the file written, against the export's SELECT of
//    the twelve columns, every column of every row fetched;
//  - ImportarProcedimentos: the file read into the table that holds its
//    procedures (each one updated), against one prepared UPDATE of the same
//    eleven columns by code, in one transaction;
//  - ImportarProcedimentosTabelaVazia: the file read into an empty table
//    (each one inserted), against one prepared INSERT of the same columns
//    with the values the import writes, in one transaction.
// Target: export and import at most twice their floor.
#include "bench/clientefb.h"
#include "bench/lado_a_lado.h"
#include "core/db/unitConexaoFirebird.h"
#include "reference/exchange/unitIntercambioXML.h"
#include "tests/support/AmbienteTeste.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <string>
#include <vector>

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

const char* const selecao = "SELECT CODPROC, NOME, COMPLEXIDADE, DIAS_PERMANENCIA, PTOS_ATO, VLR_SA, VLR_SH, VLR_SP, "
                            "IDADE_MIN, IDADE_MAX, SEXO, VALIDA_IDADE FROM PROCEDIMENTO";

// What the import writes into an empty table: every column but the computed ones.
const char* const colunasInseridas = "id, codproc, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento, "
                                     "complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, "
                                     "tp_financiamento, sexo, exige_autorizacao, cnrac, adm_trat_continuado, especial, "
                                     "dias_permanencia, ptos_ato, valida_idade";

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
void esvaziar()
{
    QSqlDatabase& banco = *TConexaoFirebird::getConexao();
    QSqlQuery(banco).exec(QStringLiteral("DELETE FROM procedimento"));
    banco.commit();
    QSqlQuery contagem(banco);
    contagem.exec(QStringLiteral("SELECT COUNT(*) FROM procedimento"));
    contagem.next();
}

// What an import leaves: every row, every column.
QStringList procedimentos(AmbienteTeste& ambiente)
{
    const QStringList linhas = ambiente.linhas(QStringLiteral("SELECT * FROM procedimento ORDER BY codproc"));
    ambiente.fecharVerificacao();
    return linhas;
}

piso::Valor valorDe(const QVariant& valor)
{
    if (valor.isNull())
        return piso::nulo();
    switch (valor.typeId()) {
    case QMetaType::Double:
        return piso::real(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return piso::numero(valor.toLongLong());
    default:
        return piso::texto(valor.toString());
    }
}

// The stored rows of those columns, each value in its column's type, read
// before the timing.
std::vector<std::vector<piso::Valor>> linhasGuardadas(const QString& colunas)
{
    QSqlQuery consulta(*TConexaoFirebird::getConexao());
    consulta.setForwardOnly(true);
    consulta.exec(QStringLiteral("SELECT %1 FROM procedimento").arg(colunas));
    std::vector<std::vector<piso::Valor>> linhas;
    while (consulta.next()) {
        std::vector<piso::Valor> valores;
        for (int i = 0; i < consulta.record().count(); ++i)
            valores.push_back(valorDe(consulta.value(i)));
        linhas.push_back(std::move(valores));
    }
    TConexaoFirebird::getConexao()->commit();
    return linhas;
}

// The rows through one prepared statement, in one transaction.
void gravarDiretamente(const std::string& sql, const std::vector<std::vector<piso::Valor>>& linhas)
{
    piso::Transacao transacao;
    piso::Instrucao instrucao(transacao, sql.c_str());
    for (const std::vector<piso::Valor>& valores : linhas) {
        for (std::size_t i = 0; i < valores.size(); ++i)
            instrucao.vincular(int(i), valores[i]);
        instrucao.executar();
    }
    transacao.confirmar();
}

} // namespace

static void ExportarProcedimentos(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    std::size_t lidos = 0;
    compararComOPiso(estado, {
        .programa = [] { benchmark::DoNotOptimize(TIntercambioXML::exportarProcedimentos()); },
        .piso =
            [&] {
                piso::Transacao transacao;
                piso::Instrucao consulta(transacao, selecao);
                lidos = piso::lerTodas(consulta);
                transacao.confirmar();
            },
    });
    if (lidos != 5000)
        estado.SkipWithError("a leitura não trouxe todos os procedimentos");
}
BENCHMARK(ExportarProcedimentos)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

// The file read into a table that already holds those procedures.
static void ImportarProcedimentos(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    const QString arquivo = TIntercambioXML::exportarProcedimentos();
    const auto linhas = linhasGuardadas(QStringLiteral("nome, complexidade, dias_permanencia, ptos_ato, vlr_sa, "
                                                       "vlr_sh, vlr_sp, idade_min, idade_max, sexo, valida_idade, "
                                                       "codproc"));
    const std::string atualizacao = "UPDATE procedimento SET nome = ?, complexidade = ?, dias_permanencia = ?, "
                                    "ptos_ato = ?, vlr_sa = ?, vlr_sh = ?, vlr_sp = ?, idade_min = ?, idade_max = ?, "
                                    "sexo = ?, valida_idade = ? WHERE codproc = ?";
    compararComOPiso(estado, {
        .programa = [&] { benchmark::DoNotOptimize(TIntercambioXML::importarProcedimentos(arquivo)); },
        .piso = [&] { gravarDiretamente(atualizacao, linhas); },
        .resultado = [&] { return procedimentos(ambiente); },
    });
}
BENCHMARK(ImportarProcedimentos)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

// The file read into an empty table: every procedure inserted.
static void ImportarProcedimentosTabelaVazia(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencher(ambiente);
    const QString arquivo = TIntercambioXML::exportarProcedimentos();
    // The values the import writes, taken from what one import left.
    esvaziar();
    TIntercambioXML::importarProcedimentos(arquivo);
    const auto linhas = linhasGuardadas(QLatin1String(colunasInseridas));
    std::string insercao = std::string("INSERT INTO procedimento (") + colunasInseridas + ") VALUES (?";
    for (std::size_t i = 1; i < linhas.front().size(); ++i)
        insercao += ", ?";
    insercao += ')';
    compararComOPiso(estado, {
        .preparar = esvaziar,
        .programa = [&] { benchmark::DoNotOptimize(TIntercambioXML::importarProcedimentos(arquivo)); },
        .piso = [&] { gravarDiretamente(insercao, linhas); },
        .resultado = [&] { return procedimentos(ambiente); },
    });
}
BENCHMARK(ImportarProcedimentosTabelaVazia)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
