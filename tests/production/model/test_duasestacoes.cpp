// Two stations (two processes) saving new attendances and their patients at
// the same time on one real Firebird server: no row is lost, none is
// overwritten, every patient is stored once under a code of its own.
#include "tests/support/ServidorFirebird.h"
#include "tests/support/TesteProducao.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QSet>

namespace {

const QString senhaSysdba = QStringLiteral("Teste-2010");
constexpr int porEstacao = 150;

TEST_F(TesteProducao, DuasEstacoesGravamAoMesmoTempoSemPerderNemSobrescrever)
{
    ServidorFirebird servidor(senhaSysdba);
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();
    // The template's copy of this test, now served by the server only.
    ambiente->fecharVerificacao();
    VariavelAmbiente modo("KORVA_MODO_BANCO", "servidor");
    VariavelAmbiente usuario("KORVA_USUARIO_BANCO", "SYSDBA");
    VariavelAmbiente senha("KORVA_SENHA_BANCO", senhaSysdba.toUtf8());

    std::vector<std::unique_ptr<QProcess>> estacoes;
    std::vector<std::unique_ptr<QTemporaryDir>> pastas;
    for (const QString& rotulo : {QStringLiteral("ESTACAO A"), QStringLiteral("ESTACAO B")}) {
        pastas.push_back(std::make_unique<QTemporaryDir>());
        auto estacao = std::make_unique<QProcess>();
        estacao->setProcessChannelMode(QProcess::SeparateChannels);
        estacao->start(QStringLiteral(KORVA_ESTACAO_PRODUCAO),
                       {pastas.back()->path(), ambiente->caminhoBanco(), QString::number(servidor.porta()),
                        QString::number(porEstacao), rotulo});
        ASSERT_TRUE(estacao->waitForStarted());
        estacoes.push_back(std::move(estacao));
    }
    for (auto& estacao : estacoes) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return estacao->canReadLine() || estacao->state() == QProcess::NotRunning; },
                                    60000));
        ASSERT_TRUE(estacao->readLine().startsWith("pronta")) << estacao->readAllStandardError().toStdString();
    }
    for (auto& estacao : estacoes) {
        estacao->write("vai\n");
        ASSERT_TRUE(estacao->waitForBytesWritten());
    }
    QSet<int> codigosDevolvidos;
    for (auto& estacao : estacoes) {
        ASSERT_TRUE(estacao->waitForFinished(300000));
        EXPECT_EQ(estacao->exitCode(), 0) << estacao->readAllStandardError().toStdString();
        for (const QByteArray& linha : estacao->readAllStandardOutput().split('\n'))
            if (!linha.trimmed().isEmpty())
                codigosDevolvidos.insert(linha.trimmed().toInt());
    }

    // Checked through the server, like the stations.
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("conferencia"));
    banco.setHostName(QStringLiteral("127.0.0.1"));
    banco.setPort(servidor.porta());
    banco.setDatabaseName(ambiente->caminhoBanco());
    banco.setUserName(QStringLiteral("SYSDBA"));
    banco.setPassword(senhaSysdba);
    banco.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    ASSERT_TRUE(banco.open());
    {
        QSqlQuery consulta(banco);
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT cod, nome FROM mapa_atendimento_indiv ORDER BY cod")));
        QSet<int> codigos;
        QSet<QString> nomes;
        while (consulta.next()) {
            codigos.insert(consulta.value(0).toInt());
            nomes.insert(consulta.value(1).toString());
        }
        // Every attendance of each station, under the code it was given back.
        EXPECT_EQ(codigos.size(), 2 * porEstacao);
        EXPECT_EQ(codigos, codigosDevolvidos);
        for (const QString& rotulo : {QStringLiteral("ESTACAO A"), QStringLiteral("ESTACAO B")})
            for (int i = 0; i < porEstacao; ++i)
                EXPECT_TRUE(nomes.contains(QStringLiteral("%1 %2").arg(rotulo).arg(i))) << rotulo.toStdString() << i;
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT cod), MAX(cod) FROM paciente")));
        ASSERT_TRUE(consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), 20);
        EXPECT_EQ(consulta.value(1).toInt(), 20);
    }
    banco.close();
    banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
}

} // namespace
