// From the program's start to its main window on screen, on the embedded
// database: the window with its pages, its creation steps (the home page's
// first database access; the login dialog is answered at once) and the show.
#include "app/paginas.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/ui/unitPrincipal.h"
#include "tests/support/AmbienteTeste.h"

#include <QTest>
#include <benchmark/benchmark.h>

static void InicioAteAJanela(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    for (auto _ : estado) {
        TfrmPrincipal janela;
        montarPaginas(janela);
        janela.FormCreate();
        janela.show();
        if (!QTest::qWaitForWindowExposed(&janela))
            estado.SkipWithError("a janela não apareceu");
        estado.PauseTiming();
        janela.hide();
        TConexaoFirebird::finalizar();
        estado.ResumeTiming();
    }
}
BENCHMARK(InicioAteAJanela)->Unit(benchmark::kMillisecond);
