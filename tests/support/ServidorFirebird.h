#pragma once

#include <QProcess>
#include <QString>
#include <QDir>
#include <QTemporaryDir>

// A Firebird server of the test's own on a free loopback port: its own root
// folder (the installed engine's files linked in), its own security database
// with the SYSDBA password set through the embedded engine before the start.
class ServidorFirebird {
public:
    explicit ServidorFirebird(const QString& senhaSysdba);
    ~ServidorFirebird();

    // Empty when the server is up; else why it is not.
    QString falha() const { return motivo; }
    int porta() const { return portaServidor; }

private:
    bool preparar(const QString& senhaSysdba);
    bool esperarPorta() const;

    // Named apart from the application name, which has blanks and accents.
    QTemporaryDir pasta{QDir::tempPath() + QStringLiteral("/korva-teste-XXXXXX")};
    QProcess servidor;
    int portaServidor = 0;
    QString motivo;
};
