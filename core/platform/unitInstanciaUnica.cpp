#include "core/platform/unitInstanciaUnica.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray pedidoFrente = "frente\n";

// The socket's address; false when the path does not fit in one.
bool endereco(const QString& caminho, sockaddr_un& saida)
{
    const QByteArray arquivo = QFile::encodeName(caminho);
    saida = {};
    saida.sun_family = AF_UNIX;
    if (arquivo.size() >= qsizetype(sizeof saida.sun_path))
        return false;
    std::memcpy(saida.sun_path, arquivo.constData(), std::size_t(arquivo.size()));
    return true;
}

int novoSoquete()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Asks whoever listens on caminho to come forward; false when nobody does.
bool pedirParaVirAFrente(const sockaddr_un& alvo)
{
    const int soquete = novoSoquete();
    if (soquete < 0)
        return false;
    // A running program that does not take the call within a second is none.
    const timeval espera{1, 0};
    ::setsockopt(soquete, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    const bool atendeu = ::connect(soquete, reinterpret_cast<const sockaddr*>(&alvo), sizeof alvo) == 0;
    if (atendeu && ::write(soquete, pedidoFrente.constData(), std::size_t(pedidoFrente.size())) < 0) {
        // Not told: the running one is still the only one.
    }
    ::close(soquete);
    return atendeu;
}

} // namespace

TInstanciaUnica::TInstanciaUnica(const QString& nome, QObject* parent)
    : QObject(parent)
{
    // In the user's own runtime folder: another user's program is no instance of ours.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    caminho = QDir(pasta).filePath(nome);
}

TInstanciaUnica::~TInstanciaUnica()
{
    for (auto& [descritor, cliente] : clientes) {
        cliente.aviso.reset();
        ::close(descritor);
    }
    if (servidor < 0)
        return;
    avisoServidor.reset();
    ::close(servidor);
    QFile::remove(caminho);
}

bool TInstanciaUnica::outraEmExecucao()
{
    sockaddr_un alvo;
    if (!endereco(caminho, alvo))
        return false;
    if (pedirParaVirAFrente(alvo))
        return true;
    // Nobody answers: a socket left by a program that crashed is stale, and
    // the new one takes its place.
    escutar();
    return false;
}

void TInstanciaUnica::escutar()
{
    // Bound in a folder only this user reaches, made reachable by this user
    // alone, then moved into place: at no moment may another user connect.
    const QTemporaryDir reservada(caminho + QStringLiteral("-XXXXXX"));
    sockaddr_un provisorio;
    if (!reservada.isValid() || !endereco(reservada.filePath(QStringLiteral("s")), provisorio))
        return;
    servidor = novoSoquete();
    if (servidor < 0)
        return;
    const bool pronto = ::bind(servidor, reinterpret_cast<const sockaddr*>(&provisorio), sizeof provisorio) == 0
                        && ::chmod(provisorio.sun_path, S_IRUSR | S_IWUSR) == 0
                        && ::rename(provisorio.sun_path, QFile::encodeName(caminho).constData()) == 0
                        && ::listen(servidor, 8) == 0;
    if (!pronto) {
        ::close(servidor);
        servidor = -1;
        return;
    }
    avisoServidor = std::make_unique<QSocketNotifier>(servidor, QSocketNotifier::Read);
    connect(avisoServidor.get(), &QSocketNotifier::activated, this, [this] { aceitar(); });
}

void TInstanciaUnica::aceitar()
{
    const int descritor = ::accept4(servidor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descritor < 0)
        return;
    Cliente& cliente = clientes[descritor];
    cliente.aviso = std::make_unique<QSocketNotifier>(descritor, QSocketNotifier::Read);
    connect(cliente.aviso.get(), &QSocketNotifier::activated, this, [this, descritor] { ler(descritor); });
}

void TInstanciaUnica::ler(int descritor)
{
    Cliente& cliente = clientes.at(descritor);
    char bloco[64];
    const ssize_t lidos = ::read(descritor, bloco, sizeof bloco);
    if (lidos < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (lidos > 0 && cliente.recebido.size() < 256) {
        cliente.recebido.append(bloco, lidos);
        if (cliente.recebido.contains(pedidoFrente)) {
            cliente.recebido.clear();
            emit trazerParaFrente();
        }
        return;
    }
    // The caller closed its end (or sent what no caller sends). The notifier
    // is the one calling: it goes once it has returned.
    cliente.aviso->setEnabled(false);
    cliente.aviso.release()->deleteLater();
    clientes.erase(descritor);
    ::close(descritor);
}
