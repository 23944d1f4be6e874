// The installer, run as the set-up runs it, on an empty program folder.
#include "core/platform/unitSenha.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

struct Execucao {
    int codigo;
    QString saida;
};

Execucao instalar(const QString& pasta)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral(KORVA_PASTA_PROGRAMA "/korva-instalar"), {pasta});
    processo.waitForFinished(60000);
    return {processo.exitCode(), QString::fromUtf8(processo.readAll())};
}

} // namespace

TEST(Instalador, CriaBancoPrimeiroUsuarioEINIUmaVezSo)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const QDir pasta(ambiente.caminho(QString()));
    QDir().mkpath(pasta.filePath(QStringLiteral("sql")));
    for (const QString& script : QDir(QStringLiteral(KORVA_PASTA_SQL)).entryList({QStringLiteral("*.sql")}))
        QFile::copy(QStringLiteral(KORVA_PASTA_SQL "/") + script, pasta.filePath(QStringLiteral("sql/") + script));

    const Execucao primeira = instalar(pasta.path());
    ASSERT_EQ(primeira.codigo, 0) << primeira.saida.toStdString();

    // the initial password is printed once and kept in a file only its owner reads
    const QRegularExpression senhaImpressa(QStringLiteral("senha ([A-Z0-9]{12})"));
    const QString senhaInicial = senhaImpressa.match(primeira.saida).captured(1);
    ASSERT_FALSE(senhaInicial.isEmpty()) << primeira.saida.toStdString();
    const QString arquivoSenha = pasta.filePath(QStringLiteral("senha-inicial.txt"));
    EXPECT_EQ(QFileInfo(arquivoSenha).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QFileInfo(pasta.filePath(QStringLiteral("Korva2011.conf"))).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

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
    const Execucao segunda = instalar(pasta.path());
    EXPECT_EQ(segunda.codigo, 0) << segunda.saida.toStdString();
    EXPECT_FALSE(segunda.saida.contains(QStringLiteral("senha")));
    EXPECT_EQ(ambiente.consultar(QStringLiteral("SELECT nome FROM usuario")), QStringLiteral("alterado"));
}
