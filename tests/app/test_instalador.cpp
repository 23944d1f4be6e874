// The installer, run as the set-up runs it, on an empty program folder.
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitSenha.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>

namespace {

struct Execucao {
    int codigo;
    QString saida;
};

Execucao instalar(const QStringList& argumentos,
                  const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(KORVA_PASTA_PROGRAMA "/korva-instalar"), argumentos);
    processo.waitForFinished(60000);
    return {processo.exitCode(), QString::fromUtf8(processo.readAll())};
}

// The program folder as the build leaves it: the schema scripts in sql/.
QDir pastaComScripts(const AmbienteTeste& ambiente)
{
    const QDir pasta(ambiente.caminho(QString()));
    QDir().mkpath(pasta.filePath(QStringLiteral("sql")));
    for (const QString& script : QDir(QStringLiteral(KORVA_PASTA_SQL)).entryList({QStringLiteral("*.sql")}))
        QFile::copy(QStringLiteral(KORVA_PASTA_SQL "/") + script, pasta.filePath(QStringLiteral("sql/") + script));
    return pasta;
}

QString senhaImpressa(const QString& saida)
{
    static const QRegularExpression senha(QStringLiteral("senha ([A-Z0-9]{12})"));
    return senha.match(saida).captured(1);
}

TArquivoINI lerINI(const QDir& pasta)
{
    TArquivoINI ini(pasta.filePath(QStringLiteral("Korva2011.ini")));
    EXPECT_TRUE(ini.carregarConfiguracao());
    return ini;
}

// SUPERVISOR's stored passwords, read as the program reads its database with what the folder holds.
QStringList senhasDoSupervisor(const TArquivoINI& ini)
{
    const QString nome = QStringLiteral("estacao");
    QStringList senhas;
    {
        QSqlDatabase estacao =
            TConexaoFirebird::abrirConexaoAvulsa(nome, ini.getDatabase(), ini.getHostname(), ini.getPorta());
        EXPECT_TRUE(estacao.isOpen()) << estacao.lastError().text().toStdString();
        QSqlQuery consulta(estacao);
        consulta.exec(QStringLiteral("SELECT senha FROM usuario WHERE login = 'SUPERVISOR'"));
        while (consulta.next())
            senhas << consulta.value(0).toString();
        consulta.finish();
        estacao.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return senhas;
}

// The machine's environment without a locale, as a fresh Debian's (LANG unset, POSIX).
QProcessEnvironment semLocalidade(QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
{
    for (const char* variavel : {"LANG", "LANGUAGE", "LC_CTYPE"})
        ambiente.remove(QLatin1String(variavel));
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return ambiente;
}

bool soODonoLe(const QString& caminho)
{
    return (QFileInfo(caminho).permissions() & (QFile::ReadGroup | QFile::ReadOther)) == QFile::Permissions();
}

} // namespace

TEST(Instalador, CriaBancoPrimeiroUsuarioEINIUmaVezSo)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const QDir pasta = pastaComScripts(ambiente);

    const Execucao primeira = instalar({pasta.path()});
    ASSERT_EQ(primeira.codigo, 0) << primeira.saida.toStdString();

    // the initial password is printed once and kept in a file only its owner reads
    const QString senhaInicial = senhaImpressa(primeira.saida);
    ASSERT_FALSE(senhaInicial.isEmpty()) << primeira.saida.toStdString();
    EXPECT_TRUE(soODonoLe(pasta.filePath(QStringLiteral("senha-inicial.txt"))));
    EXPECT_TRUE(soODonoLe(pasta.filePath(QStringLiteral("Korva2011.conf"))));

    // the first user must change it, and only its hash is stored
    EXPECT_EQ(ambiente.consultar(QStringLiteral("SELECT altera_senha FROM usuario WHERE login = 'SUPERVISOR'")),
              QStringLiteral("S"));
    const QString armazenada =
        ambiente.consultar(QStringLiteral("SELECT senha FROM usuario WHERE login = 'SUPERVISOR'")).toString();
    EXPECT_FALSE(armazenada.contains(senhaInicial));
    EXPECT_TRUE(senha::conferirHash(senhaInicial, armazenada));

    QFile ini(pasta.filePath(QStringLiteral("Korva2011.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ini.readAll()),
              QStringLiteral("[Banco de Dados]\r\nconexao.database=%1\r\nconexao.hostname=localhost\r\n"
                             "conexao.portahost=3050\r\n")
                  .arg(ambiente.caminhoBanco()));
    ini.close();

    // the folder the exports write to
    EXPECT_TRUE(QFileInfo(pasta.filePath(QStringLiteral("exportacao"))).isDir());

    // a second run leaves everything as it was
    ambiente.executar(QStringLiteral("UPDATE usuario SET nome = 'alterado'"));
    const Execucao segunda = instalar({pasta.path()});
    EXPECT_EQ(segunda.codigo, 0) << segunda.saida.toStdString();
    EXPECT_FALSE(segunda.saida.contains(QStringLiteral("senha")));
    EXPECT_EQ(ambiente.consultar(QStringLiteral("SELECT nome FROM usuario")), QStringLiteral("alterado"));
}

// On a machine without a UTF-8 locale the installer makes the database in a
// folder whose name has accents, and the program's connection opens it.
TEST(Instalador, PastaComAcentosSemLocalidadeUtf8)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum, u("Produção"));
    const QDir pasta = pastaComScripts(ambiente);
    const Execucao execucao = instalar({pasta.path()}, semLocalidade());
    ASSERT_EQ(execucao.codigo, 0) << execucao.saida.toStdString();
    EXPECT_TRUE(execucao.saida.contains(u("Banco de dados criado: %1").arg(ambiente.caminhoBanco())))
        << execucao.saida.toStdString();
    const QStringList senhas = senhasDoSupervisor(lerINI(pasta));
    ASSERT_EQ(senhas.size(), 1);
    EXPECT_TRUE(senha::conferirHash(senhaImpressa(execucao.saida), senhas[0]));
}

