/*
 * Runs a private Firebird server for the tests, with its own root folder, port, lock folder and
 * security database inside a temporary folder. preparar() builds all of that and sets the SYSDBA
 * password while no server is running; only then does the constructor start the process and wait
 * until the port accepts connections. Whichever step fails leaves its reason in motivo, and the
 * destructor stops the server if it is running.
 */
#include "tests/support/ServidorFirebird.h"

#include "core/platform/unitInstalacao.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const QString pastaFirebird = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString programaServidor = QStringLiteral("/usr/sbin/firebird");
const QString bancoSeguranca = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

// Port 0 makes the system choose a free one. The listener closes on return, which leaves the port
// for Firebird to bind.
int portaLivre()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

bool escrever(const QString& caminho, const QString& texto)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly) && arquivo.write(texto.toUtf8()) >= 0;
}

} // namespace

ServidorFirebird::ServidorFirebird(const QString& senhaSysdba)
{
    if (!preparar(senhaSysdba))
        return;
    servidor.start();
    if (!servidor.waitForStarted() || !esperarPorta())
        motivo = QStringLiteral("o servidor não começou a ouvir: ") + QString::fromUtf8(servidor.readAll());
}

ServidorFirebird::~ServidorFirebird()
{
    // Nothing to stop when the preparation failed or the server has already ended.
    if (servidor.state() == QProcess::NotRunning)
        return;
    servidor.terminate();
    if (!servidor.waitForFinished(5000)) {
        servidor.kill();
        servidor.waitForFinished();
    }
}

bool ServidorFirebird::preparar(const QString& senhaSysdba)
{
    if (!QFile::exists(programaServidor)) {
        motivo = QStringLiteral("firebird3.0-server não está instalado");
        return false;
    }
    // The root mixes links to the installed engine files with configuration and a security
    // database of its own, so the installation itself is not changed.
    const QDir raiz(pasta.filePath(QStringLiteral("raiz")));
    QDir().mkpath(raiz.path());
    QDir().mkpath(pasta.filePath(QStringLiteral("trava")));
    for (const char* item : {"UDF", "firebird.msg", "intl", "lib", "plugins", "plugins.conf"})
        QFile::link(pastaFirebird + QLatin1Char('/') + QLatin1String(item), raiz.filePath(QLatin1String(item)));
    const QString seguranca = raiz.filePath(QStringLiteral("security3.fdb"));

    portaServidor = portaLivre();
    escrever(raiz.filePath(QStringLiteral("firebird.conf")),
             QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
                            "ServerMode = Super\n")
                 .arg(portaServidor)
                 .arg(seguranca));
    escrever(raiz.filePath(QStringLiteral("databases.conf")),
             QStringLiteral("security.db = %1\n{\n  RemoteAccess = false\n}\n").arg(seguranca));

    // Shared by isql and the server: both must find the same root, or the password would be set in
    // a database the server does not use.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), raiz.path());
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), pasta.filePath(QStringLiteral("trava")));
    ambiente.insert(QStringLiteral("FIREBIRD_TMP"), pasta.path());
    // The server opens the file names its clients send in UTF-8 under its own locale.
    TInstalacao::exigirLocalidadeUtf8(ambiente);

    // The system's security database when this user may read it (root, the
    // firebird group); else a new one, whose user table the first user creates.
    if (QFile::copy(bancoSeguranca, seguranca)) {
        // The copy takes over the source's permissions, and the password change below needs to
        // write to it.
        QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        QProcess criacao;
        criacao.setProcessEnvironment(ambiente);
        criacao.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")});
        // Quotes are doubled for the SQL literal: a folder named d'agua is written d''agua.
        criacao.write(QStringLiteral("create database '%1';\n").arg(QString(seguranca).replace(QLatin1Char('\''), QLatin1String("''"))).toUtf8());
        // The end of the input is what makes isql finish; without it the wait below would run to
        // its limit.
        criacao.closeWriteChannel();
        if (!criacao.waitForFinished(30000) || criacao.exitCode() != 0 || !QFile::exists(seguranca)) {
            motivo = QStringLiteral("não foi possível criar o banco de segurança: ") + QString::fromUtf8(criacao.readAll());
            return false;
        }
    }

    // The password goes through isql's input, never its command line.
    QProcess isql;
    // Opens the database by its file path, with no server yet, so the engine runs inside isql and
    // asks for no password.
    isql.setProcessEnvironment(ambiente);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                                           QStringLiteral("SYSDBA"), seguranca});
    // "Create or alter" covers both cases above: a copied database may already have a SYSDBA, a
    // new one has none.
    isql.write(QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\n")
                   .arg(QString(senhaSysdba).replace(QLatin1Char('\''), QLatin1String("''")))
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        motivo = QStringLiteral("não foi possível definir a senha do SYSDBA: ") + QString::fromUtf8(isql.readAll());
        return false;
    }
    servidor.setProcessEnvironment(ambiente);
    servidor.setProgram(programaServidor);
    // Merged so that the reason given for a failed start also holds what the server wrote to its
    // error output.
    servidor.setProcessChannelMode(QProcess::MergedChannels);
    return true;
}

// A started process may not be listening yet, so a new socket tries every 50 ms, each attempt
// taking up to 200 ms, for about 15 seconds in all.
bool ServidorFirebird::esperarPorta() const
{
    const QDeadlineTimer prazo(15000);
    while (!prazo.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(portaServidor));
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}
