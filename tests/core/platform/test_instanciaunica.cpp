#include "core/platform/unitInstanciaUnica.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

TEST(InstanciaUnica, SegundaInstanciaPedeAPrimeiraParaVirAFrente)
{
    const QString nome = QStringLiteral("korva-teste-") + QUuid::createUuid().toString(QUuid::Id128);
    TInstanciaUnica primeira(nome);
    ASSERT_FALSE(primeira.outraEmExecucao());
    QSignalSpy chamadas(&primeira, &TInstanciaUnica::trazerParaFrente);

    TInstanciaUnica segunda(nome);
    EXPECT_TRUE(segunda.outraEmExecucao());
    EXPECT_TRUE(chamadas.wait(2000));
    EXPECT_EQ(chamadas.count(), 1);
}

TEST(InstanciaUnica, SoqueteAbandonadoNaoImpedeONovoInicio)
{
    const QString nome = QStringLiteral("korva-teste-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        TInstanciaUnica anterior(nome);
        ASSERT_FALSE(anterior.outraEmExecucao());
    }
    TInstanciaUnica nova(nome);
    EXPECT_FALSE(nova.outraEmExecucao());
    TInstanciaUnica terceira(nome);
    EXPECT_TRUE(terceira.outraEmExecucao());
}
