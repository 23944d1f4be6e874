#include "core/unitSenha.h"

#include "core/unitInstalacao.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/blowfish.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <atomic>
#include <optional>
#include <stdexcept>

namespace {

// PBKDF2 iterations of new hashes: about 0.1 to 0.2 s for one check on a
// current workstation (bench/bench_senha), the figure recommended today for
// PBKDF2-HMAC-SHA256. Hashes already stored keep the count written in them.
constexpr int iteracoesPadrao = 600000;
constexpr int tamanhoSal = 16;
constexpr int tamanhoHash = 32;

QByteArray bytesAleatorios(int tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), tamanho) != 1)
        throw std::runtime_error("Não foi possível gerar números aleatórios.");
    return bytes;
}

std::atomic<long long> derivacoes{0};

QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    ++derivacoes;
    const QByteArray texto = senha.toUtf8();
    QByteArray chave(tamanhoHash, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), tamanhoHash,
                          reinterpret_cast<unsigned char*>(chave.data()))
        != 1)
        throw std::runtime_error("Não foi possível calcular o hash da senha.");
    return chave;
}

// Earlier form, byte layout (the original component's layout could not be
// checked against real stored values here; this one is kept simple and fixed):
//  - key: the UTF-8 bytes of the installation's cipher key as they are
//    (1 to 72 bytes, what Blowfish's key schedule takes), no derivation;
//  - plain text: the UTF-8 bytes of the password, cut into 8-byte blocks;
//  - last block: always present; the bytes left over after the whole blocks
//    (0 to 7), then zero bytes, and in its eighth byte the number of bytes
//    left over. A password of 8 bytes thus gives one whole block and a last
//    block of eight zero bytes;
//  - each block encrypted on its own (ECB), the blocks in order, and the
//    result written as standard Base64 with "=" padding.
constexpr int tamanhoBloco = 8;
constexpr int tamanhoMaximoChave = (BF_ROUNDS + 2) * 4;

// The low-level Blowfish functions of libcrypto: OpenSSL 3 marks them
// deprecated and moved the EVP Blowfish cipher into the "legacy" provider.
// Loading that provider would change the default library context of the
// whole process and needs its module file installed, while these functions
// are always in libcrypto; so they are used here, with the deprecation
// warning silenced for this one function.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
QByteArray cifrarBlowfish(const QByteArray& texto, const QByteArray& chave)
{
    if (chave.isEmpty() || chave.size() > tamanhoMaximoChave)
        throw std::runtime_error("Chave de cifra da instalação ausente ou inválida.");
    const int sobra = int(texto.size() % tamanhoBloco);
    QByteArray blocos = texto;
    blocos.append(QByteArray(tamanhoBloco - sobra, '\0'));
    blocos[blocos.size() - 1] = char(sobra);

    BF_KEY agenda;
    BF_set_key(&agenda, int(chave.size()), reinterpret_cast<const unsigned char*>(chave.constData()));
    QByteArray cifrado(blocos.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < blocos.size(); i += tamanhoBloco)
        BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(blocos.constData() + i),
                       reinterpret_cast<unsigned char*>(cifrado.data() + i), &agenda, BF_ENCRYPT);
    OPENSSL_cleanse(&agenda, sizeof agenda);
    return cifrado;
}
#pragma GCC diagnostic pop

bool textosIguais(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

// The parts of a stored hash of the current form; nothing when the text is not one.
struct HashAtual {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray esperado;
};

std::optional<HashAtual> lerHash(const QString& armazenado)
{
    if (!armazenado.startsWith(QLatin1String(senha::prefixoHash)))
        return std::nullopt;
    const QStringList partes = armazenado.mid(int(qstrlen(senha::prefixoHash))).split(QLatin1Char('$'));
    if (partes.size() != 3)
        return std::nullopt;
    HashAtual hash;
    bool numero = false;
    hash.iteracoes = partes[0].toInt(&numero);
    hash.sal = QByteArray::fromBase64(partes[1].toLatin1());
    hash.esperado = QByteArray::fromBase64(partes[2].toLatin1());
    if (!numero || hash.iteracoes <= 0 || hash.sal.isEmpty() || hash.esperado.size() != tamanhoHash)
        return std::nullopt;
    return hash;
}

bool conferirLido(const QString& senha, const HashAtual& hash)
{
    const QByteArray calculado = derivar(senha, hash.sal, hash.iteracoes);
    return CRYPTO_memcmp(calculado.constData(), hash.esperado.constData(), tamanhoHash) == 0;
}

// The work of a check against a hash of the current form, for a stored value
// that is none: the same derivation, its result thrown away.
void derivacaoFicticia(const QString& senha)
{
    static const QByteArray sal(tamanhoSal, '\x5a');
    derivar(senha, sal, iteracoesPadrao);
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
    const std::optional<HashAtual> hash = lerHash(armazenado);
    return hash && conferirLido(senha, *hash);
}

bool isFormaAnterior(const QString& armazenada)
{
    if (armazenada.isEmpty() || isHashAtual(armazenada) || armazenada.size() % 4 != 0)
        return false;
    for (const QChar c : armazenada) {
        const char16_t u = c.unicode();
        const bool base64 = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
                            || u == u'+' || u == u'/' || u == u'=';
        if (!base64)
            return false;
    }
    const auto decodificado =
        QByteArray::fromBase64Encoding(armazenada.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decodificado && !decodificado.decoded.isEmpty() && decodificado.decoded.size() % tamanhoBloco == 0;
}

QString cifrarFormaAnterior(const QString& senha, const QString& chave)
{
    return QString::fromLatin1(cifrarBlowfish(senha.toUtf8(), chave.toUtf8()).toBase64());
}

QString cifrarFormaAnterior(const QString& senha)
{
    return cifrarFormaAnterior(senha, TInstalacao::carregar().chaveCifra);
}

bool conferir(const QString& senhaDigitada, const QString& armazenada)
{
    if (const std::optional<HashAtual> hash = lerHash(armazenada))
        return conferirLido(senhaDigitada, *hash);
    // Any other stored value (none, the earlier form, something unknown)
    // costs the same derivation.
    derivacaoFicticia(senhaDigitada);
    if (!isFormaAnterior(armazenada))
        return false;
    const QString chave = TInstalacao::carregar().chaveCifra;
    if (chave.isEmpty())
        return false;
    try {
        return textosIguais(cifrarFormaAnterior(senhaDigitada, chave).toLatin1(), armazenada.toLatin1());
    } catch (const std::runtime_error&) {
        return false;
    }
}

long long derivacoesRealizadas()
{
    return derivacoes.load();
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
