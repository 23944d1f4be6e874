/*
 * Times two pieces of work against each other inside one benchmark and publishes medians and
 * ratios as counters. If a way to read the result is given, both sides first run once untimed, and
 * a difference ends the benchmark before any iteration. Each iteration then prepares and measures
 * both sides, but reports only the program's wall time as its own. An exception from a side, its
 * preparation or the reading of the result ends the benchmark without counters.
 */
#include "bench/lado_a_lado.h"

#include "bench/memoria.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

double milissegundos(const timeval& tempo)
{
    return double(tempo.tv_sec) * 1e3 + double(tempo.tv_usec) / 1e3;
}

// The CPU used so far by the process and its finished children, user and system.
double cpuMs()
{
    rusage proprio{};
    rusage filhos{};
    getrusage(RUSAGE_SELF, &proprio);
    // Children count only once they have ended and been waited for, so a step must wait for its
    // processes for their CPU to show.
    getrusage(RUSAGE_CHILDREN, &filhos);
    return milissegundos(proprio.ru_utime) + milissegundos(proprio.ru_stime) + milissegundos(filhos.ru_utime)
           + milissegundos(filhos.ru_stime);
}

struct Medida {
    double paredeMs = 0;
    double cpuMs = 0;
};

Medida medir(const std::function<void()>& passo)
{
    // The CPU is read outside the two clock readings, so the cost of reading it stays out of the
    // wall time.
    const double cpuAntes = cpuMs();
    const auto antes = std::chrono::steady_clock::now();
    passo();
    const auto depois = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(depois - antes).count(), cpuMs() - cpuAntes};
}

// Works on a copy, so the caller's order is kept. The values 4, 1, 3, 2 give (2 + 3) / 2 = 2.5.
double mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

double cargaDoUltimoMinuto()
{
    std::ifstream carga("/proc/loadavg");
    double minuto = 0;
    carga >> minuto;
    return minuto;
}

} // namespace

void compararComOPiso(benchmark::State& estado, const LadoALado& lados)
{
    std::vector<double> programaMs;
    std::vector<double> pisoMs;
    std::vector<double> programaCpu;
    std::vector<double> pisoCpu;
    double pico = 0;
    bool pisoPrimeiro = true;
    const auto programa = [&] {
        if (lados.preparar)
            lados.preparar();
        // Created after the preparation, so that memory used there does not count as the program's
        // growth.
        const PicoMemoria memoria;
        const Medida medida = medir(lados.programa);
        pico = std::max(pico, memoria.crescimentoMB());
        programaMs.push_back(medida.paredeMs);
        programaCpu.push_back(medida.cpuMs);
        return medida.paredeMs;
    };
    const auto piso = [&] {
        if (lados.preparar)
            lados.preparar();
        const Medida medida = medir(lados.piso);
        pisoMs.push_back(medida.paredeMs);
        pisoCpu.push_back(medida.cpuMs);
    };
    try {
        if (lados.resultado) {
            const auto deixado = [&](const std::function<void()>& lado) {
                if (lados.preparar)
                    lados.preparar();
                // The result must be read before the next preparation, which may undo what this
                // side left.
                lado();
                return lados.resultado();
            };
            const QStringList doPrograma = deixado(lados.programa);
            const QStringList doPiso = deixado(lados.piso);
            if (doPrograma != doPiso) {
                qsizetype i = 0;
                // Stops at the first difference or at the end of the shorter list. With two equal
                // rows against three, i is 2 and the shorter side is shown as an empty text.
                while (i < doPrograma.size() && i < doPiso.size() && doPrograma.at(i) == doPiso.at(i))
                    ++i;
                const auto linha = [i](const QStringList& linhas) { return i < linhas.size() ? linhas.at(i) : QString(); };
                const std::string erro = QStringLiteral("o piso não deixa as mesmas linhas que o programa (%1 e %2 "
                                                        "linhas; a primeira diferente: \"%3\" e \"%4\")")
                                             .arg(doPrograma.size())
                                             .arg(doPiso.size())
                                             .arg(linha(doPrograma), linha(doPiso))
                                             .toStdString();
                estado.SkipWithError(erro.c_str());
                return;
            }
        }
        for (auto _ : estado) {
            double ms = 0;
            if (pisoPrimeiro) {
                piso();
                ms = programa();
            } else {
                ms = programa();
                piso();
            }
            pisoPrimeiro = !pisoPrimeiro;
            // The benchmark expects seconds: 250 ms is passed as 0.25.
            estado.SetIterationTime(ms / 1e3);
        }
    } catch (const std::exception& erro) {
        estado.SkipWithError(erro.what());
        return;
    }
    estado.counters["programa_ms"] = mediana(programaMs);
    estado.counters["piso_ms"] = mediana(pisoMs);
    // Medians of 30 and 12 ms give 2.5. The lower bound avoids a division by zero when the floor's
    // median is 0.
    estado.counters["razao"] = mediana(programaMs) / std::max(mediana(pisoMs), 1e-9);
    estado.counters["programa_cpu_ms"] = mediana(programaCpu);
    estado.counters["piso_cpu_ms"] = mediana(pisoCpu);
    estado.counters["razao_cpu"] = mediana(programaCpu) / std::max(mediana(pisoCpu), 1e-9);
    estado.counters["pico_MB"] = pico;
    estado.counters["carga"] = cargaDoUltimoMinuto();
}
