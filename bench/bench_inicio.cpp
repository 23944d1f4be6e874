// From the program's start to what the user first meets, on the embedded
// database:
//  - ExecAteOLogin: the built program started as a process on a private X
//    display (Xvfb) up to its login box mapped, against
//  - ExecJanelaNua: the plainest Qt Widgets program started the same way up
//    to its dialog mapped. Target: the login box at most twice the bare one.
//  - ExecLoginSobreJanelaNua: the two in turn, with the ratio of their medians;
//  - InicioAteOLogin: inside this process, the main window as the program
//    builds it and its creation steps up to the login box on screen (the home
//    page's first database access comes right after): the part of the start
//    that is ours;
//  - InicioAteAJanela: the whole start to the main window on screen, the
//    login answered at once and the pages left for after it built.
#include "app/paginas.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitArquivoINI.h"
#include "core/ui/unitPrincipal.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ProgramaEmTela.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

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
        TfrmPrincipal janela(nullptr, TfrmPrincipal::Montagem::Adiada);
        montarPaginasAoIniciar(janela);
        janela.FormCreate();
        if (!exposto)
            estado.SkipWithError("o login não apareceu");
        TConexaoFirebird::finalizar();
    }
}
BENCHMARK(InicioAteOLogin)->Unit(benchmark::kMillisecond)->UseManualTime();

// Starts `executavel` from `pasta` on a new private display and times exec to
// the map of the window titled `titulo`, in milliseconds; the run is ended
// with SIGTERM (at the login box the program ends at once, as with its
// "Sair"). Empty, with `falha` set, when the window did not come.
static std::optional<double> medirUmaVez(const QString& pasta, const QString& executavel, const QString& titulo,
                                         std::string& falha)
{
    ProgramaEmTela programa(pasta, executavel);
    if (!programa.falha().isEmpty()) {
        falha = programa.falha().toStdString();
        return std::nullopt;
    }
    const double ms = programa.iniciarAteMapear(titulo);
    programa.sinal(SIGTERM);
    const bool terminou = programa.esperarFim();
    QFile::remove(QDir(pasta).filePath(QFileInfo(executavel).fileName()));
    if (!terminou || ms < 0) {
        falha = "a janela não apareceu";
        return std::nullopt;
    }
    return ms;
}

static void medirAteMapear(benchmark::State& estado, const QString& pasta, const QString& executavel,
                           const QString& titulo)
{
    std::string falha;
    for (auto _ : estado) {
        const std::optional<double> ms = medirUmaVez(pasta, executavel, titulo, falha);
        if (!ms) {
            estado.SkipWithError(falha.c_str());
            return;
        }
        estado.SetIterationTime(*ms / 1e3);
    }
}

// A folder with the program's database, users and settings, as installed.
static void prepararPastaDoPrograma(AmbienteTeste& ambiente)
{
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    ambiente.inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
    ambiente.fecharVerificacao();
    TArquivoINI ini(ambiente.caminho(QStringLiteral("Korva2011.ini")));
    ini.setDatabase(ambiente.caminhoBanco());
    ini.setHostname(QStringLiteral("localhost"));
    ini.setPorta(3050);
    ini.gravarConfiguracao();
}

static double mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

static void ExecAteOLogin(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararPastaDoPrograma(ambiente);
    medirAteMapear(estado, ambiente.caminho(QString()), QStringLiteral(KORVA_PASTA_PROGRAMA "/Korva2011"),
                   QStringLiteral("Acesso ao Sistema"));
}
BENCHMARK(ExecAteOLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

static void ExecJanelaNua(benchmark::State& estado)
{
    QTemporaryDir pasta;
    medirAteMapear(estado, pasta.path(), QStringLiteral(KORVA_JANELA_NUA), QStringLiteral("Janela nua"));
}
BENCHMARK(ExecJanelaNua)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The two above in turn, one run of each per iteration, so that a machine's
// changing load weighs on both alike: the counters give each side's median
// and the ratio of the medians (the target: at most 2).
static void ExecLoginSobreJanelaNua(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararPastaDoPrograma(ambiente);
    QTemporaryDir pastaNua;
    std::vector<double> login;
    std::vector<double> nua;
    std::string falha;
    for (auto _ : estado) {
        const std::optional<double> msNua =
            medirUmaVez(pastaNua.path(), QStringLiteral(KORVA_JANELA_NUA), QStringLiteral("Janela nua"), falha);
        const std::optional<double> msLogin =
            msNua ? medirUmaVez(ambiente.caminho(QString()), QStringLiteral(KORVA_PASTA_PROGRAMA "/Korva2011"),
                                QStringLiteral("Acesso ao Sistema"), falha)
                  : std::nullopt;
        if (!msLogin) {
            estado.SkipWithError(falha.c_str());
            return;
        }
        nua.push_back(*msNua);
        login.push_back(*msLogin);
        estado.SetIterationTime((*msNua + *msLogin) / 1e3);
    }
    estado.counters["login_ms"] = mediana(login);
    estado.counters["nua_ms"] = mediana(nua);
    estado.counters["razao"] = mediana(login) / mediana(nua);
}
BENCHMARK(ExecLoginSobreJanelaNua)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

static void InicioAteAJanela(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    for (auto _ : estado) {
        TfrmPrincipal janela(nullptr, TfrmPrincipal::Montagem::Adiada);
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
