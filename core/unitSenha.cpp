#include "core/unitSenha.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

constexpr int iteracoesPadrao = 150000;
constexpr int tamanhoSal = 16;
constexpr int tamanhoHash = 32;

QByteArray bytesAleatorios(int tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), tamanho) != 1)
        throw std::runtime_error("Não foi possível gerar números aleatórios.");
    return bytes;
}

QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray texto = senha.toUtf8();
    QByteArray chave(tamanhoHash, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), tamanhoHash,
                          reinterpret_cast<unsigned char*>(chave.data()))
        != 1)
        throw std::runtime_error("Não foi possível calcular o hash da senha.");
    return chave;
}

} // namespace

namespace senha {

QString gerarHash(const QString& senha)
{
    const QByteArray sal = bytesAleatorios(tamanhoSal);
    const QByteArray hash = derivar(senha, sal, iteracoesPadrao);
    return QString::fromLatin1(prefixoHash) + QString::number(iteracoesPadrao) + QLatin1Char('$')
           + QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool isHashAtual(const QString& armazenado)
{
    return armazenado.startsWith(QLatin1String(prefixoHash));
}

bool conferirHash(const QString& senha, const QString& armazenado)
{
    if (!isHashAtual(armazenado))
        return false;
    const QStringList partes = armazenado.mid(int(qstrlen(prefixoHash))).split(QLatin1Char('$'));
    if (partes.size() != 3)
        return false;
    bool numero = false;
    const int iteracoes = partes[0].toInt(&numero);
    if (!numero || iteracoes <= 0)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[1].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[2].toLatin1());
    if (sal.isEmpty() || esperado.size() != tamanhoHash)
        return false;
    const QByteArray calculado = derivar(senha, sal, iteracoes);
    return CRYPTO_memcmp(calculado.constData(), esperado.constData(), tamanhoHash) == 0;
}

QString gerarSenhaAleatoria(int tamanho)
{
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const int simbolos = int(sizeof(alfabeto) - 1);
    const QByteArray bytes = bytesAleatorios(tamanho);
    QString texto;
    for (const char byte : bytes)
        texto += QLatin1Char(alfabeto[static_cast<unsigned char>(byte) % simbolos]);
    return texto;
}

} // namespace senha
