#include "core/db/unitCriacaoBanco.h"

#include "core/platform/unitInstalacao.h"
#include "core/platform/unitPlataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <stdexcept>

namespace {

QString literal(const QString& texto)
{
    QString copia = texto;
    return QLatin1Char('\'') + copia.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString roteiroCriacao(const QString& caminhoBanco, const QString& pastaSql)
{
    QString roteiro = QStringLiteral("SET NAMES UTF8;\nSET SQL DIALECT 3;\n");
    roteiro += QStringLiteral("CREATE DATABASE %1 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n").arg(literal(caminhoBanco));
    const QDir pasta(pastaSql);
    const QStringList scripts = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        throw std::runtime_error(("Nenhum script de banco de dados em " + pastaSql).toStdString());
    for (const QString& script : scripts)
        roteiro += QStringLiteral("INPUT %1;\n").arg(literal(pasta.absoluteFilePath(script)));
    return roteiro;
}

} // namespace

namespace criacaoBanco {

void criarBanco(const QString& caminhoBanco, const QString& pastaSql)
{
    const QString caminho = QFileInfo(caminhoBanco).absoluteFilePath();
    if (QFileInfo::exists(caminho))
        throw std::runtime_error(("O banco de dados já existe: " + caminho).toStdString());

    QTemporaryFile roteiro(QDir::tempPath() + QStringLiteral("/korva-criacao-XXXXXX.sql"));
    if (!roteiro.open())
        throw std::runtime_error("Não foi possível criar o roteiro de criação do banco.");
    roteiro.write(roteiroCriacao(caminho, pastaSql).toUtf8());
    roteiro.flush();

    // The administrator account goes to isql through its environment, never on a command line.
    TInstalacao::prepararPastaDeTravas();
    const TInstalacao instalacao = TInstalacao::carregar();
    ChamadaProcesso chamada;
    chamada.programa = QStringLiteral("isql-fb");
    chamada.argumentos = {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), roteiro.fileName()};
    chamada.ambiente = instalacao.ambienteFerramentasBanco();

    const ResultadoProcesso resultado = Plataforma::atual().executarProcesso(chamada);
    const QByteArray erros = resultado.erros.trimmed();
    if (!resultado.sucesso() || !erros.isEmpty()) {
        QFile::remove(caminho);
        if (!resultado.iniciou)
            throw std::runtime_error("Não foi possível executar isql-fb (pacote firebird3.0-utils).");
        throw std::runtime_error(("Falha ao criar o banco de dados: " + QString::fromUtf8(erros)).toStdString());
    }
}

} // namespace criacaoBanco
