// The search dialog filling its grid from national tables of full size:
// 15,000 CIDs (every one listed: an empty text) and 5,000 procedures (all of
// the group and subgroup a search without an occupation lists). Each
// run is what Enter in "Descrição:" does: the query through entity, factory
// and DAO, then the rows written into the grid.
// Targets: under 50 ms for the CIDs, under 30 ms for the procedures. For
// comparison, the floor of the procedures: their statement, the one the
// dialog's search runs, fetched through the client library.
#include "bench/clientefb.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/model/unitCID.h"
#include "reference/search/unitFrmPesquisar.h"
#include "tests/support/AmbienteTeste.h"

#include <benchmark/benchmark.h>

namespace {

void preencherTabelas(AmbienteTeste& ambiente)
{
    for (const char* tabela : {"procedimento_cid", "procedimento_cid_secundario", "cid"})
        ambiente.executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 15000) DO\n"
        "  BEGIN\n"
        "    INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo)\n"
        "    VALUES (:i + 1, ASCII_CHAR(65 + MOD(:i, 26)) || LPAD(:i, 5, '0'), 1 + MOD(:i, 22),\n"
        "            'DOENCA DE TESTE NUMERO ' || :i, '', 'S', 'N', 'I', '0');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_cbo"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento"));
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "  DECLARE codigo VARCHAR(10);\n"
        "BEGIN\n"
        "  WHILE (i < 5000) DO\n"
        "  BEGIN\n"
        "    codigo = '0102' || LPAD(i, 6, '0');\n"
        "    INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo, complexidade, vlr_sa, vlr_tota,\n"
        "                              idade_min, idade_max, sexo)\n"
        "    VALUES (:codigo, 'PROCEDIMENTO ' || :i, SUBSTRING(:codigo FROM 1 FOR 2),\n"
        "            SUBSTRING(:codigo FROM 3 FOR 2), '1', 1.5, 1.5, 0, 9999, 'I');\n"
        "    INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES (:codigo, '01');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    ambiente.fecharVerificacao();
    TConexaoFirebird::getConexao();
}

void pesquisar(benchmark::State& estado, int tipo, int linhasEsperadas)
{
    AmbienteTeste ambiente;
    preencherTabelas(ambiente);
    TfrmPesquisar dialogo;
    dialogo.setTipoPesquisa(tipo);
    auto* grade = dialogo.findChild<TKUVStringGrid*>(QStringLiteral("gridListagem"));
    for (auto _ : estado)
        dialogo.pesquisar();
    estado.counters["linhas"] = static_cast<double>(grade->rowCount() - 1);
    if (grade->rowCount() - 1 != linhasEsperadas)
        estado.SkipWithError("a grade não listou todas as linhas da tabela");
}

} // namespace

static void ListarCIDs(benchmark::State& estado)
{
    pesquisar(estado, 11, 15000);
}
BENCHMARK(ListarCIDs)->Unit(benchmark::kMillisecond);

static void ListarProcedimentos(benchmark::State& estado)
{
    pesquisar(estado, 4, 5000);
}
BENCHMARK(ListarProcedimentos)->Unit(benchmark::kMillisecond);

// The query alone, for comparison with the dialog's figure.
static void ConsultarCIDs(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelas(ambiente);
    std::size_t linhas = 0;
    for (auto _ : estado)
        linhas = TCID::buscarCIDsPorDescricao(QString(), QString()).size();
    estado.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(ConsultarCIDs)->Unit(benchmark::kMillisecond);

// The procedures' floor: the dialog's statement prepared once (the program
// keeps its own prepared) in one transaction, and in each run the rows
// fetched and their two columns' bytes kept.
static void ListarProcedimentosDiretamente(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherTabelas(ambiente);
    std::size_t linhas = 0;
    std::string bytes;
    piso::Transacao transacao;
    piso::Instrucao consulta(transacao,
                             "SELECT p.codproc, p.nome FROM procedimento p"
                             " LEFT JOIN procedimento_registro pr ON (pr.cod_procedimento = p.codproc)"
                             " WHERE (p.nome IS NOT NULL) AND pr.cod_registro || '' IN ('01','02')"
                             " AND p.cod_grupo = '01' AND p.cod_subgrupo = '02' ORDER BY 2");
    for (auto _ : estado) {
        consulta.abrir();
        linhas = 0;
        bytes.clear();
        while (consulta.proxima()) {
            bytes += consulta.bytes(0);
            bytes += consulta.bytes(1);
            ++linhas;
        }
    }
    estado.counters["linhas"] = static_cast<double>(linhas);
    if (linhas != 5000)
        estado.SkipWithError("o piso não leu as linhas que a grade lista");
}
BENCHMARK(ListarProcedimentosDiretamente)->Unit(benchmark::kMillisecond);
