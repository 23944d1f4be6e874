/*
 * Carries a signal from its handler to the event loop through a pipe. ativar keeps the callback,
 * makes the pipe and its notifier once and installs the handlers; a later call only replaces the
 * callback and reinstalls. The notifier empties the pipe and runs the callback.
 */
#include "core/platform/unitSinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sinais {

namespace {

// The handler only writes a byte into the pipe; the event loop reads it.
int canal[2] = {-1, -1};
std::function<void()>& tratador()
{
    static std::function<void()> funcao;
    return funcao;
}

volatile std::sig_atomic_t chegou = 0;

extern "C" void aoSinal(int numero)
{
    chegou = 1;
    // write may change errno, which the interrupted code may be about to read.
    const int erroAnterior = errno;
    const char byte = char(numero);
    [[maybe_unused]] const ssize_t escrito = ::write(canal[1], &byte, 1);
    errno = erroAnterior;
}

constexpr int sinaisTratados[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

void reinstalar()
{
    if (canal[1] < 0)
        return;
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int numero : sinaisTratados)
        ::sigaction(numero, &acao, nullptr);
}

bool recebido()
{
    return chegou != 0;
}

void ativar(std::function<void()> aoReceber)
{
    tratador() = std::move(aoReceber);
    if (canal[0] < 0) {
        // Non-blocking, so the handler cannot hang on a full pipe and the reading loop ends on an
        // empty one; several signals may give one call.
        if (::pipe2(canal, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* leitor = new QSocketNotifier(canal[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(leitor, &QSocketNotifier::activated, leitor, [] {
            char bytes[16];
            while (::read(canal[0], bytes, sizeof bytes) > 0) {
            }
            if (tratador())
                tratador()();
        });
    }
    reinstalar();
}

} // namespace sinais
