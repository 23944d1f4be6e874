/*
 * Puts the desktop and the operating system behind one replaceable object: code asks
 * Plataforma::atual() for boxes, dialogs, processes and the clock, and instalar() swaps the object
 * that answers. Two states decide what the desktop version still does: silenciosa() turns messages
 * and errors into lines of erro.log, and it or fimPedido makes forms and choosers answer as if the
 * user had cancelled. External programs share one preparation and are then either awaited in a
 * local event loop or started detached. Event handlers run through executarTratador(), where a
 * silent abort ends and other standard exceptions become an error box.
 */
#include "core/platform/unitPlataforma.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder is built on first use, so it does not depend on the initialisation order of other
// globals. It is returned by reference because instalar() swaps its content in place.
std::unique_ptr<Plataforma>& implementacao()
{
    static std::unique_ptr<Plataforma> atual = std::make_unique<PlataformaDesktop>();
    return atual;
}

// Kept outside the Plataforma object, so the dialog stays installed when the implementation is
// replaced. While it is null, mostrarErro() writes to the log.
Plataforma::DialogoErro dialogoErro = nullptr;

QMessageBox::Icon icone(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso: return QMessageBox::Warning;
    case TipoMensagem::Erro: return QMessageBox::Critical;
    case TipoMensagem::Informacao: return QMessageBox::Information;
    case TipoMensagem::Pergunta: return QMessageBox::Question;
    case TipoMensagem::Caixa: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

void prepararProcesso(QProcess& processo, const ChamadaProcesso& chamada)
{
    processo.setProgram(chamada.programa);
    processo.setArguments(chamada.argumentos);
    // An empty folder or environment is not set at all, so the program inherits the one of this
    // process.
    if (!chamada.pasta.isEmpty())
        processo.setWorkingDirectory(chamada.pasta);
    if (!chamada.ambiente.isEmpty())
        processo.setProcessEnvironment(chamada.ambiente);
    // In a session of its own the program has no terminal: one that would ask
    // there (gbak for a backup's next volume) fails at once instead of waiting.
    const bool privados = chamada.arquivosPrivados;
    processo.setChildProcessModifier([privados] {
        ::setsid();
        // The mask removes all group and other permissions: a file the program creates with mode
        // 0666 ends up 0600, a folder with 0777 ends up 0700.
        if (privados)
            ::umask(077);
    });
}

QString nomeDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso: return QStringLiteral("Aviso");
    case TipoMensagem::Erro: return QStringLiteral("Erro");
    case TipoMensagem::Informacao: return QStringLiteral("Informação");
    case TipoMensagem::Pergunta: return QStringLiteral("Pergunta");
    case TipoMensagem::Caixa: return QStringLiteral("Mensagem");
    }
    return {};
}

} // namespace

Plataforma::~Plataforma() = default;

Plataforma& Plataforma::atual()
{
    return *implementacao();
}

// The parameter carries the old implementation out after the swap, and the caller then owns it:
// keeping it is the way to put it back later. nova must not be null, since atual() dereferences
// the holder unchecked.
std::unique_ptr<Plataforma> Plataforma::instalar(std::unique_ptr<Plataforma> nova)
{
    std::swap(implementacao(), nova);
    return nova;
}

void Plataforma::mostrarErro(const RelatoErro& erro)
{
    // The hint is not part of the log line; only the dialog receives it.
    if (silenciosa() || !dialogoErro)
        registrarNoLogDeErros(erro.form, erro.operacao, erro.mensagem);
    else
        dialogoErro(erro);
}

Plataforma::DialogoErro Plataforma::instalarDialogoErro(DialogoErro dialogo)
{
    std::swap(dialogoErro, dialogo);
    return dialogo;
}

void exibirErro(const QString& form, const QString& operacao, const QString& mensagem, const QString& dica)
{
    Plataforma::atual().mostrarErro({form, operacao, mensagem, dica});
}

