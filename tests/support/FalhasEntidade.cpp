/*
 * Runs each failing operation in turn and checks both its return value and the message box it
 * raised.
 */
#include "tests/support/FalhasEntidade.h"

#include <gtest/gtest.h>

void conferirFalhas(PlataformaTeste& plataforma, const std::vector<FalhaEsperada>& casos)
{
    for (const FalhaEsperada& caso : casos) {
        SCOPED_TRACE(caso.assinatura.toStdString());
        // Clearing first makes the count below belong to this case alone.
        plataforma.mensagens.clear();
        EXPECT_TRUE(caso.devolveuFalha());
        if (caso.assinatura.isEmpty()) {
            EXPECT_TRUE(plataforma.mensagens.empty());
            continue;
        }
        // Stops the remaining cases too, because the lines below index the first message.
        ASSERT_EQ(plataforma.mensagens.size(), 1u);
        EXPECT_EQ(plataforma.mensagens[0].titulo, QStringLiteral("Erro"));
        const QString esperado = QStringLiteral("#Erro : ") + caso.assinatura + QStringLiteral("\r\n");
        // Only the beginning is compared, as the database's own wording follows.
        EXPECT_TRUE(plataforma.mensagens[0].texto.startsWith(esperado)) << plataforma.mensagens[0].texto.toStdString();
    }
}
