// The program against a real Firebird server on a loopback port, reached
// through host/port:path with the administrator password of the installation.
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/firebird/unitFirebirdMunicipioDAO.h"
#include "core/model/unitConexao.h"
#include "core/model/unitMunicipio.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

// Goes from a good password to a bad one against the same server: first a write and a read back,
// then a connection test that merely returns false, then a program start that aborts. The log is
// read last because its two lines come from the two failed attempts, in that order.
TEST(Servidor, LeEEscreveAtravesDoServidor)
{
    const QString senhaSysdba = QStringLiteral("Teste-2010");
    ServidorFirebird servidor(senhaSysdba);
    // Fatal, since nothing below means anything without a running server; the text of falha says
    // why it did not start.
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();

    AmbienteTeste ambiente;
    VariavelAmbiente modo("KORVA_MODO_BANCO", "servidor");
    VariavelAmbiente usuario("KORVA_USUARIO_BANCO", "SYSDBA");
    VariavelAmbiente senha("KORVA_SENHA_BANCO", senhaSysdba.toUtf8());
    // The INI supplies path, host and port, while user and password come from the environment
    // variables set above.
    ambiente.escreverINI(ambiente.caminhoBanco(), QStringLiteral("127.0.0.1"), servidor.porta());

    EXPECT_TRUE(TConexao::testarConexao(ambiente.caminhoBanco(), QStringLiteral("127.0.0.1"), servidor.porta()));
    TMunicipio novo;
    novo.setCodigoDv(QStringLiteral("9900061"));
    // The same digits as codigoDv without the last one; the search below goes by this shorter
    // code.
    novo.setCodigo(QStringLiteral("990006"));
    novo.setDescricao(QStringLiteral("São Servidor"));
    EXPECT_EQ(TFirebirdMunicipioDAO().inserirMunicipio(&novo), 1);
    const auto lido = TMunicipio::buscarMunicipio(QStringLiteral("990006"));
    ASSERT_NE(lido, nullptr);
    // The accented text must survive the trip to the server and back, so this also covers the
    // character set of the connection.
    EXPECT_EQ(lido->getDescricao(), QStringLiteral("São Servidor"));

    // a wrong password does not get in
    qputenv("KORVA_SENHA_BANCO", "errada");
    EXPECT_FALSE(TConexao::testarConexao(ambiente.caminhoBanco(), QStringLiteral("127.0.0.1"), servidor.porta()));
    // A failed connection test only reports false: no message is shown and the program is not
    // ended.
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());
    EXPECT_FALSE(ambiente.plataforma().encerrada);

    // at start the same wrong password ends the program, the server's reason in the log
    TConexaoFirebird::finalizar();
    // finalizar comes first so that getConexao has to connect anew with the wrong password rather
    // than reuse the connection opened with the right one.
    EXPECT_THROW(TConexaoFirebird::getConexao(), EAbortoSilencioso);
    EXPECT_TRUE(ambiente.plataforma().encerrada);
    // (after the failed connection test's own line, with the same reason)
    const QStringList log = ambiente.linhasLog();
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral(",TfrmPrincipal,testarConexao,"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("password"), Qt::CaseInsensitive)) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("Arquivo de Banco de Dados não Localizado! ")));
    EXPECT_TRUE(log[1].contains(QStringLiteral("password"), Qt::CaseInsensitive)) << log[1].toStdString();
}

