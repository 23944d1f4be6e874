// The environment the database tools (isql, gbak) and a Firebird server are started with.
#include "core/platform/unitInstalacao.h"
#include "tests/support/AmbienteTeste.h"

#include <QProcessEnvironment>

// The Firebird tools refuse a file name with accents under a locale that is
// not UTF-8: they get one whenever the locale they would take is none.
TEST(Instalacao, FerramentasDoBancoRodamNumaLocalidadeUtf8)
{
    struct Caso {
        const char* nome;
        QStringList variaveis; // NAME=value
        QString lcAll;         // LC_ALL the tool gets (empty: none)
    };
    const QString utf8 = QStringLiteral("C.UTF-8");
    const Caso casos[] = {
        {"nenhuma (Debian recém-instalado)", {}, utf8},
        {"POSIX", {QStringLiteral("LANG=C")}, utf8},
        {"LC_ALL=C acima de um LANG UTF-8", {QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_ALL=C")}, utf8},
        {"uma localidade que não existe", {QStringLiteral("LANG=xx_XX.UTF-8")}, utf8},
        {"LANG UTF-8", {QStringLiteral("LANG=C.UTF-8")}, QString()},
        {"LC_CTYPE UTF-8 sobre LANG=C", {QStringLiteral("LANG=C"), QStringLiteral("LC_CTYPE=C.utf8")}, QString()},
        {"LC_ALL UTF-8", {QStringLiteral("LC_ALL=C.UTF-8")}, utf8},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QProcessEnvironment ambiente;
        ambiente.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
        for (const QString& variavel : caso.variaveis)
            ambiente.insert(variavel.section(QLatin1Char('='), 0, 0), variavel.section(QLatin1Char('='), 1));
        QProcessEnvironment esperado = ambiente;
        if (!caso.lcAll.isEmpty())
            esperado.insert(QStringLiteral("LC_ALL"), caso.lcAll);
        TInstalacao::exigirLocalidadeUtf8(ambiente);
        // LC_ALL alone changes, when it must
        EXPECT_EQ(ambiente.toStringList(), esperado.toStringList());
    }

    // the tools' own environment is made so
    const VariavelAmbiente semLocalidade("LC_ALL", "C");
    EXPECT_EQ(TInstalacao().ambienteFerramentasBanco().value(QStringLiteral("LC_ALL")), utf8);
}