std::unique_ptr<QMessageBox> PlataformaDesktop::montarCaixa(const Mensagem& mensagem)
{
    auto caixa = std::make_unique<QMessageBox>(icone(mensagem.tipo), mensagem.titulo, mensagem.texto, mensagem.botoes);
    if (mensagem.padrao != QMessageBox::NoButton)
        caixa->setDefaultButton(mensagem.padrao);
    // The box sizes itself to its layout: a strip as wide as the title keeps it wide enough.
    QFont fonteTitulo = QApplication::font();
    fonteTitulo.setBold(true);
    const int largura = QFontMetrics(fonteTitulo).horizontalAdvance(mensagem.titulo) + margemTitulo;
    // The spacer goes in a new row below the last one and spans every column, so it widens the box
    // without moving its content. With a title 300 pixels wide the strip is 300 + 120 = 420. The
    // layout takes ownership of the spacer.
    if (auto* grade = qobject_cast<QGridLayout*>(caixa->layout()))
        grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
                       grade->columnCount());
    return caixa;
}

void registrarNoLogDeErros(const QString& form, const QString& operacao, const QString& mensagem)
{
    // A log that cannot be written must not keep the program from going on.
    QFile log(QStringLiteral("erro.log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // What failed may name patients or users: the log is for the user only.
    log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The time comes from the installed platform, so an implementation with a fixed clock also
    // fixes the log's timestamps.
    const QDateTime agora = Plataforma::atual().agora();
    const QLocale local;
    QString texto = mensagem;
    // The pair is replaced before the single characters; otherwise "a\r\nb" would get two blanks
    // instead of one.
    texto.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString linha = local.toString(agora.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                          + local.toString(agora.time(), QLocale::LongFormat) + QLatin1Char(',') + form
                          + QLatin1Char(',') + operacao + QLatin1Char(',') + texto + QStringLiteral("\r\n");
    log.write(linha.toUtf8());
}

void registrarMensagemNaoExibida(const Mensagem& mensagem)
{
    // A message without a title is logged under the name of its type, so the form column is not
    // left empty.
    registrarNoLogDeErros(mensagem.titulo.isEmpty() ? nomeDoTipo(mensagem.tipo) : mensagem.titulo,
                          QStringLiteral("mensagem não exibida"), mensagem.texto);
}

QMessageBox::StandardButton PlataformaDesktop::mostrarMensagem(const Mensagem& mensagem)
{
    if (silenciosa()) {
        registrarMensagemNaoExibida(mensagem);
        // NoButton matches no real answer, so a caller testing for Yes does not take silence as
        // consent.
        return QMessageBox::NoButton;
    }
    const std::unique_ptr<QMessageBox> caixa = montarCaixa(mensagem);
    return static_cast<QMessageBox::StandardButton>(caixa->exec());
}

int PlataformaDesktop::executarDialogo(QDialog& dialogo)
{
    // Unlike mostrarMensagem(), which looks only at silence, this also refuses once the end was
    // asked for. The caller sees an ordinary cancel.
    return fimPedido || silenciosa() ? int(QDialog::Rejected) : dialogo.exec();
}

bool PlataformaDesktop::escolherImpressora(QWidget* pai, QPrinter& impressora)
{
    if (fimPedido || silenciosa())
        return false;
    QPrintDialog dialogo(&impressora, pai);
    return dialogo.exec() == QDialog::Accepted;
}

QString PlataformaDesktop::escolher(QWidget* pai, const Escolha& escolha)
{
    if (fimPedido || silenciosa())
        return {};
    switch (escolha.tipo) {
    case TipoEscolha::AbrirArquivo:
        return QFileDialog::getOpenFileName(pai, escolha.titulo, escolha.pastaInicial, escolha.filtro);
    case TipoEscolha::SalvarArquivo:
        return QFileDialog::getSaveFileName(pai, escolha.titulo, escolha.pastaInicial, escolha.filtro);
    case TipoEscolha::Pasta:
        return QFileDialog::getExistingDirectory(pai, escolha.titulo, escolha.pastaInicial);
    }
    return {};
}

ResultadoProcesso PlataformaDesktop::executarProcesso(const ChamadaProcesso& chamada)
{
    QProcess processo;
    prepararProcesso(processo, chamada);
    // Nothing to read: a program that asks for input gets the end of it at once.
    processo.setStandardInputFile(QProcess::nullDevice());
    ResultadoProcesso resultado;
    processo.start();
    // Waits without a time limit for the start. On failure the result keeps its defaults, iniciou
    // false and codigoSaida -1, so sucesso() is false.
    if (!processo.waitForStarted(-1))
        return resultado;
    resultado.iniciou = true;
    QEventLoop espera;
    QObject::connect(&processo, &QProcess::finished, &espera, &QEventLoop::quit);
    // What it writes is kept as it comes; a program silent for too long is stopped.
    QTimer silencio;
    silencio.setSingleShot(true);
    // The kill makes the process finish, which ends the wait through the connection above;
    // silenciou tells this stop from a crash of the program's own.
    QObject::connect(&silencio, &QTimer::timeout, &espera, [&] {
        resultado.silenciou = true;
        processo.kill();
    });
    // Each output restarts the timer, so the limit measures silence and not total running time:
    // with 5000 ms, a program that writes at second 4 has until second 9.
    const auto falou = [&] {
        resultado.saida += processo.readAllStandardOutput();
        resultado.erros += processo.readAllStandardError();
        if (chamada.limiteSilencioMs > 0)
            silencio.start(chamada.limiteSilencioMs);
    };
    QObject::connect(&processo, &QProcess::readyReadStandardOutput, &espera, falou);
    QObject::connect(&processo, &QProcess::readyReadStandardError, &espera, falou);
    // Starts the count before any output, so a program that never writes is stopped too.
    if (chamada.limiteSilencioMs > 0)
        silencio.start(chamada.limiteSilencioMs);
    // A program that ended before finished was connected would leave the loop waiting forever,
    // hence the check of the state. Excluding user input lets windows repaint while clicks and
    // keys wait, so no second action starts in the middle of this one.
    if (processo.state() != QProcess::NotRunning)
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (processo.state() != QProcess::NotRunning) {
        // The program is ending: what still runs is stopped rather than left behind.
        processo.kill();
        processo.waitForFinished(-1);
    }
    // Takes what arrived after the last signal. Reading empties the buffers, so nothing already
    // collected is appended twice.
    resultado.saida += processo.readAllStandardOutput();
    resultado.erros += processo.readAllStandardError();
    // A killed or crashed program has no meaningful exit code; -1 keeps it from passing for a
    // success.
    resultado.codigoSaida = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    return resultado;
}

// The detached program outlives the local QProcess. Its output is not collected and
// limiteSilencioMs does not apply; the result tells only whether it started.
bool PlataformaDesktop::iniciarProcesso(const ChamadaProcesso& chamada)
{
    QProcess processo;
    prepararProcesso(processo, chamada);
    return processo.startDetached();
}

bool PlataformaDesktop::abrirDocumento(const QString& caminho)
{
    // Built from a local path, so characters such as # or % in a file name are not read as parts
    // of a URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

QDateTime PlataformaDesktop::agora()
{
    return QDateTime::currentDateTime();
}

void PlataformaDesktop::encerrarAplicacao()
{
    // The program ends once the running event is done. A start that ends before
    // the event loop runs is ended by the program's entry, which asks encerrando().
    fimPedido = true;
    // The zero timer queues the quit, so the current handler finishes first; fimPedido is already
    // set, so a form that handler tries to open is rejected.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

QString PlataformaDesktop::caminhoAplicacao()
{
    return QCoreApplication::applicationDirPath();
}

void abortarSilenciosamente()
{
    throw EAbortoSilencioso();
}

void executarTratador(const std::function<void()>& tratador)
{
    // EAbortoSilencioso derives from std::exception, so its catch must come first, or the user
    // would see a box saying "abortado". The same holds for any handler between
    // abortarSilenciosamente() and this one.
    try {
        tratador();
    } catch (const EAbortoSilencioso&) {
        // the check has already told the user
    } catch (const std::exception& erro) {
        // what() is decoded as UTF-8, so exceptions meant for the user must carry their text in
        // that encoding.
        Plataforma::atual().mostrarMensagem(
            {TipoMensagem::Erro, QStringLiteral("Erro"), QString::fromUtf8(erro.what())});
    }
}
