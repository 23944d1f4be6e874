// Installs KORVA in a program folder: the installation settings, the default
// embedded database with its first user, and the INI pointing at it. What
// already exists is left as it is.
//
//   korva-instalar PASTA                       the program folder
//   korva-instalar --modelo ARQUIVO --sql PASTA a bare database (schema and seed, no user) for the tests

#include "core/db/unitCriacaoBanco.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitInstalacao.h"
#include "core/platform/unitSenha.h"
#include "core/platform/unitUteis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <stdexcept>

namespace {

const QString loginInicial = QStringLiteral("SUPERVISOR");

void escrever(const QString& texto)
{
    std::fputs(qPrintable(texto + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The first user, with a random password the first login must change.
QString criarPrimeiroUsuario(const QString& caminhoBanco, const TInstalacao& instalacao)
{
    const QString senhaInicial = senha::gerarSenhaAleatoria();
    const QString nome = QStringLiteral("instalacao");
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        banco.setDatabaseName(caminhoBanco);
        banco.setUserName(instalacao.usuario);
        banco.setPassword(instalacao.senha);
        banco.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!banco.open())
            throw std::runtime_error(banco.lastError().text().toStdString());
        banco.transaction();
        QSqlQuery insercao(banco);
        insercao.prepare(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) "
                                        "SELECT MIN(cod_grupo), :nome, :login, :senha, 'S' FROM grupos"));
        insercao.bindValue(QStringLiteral(":nome"), loginInicial);
        insercao.bindValue(QStringLiteral(":login"), loginInicial);
        insercao.bindValue(QStringLiteral(":senha"), senha::gerarHash(senhaInicial));
        if (!insercao.exec())
            throw std::runtime_error(insercao.lastError().text().toStdString());
        insercao.finish();
        banco.commit();
        banco.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return senhaInicial;
}

void guardarSenhaInicial(const QString& caminho, const QString& senhaInicial)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
    arquivo.write(QStringLiteral("Usuário: %1\nSenha inicial: %2\n").arg(loginInicial, senhaInicial).toUtf8());
}

void instalar(const QDir& pasta)
{
    const QString caminhoConf = pasta.filePath(QStringLiteral("Korva2011.conf"));
    if (!QFileInfo::exists(caminhoConf) && !TInstalacao().gravar(caminhoConf))
        throw std::runtime_error(("Não foi possível gravar " + caminhoConf).toStdString());

    const QString caminhoBanco = pasta.filePath(QStringLiteral("Korva2011.fdb"));
    if (!QFileInfo::exists(caminhoBanco)) {
        criacaoBanco::criarBanco(caminhoBanco, pasta.filePath(QStringLiteral("sql")));
        const QString senhaInicial = criarPrimeiroUsuario(caminhoBanco, TInstalacao::carregar());
        const QString caminhoSenha = pasta.filePath(QStringLiteral("senha-inicial.txt"));
        guardarSenhaInicial(caminhoSenha, senhaInicial);
        escrever(QStringLiteral("Banco de dados criado: %1").arg(caminhoBanco));
        escrever(QStringLiteral("Primeiro acesso: usuário %1, senha %2 (guardada em %3; troque-a no primeiro login).")
                     .arg(loginInicial, senhaInicial, caminhoSenha));
    }

    TArquivoINI ini(pasta.filePath(QStringLiteral("Korva2011.ini")));
    if (!QFileInfo::exists(ini.getCaminho())) {
        ini.setDatabase(caminhoBanco);
        ini.setHostname(QStringLiteral("localhost"));
        ini.setPorta(3050);
        ini.gravarConfiguracao();
    }
    // Where the exchange and national files are written.
    pastaExportacao(pasta.path());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    TInstalacao::prepararPastaDeTravas();
    const QStringList argumentos = aplicacao.arguments().mid(1);
    try {
        if (argumentos.size() == 4 && argumentos[0] == QLatin1String("--modelo") && argumentos[2] == QLatin1String("--sql")) {
            criacaoBanco::criarBanco(argumentos[1], argumentos[3]);
            return 0;
        }
        if (argumentos.size() == 1) {
            instalar(QDir(argumentos[0]));
            return 0;
        }
        std::fputs("uso: korva-instalar PASTA | korva-instalar --modelo ARQUIVO --sql PASTA\n", stderr);
        return 2;
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
}
