// Two stations (two processes) saving new attendances and their patients at
// the same time on one real Firebird server: no row is lost, none is
// overwritten, every patient is stored once under a code of its own.
#include "core/db/unitPacoteDados.h"
#include "tests/support/ServidorFirebird.h"
#include "tests/support/TesteProducao.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QSet>

namespace {

const QString senhaSysdba = QStringLiteral("Teste-2010");
constexpr int porEstacao = 150;

// The suite's real server, and the environment that makes every station
// started from the test connect through it as SYSDBA.
struct ServidorDasEstacoes {
    ServidorFirebird servidor{senhaSysdba};
    VariavelAmbiente modo{"KORVA_MODO_BANCO", "servidor"};
    VariavelAmbiente usuario{"KORVA_USUARIO_BANCO", "SYSDBA"};
    VariavelAmbiente senha{"KORVA_SENHA_BANCO", senhaSysdba.toUtf8()};
};

// A connection of the test's own through the server, as the stations reach
// the database (named "conferencia": remove it when done).
QSqlDatabase conexaoDeConferencia(const ServidorFirebird& servidor, const QString& caminhoBanco)
{
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("conferencia"));
    banco.setHostName(QStringLiteral("127.0.0.1"));
    banco.setPort(servidor.porta());
    banco.setDatabaseName(caminhoBanco);
    banco.setUserName(QStringLiteral("SYSDBA"));
    banco.setPassword(senhaSysdba);
    banco.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    return banco;
}

