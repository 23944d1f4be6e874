/*
 * Runs the real executable on a virtual X display and acts on it from outside, through xdotool and
 * signals. The constructor copies the program and brings up Xvfb, whose display number every later
 * step needs, so falha() must be checked before anything is started. Then iniciar() or
 * iniciarAteMapear() launches the copy, and the keyboard calls reach whichever window has the
 * focus on that display.
 */
#include "tests/support/ProgramaEmTela.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

ProgramaEmTela::ProgramaEmTela(const QString& pasta, const QString& executavel)
    : pastaPrograma(pasta)
    , nomeExecutavel(QFileInfo(executavel).fileName())
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        motivo = QStringLiteral("Xvfb ou xdotool não estão instalados");
        return;
    }
    const QString copia = QDir(pasta).filePath(nomeExecutavel);
    // The copy does not overwrite: a file of that name already in the folder makes it fail.
    if (!QFile::copy(executavel, copia)) {
        motivo = QStringLiteral("não foi possível copiar o programa");
        return;
    }
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Xvfb picks a free display and tells its number on the descriptor given.
    tela.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!tela.waitForStarted() || !tela.waitForReadyRead(30000)) {
        motivo = QStringLiteral("o Xvfb não começou");
        return;
    }
    // The number can arrive in pieces, so reading waits for the full line; "99" and its line break
    // then become ":99".
    while (!tela.canReadLine() && tela.waitForReadyRead(30000)) {
    }
    display = QLatin1Char(':') + QString::fromLatin1(tela.readLine()).trimmed();
}

// The program goes first, as it is a client of the display. Xvfb is asked to end, which lets it
// remove its lock file, and is killed only after 10 seconds.
ProgramaEmTela::~ProgramaEmTela()
{
    if (programa.state() != QProcess::NotRunning) {
        programa.kill();
        programa.waitForFinished();
    }
    if (tela.state() != QProcess::NotRunning) {
        tela.terminate();
        if (!tela.waitForFinished(10000)) {
            tela.kill();
            tela.waitForFinished();
        }
    }
}

// The fixed variables go in after the test's own, so they win over a DISPLAY set there. True means
// the process is running, not that a window is up.
bool ProgramaEmTela::iniciar()
{
    QProcessEnvironment ambiente = variaveis;
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // the single-instance socket of this program only
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pastaPrograma);
    programa.setProcessEnvironment(ambiente);
    programa.setWorkingDirectory(pastaPrograma);
    programa.setProcessChannelMode(QProcess::ForwardedChannels);
    programa.start(QDir(pastaPrograma).filePath(nomeExecutavel), {});
    return programa.waitForStarted();
}

namespace {

// The title of a window (WM_NAME, which Qt sets with the UTF-8 title).
QString tituloDaJanela(xcb_connection_t* x, xcb_window_t janela)
{
    // The length is in 4-byte units, so up to 4096 bytes of title are read.
    const auto pedido = xcb_get_property(x, 0, janela, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> resposta(xcb_get_property_reply(x, pedido, nullptr),
                                                                            &std::free);
    // No reply comes when the window is already gone; the empty title then does not match.
    if (!resposta)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(resposta.get())),
                             xcb_get_property_value_length(resposta.get()));
}

} // namespace

// Watches the root window over an X connection of its own, opened and subscribed before the
// program starts so that no mapping is missed.
double ProgramaEmTela::iniciarAteMapear(const QString& titulo)
{
    const QByteArray nomeDisplay = display.toLatin1();
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(nomeDisplay.constData(), nullptr),
                                                                   &xcb_disconnect);
    // xcb_connect returns an object even on failure; the error has to be asked for.
    if (xcb_connection_has_error(x.get()))
        return -1;
    // Every window mapped as a child of the root comes as an event.
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
    const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Waiting for the check makes sure the server has the event mask in force before the launch.
    xcb_request_check(x.get(), xcb_change_window_attributes_checked(x.get(), raiz, XCB_CW_EVENT_MASK, &mascara));

    // Started before the launch, so the time includes creating the process.
    QElapsedTimer relogio;
    relogio.start();
    if (!iniciar())
        return -1;
    pollfd descritor{xcb_get_file_descriptor(x.get()), POLLIN, 0};
    while (relogio.elapsed() < 120000 && programa.state() == QProcess::Running) {
        // Empties the queue before sleeping: events xcb has already read into memory would not
        // wake the poll below, which sleeps 100 ms at most so that the time limit is checked
        // again.
        while (xcb_generic_event_t* evento = xcb_poll_for_event(x.get())) {
            // The top bit only marks events sent by another client; masking it leaves the event
            // type.
            const bool mapeou = (evento->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t janela = reinterpret_cast<xcb_map_notify_event_t*>(evento)->window;
            std::free(evento);
            if (mapeou && tituloDaJanela(x.get(), janela).contains(titulo))
                return double(relogio.nsecsElapsed()) / 1e6;
        }
        if (xcb_connection_has_error(x.get()))
            return -1;
        ::poll(&descritor, 1, 100);
    }
    return -1;
}

// True only when the tool ran and exited with code 0 within the limit; past it, the tool is killed
// so that it does not outlive the call.
bool ProgramaEmTela::xdotool(const QStringList& argumentos, int limiteMs)
{
    QProcess ferramenta;
    QProcessEnvironment ambiente = variaveis;
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    ferramenta.setProcessEnvironment(ambiente);
    ferramenta.start(QStringLiteral("xdotool"), argumentos);
    if (!ferramenta.waitForFinished(limiteMs)) {
        ferramenta.kill();
        ferramenta.waitForFinished();
        return false;
    }
    return ferramenta.exitStatus() == QProcess::NormalExit && ferramenta.exitCode() == 0;
}

// With --sync the search blocks until a visible window matches, so the default 30-second limit of
// xdotool() decides how long to wait.
bool ProgramaEmTela::esperarJanela(const QString& titulo)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), titulo});
}

// The 30 ms between keys give the program time to handle each one.
void ProgramaEmTela::digitar(const QString& texto)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texto});
}

void ProgramaEmTela::teclar(const QString& tecla)
{
    xdotool({QStringLiteral("key"), tecla});
}

void ProgramaEmTela::sinal(int numero)
{
    // A program that has already ended has no id: kill(0) would signal our own group.
    if (const qint64 id = programa.processId(); id > 0)
        ::kill(pid_t(id), numero);
}

bool ProgramaEmTela::esperarFim()
{
    return programa.waitForFinished(120000);
}
