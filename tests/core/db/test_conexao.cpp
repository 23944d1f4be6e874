/*
 * Checks how the program gets, keeps and loses its one database connection. The first successful
 * request reads the INI and opens the connection, and later requests return the same object
 * without reading the INI again. The failures differ: an incomplete or absent INI gives null and
 * lets the program go on, while a database that cannot be opened shows a dialog, asks the program
 * to end and aborts the running handler. A deliberate disconnect is a state of its own that lasts
 * until conectar is called. The connection test works apart from all this and leaves the program's
 * connection as it was.
 */
#include "core/db/unitConexaoFirebird.h"
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "core/model/unitConexao.h"
#include "core/model/unitMunicipio.h"
#include "tests/support/AmbienteTeste.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTcpServer>

namespace {

// A loopback port where nothing listens.
int portaFechada()
{
    // Port 0 lets the system pick a free port. The number is read while the server still listens,
    // and the server closes when the function returns.
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

} // namespace

using Conexao = TesteComBanco;

TEST_F(Conexao, FabricaSomenteDoTipoUm)
{
    // The factory returned is a temporary, but it lives until the end of the statement, so the
    // cast pointer is valid for the comparison.
    EXPECT_NE(dynamic_cast<TFirebirdDAOFactory*>(TDAOFactory::getDAOFactory(1).get()), nullptr);
    EXPECT_EQ(TDAOFactory::getDAOFactory(2), nullptr);
    EXPECT_EQ(TDAOFactory::getDAOFactory(0), nullptr);

    // the one the program installed at start-up; none before
    const TDAOFactory::Criador doPrograma = TDAOFactory::instalarFabrica(nullptr);
    // Type 1 depends on the installed creator: instalarFabrica hands back the previous one, and
    // with none in place the same call gives null.
    EXPECT_EQ(TDAOFactory::getDAOFactory(1), nullptr);
    // Put back because the creator is shared by the whole process, and the tests that follow need
    // it.
    TDAOFactory::instalarFabrica(doPrograma);
}

TEST_F(Conexao, AbreUmaVezEDevolveSempreAMesma)
{
    QSqlDatabase* primeira = TConexaoFirebird::getConexao();
    ASSERT_NE(primeira, nullptr);
    EXPECT_TRUE(primeira->isOpen());
    // Points the INI at a different database. Getting the first pointer again, with no dialog,
    // shows that the open connection is used without consulting the file.
    ambiente->escreverINI(QStringLiteral("/outro/banco.fdb"), QStringLiteral("localhost"), 3050);
    EXPECT_EQ(TConexaoFirebird::getConexao(), primeira);
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
    EXPECT_FALSE(plataforma().encerrada);
}

TEST_F(Conexao, INIIncompletoNaoConectaEAEntidadeMostraSeuErro)
{
    // Port 0 makes the INI incomplete. The request then gives null quietly, and the message is
    // left to whoever needed the connection.
    ambiente->escreverINI(ambiente->caminhoBanco(), QStringLiteral("localhost"), 0);
    EXPECT_EQ(TConexaoFirebird::getConexao(), nullptr);
    EXPECT_TRUE(plataforma().mensagens.empty());

    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("270430")), nullptr);
    // Exactly one message, from the entity and not from the connection. ASSERT, because the next
    // lines index the list.
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitMunicipio.buscarMunicipio(param1) \r\n")));
    EXPECT_FALSE(plataforma().encerrada);
    // The failed attempt must not leave a connection registered with Qt under the program's name.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("korva")));
}

TEST_F(Conexao, INIAusenteMostraODialogoDoINI)
{
    QFile::remove(ambiente->caminhoINI());
    EXPECT_EQ(TConexaoFirebird::getConexao(), nullptr);
    // One request, one log line; again ASSERT guards the indexing below.
    ASSERT_EQ(ambiente->linhasLog().size(), 1);
    EXPECT_TRUE(ambiente->linhasLog()[0].contains(QStringLiteral("FormCreate,Arquivo não existe: ")));
    EXPECT_FALSE(plataforma().encerrada);
}

// The INI is read while there is no connection, never again once there is one.
TEST_F(Conexao, OINISoELidoEnquantoNaoHaConexao)
{
    ambiente->escreverINI(ambiente->caminhoBanco(), QStringLiteral("localhost"), 0);
    EXPECT_EQ(TConexaoFirebird::getConexao(), nullptr);
    // completed meanwhile, as the "Banco de Dados" page saves it: the next call connects
    ambiente->escreverINI(ambiente->caminhoBanco(), QStringLiteral("localhost"), 3050);
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    EXPECT_TRUE(conexao->isOpen());

    // Gone while connected: nothing reads it, so its dialog never shows.
    QFile::remove(ambiente->caminhoINI());
    // Asked several times, since a single call would not show that the absent INI stays unnoticed.
    for (int vez = 0; vez < 3; ++vez)
        EXPECT_EQ(TConexaoFirebird::getConexao(), conexao);
    EXPECT_TRUE(ambiente->linhasLog().isEmpty());
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
}

