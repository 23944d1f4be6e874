#include "core/firebird/unitFirebirdDAOFactory.h"

#include "core/platform/unitArquivoINI.h"
#include "core/firebird/unitFirebirdAtualizarBancoDAO.h"
#include "core/firebird/unitFirebirdGrupoDAO.h"
#include "core/firebird/unitFirebirdLinkDAO.h"
#include "core/firebird/unitFirebirdPermissaoDAO.h"
#include "core/firebird/unitFirebirdUsuarioDAO.h"
#include "core/firebird/unitFirebirdMunicipioDAO.h"
#include "core/firebird/unitFirebirdUnidadeSaudeDAO.h"
#include "core/firebird/unitFirebirdEstabelecimentoDAO.h"
#include "core/firebird/unitFirebirdParametroUsuarioDAO.h"
#include "core/firebird/unitFirebirdParametroEnderecoDAO.h"
#include "core/firebird/unitFirebirdParametroCriticaDAO.h"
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
QSqlDatabase criarConexao(const QString& nome, const QString& database, const QString& hostname, int porta)
{
    TInstalacao::prepararPastaDeTravas();
    const TInstalacao instalacao = TInstalacao::carregar();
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

TDAOFactory::~TDAOFactory() = default;

std::unique_ptr<TDAOFactory> TDAOFactory::getDAOFactory(int tipo)
{
    if (tipo == 1)
        return std::make_unique<TFirebirdDAOFactory>();
    return nullptr;
}

QSqlDatabase* TFirebirdDAOFactory::getConexao()
{
    TArquivoINI ini;
    ini.carregarConfiguracao();
    auto& conexao = conexaoCompartilhada();
    if (conexao)
        return &*conexao;
    // The database could not be reached: the program is ending, nothing more is tried.
    if (conexaoFalhou())
        abortarSilenciosamente();
    if (!ini.isConfigurado())
        return nullptr;

    QSqlDatabase nova = criarConexao(nomeConexaoCompartilhada, ini.getDatabase(), ini.getHostname(), ini.getPorta());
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
        qAddPostRoutine(&TFirebirdDAOFactory::finalizar);
        finalizacaoRegistrada = true;
    }
    return &*conexao;
}

QSqlDatabase TFirebirdDAOFactory::abrirConexaoAvulsa(const QString& nome, const QString& database,
                                                    const QString& hostname, int porta)
{
    QSqlDatabase conexao = criarConexao(nome, database, hostname, porta);
    if (conexao.open())
        sinais::reinstalar();
    return conexao;
}

void TFirebirdDAOFactory::finalizar()
{
    conexaoFalhou() = false;
    auto& conexao = conexaoCompartilhada();
    if (!conexao)
        return;
    conexao.reset();
    removerConexao(nomeConexaoCompartilhada);
}

std::unique_ptr<TMunicipioDAO> TFirebirdDAOFactory::getMunicipioDAO()
{
    return std::make_unique<TFirebirdMunicipioDAO>();
}

std::unique_ptr<TUnidadeSaudeDAO> TFirebirdDAOFactory::getUnidadeSaudeDAO()
{
    return std::make_unique<TFirebirdUnidadeSaudeDAO>();
}

std::unique_ptr<TEstabelecimentoDAO> TFirebirdDAOFactory::getEstabelecimentoDAO()
{
    return std::make_unique<TFirebirdEstabelecimentoDAO>();
}

std::unique_ptr<TParametroUsuarioDAO> TFirebirdDAOFactory::getParametroUsuarioDAO()
{
    return std::make_unique<TFirebirdParametroUsuarioDAO>();
}

std::unique_ptr<TParametroEnderecoDAO> TFirebirdDAOFactory::getParametroEnderecoDAO()
{
    return std::make_unique<TFirebirdParametroEnderecoDAO>();
}

std::unique_ptr<TParametroCriticaDAO> TFirebirdDAOFactory::getParametroCriticaDAO()
{
    return std::make_unique<TFirebirdParametroCriticaDAO>();
}

std::unique_ptr<TAtualizarBancoDAO> TFirebirdDAOFactory::getAtualizarBancoDAO()
{
    return std::make_unique<TFirebirdAtualizarBancoDAO>();
}

std::unique_ptr<TUsuarioDAO> TFirebirdDAOFactory::getUsuarioDAO()
{
    return std::make_unique<TFirebirdUsuarioDAO>();
}

std::unique_ptr<TGrupoDAO> TFirebirdDAOFactory::getGrupoDAO()
{
    return std::make_unique<TFirebirdGrupoDAO>();
}

std::unique_ptr<TLinkDAO> TFirebirdDAOFactory::getLinkDAO()
{
    return std::make_unique<TFirebirdLinkDAO>();
}

std::unique_ptr<TPermissaoDAO> TFirebirdDAOFactory::getPermissaoDAO()
{
    return std::make_unique<TFirebirdPermissaoDAO>();
}

bool TFirebirdDAOFactory::testarConexao(const QString& database, const QString& hostname, int porta)
{
    static int sequencia = 0;
    const QString nome = QStringLiteral("korva-teste-%1").arg(++sequencia);
    bool conectado = false;
    {
        QSqlDatabase teste = abrirConexaoAvulsa(nome, database, hostname, porta);
        conectado = teste.isOpen();
        teste.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return conectado;
}

bool TFirebirdDAOFactory::desconectar()
{
    if (auto& conexao = conexaoCompartilhada())
        conexao->close();
    return true;
}

bool TFirebirdDAOFactory::conectar()
{
    if (auto& conexao = conexaoCompartilhada())
        conexao->open();
    return true;
}
