#include "core/db/unitConexaoFirebird.h"

#include "core/db/unitLeituraFirebird.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitInstalacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSinais.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

namespace {

const QString nomeConexaoCompartilhada = QStringLiteral("korva");

std::optional<QSqlDatabase>& conexaoCompartilhada()
{
    static std::optional<QSqlDatabase> conexao;
    return conexao;
}

// Sets a connection of the QIBASE driver up for the INI's database, host and
// port as the installation reaches its database.
QSqlDatabase criarConexao(const QString& nome, const QString& database, const QString& hostname, int porta,
                          const TInstalacao& instalacao)
{
    TInstalacao::prepararPastaDeTravas();
    QSqlDatabase conexao = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    conexao.setDatabaseName(database);
    if (instalacao.modo == TInstalacao::Modo::Servidor) {
        conexao.setHostName(hostname);
        conexao.setPort(porta);
    }
    conexao.setUserName(instalacao.usuario);
    conexao.setPassword(instalacao.senha);
    conexao.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    return conexao;
}

bool& conexaoFalhou()
{
    static bool falhou = false;
    return falhou;
}

void removerConexao(const QString& nome)
{
    {
        QSqlDatabase conexao = QSqlDatabase::database(nome, false);
        conexao.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

} // namespace

QSqlDatabase* TConexaoFirebird::getConexao()
{
    auto& conexao = conexaoCompartilhada();
    if (conexao)
        return &*conexao;
    // The INI is read only while there is no connection to return: one saved
    // meanwhile (the "Banco de Dados" page) counts at the next call.
    TArquivoINI ini;
    ini.carregarConfiguracao();
    // The database could not be reached: the program is ending, nothing more is tried.
    if (conexaoFalhou())
        abortarSilenciosamente();
    if (!ini.isConfigurado())
        return nullptr;

    QSqlDatabase nova = criarConexao(nomeConexaoCompartilhada, ini.getDatabase(), ini.getHostname(), ini.getPorta(),
                                     TInstalacao::carregar());
    if (!nova.open()) {
        const QString motivo = nova.lastError().text().trimmed();
        nova = QSqlDatabase();
        removerConexao(nomeConexaoCompartilhada);
        conexaoFalhou() = true;
        exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("ConfigurarStatusSistema"),
                   QStringLiteral("Arquivo de Banco de Dados não Localizado!\r\n") + motivo,
                   QStringLiteral("Verifique se o arquivo KORVA2011.fdb existe na pasta do Korva2011ModuloMunicipio."));
        Plataforma::atual().encerrarAplicacao();
        abortarSilenciosamente();
    }
    // The client library puts its own signal handlers in place at its first attach.
    sinais::reinstalar();
    conexao = nova;
    static bool finalizacaoRegistrada = false;
    if (!finalizacaoRegistrada && QCoreApplication::instance()) {
        qAddPostRoutine(&TConexaoFirebird::finalizar);
        finalizacaoRegistrada = true;
    }
    return &*conexao;
}

bool TConexaoFirebird::falhou()
{
    return conexaoFalhou();
}

QSqlDatabase TConexaoFirebird::abrirConexaoAvulsa(const QString& nome, const QString& database,
                                                  const QString& hostname, int porta)
{
    return abrirConexaoAvulsa(nome, database, hostname, porta, TInstalacao::carregar());
}

QSqlDatabase TConexaoFirebird::abrirConexaoAvulsa(const QString& nome, const QString& database,
                                                  const QString& hostname, int porta, const TInstalacao& instalacao)
{
    QSqlDatabase conexao = criarConexao(nome, database, hostname, porta, instalacao);
    if (conexao.open())
        sinais::reinstalar();
    return conexao;
}

void TConexaoFirebird::desconectar()
{
    if (auto& conexao = conexaoCompartilhada()) {
        // The statements kept on the attachment go with it.
        TLeituraFirebird::esquecerInstrucoes();
        conexao->close();
    }
}

void TConexaoFirebird::conectar()
{
    if (auto& conexao = conexaoCompartilhada())
        conexao->open();
}

void TConexaoFirebird::finalizar()
{
    conexaoFalhou() = false;
    auto& conexao = conexaoCompartilhada();
    if (!conexao)
        return;
    TLeituraFirebird::esquecerInstrucoes();
    conexao.reset();
    removerConexao(nomeConexaoCompartilhada);
}