// With the server, gbak works through it: a backup while another station is
// connected succeeds; a restore while one is connected is refused and loses
// nothing; a restore with nobody else connected replaces the database, after
// trying the backup out under a scratch name and backing the current one up.
TEST(Servidor, BackupERestauracaoAtravesDoServidor)
{
    const QString senhaSysdba = QStringLiteral("Teste-2010");
    ServidorFirebird servidor(senhaSysdba);
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();

    AmbienteTeste ambiente;
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    ambiente.inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
    // The marker that tells the databases apart: the backup holds ANTES, the station later writes
    // DEPOIS, and reading the value shows which data is in place.
    ambiente.executar(QStringLiteral("UPDATE grupos SET descricao = 'ANTES'"));
    ambiente.fecharVerificacao();
    VariavelAmbiente modo("KORVA_MODO_BANCO", "servidor");
    VariavelAmbiente usuario("KORVA_USUARIO_BANCO", "SYSDBA");
    VariavelAmbiente senha("KORVA_SENHA_BANCO", senhaSysdba.toUtf8());
    const QString host = QStringLiteral("127.0.0.1");
    ambiente.escreverINI(ambiente.caminhoBanco(), host, servidor.porta());

    // another station, connected through the server
    const QString nomeEstacao = QStringLiteral("outra-estacao");
    // Looks the connection up by name on each call, so nomeEstacao must be open by then. The
    // UPDATEs give every row the same value, so MIN just reduces the rows to one. A failed read
    // gives an empty string, which matches neither marker.
    const auto descricao = [&] {
        QSqlQuery consulta(QSqlDatabase::database(nomeEstacao));
        consulta.exec(QStringLiteral("SELECT MIN(descricao) FROM grupos"));
        const QString valor = consulta.next() ? consulta.value(0).toString() : QString();
        consulta.finish();
        QSqlDatabase::database(nomeEstacao).commit();
        return valor;
    };
    {
        // The block ends the life of this handle while the connection stays registered under its
        // name. Qt expects no handle or query to be left when removeDatabase is called further
        // down.
        QSqlDatabase estacao = TConexaoFirebird::abrirConexaoAvulsa(nomeEstacao, ambiente.caminhoBanco(), host,
                                                                        servidor.porta());
        ASSERT_TRUE(estacao.isOpen()) << estacao.lastError().text().toStdString();
    }

    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    EXPECT_TRUE(QFile::exists(backup.arquivo));

    // the other station goes on working
    {
        QSqlDatabase estacao = QSqlDatabase::database(nomeEstacao);
        estacao.transaction();
        QSqlQuery alteracao(estacao);
        ASSERT_TRUE(alteracao.exec(QStringLiteral("UPDATE grupos SET descricao = 'DEPOIS'")));
        ASSERT_TRUE(estacao.commit());
    }
    // The clock moves on a minute so that the copy taken during the restore gets another file name
    // than the first backup; the name checked below ends in 1431.
    ambiente.plataforma().relogio = ambiente.plataforma().relogio.addSecs(60);
    const TBackup::Resultado recusada = TBackup::restaurar(backup.arquivo);
    EXPECT_FALSE(recusada.sucesso);
    EXPECT_TRUE(recusada.bancoIntacto);
    // The 1 in the message is the station opened above.
    EXPECT_EQ(recusada.mensagem.toStdString(),
              QStringLiteral("Há 1 outra(s) conexão(ões) com o Banco de Dados no servidor. Peça que todas as "
                             "estações fechem o KORVA e tente novamente.")
                  .toStdString());
    // Had the restore gone ahead, this would read ANTES from the backup.
    EXPECT_EQ(descricao(), QStringLiteral("DEPOIS")) << "the other station's work stays";

    // with the other station gone, the restore goes through
    QSqlDatabase::database(nomeEstacao).close();
    QSqlDatabase::removeDatabase(nomeEstacao);
    // The same file that was refused a moment ago: only the open connection made the difference.
    const TBackup::Resultado restauracao = TBackup::restaurar(backup.arquivo);
    ASSERT_TRUE(restauracao.sucesso) << restauracao.mensagem.toStdString();
    // the database it replaced was backed up first
    EXPECT_EQ(restauracao.copiaAnterior, ambiente.caminho(QStringLiteral("backup/Korva_05032010_1431.fbk")));
    EXPECT_TRUE(QFile::exists(restauracao.copiaAnterior));
    // the scratch database is gone
    EXPECT_EQ(QDir(ambiente.caminho(QString())).entryList({QStringLiteral("*.fdb")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
    {
        QSqlDatabase estacao = TConexaoFirebird::abrirConexaoAvulsa(nomeEstacao, ambiente.caminhoBanco(), host,
                                                                        servidor.porta());
        ASSERT_TRUE(estacao.isOpen()) << estacao.lastError().text().toStdString();
    }
    // The value from the backup is back and DEPOIS is gone, so the database really was replaced.
    EXPECT_EQ(descricao(), QStringLiteral("ANTES"));

    // A backup of a database that declared a shadow is refused on the server
    // too, and no copy is written at the shadow's path.
    QTemporaryDir fora(QDir::tempPath() + QStringLiteral("/korva-fora-XXXXXX"));
    // A folder apart from the test environment's own, so the shadow path lies outside the place
    // where the database lives.
    ASSERT_TRUE(fora.isValid());
    const QString sombra = fora.filePath(QStringLiteral("sombra.shd"));
    // Needs nomeEstacao open, like descricao. The query is finished before the commit, and a
    // failing command is reported without stopping the test.
    const auto executar = [&](const QString& sql) {
        QSqlDatabase estacao = QSqlDatabase::database(nomeEstacao);
        QSqlQuery comando(estacao);
        EXPECT_TRUE(comando.exec(sql)) << comando.lastError().text().toStdString();
        comando.finish();
        estacao.commit();
    };
    executar(QStringLiteral("CREATE SHADOW 1 '%1'").arg(sombra));
    // Shows that the server can write at this path, so the file's absence at the end means
    // something.
    ASSERT_TRUE(QFile::exists(sombra));
    QSqlDatabase::database(nomeEstacao).close();
    QSqlDatabase::removeDatabase(nomeEstacao);
    // Another minute, so this backup does not share a name with the copy made by the restore.
    ambiente.plataforma().relogio = ambiente.plataforma().relogio.addSecs(60);
    const TBackup::Resultado comSombra = TBackup::fazerBackup();
    ASSERT_TRUE(comSombra.sucesso) << comSombra.mensagem.toStdString();
    {
        QSqlDatabase estacao = TConexaoFirebird::abrirConexaoAvulsa(nomeEstacao, ambiente.caminhoBanco(), host,
                                                                        servidor.porta());
        ASSERT_TRUE(estacao.isOpen()) << estacao.lastError().text().toStdString();
    }
    // Drops the shadow from the current database, so the declaration remains only in the backup
    // just taken.
    executar(QStringLiteral("DROP SHADOW 1"));
    QSqlDatabase::database(nomeEstacao).close();
    QSqlDatabase::removeDatabase(nomeEstacao);
    // Clears whatever is left at the path; a file found there after the restore attempt could then
    // only come from that attempt.
    QFile::remove(sombra);
    ambiente.plataforma().relogio = ambiente.plataforma().relogio.addSecs(60);
    // No station is connected now, so the refusal comes from the shadow and not from the
    // connection count; the message must name the shadow's path.
    const TBackup::Resultado recusadaSombra = TBackup::restaurar(comSombra.arquivo);
    EXPECT_FALSE(recusadaSombra.sucesso);
    EXPECT_TRUE(recusadaSombra.bancoIntacto);
    EXPECT_TRUE(recusadaSombra.mensagem.contains(sombra)) << recusadaSombra.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(sombra));
    // The refused attempt leaves no scratch database behind either.
    EXPECT_EQ(QDir(ambiente.caminho(QString())).entryList({QStringLiteral("*.fdb")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
    {
        QSqlDatabase estacao = TConexaoFirebird::abrirConexaoAvulsa(nomeEstacao, ambiente.caminhoBanco(), host,
                                                                        servidor.porta());
        ASSERT_TRUE(estacao.isOpen()) << estacao.lastError().text().toStdString();
    }
    // The current database still opens through the server and keeps its data after the refusal.
    EXPECT_EQ(descricao(), QStringLiteral("ANTES"));
    // Closed before the locals are destroyed; servidor was declared ahead of the others and so
    // goes last.
    QSqlDatabase::database(nomeEstacao).close();
    QSqlDatabase::removeDatabase(nomeEstacao);
}
