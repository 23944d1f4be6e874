#include "core/unitSenha.h"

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
    QString adulterado = hash;
    adulterado[adulterado.size() - 2] = adulterado[adulterado.size() - 2] == QLatin1Char('A') ? QLatin1Char('B')
                                                                                             : QLatin1Char('A');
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
