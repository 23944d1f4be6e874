/*
 * Builds a Firebird database by writing small isql scripts to a temporary file and running isql-fb
 * on each. Both entry points gather the INPUT lines for the schema first, then make the empty
 * database in one run and fill it through CONNECT in a second. An error text travels back as a
 * string, empty meaning success, and becomes an exception only after the half-made database has
 * been cleaned up. Nothing is shared between calls.
 */
#include "core/db/unitCriacaoBanco.h"

#include "core/platform/unitInstalacao.h"
#include "core/platform/unitPlataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <stdexcept>

namespace {

// Quotes a text for SQL by doubling the apostrophes inside it: d'agua becomes 'd''agua'.
QString literal(const QString& texto)
{
    QString copia = texto;
    return QLatin1Char('\'') + copia.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString cabecalho()
{
    // Both settings apply to the connection made after them, so this text has to come before
    // CREATE DATABASE or CONNECT.
    return QStringLiteral("SET NAMES UTF8;\nSET SQL DIALECT 3;\n");
}

QString instrucaoCriacao(const QString& alvo)
{
    return QStringLiteral("CREATE DATABASE %1 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n").arg(literal(alvo));
}

QString instrucoesScripts(const QString& pastaSql)
{
    const QDir pasta(pastaSql);
    // The order is by text, not by number: 10.sql runs before 2.sql, which matters when one script
    // needs the tables of another.
    const QStringList scripts = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        throw std::runtime_error(("Nenhum script de banco de dados em " + pastaSql).toStdString());
    QString instrucoes;
    for (const QString& script : scripts)
        instrucoes += QStringLiteral("INPUT %1;\n").arg(literal(pasta.absoluteFilePath(script)));
    return instrucoes;
}

// Runs isql over the script. The account goes through isql's environment,
// never on a command line. Returns isql's error text, empty when all went well.
QString executarIsql(const QString& roteiro, const TInstalacao& instalacao)
{
    QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/korva-criacao-XXXXXX.sql"));
    if (!arquivo.open())
        throw std::runtime_error("Não foi possível criar o roteiro de criação do banco.");
    arquivo.write(roteiro.toUtf8());
    // The text may still sit in Qt's buffer; without the flush isql, a separate process, could
    // read an incomplete script.
    arquivo.flush();

    TInstalacao::prepararPastaDeTravas();
    ChamadaProcesso chamada;
    chamada.programa = QStringLiteral("isql-fb");
    chamada.argumentos = {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), arquivo.fileName()};
    chamada.ambiente = instalacao.ambienteFerramentasBanco();

    const ResultadoProcesso resultado = Plataforma::atual().executarProcesso(chamada);
    if (!resultado.iniciou)
        throw std::runtime_error("Não foi possível executar isql-fb (pacote firebird3.0-utils).");
    // Any text on the error output counts as a failure for the callers, even with exit code 0.
    const QString erros = QString::fromUtf8(resultado.erros.trimmed());
    // A failure that printed nothing would otherwise return an empty text and pass for success.
    if (!resultado.sucesso() && erros.isEmpty())
        return QStringLiteral("o isql-fb terminou com o código %1.").arg(resultado.codigoSaida);
    return erros;
}

[[noreturn]] void falhar(const QString& erros)
{
    throw std::runtime_error(("Falha ao criar o banco de dados: " + erros).toStdString());
}

} // namespace

namespace criacaoBanco {

void criarBanco(const QString& caminhoBanco, const QString& pastaSql, const TInstalacao& instalacao)
{
    const QString caminho = QFileInfo(caminhoBanco).absoluteFilePath();
    if (QFileInfo::exists(caminho))
        throw std::runtime_error(("O banco de dados já existe: " + caminho).toStdString());
    // Read before the database is made, so that a folder without scripts throws with nothing to
    // clean up.
    const QString scripts = instrucoesScripts(pastaSql);
    // The engine makes the file readable by its group: it is the user's only
    // before anything (the first user's password among it) is written into it.
    QString erros = executarIsql(cabecalho() + instrucaoCriacao(caminho), instalacao);
    if (erros.isEmpty() && !QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner))
        erros = QStringLiteral("não foi possível restringir o acesso ao arquivo %1.").arg(caminho);
    if (erros.isEmpty())
        erros = executarIsql(cabecalho() + QStringLiteral("CONNECT %1;\n").arg(literal(caminho)) + scripts,
                             instalacao);
    if (!erros.isEmpty()) {
        // Reached from a failure in any of the three steps; if no file was made, this merely
        // returns false.
        QFile::remove(caminho);
        falhar(erros);
    }
}

void criarBancoNoServidor(const QString& servidor, const QString& caminho, const QString& pastaSql,
                          const TInstalacao& instalacao)
{
    const QString alvo = servidor + QLatin1Char(':') + caminho;
    const QString scripts = instrucoesScripts(pastaSql);
    // Made apart from its tables: what the server refused to make is not dropped.
    QString erros = executarIsql(cabecalho() + instrucaoCriacao(alvo), instalacao);
    if (!erros.isEmpty())
        falhar(erros);
    const QString conexao = QStringLiteral("CONNECT %1;\n").arg(literal(alvo));
    erros = executarIsql(cabecalho() + conexao + scripts, instalacao);
    if (!erros.isEmpty()) {
        // An error text from the drop is ignored, so that falhar reports why the scripts failed.
        executarIsql(cabecalho() + conexao + QStringLiteral("DROP DATABASE;\n"), instalacao);
        falhar(erros);
    }
}

} // namespace criacaoBanco
