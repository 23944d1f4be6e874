#include "core/platform/unitInstanciaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray pedidoFrente = "frente\n";
}

TInstanciaUnica::TInstanciaUnica(const QString& nome, QObject* parent)
    : QObject(parent)
{
    // In the user's own runtime folder: another user's program is no instance of ours.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    caminho = QDir(pasta).filePath(nome);
}

TInstanciaUnica::~TInstanciaUnica() = default;

bool TInstanciaUnica::outraEmExecucao()
{
    QLocalSocket socket;
    socket.connectToServer(caminho);
    if (socket.waitForConnected(1000)) {
        socket.write(pedidoFrente);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket left by a program that crashed is stale.
    QLocalServer::removeServer(caminho);
    servidor = std::make_unique<QLocalServer>();
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    servidor->listen(caminho);
    connect(servidor.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* cliente = servidor->nextPendingConnection()) {
            connect(cliente, &QLocalSocket::readyRead, this, [this, cliente] {
                if (cliente->readAll().contains(pedidoFrente.trimmed()))
                    emit trazerParaFrente();
            });
            connect(cliente, &QLocalSocket::disconnected, cliente, &QObject::deleteLater);
        }
    });
    return false;
}
