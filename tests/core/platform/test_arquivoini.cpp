/*
 * Checks how the connection settings are read from and written to the INI file, and what happens
 * when the file is missing or cannot be written. A TArquivoINI gets its path when built; values
 * are then set or loaded, and gravarConfiguracao writes them. The tests compare the file byte by
 * byte, so line ends, key spelling and order count.
 */
#include "core/platform/unitArquivoINI.h"
#include "tests/support/AmbienteTeste.h"

#include <QFile>

namespace {

// A file that cannot be opened gives an empty array, so the comparison in the test fails instead.
QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Opened without text mode, so the line ends reach the disk as given. The file is closed on
// return, before a test loads it.
void escreverArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

} // namespace

TEST(ArquivoINI, CompletoSomenteComCaminhoHostEPorta)
{
    struct Caso {
        const char* database;
        const char* hostname;
        int porta;
        bool completo;
    };
    // The second row differs from the first only in its port, 0 instead of 3050, and that alone
    // makes the configuration incomplete.
    const Caso casos[] = {
        {"/dados/Korva2011.fdb", "localhost", 3050, true},
        {"/dados/Korva2011.fdb", "localhost", 0, false},
        {"", "localhost", 3050, false},
        {"/dados/Korva2011.fdb", "", 3050, false},
    };
    for (const Caso& caso : casos) {
        // Nothing is loaded or saved here, so the path need not exist.
        TArquivoINI ini(QStringLiteral("/nao/usado.ini"));
        ini.setDatabase(QString::fromUtf8(caso.database));
        ini.setHostname(QString::fromUtf8(caso.hostname));
        ini.setPorta(caso.porta);
        EXPECT_EQ(ini.isConfigurado(), caso.completo) << caso.database << " " << caso.hostname << " " << caso.porta;
    }
}

TEST(ArquivoINI, ArquivoAusenteMostraOErroEDeixaOsValoresVazios)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    TArquivoINI ini(ambiente.caminho(QStringLiteral("Korva2011.ini")));
    // A missing file raises no exception to the caller: it shows the error dialog, writes one log
    // line and leaves the port at 0.
    ini.carregarConfiguracao();

    EXPECT_EQ(ambiente.plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmErro")});
    const QStringList log = ambiente.linhasLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(",TfrmPrincipal,FormCreate,Arquivo não existe: ")
                                + ambiente.caminho(QStringLiteral("Korva2011.ini"))));
    EXPECT_TRUE(ini.getDatabase().isEmpty());
    EXPECT_TRUE(ini.getHostname().isEmpty());
    EXPECT_EQ(ini.getPorta(), 0);
    EXPECT_FALSE(ini.isConfigurado());
}

TEST(ArquivoINI, GravaUmINISimplesELeDeVolta)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const QString caminho = ambiente.caminho(QStringLiteral("Korva2011.ini"));
    TArquivoINI ini(caminho);
    // Backslashes, a semicolon, an accent and a second equals sign must all come back: the key
    // ends at the first equals sign, and the rest is value.
    ini.setDatabase(QStringLiteral("C:\\Korva\\Dados; D'ÁVILA=1.fdb"));
    ini.setHostname(QStringLiteral("servidor"));
    ini.setPorta(3050);
    ini.gravarConfiguracao();

    EXPECT_EQ(conteudo(caminho), QStringLiteral("[Banco de Dados]\r\n"
                                                "conexao.database=C:\\Korva\\Dados; D'ÁVILA=1.fdb\r\n"
                                                "conexao.hostname=servidor\r\n"
                                                "conexao.portahost=3050\r\n")
                                     .toUtf8());

    // A second object, so the values can only come from the file.
    TArquivoINI lido(caminho);
    lido.carregarConfiguracao();
    EXPECT_EQ(lido.getDatabase(), ini.getDatabase());
    EXPECT_EQ(lido.getHostname(), QStringLiteral("servidor"));
    EXPECT_EQ(lido.getPorta(), 3050);
    EXPECT_TRUE(ambiente.plataforma().dialogosMostrados.isEmpty());
}

TEST(ArquivoINI, RegravarMantemOQueOArquivoJaTinha)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const QString caminho = ambiente.caminho(QStringLiteral("Korva2011.ini"));
    // Section and key differ in case from what the program writes, the key has blanks around the
    // equals sign, the port is no number and the database key is absent.
    escreverArquivo(caminho, "[Outros]\nchave=valor\n[banco de dados]\nConexao.HostName = antigo\nconexao.portahost=abc\n");

    TArquivoINI ini(caminho);
    ini.carregarConfiguracao();
    EXPECT_EQ(ini.getHostname(), QStringLiteral("antigo"));
    EXPECT_EQ(ini.getPorta(), 0);

    ini.setDatabase(QStringLiteral("/dados/k.fdb"));
    ini.setHostname(QStringLiteral("novo"));
    ini.setPorta(3051);
    ini.gravarConfiguracao();
    // Found keys are rewritten in their place with the program's spelling, and the absent one goes
    // to the end of the section. The other section, the section's own spelling and the bare \n
    // line ends stay, whereas a new file gets \r\n.
    EXPECT_EQ(conteudo(caminho), QByteArray("[Outros]\nchave=valor\n[banco de dados]\nconexao.hostname=novo\n"
                                            "conexao.portahost=3051\nconexao.database=/dados/k.fdb\n"));
}

TEST(ArquivoINI, FalhaAoGravarLevantaAMensagemDoSistema)
{
    TArquivoINI ini(QStringLiteral("/pasta/que/nao/existe/Korva2011.ini"));
    ini.setPorta(3050);
    // FAIL covers the case where nothing is thrown; the message must be the program's own text.
    try {
        ini.gravarConfiguracao();
        FAIL() << "a gravação deveria falhar";
    } catch (const std::runtime_error& erro) {
        EXPECT_STREQ(erro.what(), "Não foi possível registrar as informações de configuração do Korva2011.");
    }
}