// A folder copied from another keeps that folder's INI: the installer says
// which database the program will open, and points the INI at the one it
// made only when the INI's is gone.
TEST(Instalador, INIQueIndicaOutroBanco)
{
    QTemporaryDir outraPasta;
    const QString bancoDeOutraPasta = outraPasta.filePath(QStringLiteral("Korva2011.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVA_BANCO_MODELO), bancoDeOutraPasta));
    const QString bancoQueSumiu = outraPasta.filePath(QStringLiteral("apagada/Korva2011.fdb"));

    struct Caso {
        const char* nome;
        QString indicadoAntes;
        bool indicaOBancoCriado; // afterwards
        QString aviso;
    };
    const QString semAviso;
    const Caso casos[] = {
        {"o banco de outra pasta", bancoDeOutraPasta, false,
         u("Atenção: o Korva2011.ini indica outro banco de dados, %1, e é ele que o programa vai abrir. O banco "
           "criado, %2, só será usado se o Korva2011.ini passar a indicá-lo (página \"Banco de Dados\").")},
        {"um banco que não existe mais", bancoQueSumiu, true,
         u("O Korva2011.ini indicava %1, que não existe; agora indica o banco criado.")},
        {"o banco da própria pasta", QString(), true, semAviso},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
        const QDir pasta = pastaComScripts(ambiente);
        const QString indicado = caso.indicadoAntes.isEmpty() ? ambiente.caminhoBanco() : caso.indicadoAntes;
        TArquivoINI anterior(pasta.filePath(QStringLiteral("Korva2011.ini")));
        anterior.setDatabase(indicado);
        anterior.setHostname(QStringLiteral("localhost"));
        anterior.setPorta(3050);
        anterior.gravarConfiguracao();

        const Execucao execucao = instalar({pasta.path()});
        ASSERT_EQ(execucao.codigo, 0) << execucao.saida.toStdString();
        EXPECT_TRUE(execucao.saida.contains(u("Banco de dados criado: %1").arg(ambiente.caminhoBanco())));
        EXPECT_TRUE(QFile::exists(ambiente.caminhoBanco()));
        EXPECT_EQ(lerINI(pasta).getDatabase(), caso.indicaOBancoCriado ? ambiente.caminhoBanco() : indicado);
        if (caso.aviso.isEmpty())
            EXPECT_FALSE(execucao.saida.contains(QStringLiteral("Korva2011.ini"))) << execucao.saida.toStdString();
        else
            EXPECT_TRUE(execucao.saida.contains(caso.aviso.arg(indicado, ambiente.caminhoBanco())))
                << execucao.saida.toStdString();
    }
}

// A station of a Firebird server: the installer makes the database through
// the server with the administrator's account the environment gives, and the
// folder's settings and INI then take the program there. The server's folder
// is named after the application (blanks and accents), and the installer
// runs without a UTF-8 locale.
TEST(Instalador, CriaOBancoAtravesDoServidor)
{
    const QString senhaSysdba = QStringLiteral("Teste-2010");
    ServidorFirebird servidor(senhaSysdba);
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const QDir pasta = pastaComScripts(ambiente);
    QTemporaryDir dadosDoServidor(QDir::tempPath() + QLatin1Char('/') + tituloAplicacao + QStringLiteral("-XXXXXX"));
    const QString caminho = dadosDoServidor.filePath(QStringLiteral("korva.fdb"));
    const QString endereco = QStringLiteral("127.0.0.1/%1:%2").arg(servidor.porta()).arg(caminho);
    const QString caminhoConf = pasta.filePath(QStringLiteral("Korva2011.conf"));
    const QString caminhoINI = pasta.filePath(QStringLiteral("Korva2011.ini"));

    QProcessEnvironment semConta = semLocalidade();
    for (const char* variavel : {"KORVA_MODO_BANCO", "KORVA_USUARIO_BANCO", "KORVA_SENHA_BANCO", "ISC_PASSWORD"})
        semConta.remove(QLatin1String(variavel));
    QProcessEnvironment comConta = semConta;
    comConta.insert(QStringLiteral("KORVA_USUARIO_BANCO"), QStringLiteral("SYSDBA"));
    comConta.insert(QStringLiteral("KORVA_SENHA_BANCO"), senhaSysdba);
    QProcessEnvironment senhaErrada = comConta;
    senhaErrada.insert(QStringLiteral("KORVA_SENHA_BANCO"), QStringLiteral("\"%1\"").arg(senhaSysdba));
    int portaParada = 0;
    {
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
        portaParada = livre.serverPort();
    }

    // what cannot work is said, and nothing is written
    struct Recusa {
        const char* nome;
        QString servidor;
        QProcessEnvironment ambiente;
        int codigo;
        QString mensagem;
    };
    const Recusa recusas[] = {
        {"sem a senha", endereco, semConta, 1, u("Falta a senha do administrador do servidor (usuário sysdba)")},
        {"sem o caminho", QStringLiteral("127.0.0.1/%1").arg(servidor.porta()), comConta, 2,
         u("Servidor inválido: \"127.0.0.1/%1\". Escreva host/porta:caminho").arg(servidor.porta())},
        {"servidor parado", QStringLiteral("127.0.0.1/%1:%2").arg(portaParada).arg(caminho), comConta, 1,
         u("Confira se o servidor Firebird está rodando em 127.0.0.1 e ouvindo na porta %1 (no Debian: "
           "systemctl status firebird3.0").arg(portaParada)},
        {"a senha com as aspas do arquivo do Debian", endereco, senhaErrada, 1,
         u("Confira o usuário (KORVA_USUARIO_BANCO) e a senha (KORVA_SENHA_BANCO) do administrador do servidor: no "
           "Debian, a senha é o valor de ISC_PASSWORD em /etc/firebird/3.0/SYSDBA.password, sem as aspas.")},
    };
    for (const Recusa& recusa : recusas) {
        SCOPED_TRACE(recusa.nome);
        const Execucao execucao = instalar({QStringLiteral("--servidor"), recusa.servidor, pasta.path()},
                                           recusa.ambiente);
        EXPECT_EQ(execucao.codigo, recusa.codigo);
        EXPECT_TRUE(execucao.saida.contains(recusa.mensagem)) << execucao.saida.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoConf));
        EXPECT_FALSE(QFile::exists(caminhoINI));
        EXPECT_FALSE(QFile::exists(caminho));
    }

    // the folder's INI named an embedded database: the installer says what it held
    const QString embarcado = ambiente.caminhoBanco();
    {
        TArquivoINI anterior(caminhoINI);
        anterior.setDatabase(embarcado);
        anterior.setHostname(QStringLiteral("localhost"));
        anterior.setPorta(3050);
        anterior.gravarConfiguracao();
    }
    const Execucao primeira = instalar({QStringLiteral("--servidor"), endereco, pasta.path()}, comConta);
    ASSERT_EQ(primeira.codigo, 0) << primeira.saida.toStdString();
    EXPECT_TRUE(primeira.saida.contains(u("Banco de dados criado: %1").arg(endereco)));
    EXPECT_TRUE(primeira.saida.contains(u("O Korva2011.ini indicava conexao.database=%1, conexao.hostname=localhost, "
                                          "conexao.portahost=3050; agora indica %2.")
                                            .arg(embarcado, endereco)))
        << primeira.saida.toStdString();
    const QString senhaInicial = senhaImpressa(primeira.saida);
    ASSERT_FALSE(senhaInicial.isEmpty()) << primeira.saida.toStdString();

    // the settings name the server and keep the account, for the owner's eyes only
    const TInstalacao instalacao = TInstalacao::carregar(caminhoConf);
    EXPECT_EQ(instalacao.modo, TInstalacao::Modo::Servidor);
    EXPECT_EQ(instalacao.usuario, QStringLiteral("SYSDBA"));
    EXPECT_EQ(instalacao.senha, senhaSysdba);
    EXPECT_TRUE(soODonoLe(caminhoConf));
    const TArquivoINI ini = lerINI(pasta);
    EXPECT_EQ(ini.getDatabase(), caminho);
    EXPECT_EQ(ini.getHostname(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ini.getPorta(), servidor.porta());

    // the program, with what the folder holds, reaches the database through the server and finds its first user
    const QStringList senhas = senhasDoSupervisor(ini);
    ASSERT_EQ(senhas.size(), 1);
    EXPECT_TRUE(senha::conferirHash(senhaInicial, senhas[0]));

    // the set-up's plain run makes no database of its own in the folder and leaves the INI
    const Execucao comoOSetup = instalar({pasta.path()}, semConta);
    EXPECT_EQ(comoOSetup.codigo, 0) << comoOSetup.saida.toStdString();
    EXPECT_FALSE(QFile::exists(ambiente.caminhoBanco()));
    EXPECT_EQ(lerINI(pasta).getDatabase(), caminho);

    // a second run finds the database and creates nothing
    const Execucao segunda = instalar({QStringLiteral("--servidor"), endereco, pasta.path()}, comConta);
    EXPECT_EQ(segunda.codigo, 0) << segunda.saida.toStdString();
    EXPECT_TRUE(segunda.saida.contains(u("O banco de dados já existe no servidor: %1").arg(endereco)))
        << segunda.saida.toStdString();
    EXPECT_TRUE(senhaImpressa(segunda.saida).isEmpty());
    EXPECT_EQ(senhasDoSupervisor(ini), senhas);
    // its senha-inicial.txt is the server database's: it stays
    QFile guardada(pasta.filePath(QStringLiteral("senha-inicial.txt")));
    ASSERT_TRUE(guardada.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(guardada.readAll()).contains(u("Senha inicial: ") + senhaInicial));

    // another station, set up first with a database of its own, then sent to the server's
    AmbienteTeste outra(AmbienteTeste::Banco::Nenhum);
    const QDir pastaOutra = pastaComScripts(outra);
    const Execucao embarcada = instalar({pastaOutra.path()}, semConta);
    ASSERT_EQ(embarcada.codigo, 0) << embarcada.saida.toStdString();
    const QString senhaOutra = pastaOutra.filePath(QStringLiteral("senha-inicial.txt"));
    ASSERT_TRUE(QFile::exists(senhaOutra));
    const Execucao paraOServidor = instalar({QStringLiteral("--servidor"), endereco, pastaOutra.path()}, comConta);
    EXPECT_EQ(paraOServidor.codigo, 0) << paraOServidor.saida.toStdString();
    EXPECT_EQ(lerINI(pastaOutra).getDatabase(), caminho);
    // the embedded database's initial password is not left where the server's would be looked for
    EXPECT_FALSE(QFile::exists(senhaOutra));
    EXPECT_TRUE(paraOServidor.saida.contains(u("guardava a senha inicial de outro banco de dados e foi removido")))
        << paraOServidor.saida.toStdString();
}
