// Installs KORVA in a program folder: the installation settings, the database
// with its first user, and the INI pointing at it. What already exists is left
// as it is.
//
//   korva-instalar PASTA                        the program folder, with the embedded database in it
//   korva-instalar --servidor HOST/PORTA:CAMINHO PASTA
//                                               a station of a Firebird server: the database made by
//                                               the server at CAMINHO (the path as the server sees it)
//   korva-instalar --modelo ARQUIVO --sql PASTA a bare database (schema and seed, no user) for the tests

#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitCriacaoBanco.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitInstalacao.h"
#include "core/platform/unitSenha.h"
#include "core/platform/unitUteis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <stdexcept>

namespace {

const QString loginInicial = QStringLiteral("SUPERVISOR");
constexpr int portaPadrao = 3050;

void escrever(const QString& texto)
{
    std::fputs(qPrintable(texto + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Where the station's database is, as the INI names it: a file opened
// directly (no host), or a path on a server.
struct Banco {
    QString caminho;
    QString host;
    int porta = portaPadrao;

    bool noServidor() const { return !host.isEmpty(); }
    QString servidor() const { return QStringLiteral("%1/%2").arg(host).arg(porta); }
    QString descricao() const { return noServidor() ? servidor() + QLatin1Char(':') + caminho : caminho; }
};

// "host/porta:caminho" (the port may be left out), as the Firebird client writes it.
Banco lerServidor(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^([^/:]+)(?:/(\\d+))?:(.+)$"));
    const QRegularExpressionMatch partes = forma.match(texto);
    const int porta = partes.captured(2).isEmpty() ? portaPadrao : partes.captured(2).toInt();
    if (!partes.hasMatch() || porta <= 0 || porta > 65535)
        throw std::invalid_argument(
            QStringLiteral("Servidor inválido: \"%1\". Escreva host/porta:caminho, por exemplo "
                           "localhost/3050:/var/lib/firebird/3.0/data/korva.fdb (o caminho como o servidor o vê).")
                .arg(texto)
                .toStdString());
    return {partes.captured(3), partes.captured(1), porta};
}

QSqlDatabase abrir(const QString& nome, const Banco& banco, const TInstalacao& instalacao)
{
    return TConexaoFirebird::abrirConexaoAvulsa(nome, banco.caminho, banco.host, banco.porta, instalacao);
}

// Whether the server already has a database there that the account can open.
bool existeNoServidor(const Banco& banco, const TInstalacao& instalacao)
{
    const QString nome = QStringLiteral("instalacao-existe");
    bool existe = false;
    {
        QSqlDatabase conexao = abrir(nome, banco, instalacao);
        existe = conexao.isOpen();
        conexao.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return existe;
}

// The first user, with a random password the first login must change.
QString criarPrimeiroUsuario(const Banco& destino, const TInstalacao& instalacao)
{
    const QString senhaInicial = senha::gerarSenhaAleatoria();
    const QString nome = QStringLiteral("instalacao");
    {
        QSqlDatabase banco = abrir(nome, destino, instalacao);
        if (!banco.isOpen())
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

// The first user of a database just made, told once and kept in senha-inicial.txt.
void entregarPrimeiroAcesso(const QDir& pasta, const Banco& banco, const TInstalacao& instalacao)
{
    const QString senhaInicial = criarPrimeiroUsuario(banco, instalacao);
    const QString caminhoSenha = pasta.filePath(QStringLiteral("senha-inicial.txt"));
    guardarSenhaInicial(caminhoSenha, senhaInicial);
    escrever(QStringLiteral("Banco de dados criado: %1").arg(banco.descricao()));
    escrever(QStringLiteral("Primeiro acesso: usuário %1, senha %2 (guardada em %3; troque-a no primeiro login).")
                 .arg(loginInicial, senhaInicial, caminhoSenha));
}

// SUPERVISOR's stored password in the database, empty when there is none.
QString senhaDoSupervisor(const Banco& banco, const TInstalacao& instalacao)
{
    const QString nome = QStringLiteral("instalacao-supervisor");
    QString armazenada;
    {
        QSqlDatabase conexao = abrir(nome, banco, instalacao);
        QSqlQuery consulta(conexao);
        consulta.prepare(QStringLiteral("SELECT senha FROM usuario WHERE login = :login"));
        consulta.bindValue(QStringLiteral(":login"), loginInicial);
        if (consulta.exec() && consulta.next())
            armazenada = consulta.value(0).toString();
        consulta.finish();
        conexao.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return armazenada;
}

// senha-inicial.txt holds the initial password of the database the INI
// names. One left by another database (the embedded one the first set-up
// made) is removed when the station moves to a database it did not make.
void conferirSenhaInicial(const QDir& pasta, const Banco& banco, const TInstalacao& instalacao)
{
    QFile arquivo(pasta.filePath(QStringLiteral("senha-inicial.txt")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression linha(QStringLiteral("^Senha inicial: (\\S+)$"),
                                          QRegularExpression::MultilineOption);
    const QString guardada = linha.match(QString::fromUtf8(arquivo.readAll())).captured(1);
    arquivo.close();
    if (!guardada.isEmpty() && senha::conferir(guardada, senhaDoSupervisor(banco, instalacao)))
        return;
    if (!arquivo.remove())
        throw std::runtime_error(("Não foi possível remover " + arquivo.fileName()).toStdString());
    escrever(QStringLiteral("%1 guardava a senha inicial de outro banco de dados e foi removido; a senha do %2 "
                            "no banco do servidor é a que quem o criou recebeu.")
                 .arg(arquivo.fileName(), loginInicial));
}

void gravarINI(TArquivoINI& ini, const Banco& banco)
{
    ini.setDatabase(banco.caminho);
    ini.setHostname(banco.noServidor() ? banco.host : QStringLiteral("localhost"));
    ini.setPorta(banco.porta);
    ini.gravarConfiguracao();
}

bool mesmoArquivo(const QString& um, const QString& outro)
{
    return QFileInfo(um).canonicalFilePath() == QFileInfo(outro).canonicalFilePath();
}

// A folder copied from another keeps that folder's INI. After a new database
// was made the user is told which one the program will open; the INI is
// pointed at the new one only when the file it names is gone.
void conferirINI(TArquivoINI& ini, const QString& caminhoBanco)
{
    ini.carregarConfiguracao();
    const QString anterior = ini.getDatabase();
    if (mesmoArquivo(anterior, caminhoBanco))
        return;
    if (QFileInfo::exists(anterior)) {
        escrever(QStringLiteral("Atenção: o Korva2011.ini indica outro banco de dados, %1, e é ele que o programa vai "
                                "abrir. O banco criado, %2, só será usado se o Korva2011.ini passar a indicá-lo "
                                "(página \"Banco de Dados\").")
                     .arg(anterior, caminhoBanco));
        return;
    }
    ini.setDatabase(caminhoBanco);
    ini.gravarConfiguracao();
    escrever(QStringLiteral("O Korva2011.ini indicava %1, que não existe; agora indica o banco criado.").arg(anterior));
}

// The embedded database in the folder. A station the settings send to a
// server (modo=servidor) gets none: its database is the server's.
void instalar(const QDir& pasta)
{
    const QString caminhoConf = pasta.filePath(QStringLiteral("Korva2011.conf"));
    if (!QFileInfo::exists(caminhoConf) && !TInstalacao().gravar(caminhoConf))
        throw std::runtime_error(("Não foi possível gravar " + caminhoConf).toStdString());
    const TInstalacao instalacao = TInstalacao::carregar(caminhoConf);
    TArquivoINI ini(pasta.filePath(QStringLiteral("Korva2011.ini")));
    const bool haviaINI = QFileInfo::exists(ini.getCaminho());

    if (instalacao.modo == TInstalacao::Modo::Embarcado) {
        const Banco banco{pasta.filePath(QStringLiteral("Korva2011.fdb")), QString(), portaPadrao};
        if (!QFileInfo::exists(banco.caminho)) {
            criacaoBanco::criarBanco(banco.caminho, pasta.filePath(QStringLiteral("sql")), instalacao);
            entregarPrimeiroAcesso(pasta, banco, instalacao);
            if (haviaINI)
                conferirINI(ini, banco.caminho);
        }
        if (!haviaINI)
            gravarINI(ini, banco);
    }
    // Where the exchange and national files are written.
    pastaExportacao(pasta.path());
}

// What to check when the server refused or could not be reached (the
// engine's messages are in English, and these two are the ones a new
// installation meets); empty for any other failure.
QString dicaDoServidor(const QString& erro, const Banco& banco)
{
    if (erro.contains(QLatin1String("Unable to complete network request"), Qt::CaseInsensitive))
        return QStringLiteral("Confira se o servidor Firebird está rodando em %1 e ouvindo na porta %2 (no Debian: "
                              "systemctl status firebird3.0; para iniciá-lo, sudo systemctl start firebird3.0).")
            .arg(banco.host)
            .arg(banco.porta);
    if (erro.contains(QLatin1String("user name and password are not defined"), Qt::CaseInsensitive))
        return QStringLiteral("Confira o usuário (KORVA_USUARIO_BANCO) e a senha (KORVA_SENHA_BANCO) do "
                              "administrador do servidor: no Debian, a senha é o valor de ISC_PASSWORD em "
                              "/etc/firebird/3.0/SYSDBA.password, sem as aspas.");
    return QString();
}

// A station of a server: the database made there (or the one already there),
// and the folder's settings and INI made to reach it.
void instalarNoServidor(const QDir& pasta, const Banco& banco)
{
    const QString caminhoConf = pasta.filePath(QStringLiteral("Korva2011.conf"));
    TInstalacao instalacao = TInstalacao::carregar(caminhoConf);
    instalacao.modo = TInstalacao::Modo::Servidor;
    if (instalacao.senha.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Falta a senha do administrador do servidor (usuário %1): dê-a em KORVA_SENHA_BANCO "
                           "(e o usuário em KORVA_USUARIO_BANCO, se não for sysdba). No Debian ela está em "
                           "/etc/firebird/3.0/SYSDBA.password, que só o root lê.")
                .arg(instalacao.usuario)
                .toStdString());

    if (existeNoServidor(banco, instalacao)) {
        escrever(QStringLiteral("O banco de dados já existe no servidor: %1 (nada nele foi mudado).")
                     .arg(banco.descricao()));
        conferirSenhaInicial(pasta, banco, instalacao);
    } else {
        try {
            criacaoBanco::criarBancoNoServidor(banco.servidor(), banco.caminho, pasta.filePath(QStringLiteral("sql")),
                                               instalacao);
        } catch (const std::runtime_error& erro) {
            const QString mensagem = QString::fromUtf8(erro.what());
            const QString dica = dicaDoServidor(mensagem, banco);
            if (dica.isEmpty())
                throw;
            throw std::runtime_error((mensagem + QLatin1Char('\n') + dica).toStdString());
        }
        entregarPrimeiroAcesso(pasta, banco, instalacao);
    }

    if (!instalacao.gravar(caminhoConf))
        throw std::runtime_error(("Não foi possível gravar " + caminhoConf).toStdString());
    escrever(QStringLiteral("Korva2011.conf: modo=servidor, usuário %1 e sua senha (o arquivo só o seu dono lê).")
                 .arg(instalacao.usuario));

    TArquivoINI ini(pasta.filePath(QStringLiteral("Korva2011.ini")));
    if (QFileInfo::exists(ini.getCaminho())) {
        ini.carregarConfiguracao();
        if (ini.getDatabase() != banco.caminho || ini.getHostname() != banco.host || ini.getPorta() != banco.porta)
            escrever(QStringLiteral("O Korva2011.ini indicava conexao.database=%1, conexao.hostname=%2, "
                                    "conexao.portahost=%3; agora indica %4.")
                         .arg(ini.getDatabase(), ini.getHostname())
                         .arg(ini.getPorta())
                         .arg(banco.descricao()));
    }
    gravarINI(ini, banco);
    pastaExportacao(pasta.path());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    TInstalacao::prepararLocalidade();
    TInstalacao::prepararPastaDeTravas();
    const QStringList argumentos = aplicacao.arguments().mid(1);
    try {
        if (argumentos.size() == 4 && argumentos[0] == QLatin1String("--modelo") && argumentos[2] == QLatin1String("--sql")) {
            criacaoBanco::criarBanco(argumentos[1], argumentos[3], TInstalacao::carregar());
            return 0;
        }
        if (argumentos.size() == 3 && argumentos[0] == QLatin1String("--servidor")) {
            instalarNoServidor(QDir(argumentos[2]), lerServidor(argumentos[1]));
            return 0;
        }
        if (argumentos.size() == 1) {
            instalar(QDir(argumentos[0]));
            return 0;
        }
    } catch (const std::invalid_argument& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    std::fputs("uso: korva-instalar PASTA | korva-instalar --servidor HOST/PORTA:CAMINHO PASTA | "
               "korva-instalar --modelo ARQUIVO --sql PASTA\n",
               stderr);
    return 2;
}