TEST_F(TesteProducao, DuasEstacoesGravamAoMesmoTempoSemPerderNemSobrescrever)
{
    const ServidorDasEstacoes servidorDasEstacoes;
    const ServidorFirebird& servidor = servidorDasEstacoes.servidor;
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();
    // The template's copy of this test, now served by the server only.
    ambiente->fecharVerificacao();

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
    QSqlDatabase banco = conexaoDeConferencia(servidor, ambiente->caminhoBanco());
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

// A long production import while another station saves attendances of new
// patients: they are handed different codes, so neither waits for the other
// and both finish, every row under a code of its own. The saving station
// holds its first attendance and patient, written and not committed, while
// the import runs from start to end: an import handed the same codes would
// wait for them on the server, which counts each wait of its connection.
TEST_F(TesteProducao, ImportacaoDeProducaoEGravacaoAoMesmoTempoTerminamAsDuas)
{
    const ServidorDasEstacoes servidorDasEstacoes;
    const ServidorFirebird& servidor = servidorDasEstacoes.servidor;
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();
    ambiente->fecharVerificacao();

    // Another unit's month, each attendance of a patient new here.
    constexpr int importados = 3000;
    const QString arquivo = ambiente->caminho(QStringLiteral("VOQ_270430_MACEIO_2010_03.xml"));
    {
        QFile producao(arquivo);
        ASSERT_TRUE(producao.open(QIODevice::WriteOnly));
        producao.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos>");
        for (int i = 0; i < importados; ++i)
            producao.write(QStringLiteral("<atendimento><cnes_estabelecimento>9820011</cnes_estabelecimento>"
                                          "<cns_profissional>980016287390004</cns_profissional>"
                                          "<cns_paciente>7100000000%1</cns_paciente><nome_paciente>JOSÉ %1"
                                          "</nome_paciente><data_nascimento_paciente>10/07/1979"
                                          "</data_nascimento_paciente><codigo_municipio_paciente>270430"
                                          "</codigo_municipio_paciente><quantidade>1</quantidade>"
                                          "<codigo_procedimento>0301010072</codigo_procedimento>"
                                          "<data_atendimento>04/03/2010</data_atendimento>"
                                          "<indicador_odontologia>N</indicador_odontologia></atendimento>")
                               .arg(i, 5, 10, QLatin1Char('0'))
                               .toUtf8());
        producao.write("</atendimentos>\n");
    }

    QTemporaryDir pastaA;
    QTemporaryDir pastaB;
    const std::pair<QTemporaryDir*, QStringList> pedidos[] = {
        {&pastaA, {arquivo, QStringLiteral("ESTACAO B")}},
        {&pastaB, {QString::number(porEstacao), QStringLiteral("ESTACAO B"), QStringLiteral("segurar")}}};
    std::vector<std::unique_ptr<QProcess>> estacoes;
    // A station still running when the test stops is asked to end, not killed.
    struct Encerrar {
        std::vector<std::unique_ptr<QProcess>>& estacoes;
        ~Encerrar()
        {
            for (auto& estacao : estacoes)
                if (estacao->state() != QProcess::NotRunning) {
                    estacao->terminate();
                    estacao->waitForFinished(30000);
                }
        }
    } encerrar{estacoes};
    for (const auto& [pasta, pedido] : pedidos) {
        auto estacao = std::make_unique<QProcess>();
        estacao->start(QStringLiteral(KORVA_ESTACAO_PRODUCAO),
                       QStringList{pasta->path(), ambiente->caminhoBanco(), QString::number(servidor.porta())}
                           + pedido);
        ASSERT_TRUE(estacao->waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return estacao->canReadLine() || estacao->state() == QProcess::NotRunning; },
                                    60000));
        ASSERT_TRUE(estacao->readLine().startsWith("pronta")) << estacao->readAllStandardError().toStdString();
        estacoes.push_back(std::move(estacao));
    }
    const auto enviar = [](QProcess& estacao, const char* linha) {
        estacao.write(linha);
        return estacao.waitForBytesWritten();
    };
    // The saving station takes its codes and holds them...
    QProcess& gravacao = *estacoes[1];
    ASSERT_TRUE(enviar(gravacao, "vai\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gravacao.canReadLine() || gravacao.state() == QProcess::NotRunning; },
                                60000));
    ASSERT_EQ(gravacao.readLine().trimmed(), QByteArray("segurando")) << gravacao.readAllStandardError().toStdString();
    // ...while the whole import runs, and then goes on saving.
    ASSERT_TRUE(enviar(*estacoes[0], "vai\n"));
    EXPECT_TRUE(estacoes[0]->waitForFinished(300000));
    ASSERT_TRUE(enviar(gravacao, "solta\n"));
    ASSERT_TRUE(gravacao.waitForFinished(300000));
    // Imported without ever waiting for a row the saving station held.
    const QString importacao = QString::fromUtf8(estacoes[0]->readAllStandardOutput()).trimmed();
    EXPECT_EQ(importacao.toStdString(), "importado\nesperas 0") << estacoes[0]->readAllStandardError().toStdString();
    EXPECT_EQ(estacoes[1]->exitCode(), 0) << estacoes[1]->readAllStandardError().toStdString();
    QSet<int> salvos;
    for (const QByteArray& linha : estacoes[1]->readAllStandardOutput().split('\n'))
        if (!linha.trimmed().isEmpty())
            salvos.insert(linha.trimmed().toInt());
    EXPECT_EQ(salvos.size(), porEstacao);

    QSqlDatabase banco = conexaoDeConferencia(servidor, ambiente->caminhoBanco());
    ASSERT_TRUE(banco.open());
    {
        QSqlQuery consulta(banco);
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT cod), "
                                                 "SUM(IIF(cnes = '9820011', 1, 0)) FROM mapa_atendimento_indiv")));
        ASSERT_TRUE(consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), importados + porEstacao);
        EXPECT_EQ(consulta.value(1).toInt(), importados + porEstacao);
        EXPECT_EQ(consulta.value(2).toInt(), importados);
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT cod FROM mapa_atendimento_indiv WHERE cnes = '9820021'")));
        QSet<int> daGravacao;
        while (consulta.next())
            daGravacao.insert(consulta.value(0).toInt());
        EXPECT_EQ(daGravacao, salvos);
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT cod) FROM paciente")));
        ASSERT_TRUE(consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), importados + 20);
        EXPECT_EQ(consulta.value(1).toInt(), importados + 20);
    }
    banco.close();
    banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
}

namespace {

// A PACIENTE.xml of the patients numbered primeiro to ultimo (CNS 7000000000 + the number in 5 digits),
// each named rotulo + his number.
void escreverPacientes(const QString& caminho, int primeiro, int ultimo, const QString& rotulo)
{
    std::vector<TCampoPacote> campos;
    for (const char* nome : {"COD", "CNS", "NOME", "DATANASC", "SEXO", "COD_RACA", "ETNIA", "COD_MUN",
                             "COD_TIPO_LOGRADOURO", "DSC_ENDERECO", "NUM_NUMERO", "DSC_BAIRRO", "NUM_TELEFONE",
                             "DSC_COMPLEMENTO", "DSC_EMAIL", "NUM_CEP"}) {
        TCampoPacote campo;
        campo.nome = QLatin1String(nome);
        campo.largura = 100;
        campos.push_back(campo);
    }
    TPacoteDados pacote(campos);
    for (int n = primeiro; n <= ultimo; ++n) {
        std::vector<QVariant> valores(campos.size());
        valores[0] = QString::number(n);
        valores[1] = QStringLiteral("7000000000%1").arg(n, 5, 10, QLatin1Char('0'));
        valores[2] = QStringLiteral("%1 %2").arg(rotulo).arg(n);
        valores[7] = QStringLiteral("270430");
        pacote.adicionarLinha(std::move(valores));
    }
    pacote.gravar(caminho);
}

} // namespace

