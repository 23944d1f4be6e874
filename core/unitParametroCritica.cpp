/*
 * Static calls that reach TParametroCriticaDAO through operacaoEntidade, each with its failure
 * style, operation text and fallback result.
 */
#include "core/unitParametroCritica.h"

#include "core/unitEntidade.h"
#include "core/unitParametroCriticaDAO.h"

std::unique_ptr<TParametroCritica> TParametroCritica::buscarParametroCriticas(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getParametroCriticaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroCritica.buscarParametroCriticas(param1) "), nullptr,
                            [&](TParametroCriticaDAO& dao) { return dao.buscarParametroCriticas(codigo); });
}

int TParametroCritica::deletarTodosParametros()
{
    // The DAO answers with a bool, so the result is 1 or 0, not the number of rows deleted.
    return operacaoEntidade(&TDAOFactory::getParametroCriticaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroCritica.deletarTodosParametros "), 0,
                            [](TParametroCriticaDAO& dao) { return dao.deletarTodosParametros() ? 1 : 0; });
}
