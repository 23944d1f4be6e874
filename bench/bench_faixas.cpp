// Saving a range file's ranges in place of the stored ones ("&Gravar" of
// "Inserir Novas Faixas de Requisição") for 5,000, 10,000 and 30,000 ranges,
// over a table that already holds as many. The time a range should stay the
// same whatever their number: the codes are not read back for each one.
#include "requisitions/model/unitFaixaRequisicao.h"
#include "tests/support/AmbienteTeste.h"

#include <benchmark/benchmark.h>

namespace {

// n consecutive ranges of 10 numbers of kind P.
Lista<TFaixaRequisicao> faixas(int n)
{
    Lista<TFaixaRequisicao> lista;
    for (int i = 0; i < n; ++i) {
        auto faixa = std::make_unique<TFaixaRequisicao>();
        const int primeiro = 1000000 + i * 10;
        const auto numero = [](int base) {
            int digito = base % 11;
            return QString::number(base) + QString::number(digito == 10 ? 0 : digito);
        };
        faixa->setRequisicaoInicial(numero(primeiro));
        faixa->setRequisicaoFinal(numero(primeiro + 9));
        faixa->setTipRequisicao(QStringLiteral("P"));
        faixa->setCompetencia(QStringLiteral("032010"));
        faixa->setValidade(QStringLiteral("092010"));
        lista.push_back(std::move(faixa));
    }
    return lista;
}

} // namespace

static void SubstituirFaixas(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    const Lista<TFaixaRequisicao> lista = faixas(int(estado.range(0)));
    if (!TFaixaRequisicao::substituirFaixas(lista)) {
        estado.SkipWithError("a gravação falhou");
        return;
    }
    for (auto _ : estado)
        if (!TFaixaRequisicao::substituirFaixas(lista)) {
            estado.SkipWithError("a gravação falhou");
            return;
        }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(SubstituirFaixas)->Arg(5000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
