// Entry point of every test program: a QApplication on the offscreen platform,
// prepared as the program prepares its own.
#include "app/componentes.h"
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitInstalacao.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TInstalacao::prepararPastaDeExecucao();
    QApplication aplicacao(argc, argv);
    prepararAplicacao(aplicacao);
    instalarComponentes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
