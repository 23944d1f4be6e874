/*
 * Checks that a second start under the same name notices the first and calls it to the front, and
 * that a socket left behind does not block a new start. Objects in one process play the separate
 * programs, and a random name per test keeps them apart from each other.
 */
#include "core/platform/unitInstanciaUnica.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUuid>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(InstanciaUnica, SegundaInstanciaPedeAPrimeiraParaVirAFrente)
{
    const QString nome = QStringLiteral("korva-teste-") + QUuid::createUuid().toString(QUuid::Id128);
    TInstanciaUnica primeira(nome);
    ASSERT_FALSE(primeira.outraEmExecucao());
    // Must listen before segunda exists, or the call could be missed.
    QSignalSpy chamadas(&primeira, &TInstanciaUnica::trazerParaFrente);

    TInstanciaUnica segunda(nome);
    EXPECT_TRUE(segunda.outraEmExecucao());
    // The request arrives through the event loop, which wait() runs for up to 2000 ms.
    EXPECT_TRUE(chamadas.wait(2000));
    EXPECT_EQ(chamadas.count(), 1);
}

TEST(InstanciaUnica, SoqueteAbandonadoNaoImpedeONovoInicio)
{
    const QString nome = QStringLiteral("korva-teste-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The inner block destroys anterior before nova starts.
        TInstanciaUnica anterior(nome);
        ASSERT_FALSE(anterior.outraEmExecucao());
    }
    TInstanciaUnica nova(nome);
    EXPECT_FALSE(nova.outraEmExecucao());
    TInstanciaUnica terceira(nome);
    EXPECT_TRUE(terceira.outraEmExecucao());
}

// The socket of a program that crashed is left behind; the next start takes
// its place. The socket is reachable by this user alone.
TEST(InstanciaUnica, SoqueteDeProgramaQueCaiuESoDoUsuario)
{
    const QString nome = QStringLiteral("korva-teste-") + QUuid::createUuid().toString(QUuid::Id128);
    // Must lead to the same path that TInstanciaUnica uses; otherwise nova would not meet the
    // leftover socket.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(nome));
    {
        const int deixado = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        std::memcpy(endereco.sun_path, caminho.constData(), std::size_t(caminho.size()));
        // bind creates the socket file, and closing the descriptor does not remove it: the file
        // stays with nobody listening.
        ASSERT_EQ(::bind(deixado, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
        ::close(deixado);
    }
    TInstanciaUnica nova(nome);
    EXPECT_FALSE(nova.outraEmExecucao());
    struct stat estado {};
    ASSERT_EQ(::stat(caminho.constData(), &estado), 0);
    EXPECT_TRUE(S_ISSOCK(estado.st_mode));
    // The mask drops the file type bits, leaving read and write for the owner.
    EXPECT_EQ(estado.st_mode & 0777, 0600u);
    TInstanciaUnica outra(nome);
    EXPECT_TRUE(outra.outraEmExecucao());
}
