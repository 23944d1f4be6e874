// The built program's start and end as a user meets them on a desktop:
// Ctrl+C, kill and the end of the session end it as closing its window does
// (at the login box as its "Sair"), and a start that cannot reach its
// database shows the error and ends.
#include "core/platform/unitArquivoINI.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ProgramaEmTela.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include <csignal>

namespace {

const char* nomeDoSinal(int numero)
{
    switch (numero) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    }
    return "?";
}

class ProgramaEmExecucao : public ::testing::Test {
protected:
    void SetUp() override { preparar(QStringLiteral("korva-teste")); }

    // The program folder, named `nome` and a unique suffix, with the database and a user.
    void preparar(const QString& nome)
    {
        ambiente.reset();
        ambiente = std::make_unique<AmbienteTeste>(AmbienteTeste::Banco::Modelo, nome);
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        ambiente->inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        ambiente->fecharVerificacao();
        escreverINI(ambiente->caminhoBanco());
    }

    // The INI beside the program's copy.
    void escreverINI(const QString& database)
    {
        TArquivoINI ini(ambiente->caminho(QStringLiteral("Korva2011.ini")));
        ini.setDatabase(database);
        ini.setHostname(QStringLiteral("localhost"));
        ini.setPorta(3050);
        ini.gravarConfiguracao();
    }

    QStringList backups() const
    {
        return QDir(ambiente->caminho(QStringLiteral("backup"))).entryList({QStringLiteral("*.fbk")}, QDir::Files);
    }

    // The database is closed and whole: it opens and reads.
    void conferirBanco()
    {
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt(), 1);
        ambiente->fecharVerificacao();
    }

    std::unique_ptr<AmbienteTeste> ambiente;
};

const QString tituloLogin = QStringLiteral("Acesso ao Sistema");
const QString tituloJanelaLogada = QStringLiteral("SUPERVISOR$");

} // namespace

TEST_F(ProgramaEmExecucao, SinalNaJanelaFazOBackupDeSaidaETermina)
{
    for (const int numero : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(nomeDoSinal(numero));
        QDir(ambiente->caminho(QStringLiteral("backup"))).removeRecursively();
        ProgramaEmTela programa(ambiente->caminho(QString()));
        ASSERT_TRUE(programa.falha().isEmpty()) << programa.falha().toStdString();
        ASSERT_TRUE(programa.iniciar());
        ASSERT_TRUE(programa.esperarJanela(tituloLogin));
        programa.digitar(QStringLiteral("SUPERVISOR"));
        programa.teclar(QStringLiteral("Return"));
        programa.digitar(QStringLiteral("SENHA"));
        programa.teclar(QStringLiteral("Return"));
        ASSERT_TRUE(programa.esperarJanela(tituloJanelaLogada));

        programa.sinal(numero);
        ASSERT_TRUE(programa.esperarFim()) << "the program goes on after the signal";
        EXPECT_EQ(programa.programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.programa.exitCode(), 0);
        EXPECT_EQ(backups().size(), 1) << "the exit backup ran";
        EXPECT_TRUE(ambiente->linhasLog().isEmpty()) << ambiente->linhasLog().join(QLatin1Char('\n')).toStdString();
        conferirBanco();
        QFile::remove(ambiente->caminho(QStringLiteral("Korva2011")));
    }
}

TEST_F(ProgramaEmExecucao, SinalNoLoginTerminaSemBackup)
{
    for (const int numero : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(nomeDoSinal(numero));
        ProgramaEmTela programa(ambiente->caminho(QString()));
        ASSERT_TRUE(programa.falha().isEmpty()) << programa.falha().toStdString();
        ASSERT_TRUE(programa.iniciar());
        ASSERT_TRUE(programa.esperarJanela(tituloLogin));

        programa.sinal(numero);
        ASSERT_TRUE(programa.esperarFim()) << "the program goes on after the signal";
        EXPECT_EQ(programa.programa.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(backups().isEmpty());
        conferirBanco();
        QFile::remove(ambiente->caminho(QStringLiteral("Korva2011")));
    }
}

TEST_F(ProgramaEmExecucao, InicioSemOBancoMostraOErroComOMotivoETermina)
{
    escreverINI(ambiente->caminho(QStringLiteral("movido/Korva2011.fdb")));
    ProgramaEmTela programa(ambiente->caminho(QString()));
    ASSERT_TRUE(programa.falha().isEmpty()) << programa.falha().toStdString();
    ASSERT_TRUE(programa.iniciar());
    ASSERT_TRUE(programa.esperarJanela(QStringLiteral("KORVA2011 - Alerta")));
    // the user closes the error dialog: the program ends, nothing else opens
    programa.teclar(QStringLiteral("Escape"));
    ASSERT_TRUE(programa.esperarFim()) << "the program goes on without its database";
    EXPECT_EQ(programa.programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.programa.exitCode(), 1) << "a start without its database is a failure";
    const QStringList log = ambiente->linhasLog();
    ASSERT_EQ(log.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral(",TfrmPrincipal,ConfigurarStatusSistema,Arquivo de Banco de Dados não "
                                               "Localizado! ")));
    EXPECT_TRUE(log[0].contains(QStringLiteral("movido/Korva2011.fdb"))) << "the driver's reason names the file";
    EXPECT_TRUE(backups().isEmpty());
}

// A fresh Debian has no locale (LANG unset, POSIX): the program in a folder
// whose name has accents opens its database and shows the login all the same.
TEST_F(ProgramaEmExecucao, PastaComAcentosSemLocalidadeUtf8MostraOLogin)
{
    preparar(QString::fromUtf8("Produção - Município"));
    ProgramaEmTela programa(ambiente->caminho(QString()));
    ASSERT_TRUE(programa.falha().isEmpty()) << programa.falha().toStdString();
    for (const char* variavel : {"LANG", "LANGUAGE", "LC_CTYPE"})
        programa.variaveis.remove(QLatin1String(variavel));
    programa.variaveis.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ASSERT_TRUE(programa.iniciar());
    ASSERT_TRUE(programa.esperarJanela(tituloLogin)) << ambiente->linhasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ambiente->linhasLog().isEmpty()) << ambiente->linhasLog().join(QLatin1Char('\n')).toStdString();
    programa.sinal(SIGTERM);
    ASSERT_TRUE(programa.esperarFim());
    EXPECT_EQ(programa.programa.exitCode(), 0);
    conferirBanco();
}
