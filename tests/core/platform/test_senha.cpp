#include "core/platform/unitBlowfishLockBox.h"
#include "core/platform/unitSenha.h"
#include "tests/support/AmbienteTeste.h"

#include <gtest/gtest.h>
#include <openssl/blowfish.h>

TEST(Senha, HashConfereSomenteComASenhaCerta)
{
    const QString hash = senha::gerarHash(QStringLiteral("SEGREDO"));
    EXPECT_TRUE(senha::isHashAtual(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("SEGREDO")));
    EXPECT_TRUE(senha::conferirHash(QStringLiteral("SEGREDO"), hash));
    EXPECT_FALSE(senha::conferirHash(QStringLiteral("segredo"), hash));
    EXPECT_FALSE(senha::conferirHash(QString(), hash));
    // a new salt every time
    EXPECT_NE(senha::gerarHash(QStringLiteral("SEGREDO")), hash);
}

TEST(Senha, TextoQueNaoEHashNuncaConfere)
{
    const QString hash = senha::gerarHash(QStringLiteral("X"));
    // one character of the hash's first bytes changed (the last Base64 digit carries padding bits)
    QString adulterado = hash;
    const qsizetype posicao = hash.lastIndexOf(QLatin1Char('$')) + 1;
    adulterado[posicao] = hash[posicao] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString& armazenado : {QString(), QStringLiteral("X"), QStringLiteral("pbkdf2-sha256$"),
                                      QStringLiteral("pbkdf2-sha256$abc$c2Fs$aGFzaA=="), adulterado})
        EXPECT_FALSE(senha::conferirHash(QStringLiteral("X"), armazenado)) << armazenado.toStdString();
}

TEST(Senha, SenhaAleatoriaEmMaiusculasSemRepetir)
{
    const QString primeira = senha::gerarSenhaAleatoria();
    EXPECT_EQ(primeira.size(), 12);
    EXPECT_EQ(primeira, primeira.toUpper());
    EXPECT_NE(primeira, senha::gerarSenhaAleatoria());
}

namespace {

QByteArray decodificado(const QString& formaAnterior)
{
    return QByteArray::fromBase64(formaAnterior.toLatin1());
}

} // namespace

const QString chaveTeste = QStringLiteral("000102030405060708090a0b0c0d0e0f");

// The earlier form, byte for byte as the component library wrote it. The
// texts were made apart from this program, by a separate restatement (in
// another language) of the component's published string, stream and block
// routines: key 00 01 ... 0f, text in Latin-1.
TEST(SenhaFormaAnterior, OsMesmosBytesQueOComponente)
{
    const struct {
        QString senha;
        const char* armazenada;
    } casos[] = {
        {QString(), "fny0aSNv4oo="},
        {QStringLiteral("ABC"), "Pz73aSNv4ok="},
        {QStringLiteral("SENHA123"), "LTn6IWJe0Ll+fLRpI2/iig=="},
        {QStringLiteral("SENHA12345"), "LTn6IWJe0LlKSbRpI2/iiA=="},
        {QStringLiteral("JOSÉ"), "NDPnoCNv4o4="},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(senha::cifrarFormaAnterior(caso.senha, chaveTeste), QLatin1String(caso.armazenada))
            << caso.senha.toStdString();
        EXPECT_TRUE(senha::isFormaAnterior(QLatin1String(caso.armazenada)));
    }
    // the key setting is the hexadecimal text, in either case
    EXPECT_EQ(senha::cifrarFormaAnterior(QStringLiteral("ABC"), chaveTeste.toUpper()), QStringLiteral("Pz73aSNv4ok="));
}

// The component's rounds differ from standard Blowfish in one point only (the
// round function reads the block as it came in, and the halves are not
// exchanged at the end). With that point set to the standard, the same code
// must give OpenSSL's Blowfish: the tables of pi, the key schedule, the round
// function and the order of the bytes are pinned by a library of its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST(SenhaFormaAnterior, RodadasPadraoSaoOBlowfishDoOpenSSL)
{
    const blowfishLockBox::Chave chave = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    blowfishLockBox::Contexto nosso;
    blowfishLockBox::iniciar(chave, nosso, blowfishLockBox::Rodadas::Padrao);
    BF_KEY openssl;
    BF_set_key(&openssl, int(chave.size()), chave.data());
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(nosso.p[i], std::uint32_t(openssl.P[i])) << "P " << i;
    for (int i = 0; i < 4 * 256; ++i)
        ASSERT_EQ(nosso.s[i / 256][i % 256], std::uint32_t(openssl.S[i])) << "S " << i;

    // "SENHA123" as the component reads it: two little-endian words. The
    // same block through "openssl enc -bf-ecb -nopad -K 000102...0f" (its
    // words read big-endian, so given as the bytes "HNES321A") gave 94f77634 f437a742.
    std::uint32_t bloco[2] = {0x484E4553, 0x33323141};
    blowfishLockBox::cifrarBloco(nosso, bloco, blowfishLockBox::Rodadas::Padrao);
    EXPECT_EQ(bloco[0], 0x94F77634u);
    EXPECT_EQ(bloco[1], 0xF437A742u);
}
#pragma GCC diagnostic pop

