/*
 * Turns passwords into stored text and checks typed ones against it, in both stored forms. A new
 * hash draws a random salt, runs it through derivar and joins count, salt and result with '$'; a
 * check takes that text apart with lerHash and repeats the derivation with the stored salt and
 * count. When lerHash finds no hash, conferir runs a derivation whose result is dropped, then
 * tries the earlier form by encrypting the typed password and comparing the texts. The derivation
 * counter is the only state that changes between calls.
 */
#include "core/platform/unitSenha.h"

#include "core/platform/unitBlowfishLockBox.h"
#include "core/platform/unitInstalacao.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace {

// PBKDF2 iterations of new hashes: about 0.1 to 0.2 s for one check on a
// current workstation (bench/bench_senha), the figure recommended today for
// PBKDF2-HMAC-SHA256. Hashes already stored keep the count written in them.
constexpr int iteracoesPadrao = 600000;
// Both sizes are in bytes. A stored salt may have another length, since lerHash only asks that it
// is not empty, but a stored hash must have exactly tamanhoHash bytes.
constexpr int tamanhoSal = 16;
constexpr int tamanhoHash = 32;

QByteArray bytesAleatorios(int tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    // The buffer starts uninitialised, so its contents count only once RAND_bytes answers 1; any
    // other answer throws before unfilled bytes can become a salt or a password.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), tamanho) != 1)
        throw std::runtime_error("Não foi possível gerar números aleatórios.");
    return bytes;
}

std::atomic<long long> derivacoes{0};

QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    // Counted before the work, so a derivation that then throws is counted too.
    ++derivacoes;
    // The hash is taken over the UTF-8 bytes: with another encoding here, stored hashes of
    // accented passwords would stop matching.
    const QByteArray texto = senha.toUtf8();
    QByteArray chave(tamanhoHash, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), tamanhoHash,
                          reinterpret_cast<unsigned char*>(chave.data()))
        != 1)
        throw std::runtime_error("Não foi possível calcular o hash da senha.");
    return chave;
}

// The installation's cipher key: the earlier program's 16-byte Blowfish key,
// written as 32 hexadecimal digits; nothing for any other text.
std::optional<blowfishLockBox::Chave> chaveDe(const QString& texto)
{
    const QString limpo = texto.trimmed();
    if (limpo.size() != 32)
        return std::nullopt;
    for (const QChar c : limpo) {
        if (!isxdigit(c.toLatin1()))
            return std::nullopt;
    }
    // fromHex skips characters that are not digits, so the loop above has to refuse them first: 32
    // digits then give exactly the 16 bytes of the key.
    const QByteArray bytes = QByteArray::fromHex(limpo.toLatin1());
    blowfishLockBox::Chave chave{};
    std::copy(bytes.begin(), bytes.end(), chave.begin());
    return chave;
}

// The sizes are compared first because CRYPTO_memcmp reads the same count from both sides; its
// time depends on that count and not on where the bytes differ.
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
    // After the prefix come count, salt and hash. Base64 has no '$', so neither of the last two
    // can add a part of its own.
    const QStringList partes = armazenado.mid(int(qstrlen(senha::prefixoHash))).split(QLatin1Char('$'));
    if (partes.size() != 3)
        return std::nullopt;
    HashAtual hash;
    bool numero = false;
    hash.iteracoes = partes[0].toInt(&numero);
    hash.sal = QByteArray::fromBase64(partes[1].toLatin1());
    hash.esperado = QByteArray::fromBase64(partes[2].toLatin1());
    // conferirLido compares tamanhoHash bytes without looking at the size, so the size has to be
    // settled here.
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

// The salt is new on each call, so the same password gives a different text each time. Two stored
// hashes cannot be compared as texts; a check has to go through conferirHash or conferir.
QString gerarHash(const QString& senha)
{
    const QByteArray sal = bytesAleatorios(tamanhoSal);
    const QByteArray hash = derivar(senha, sal, iteracoesPadrao);
    return QString::fromLatin1(prefixoHash) + QString::number(iteracoesPadrao) + QLatin1Char('$')
           + QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

// Looks at the prefix alone. A text with the prefix but broken parts is true here and still
// matches no password: lerHash refuses it, and isFormaAnterior turns it away because of the
// prefix.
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
    // Strict decoding also refuses a misplaced '='. One block of 8 bytes takes 12 characters: 12
    // passes the test for a multiple of 4, and the decoded size of 8 passes the one below.
    const auto decodificado =
        QByteArray::fromBase64Encoding(armazenada.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decodificado && !decodificado.decoded.isEmpty() && decodificado.decoded.size() % 8 == 0;
}

bool chaveCifraValida(const QString& chave)
{
    return chaveDe(chave).has_value();
}

QString cifrarFormaAnterior(const QString& senha, const QString& chave)
{
    const std::optional<blowfishLockBox::Chave> bytesChave = chaveDe(chave);
    if (!bytesChave)
        throw std::runtime_error("Chave de cifra da instalação ausente ou inválida.");
    // The earlier program's strings were of one byte a character (Latin-1).
    return QString::fromLatin1(blowfishLockBox::cifrarTexto(senha.toLatin1(), *bytesChave));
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
    if (!chaveCifraValida(chave))
        return false;
    // The same password and key give the same text, so the typed password is encrypted and
    // compared, and nothing is decrypted. A runtime_error raised here counts as no match, while
    // one from the derivations above reaches the caller.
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
    // sizeof counts the closing zero, hence the minus one: 32 symbols. As 256 is a multiple of 32,
    // the remainder gives each symbol 8 of the 256 byte values; a count that does not divide 256
    // would favour the first symbols.
    const int simbolos = int(sizeof(alfabeto) - 1);
    const QByteArray bytes = bytesAleatorios(tamanho);
    QString texto;
    for (const char byte : bytes)
        texto += QLatin1Char(alfabeto[static_cast<unsigned char>(byte) % simbolos]);
    return texto;
}

} // namespace senha