// Two stations import patient files that share 250 CNS at once: every CNS is
// stored once, and a patient stored by the station that committed first
// keeps its name; the other station skips him or, when it could not wait,
// says so and imports the whole file again afterwards.
TEST_F(TesteProducao, DuasEstacoesImportamPacientesSemReescreverOsDaOutra)
{
    const ServidorDasEstacoes servidorDasEstacoes;
    const ServidorFirebird& servidor = servidorDasEstacoes.servidor;
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();
    ambiente->fecharVerificacao();

    const QString arquivoA = ambiente->caminho(QStringLiteral("A.xml"));
    const QString arquivoB = ambiente->caminho(QStringLiteral("B.xml"));
    escreverPacientes(arquivoA, 1, 500, QStringLiteral("ESTACAO A"));
    escreverPacientes(arquivoB, 251, 750, QStringLiteral("ESTACAO B"));
    const QString sucesso = QStringLiteral("Importação Realizada com Sucesso!");
    const QString aguardar = QStringLiteral("Outra estação está gravando pacientes neste banco de dados; nada foi "
                                            "importado. Importe o arquivo novamente em alguns instantes.");

    QTemporaryDir pasta;
    const auto iniciar = [&](const QString& arquivo) {
        auto estacao = std::make_unique<QProcess>();
        estacao->start(QStringLiteral(KORVA_ESTACAO_PRODUCAO),
                       {pasta.path(), ambiente->caminhoBanco(), QString::number(servidor.porta()), arquivo,
                        QStringLiteral("-")});
        EXPECT_TRUE(estacao->waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return estacao->canReadLine() || estacao->state() == QProcess::NotRunning; },
                                    60000));
        EXPECT_TRUE(estacao->readLine().startsWith("pronta")) << estacao->readAllStandardError().toStdString();
        return estacao;
    };
    const auto terminar = [](QProcess& estacao) {
        EXPECT_TRUE(estacao.waitForFinished(300000));
        EXPECT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();
        return QString::fromUtf8(estacao.readAllStandardOutput()).trimmed();
    };
    std::unique_ptr<QProcess> estacoes[] = {iniciar(arquivoA), iniciar(arquivoB)};
    for (auto& estacao : estacoes) {
        estacao->write("vai\n");
        ASSERT_TRUE(estacao->waitForBytesWritten());
    }
    const QString mostrados[] = {terminar(*estacoes[0]), terminar(*estacoes[1])};
    int sucessos = 0;
    for (const QString& mostrado : mostrados) {
        EXPECT_TRUE(mostrado == sucesso || mostrado == aguardar) << mostrado.toStdString();
        sucessos += mostrado == sucesso;
    }
    // As the user is told: the same file again, now that the other is done.
    const QString arquivos[] = {arquivoA, arquivoB};
    for (int i = 0; i < 2; ++i) {
        if (mostrados[i] != aguardar)
            continue;
        auto novamente = iniciar(arquivos[i]);
        novamente->write("vai\n");
        EXPECT_EQ(terminar(*novamente), sucesso);
    }
    EXPECT_GE(sucessos, 1);

    QSqlDatabase banco = conexaoDeConferencia(servidor, ambiente->caminhoBanco());
    ASSERT_TRUE(banco.open());
    {
        QSqlQuery consulta(banco);
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT cod), COUNT(DISTINCT cns) FROM paciente")));
        ASSERT_TRUE(consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), 750);
        EXPECT_EQ(consulta.value(1).toInt(), 750);
        EXPECT_EQ(consulta.value(2).toInt(), 750);
        // The station that stored the shared patients first kept them all:
        // they carry its names, none the other's.
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT nome FROM paciente WHERE cns = '700000000000251'")));
        ASSERT_TRUE(consulta.next());
        const QString primeira = consulta.value(0).toString().left(9);
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT cns, nome FROM paciente ORDER BY cns")));
        int n = 0;
        while (consulta.next()) {
            ++n;
            const QString dono = n <= 250 ? QStringLiteral("ESTACAO A") : n > 500 ? QStringLiteral("ESTACAO B") : primeira;
            EXPECT_EQ(consulta.value(1).toString(), QStringLiteral("%1 %2").arg(dono).arg(n))
                << consulta.value(0).toString().toStdString();
        }
        EXPECT_EQ(n, 750);
    }
    banco.close();
    banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
}
