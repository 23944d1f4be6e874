#include "core/unitSenha.h"
#include "tests/support/AmbienteTeste.h"

#include <gtest/gtest.h>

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

// Blowfish known answer (key "abcdefghijklmnopqrstuvwxyz", plain "BLOWFISH"):
// the key's bytes go to the cipher as they are, each block on its own.
TEST(SenhaFormaAnterior, LayoutDosBlocos)
{
    const QString chave = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QByteArray oito = decodificado(senha::cifrarFormaAnterior(QStringLiteral("BLOWFISH"), chave));
    ASSERT_EQ(oito.size(), 16);
    EXPECT_EQ(oito.left(8).toHex(), QByteArray("324ed0fef413a203"));

    // ECB: the first block does not depend on what follows
    const QByteArray onze = decodificado(senha::cifrarFormaAnterior(QStringLiteral("BLOWFISHABC"), chave));
    ASSERT_EQ(onze.size(), 16);
    EXPECT_EQ(onze.left(8), oito.left(8));
    // a whole number of blocks ends in the same all-padding block
    const QByteArray dezesseis =
        decodificado(senha::cifrarFormaAnterior(QStringLiteral("ABCDEFGHIJKLMNOP"), chave));
    ASSERT_EQ(dezesseis.size(), 24);
    EXPECT_EQ(dezesseis.right(8), oito.right(8));
    // the last block carries the count of bytes left over: a trailing zero
    // byte is not lost in the padding
    EXPECT_EQ(decodificado(senha::cifrarFormaAnterior(QString(), chave)).size(), 8);
    EXPECT_NE(senha::cifrarFormaAnterior(QStringLiteral("A"), chave),
              senha::cifrarFormaAnterior(QStringLiteral("A") + QChar(0), chave));
}

TEST(SenhaFormaAnterior, ChaveAusenteOuLongaDemaisNaoCifra)
{
    EXPECT_THROW(senha::cifrarFormaAnterior(QStringLiteral("X"), QString()), std::runtime_error);
    EXPECT_THROW(senha::cifrarFormaAnterior(QStringLiteral("X"), QString(73, QLatin1Char('k'))), std::runtime_error);
    EXPECT_NO_THROW(senha::cifrarFormaAnterior(QStringLiteral("X"), QString(72, QLatin1Char('k'))));
}

TEST(SenhaFormaAnterior, DistingueAsDuasFormas)
{
    const QString anterior = senha::cifrarFormaAnterior(QStringLiteral("SEGREDO"), QStringLiteral("chave"));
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
        VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "chave da instalação");
        anterior = senha::cifrarFormaAnterior(QStringLiteral("SEGREDO"));
        EXPECT_EQ(anterior, senha::cifrarFormaAnterior(QStringLiteral("SEGREDO"), QStringLiteral("chave da instalação")));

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
        VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "outra chave");
        EXPECT_FALSE(senha::conferir(QStringLiteral("SEGREDO"), anterior));
        EXPECT_TRUE(senha::conferir(QStringLiteral("SEGREDO"), hash));
    }
    // without a key the earlier form is never accepted
    EXPECT_FALSE(senha::conferir(QStringLiteral("SEGREDO"), anterior));
    EXPECT_THROW(senha::cifrarFormaAnterior(QStringLiteral("SEGREDO")), std::runtime_error);
}
