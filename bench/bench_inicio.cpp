// From the program's start to what the user first meets, on the embedded
// database:
//  - InicioAteOLogin: the main window as the program builds it, its creation
//    steps (the home page's first database access) up to the login box on
//    screen, against
//  - DialogoQtSimples: a bare Qt dialog built and put on screen;
//  - InicioAteAJanela: the whole start to the main window on screen, the
//    login answered at once and the pages left for after it built.
// Target: the login box at most twice the bare dialog.
#include "app/paginas.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/ui/unitPrincipal.h"
#include "tests/support/AmbienteTeste.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>

static void InicioAteOLogin(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    ambiente.escreverSobre(QStringLiteral("1.0.0"));
    for (auto _ : estado) {
        QElapsedTimer relogio;
        relogio.start();
        bool exposto = false;
        ambiente.plataforma().aoAbrirDialogo([&](QDialog& login) {
            exposto = QTest::qWaitForWindowExposed(&login);
            estado.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
            return int(QDialog::Rejected);
        });
        TfrmPrincipal janela;
        montarPaginasAoIniciar(janela);
        janela.FormCreate();
        if (!exposto)
            estado.SkipWithError("o login não apareceu");
        TConexaoFirebird::finalizar();
    }
}
BENCHMARK(InicioAteOLogin)->Unit(benchmark::kMillisecond)->UseManualTime();

static void DialogoQtSimples(benchmark::State& estado)
{
    for (auto _ : estado) {
        QDialog dialogo;
        dialogo.show();
        if (!QTest::qWaitForWindowExposed(&dialogo))
            estado.SkipWithError("o diálogo não apareceu");
    }
}
BENCHMARK(DialogoQtSimples)->Unit(benchmark::kMillisecond)->UseRealTime();

static void InicioAteAJanela(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    for (auto _ : estado) {
        TfrmPrincipal janela;
        montarPaginasAoIniciar(janela);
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