// Three ways of not reaching the database: a missing file, a file of another kind and a server
// that does not answer. Each must end the same way, with one dialog, one log line and the program
// asked to close.
TEST_F(Conexao, BancoInalcancavelMostraOErroEEncerraOPrograma)
{
    const QString naoEBanco = ambiente->caminho(QStringLiteral("texto.fdb"));
    QFile arquivo(naoEBanco);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("isto não é um banco de dados\n");
    arquivo.close();

    struct Caso {
        const char* nome;
        QString database;
        int porta;
        // Chooses between the server and the embedded mode for the case, through KORVA_MODO_BANCO.
        bool servidor;
        const char* motivo; // a piece of the driver's reason
    };
    const Caso casos[] = {
        {"caminho inexistente", ambiente->caminho(QStringLiteral("nao-existe.fdb")), 3050, false, "nao-existe.fdb"},
        {"arquivo que não é banco", naoEBanco, 3050, false, "texto.fdb"},
        {"servidor que não responde", ambiente->caminhoBanco(), portaFechada(), true, "connect"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Lives for one pass of the loop, so each case sets its own mode.
        VariavelAmbiente modo("KORVA_MODO_BANCO", caso.servidor ? "servidor" : "embarcado");
        // Starts the log afresh, otherwise the count of one line below would include the previous
        // case's.
        QFile::remove(ambiente->caminho(QStringLiteral("erro.log")));
        // Drops the connection state left by the case before; the recorded end and dialogs are
        // reset next, so each case is judged on its own.
        TConexaoFirebird::finalizar();
        plataforma().encerrada = false;
        plataforma().dialogosMostrados.clear();
        ambiente->escreverINI(caso.database, QStringLiteral("127.0.0.1"), caso.porta);

        // The dialog, the end asked for, and the running handler stops there.
        EXPECT_THROW(TConexaoFirebird::getConexao(), EAbortoSilencioso);
        EXPECT_TRUE(plataforma().encerrada);
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("korva")));
        // Whatever runs on is stopped the same way, without a second try or box.
        EXPECT_THROW(TMunicipio::buscarMunicipio(QStringLiteral("270430")), EAbortoSilencioso);
        EXPECT_TRUE(plataforma().mensagens.empty());
        // Checked after the second call, so a single entry proves that the entity's attempt opened
        // no further dialog.
        EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmErro")});

        // The log line has the dialog's text and then the driver's own reason.
        const QStringList log = ambiente->linhasLog();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(acessoDeOutros(ambiente->caminho(QStringLiteral("erro.log"))), QStringLiteral("0"));
        const QString prefixo = QStringLiteral(",TfrmPrincipal,ConfigurarStatusSistema,Arquivo de Banco de Dados não Localizado! ");
        ASSERT_TRUE(log[0].contains(prefixo)) << log[0].toStdString();
        // What remains after the fixed text is the driver's reason. For the missing file it has to
        // mention nao-existe.fdb.
        const QString motivo = log[0].mid(log[0].indexOf(prefixo) + prefixo.size());
        EXPECT_FALSE(motivo.trimmed().isEmpty());
        EXPECT_TRUE(motivo.contains(QLatin1String(caso.motivo), Qt::CaseInsensitive)) << motivo.toStdString();
    }
}

// After a disconnect the reads fail instead of quietly reopening the connection; conectar makes
// them work again.
TEST_F(Conexao, DesconectadoAsLeiturasFalhamAteReconectar)
{
    TDAOFactory::getDAOFactory(1)->desconectar(); // nothing open yet: nothing happens
    // The first request opens the connection, so the next disconnect has something to close.
    EXPECT_EQ(TConexaoFirebird::getConexao()->isOpen(), true);

    // Written through the test environment, so that the row exists and the failed read below can
    // be blamed on the connection alone.
    ambiente->inserirEstado(QStringLiteral("99"), QStringLiteral("TESTE"));
    ambiente->inserirMunicipio(QStringLiteral("9900001"), QStringLiteral("CIDADE"), QStringLiteral("990000"));

    EXPECT_TRUE(TDAOFactory::getDAOFactory(1)->desconectar());
    // The same code is found once reconnected, so null here means that the read failed, and the
    // one message confirms it.
    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("990000")), nullptr);
    EXPECT_EQ(plataforma().mensagens.size(), 1u);

    EXPECT_TRUE(TDAOFactory::getDAOFactory(1)->conectar());
    const auto municipio = TMunicipio::buscarMunicipio(QStringLiteral("990000"));
    ASSERT_NE(municipio, nullptr);
    EXPECT_EQ(municipio->getDescricao(), QStringLiteral("CIDADE"));
}

// testarConexao tries the given settings and answers with true or false, without touching the
// program's own connection.
TEST_F(Conexao, TesteDeConexaoUsaUmaConexaoPropria)
{
    EXPECT_TRUE(TConexao::testarConexao(ambiente->caminhoBanco(), QStringLiteral("localhost"), 3050));
    EXPECT_FALSE(TConexao::testarConexao(ambiente->caminho(QStringLiteral("nao-existe.fdb")),
                                         QStringLiteral("localhost"), 3050));
    // Neither the successful nor the failed try may register the program's connection.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("korva")));

    TConexaoFirebird::getConexao();
    // Second half: the program's connection exists but is closed. The test must succeed on its own
    // and still leave that one closed.
    TDAOFactory::getDAOFactory(1)->desconectar();
    EXPECT_TRUE(TConexao::testarConexao(ambiente->caminhoBanco(), QStringLiteral("localhost"), 3050));
    EXPECT_FALSE(TConexaoFirebird::getConexao()->isOpen());
    // The failed try above is reported by its return value alone, with no message and no dialog.
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
}