TEST(SenhaFormaAnterior, LayoutDosBlocos)
{
    const QByteArray oito = decodificado(senha::cifrarFormaAnterior(QStringLiteral("BLOWFISH"), chaveTeste));
    ASSERT_EQ(oito.size(), 16);
    // ECB: the first block does not depend on what follows
    const QByteArray onze = decodificado(senha::cifrarFormaAnterior(QStringLiteral("BLOWFISHABC"), chaveTeste));
    ASSERT_EQ(onze.size(), 16);
    EXPECT_EQ(onze.left(8), oito.left(8));
    // a whole number of blocks ends in the same all-padding block
    const QByteArray dezesseis =
        decodificado(senha::cifrarFormaAnterior(QStringLiteral("ABCDEFGHIJKLMNOP"), chaveTeste));
    ASSERT_EQ(dezesseis.size(), 24);
    EXPECT_EQ(dezesseis.right(8), oito.right(8));
    // the last block carries the count of bytes left over: a trailing zero
    // byte is not lost in the padding
    EXPECT_EQ(decodificado(senha::cifrarFormaAnterior(QString(), chaveTeste)).size(), 8);
    EXPECT_NE(senha::cifrarFormaAnterior(QStringLiteral("A"), chaveTeste),
              senha::cifrarFormaAnterior(QStringLiteral("A") + QChar(0), chaveTeste));
}

TEST(SenhaFormaAnterior, ChaveQueNaoSao32DigitosHexadecimaisNaoCifra)
{
    for (const QString& chave : {QString(), QStringLiteral("chave da instalação"), chaveTeste.left(31),
                                 chaveTeste + QLatin1Char('0'), QString(chaveTeste).replace(0, 1, QLatin1Char('g'))}) {
        EXPECT_FALSE(senha::chaveCifraValida(chave)) << chave.toStdString();
        EXPECT_THROW(senha::cifrarFormaAnterior(QStringLiteral("X"), chave), std::runtime_error);
    }
    EXPECT_TRUE(senha::chaveCifraValida(chaveTeste));
}

TEST(SenhaFormaAnterior, DistingueAsDuasFormas)
{
    const QString anterior = senha::cifrarFormaAnterior(QStringLiteral("SEGREDO"), chaveTeste);
    EXPECT_TRUE(senha::isFormaAnterior(anterior));
    EXPECT_FALSE(senha::isHashAtual(anterior));
    for (const QString& outro : {senha::gerarHash(QStringLiteral("SEGREDO")), QString(), QStringLiteral("SEGREDO"),
                                 QStringLiteral("QUJD"),           // 3 bytes: no whole block
                                 QStringLiteral("QUJDREVGR0g"),    // Base64 cut short
                                 QStringLiteral("QUJD REVGR0g=")}) // not Base64
        EXPECT_FALSE(senha::isFormaAnterior(outro)) << outro.toStdString();
}

// The installation's key comes from its settings (here the environment).
TEST(SenhaConferir, AceitaAsDuasFormasSomenteComASenhaCerta)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const QString hash = senha::gerarHash(QStringLiteral("SEGREDO"));
    QString anterior;
    {
        VariavelAmbiente chave("KORVA_CHAVE_CIFRA", chaveTeste.toLatin1());
        anterior = senha::cifrarFormaAnterior(QStringLiteral("SEGREDO"));
        EXPECT_EQ(anterior, senha::cifrarFormaAnterior(QStringLiteral("SEGREDO"), chaveTeste));

        struct Caso {
            const char* nome;
            QString digitada;
            QString armazenada;
            bool confere;
        };
        const Caso casos[] = {
            {"atual, senha certa", QStringLiteral("SEGREDO"), hash, true},
            {"atual, senha errada", QStringLiteral("SEGREDO1"), hash, false},
            {"anterior, senha certa", QStringLiteral("SEGREDO"), anterior, true},
            {"anterior, senha errada", QStringLiteral("SEGREDA"), anterior, false},
            {"anterior, em minúsculas", QStringLiteral("segredo"), anterior, false},
            {"anterior, vazia", QString(), anterior, false},
            {"armazenada vazia", QString(), QString(), false},
            {"armazenada vazia, senha digitada", QStringLiteral("SEGREDO"), QString(), false},
            {"armazenada em texto puro", QStringLiteral("SEGREDO"), QStringLiteral("SEGREDO"), false},
        };
        for (const Caso& caso : casos)
            EXPECT_EQ(senha::conferir(caso.digitada, caso.armazenada), caso.confere) << caso.nome;
    }
    {
        VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "ffeeddccbbaa99887766554433221100");
        EXPECT_FALSE(senha::conferir(QStringLiteral("SEGREDO"), anterior));
        EXPECT_TRUE(senha::conferir(QStringLiteral("SEGREDO"), hash));
    }
    // without a key the earlier form is never accepted
    EXPECT_FALSE(senha::conferir(QStringLiteral("SEGREDO"), anterior));
    EXPECT_THROW(senha::cifrarFormaAnterior(QStringLiteral("SEGREDO")), std::runtime_error);
}
