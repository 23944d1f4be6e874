/*
 * Puts what the program asks of the desktop (message boxes, dialogs, file choosers, child
 * processes, the clock, quitting) behind one replaceable object. Callers go through
 * Plataforma::atual(), which is a PlataformaDesktop until instalar swaps in another.
 * encerrarAplicacao sets a flag that executarDialogo reads, so that call opens no dialog while the
 * program is closing. The last two functions pair up: one throws a silent abort, the other runs a
 * handler and ends that abort without a message.
 */
#include "core/unitPlataforma.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {

// The local static is built at first use, so there is an implementation however early the first
// call comes. The owning pointer goes out by reference because instalar swaps it.
std::unique_ptr<Plataforma>& implementacao()
{
    static std::unique_ptr<Plataforma> atual = std::make_unique<PlataformaDesktop>();
    return atual;
}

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
    // What is left unset the child inherits from this process: working folder and environment.
    if (!chamada.pasta.isEmpty())
        processo.setWorkingDirectory(chamada.pasta);
    if (!chamada.ambiente.isEmpty())
        processo.setProcessEnvironment(chamada.ambiente);
}

} // namespace

Plataforma::~Plataforma() = default;

Plataforma& Plataforma::atual()
{
    return *implementacao();
}

// Hands the previous implementation back, so the caller owns it and can install it again. A
// reference taken earlier from atual() still points to that old object.
std::unique_ptr<Plataforma> Plataforma::instalar(std::unique_ptr<Plataforma> nova)
{
    std::swap(implementacao(), nova);
    return nova;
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
    if (auto* grade = qobject_cast<QGridLayout*>(caixa->layout()))
        grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
                       grade->columnCount());
    return caixa;
}

QMessageBox::StandardButton PlataformaDesktop::mostrarMensagem(const Mensagem& mensagem)
{
    const std::unique_ptr<QMessageBox> caixa = montarCaixa(mensagem);
    return static_cast<QMessageBox::StandardButton>(caixa->exec());
}

int PlataformaDesktop::executarDialogo(QDialog& dialogo)
{
    return encerrando ? int(QDialog::Rejected) : dialogo.exec();
}

QString PlataformaDesktop::escolher(QWidget* pai, const Escolha& escolha)
{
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
    ResultadoProcesso resultado;
    processo.start();
    if (!processo.waitForStarted(-1))
        return resultado;
    resultado.iniciou = true;
    QEventLoop espera;
    QObject::connect(&processo, &QProcess::finished, &espera, &QEventLoop::quit);
    // The process may have ended already; finished would not come again and the loop would wait
    // forever. During the wait windows still repaint, but clicks and keys are held back.
    if (processo.state() != QProcess::NotRunning)
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    // After a crash exitCode has no meaning, so -1 stands in for it.
    resultado.codigoSaida = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    resultado.saida = processo.readAllStandardOutput();
    resultado.erros = processo.readAllStandardError();
    return resultado;
}

bool PlataformaDesktop::iniciarProcesso(const ChamadaProcesso& chamada)
{
    QProcess processo;
    prepararProcesso(processo, chamada);
    // A detached child outlives this local QProcess, whose destructor would kill one begun with
    // start.
    return processo.startDetached();
}

bool PlataformaDesktop::abrirDocumento(const QString& caminho)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

QDateTime PlataformaDesktop::agora()
{
    return QDateTime::currentDateTime();
}

void PlataformaDesktop::encerrarAplicacao()
{
    // The program ends once the running event is done.
    encerrando = true;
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

// The silent abort is caught ahead of std::exception, so it cannot end in the error box. Something
// thrown that is neither of the two still leaves this function.
void executarTratador(const std::function<void()>& tratador)
{
    try {
        tratador();
    } catch (const EAbortoSilencioso&) {
        // the check has already told the user
    } catch (const std::exception& erro) {
        Plataforma::atual().mostrarMensagem(
            {TipoMensagem::Erro, QStringLiteral("Erro"), QString::fromUtf8(erro.what())});
    }
}
