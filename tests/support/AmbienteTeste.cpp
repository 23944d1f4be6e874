/*
 * Builds a disposable program folder for each test and puts the process back as it was afterwards.
 * The constructor installs a test platform, moves the current folder and can copy the template
 * database; the destructor undoes this before the temporary folder goes. Platform and current
 * folder belong to the whole process, so environments alive together must end in reverse order of
 * creation. Database helpers share one named connection, opened on first use, and files are
 * written under the same folder.
 */
#include "tests/support/AmbienteTeste.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitUteis.h"
#include "core/platform/unitSenha.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Naming the connection keeps it apart from Qt's default one; opening, reuse and removal all look
// it up by this name.
const QString nomeVerificacao = QStringLiteral("verificacao-teste");
}

AmbienteTeste::AmbienteTeste(Banco banco, const QString& nome)
    : pasta(QDir::tempPath() + QLatin1Char('/') + nome + QStringLiteral("-XXXXXX"))
{
    EXPECT_TRUE(pasta.isValid());
    auto nova = std::make_unique<PlataformaTeste>(pasta.path());
    // The pointer is taken before the move below, which leaves `nova` empty; the installed
    // platform's owner keeps the object alive.
    plataformaTeste = nova.get();
    plataformaAnterior = Plataforma::instalar(std::move(nova));
    // Saved before the change below, since the destructor needs the folder that was current until
    // now.
    pastaAnterior = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    if (banco == Banco::Modelo) {
        const bool copiou = QFile::copy(QStringLiteral(KORVA_BANCO_MODELO), caminhoBanco());
        EXPECT_TRUE(copiou) << "sem o banco modelo " << KORVA_BANCO_MODELO;
        // QFile::copy carries the source's permissions over, so a read-only template would give a
        // database that can't be written.
        QFile::setPermissions(caminhoBanco(), QFile::ReadOwner | QFile::WriteOwner);
        escreverINI(caminhoBanco(), QStringLiteral("localhost"), 3050);
    }
}

// The current folder is moved back in the body because `pasta`, a member, deletes its folder only
// after the body ends.
AmbienteTeste::~AmbienteTeste()
{
    TConexaoFirebird::finalizar();
    fecharVerificacao();
    QDir::setCurrent(pastaAnterior);
    Plataforma::instalar(std::move(plataformaAnterior));
}

void AmbienteTeste::fecharVerificacao()
{
    if (!QSqlDatabase::contains(nomeVerificacao))
        return;
    // The false stops Qt from reopening a closed connection just to close it. The handle is a
    // temporary that dies with this statement, so it doesn't keep the connection in use during
    // removeDatabase.
    QSqlDatabase::database(nomeVerificacao, false).close();
    QSqlDatabase::removeDatabase(nomeVerificacao);
}

QString AmbienteTeste::caminhoINI() const
{
    return TArquivoINI::caminhoPadrao();
}

void AmbienteTeste::escreverINI(const QString& database, const QString& hostname, int porta) const
{
    TArquivoINI ini(caminhoINI());
    ini.setDatabase(database);
    ini.setHostname(hostname);
    ini.setPorta(porta);
    ini.gravarConfiguracao();
}

QString AmbienteTeste::versaoDoPrograma()
{
    QString versao;
    lerElementoXML(QStringLiteral(KORVA_PASTA_PROGRAMA "/about/about.xml"), QStringLiteral("versao"), versao);
    return versao;
}

