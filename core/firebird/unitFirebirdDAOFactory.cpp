// The getters of the core's own DAOs, and the connection work, of the Firebird factory.
#include "core/firebird/unitFirebirdDAOFactory.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/firebird/unitFirebirdAtualizarBancoDAO.h"
#include "core/firebird/unitFirebirdEstabelecimentoDAO.h"
#include "core/firebird/unitFirebirdGrupoDAO.h"
#include "core/firebird/unitFirebirdLinkDAO.h"
#include "core/firebird/unitFirebirdMunicipioDAO.h"
#include "core/firebird/unitFirebirdParametroCriticaDAO.h"
#include "core/firebird/unitFirebirdParametroEnderecoDAO.h"
#include "core/firebird/unitFirebirdParametroUsuarioDAO.h"
#include "core/firebird/unitFirebirdPermissaoDAO.h"
#include "core/firebird/unitFirebirdUnidadeSaudeDAO.h"
#include "core/firebird/unitFirebirdUsuarioDAO.h"
#include "core/platform/unitPlataforma.h"

#include <QSqlDatabase>
#include <QSqlError>

// Like the getters below, it makes a new DAO on each call and hands its ownership to the caller;
// the factory keeps no pointer to it.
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

// Tries the given database on a connection of its own, under a temporary name, and leaves the
// shared one out of it. A connection that does not open is logged and returned as false.
bool TFirebirdDAOFactory::testarConexao(const QString& database, const QString& hostname, int porta)
{
    // Qt finds connections by name, and adding one under a name in use replaces the earlier one.
    // The counter gives each test its own: korva-teste-1, then korva-teste-2.
    static int sequencia = 0;
    const QString nome = QStringLiteral("korva-teste-%1").arg(++sequencia);
    bool conectado = false;
    {
        // The inner block destroys this QSqlDatabase before removeDatabase runs. Qt requires that
        // no copy of the connection be alive by then; otherwise it warns that the connection is
        // still in use.
        QSqlDatabase teste = TConexaoFirebird::abrirConexaoAvulsa(nome, database, hostname, porta);
        // Taken before close(), after which isOpen() would be false even for a test that
        // succeeded.
        conectado = teste.isOpen();
        // The user is told the connection failed; why, in the engine's words, goes to erro.log.
        if (!conectado)
            registrarNoLogDeErros(QStringLiteral("TfrmPrincipal"), QStringLiteral("testarConexao"),
                                  QStringLiteral("Não foi possível conectar a %1: %2")
                                      .arg(database, teste.lastError().text().trimmed()));
        teste.close();
    }
    // Without this each test would leave its entry in Qt's list of connections, since the names
    // are not used again.
    QSqlDatabase::removeDatabase(nome);
    return conectado;
}

// The result is true whenever the call below returns; it carries no information about the
// connection itself. The same holds for conectar, where a failure could reach the caller only as
// an exception.
bool TFirebirdDAOFactory::desconectar()
{
    TConexaoFirebird::desconectar();
    return true;
}

bool TFirebirdDAOFactory::conectar()
{
    TConexaoFirebird::conectar();
    return true;
}
