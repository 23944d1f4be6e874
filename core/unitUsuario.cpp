/*
 * Static user operations, each a single TUsuarioDAO call made through operacaoEntidade. Each hands
 * over the DAO getter, the failure style, a text naming the operation, a fallback result and a
 * lambda with the call itself. The fallback matches the normal result type: 0, false, a null
 * pointer or an empty list.
 */
#include "core/unitUsuario.h"

#include "core/unitEntidade.h"
#include "core/unitUsuarioDAO.h"

int TUsuario::inserirUsuario(const TUsuario* usuario)
{
    // The lambda refers to the argument instead of copying it; this works because its result is
    // what this call returns, so it runs before the argument goes away.
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.inserirUsuario(param1)"), 0,
                            [&](TUsuarioDAO& dao) { return dao.inserirUsuario(usuario); });
}

bool TUsuario::atualizarUsuario(const TUsuario* usuario)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.atualizarUsuario(param1)"), false,
                            [&](TUsuarioDAO& dao) { return dao.atualizarUsuario(usuario); });
}

bool TUsuario::deletarUsuario(int codigo)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.deletarUsuario(param1)"), false,
                            [&](TUsuarioDAO& dao) { return dao.deletarUsuario(codigo); });
}

std::unique_ptr<TUsuario> TUsuario::buscarUsuario(int codigo)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.buscarUsuario(param1) "), nullptr,
                            [&](TUsuarioDAO& dao) { return dao.buscarUsuario(codigo); });
}

// An empty list can mean no match or the fallback; the list alone does not tell which.
Lista<TUsuario> TUsuario::pesquisarUsuarios(const QString& nome)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.pesquisarUsuarios(param1)"), Lista<TUsuario>(),
                            [&](TUsuarioDAO& dao) { return dao.pesquisarUsuarios(nome); });
}

// Passes the password on as typed; the DAO does the matching. A null result can be a refused login
// or the fallback.
std::unique_ptr<TUsuario> TUsuario::validaLogin(const QString& login, const QString& senha)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.validaLogin(param1,param2) "), nullptr,
                            [&](TUsuarioDAO& dao) { return dao.validaLogin(login, senha); });
}

Lista<TUsuario> TUsuario::buscarTodosUsuarios()
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.buscarTodosUsuarios"), Lista<TUsuario>(),
                            [&](TUsuarioDAO& dao) { return dao.buscarTodosUsuarios(); });
}
