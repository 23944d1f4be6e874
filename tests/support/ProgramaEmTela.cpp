#include "tests/support/ProgramaEmTela.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

ProgramaEmTela::ProgramaEmTela(const QString& pasta)
    : pastaPrograma(pasta)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        motivo = QStringLiteral("Xvfb ou xdotool não estão instalados");
        return;
    }
    const QString executavel = QDir(pasta).filePath(QStringLiteral("Korva2011"));
    if (!QFile::copy(QStringLiteral(KORVA_PASTA_PROGRAMA "/Korva2011"), executavel)) {
        motivo = QStringLiteral("não foi possível copiar o programa");
        return;
    }
    QFile::setPermissions(executavel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Xvfb picks a free display and tells its number on the descriptor given.
    tela.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!tela.waitForStarted() || !tela.waitForReadyRead(30000)) {
        motivo = QStringLiteral("o Xvfb não começou");
        return;
    }
    while (!tela.canReadLine() && tela.waitForReadyRead(30000)) {
    }
    display = QLatin1Char(':') + QString::fromLatin1(tela.readLine()).trimmed();
}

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

bool ProgramaEmTela::iniciar()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // the single-instance socket of this program only
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pastaPrograma);
    programa.setProcessEnvironment(ambiente);
    programa.setWorkingDirectory(pastaPrograma);
    programa.setProcessChannelMode(QProcess::ForwardedChannels);
    programa.start(QDir(pastaPrograma).filePath(QStringLiteral("Korva2011")), {});
    return programa.waitForStarted();
}

bool ProgramaEmTela::xdotool(const QStringList& argumentos, int limiteMs)
{
    QProcess ferramenta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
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

bool ProgramaEmTela::esperarJanela(const QString& titulo)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), titulo});
}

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
    ::kill(pid_t(programa.processId()), numero);
}

bool ProgramaEmTela::esperarFim()
{
    return programa.waitForFinished(120000);
}
