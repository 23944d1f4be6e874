// The programs the desktop platform starts, with the real processes.
#include "core/platform/unitPlataforma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A program in a session of its own has no hold on the terminal the tests run in. Each case lets
// the shell report its session, which is compared with that of the test.
TEST(Processos, CadaProgramaIniciadoFicaNumaSessaoPropriaSemOTerminal)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    struct Caso {
        const char* descricao;
        bool esperar; // executarProcesso; else iniciarProcesso
        bool arquivosPrivados;
    };
    const Caso casos[] = {
        {"executado", true, false},
        {"executado com arquivos privados", true, true},
        {"iniciado sem esperar", false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.descricao));
        // The program writes its session (the sixth field of its stat) to the file.
        ChamadaProcesso chamada;
        chamada.programa = QStringLiteral("/bin/sh");
        // The argument after the script becomes `$0`, so the path needs no quoting inside the
        // script. `set --` splits the stat line into `$1`, `$2` and so on.
        chamada.argumentos = {QStringLiteral("-c"), QStringLiteral("set -- $(cat /proc/$$/stat); echo $6 > \"$0\""), arquivo};
        chamada.arquivosPrivados = caso.arquivosPrivados;
        PlataformaDesktop plataforma;
        if (caso.esperar) {
            ASSERT_EQ(plataforma.executarProcesso(chamada).codigoSaida, 0);
        } else {
            ASSERT_TRUE(plataforma.iniciarProcesso(chamada));
        }
        QFile saida(arquivo);
        // iniciarProcesso returns without waiting, so the file is polled for up to 10 seconds; a
        // missing file counts as size 0.
        for (int espera = 0; espera < 100 && saida.size() == 0; ++espera)
            QTest::qWait(100);
        ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
        bool numero = false;
        const pid_t sessao = saida.readAll().trimmed().toInt(&numero);
        ASSERT_TRUE(numero);
        EXPECT_NE(sessao, ::getsid(0));
        if (caso.arquivosPrivados) {
            // Files the program itself creates must give no read permission to group or others.
            EXPECT_EQ(saida.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        }
    }
}

} // namespace
