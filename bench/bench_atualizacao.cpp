// The national-table update: a file of new procedures, each with two
// occupations and one registration instrument (four items a procedure), read
// from the file and applied in one transaction through the entities and the
// national-table writer (an existence test and a write each). Compared with
// inserting the same rows directly: one transaction of prepared inserts. Both
// at 5,000, 20,000 (the full-size file) and 80,000 items; the fitted
// complexity says whether the cost grows linearly with the items.
#include "core/db/unitConexaoFirebird.h"
#include "reference/exchange/unitArquivosAtualizacao.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ArquivoNacionalTeste.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int itensPorProcedimento = 4;

void apagarLinhas(AmbienteTeste& ambiente)
{
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_cbo WHERE cod_procedimento STARTING WITH '09'"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro WHERE cod_procedimento STARTING WITH '09'"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento WHERE codproc STARTING WITH '09'"));
}

void registrarTamanho(benchmark::State& estado, int linhas)
{
    const int itens = static_cast<int>(estado.range(0)) * itensPorProcedimento;
    if (linhas != itens)
        estado.SkipWithError("nem todas as linhas foram gravadas");
    estado.counters["linhas"] = linhas;
    estado.SetComplexityN(itens);
}

// A quarter of the full-size file, the file itself and four times it (in
// procedures), twice each; the fitted complexity over the items.
void nosTresTamanhos(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(1250)->Arg(5000)->Arg(20000)->Complexity(benchmark::oN);
}

} // namespace

static void AplicarArquivoNacional(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    const QString arquivo = ambiente.escreverArquivo(QStringLiteral("siasus.xml"),
                                                     arquivoNacionalDeInclusoes(static_cast<int>(estado.range(0))));
    TConexaoFirebird::getConexao();
    int alterados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        apagarLinhas(ambiente);
        estado.ResumeTiming();
        std::vector<ItemSIASUS> itens;
        QString data;
        QString versao;
        lerArquivoSIASUS(arquivo, itens, data, versao);
        const ContagemSIASUS contagem = aplicarItensSIASUS(itens);
        alterados = 0;
        for (int tipo = 0; tipo < quantidadeTiposSIASUS; ++tipo)
            alterados += contagem.inseridos[tipo];
    }
    registrarTamanho(estado, alterados);
}
BENCHMARK(AplicarArquivoNacional)->Apply(nosTresTamanhos);

static void InserirDiretamente(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    const int procedimentos = static_cast<int>(estado.range(0));
    int linhas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        apagarLinhas(ambiente);
        estado.ResumeTiming();
        QSqlDatabase banco = ambiente.verificacao();
        banco.transaction();
        QSqlQuery p(banco);
        p.prepare(QStringLiteral("INSERT INTO procedimento (codproc, id, nome, cod_grupo, cod_subgrupo, complexidade, "
                                 "vlr_sa, vlr_sh, vlr_tota, idade_min, idade_max, sexo) "
                                 "VALUES (?, ?, ?, '09', '01', '1', 1.25, 0, 1.25, 0, 9999, 'I')"));
        QSqlQuery c(banco);
        c.prepare(QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, ?)"));
        QSqlQuery r(banco);
        r.prepare(QStringLiteral(
            "INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES (?, '01', 1)"));
        linhas = 0;
        for (int i = 0; i < procedimentos; ++i) {
            p.addBindValue(codigoProcedimentoNacional(i));
            p.addBindValue(i);
            p.addBindValue(QStringLiteral("PROCEDIMENTO %1").arg(i));
            linhas += p.exec();
            for (int k = 0; k < 2; ++k) {
                c.addBindValue(codigoProcedimentoNacional(i));
                c.addBindValue(cboProcedimentoNacional(i, k));
                linhas += c.exec();
            }
            r.addBindValue(codigoProcedimentoNacional(i));
            linhas += r.exec();
        }
        banco.commit();
    }
    registrarTamanho(estado, linhas);
}
BENCHMARK(InserirDiretamente)->Apply(nosTresTamanhos);