QString AmbienteTeste::escreverArquivo(const QString& nome, const QString& conteudo, bool comDigesto) const
{
    const QString arquivo = caminho(nome);
    QFile saida(arquivo);
    EXPECT_TRUE(saida.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    saida.write(conteudo.toUtf8());
    // Closing flushes the buffered bytes, so the digest below is taken from the complete file.
    saida.close();
    if (comDigesto)
        gerarArquivoMD5(arquivo);
    return arquivo;
}

void AmbienteTeste::escreverSobre(const QString& versao, const QString& versaoAnterior) const
{
    QDir().mkpath(caminho(QStringLiteral("about")));
    QFile arquivo(caminho(QStringLiteral("about/about.xml")));
    // ASSERT_TRUE returns from the function on failure, which works only where the return type is
    // void.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sobre>\n"
                                 "  <cidade>Norvale</cidade>\n  <data>17/12/2026</data>\n"
                                 "  <modulo>Módulo Município</modulo>\n  <versao>%1</versao>\n"
                                 "  <versao_anterior>%2</versao_anterior>\n"
                                 "  <fces><versao>12</versao><data>01/2010</data></fces>\n"
                                 "  <siasus><versao>34</versao><data>02/2010</data></siasus>\n</sobre>\n")
                      .arg(versao, versaoAnterior)
                      .toUtf8());
}

QSqlDatabase AmbienteTeste::verificacao()
{
    // A second call reuses the connection; adding the same name again would replace the one in
    // use.
    if (QSqlDatabase::contains(nomeVerificacao))
        return QSqlDatabase::database(nomeVerificacao);
    QSqlDatabase conexao = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeVerificacao);
    conexao.setDatabaseName(caminhoBanco());
    conexao.setUserName(QStringLiteral("sysdba"));
    conexao.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    EXPECT_TRUE(conexao.open()) << conexao.lastError().text().toStdString();
    return conexao;
}

void AmbienteTeste::executar(const QString& sql, const QVariantList& valores)
{
    QSqlDatabase conexao = verificacao();
    conexao.transaction();
    QSqlQuery query(conexao);
    query.prepare(sql);
    for (const QVariant& valor : valores)
        query.addBindValue(valor);
    EXPECT_TRUE(query.exec()) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    // Releases the statement before its transaction is committed.
    query.finish();
    conexao.commit();
}

QVariant AmbienteTeste::consultar(const QString& sql, const QVariantList& valores)
{
    QSqlDatabase conexao = verificacao();
    QSqlQuery query(conexao);
    query.prepare(sql);
    for (const QVariant& valor : valores)
        query.addBindValue(valor);
    EXPECT_TRUE(query.exec()) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    // The value is copied out before finish() makes the result unavailable.
    const QVariant valor = query.next() ? query.value(0) : QVariant();
    query.finish();
    return valor;
}

QStringList linhasDe(QSqlDatabase banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery query(banco);
    query.prepare(sql);
    for (const QVariant& valor : valores)
        query.addBindValue(valor);
    EXPECT_TRUE(query.exec()) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    QStringList linhas;
    while (query.next()) {
        QStringList colunas;
        // A row with 35, null and an empty text becomes "35|-|", so null and empty stay distinct.
        for (int c = 0; c < query.record().count(); ++c)
            colunas << (query.value(c).isNull() ? QStringLiteral("-") : query.value(c).toString());
        linhas << colunas.join(QLatin1Char('|'));
    }
    return linhas;
}

QStringList AmbienteTeste::linhas(const QString& sql, const QVariantList& valores)
{
    return linhasDe(verificacao(), sql, valores);
}

void AmbienteTeste::inserirEstado(const QString& codigo, const QString& descricao)
{
    executar(QStringLiteral("INSERT INTO estado (cod_uf, descricao_uf) VALUES (?, ?)"), {codigo, descricao});
}

void AmbienteTeste::inserirMunicipio(const QString& codigoDv, const QString& descricao, const QString& codigo)
{
    executar(QStringLiteral("INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES (?, ?, 'A', ?)"),
             {codigoDv, descricao, codigo});
}

void AmbienteTeste::inserirUsuario(const QString& login, const QString& senha)
{
    // The login is bound twice, as it also serves as the user's name.
    executar(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) VALUES (1, ?, ?, ?, 'N')"),
             {login, login, senha::gerarHash(senha)});
}

QStringList AmbienteTeste::linhasLog() const
{
    QFile log(caminho(QStringLiteral("erro.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Text ending in a line break splits with an empty last piece: "a\r\nb\r\n" gives "a", "b" and
    // "". The removal below drops it, along with blank lines inside the log.
    QStringList linhas = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    linhas.removeAll(QString());
    return linhas;
}
