/*
 * Reads one critique row and clears the table through TParametroCriticaDAO; a failed read shows a
 * box and gives null, while a failed clear stays silent.
 */
#include "core/model/unitParametroCritica.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitParametroCriticaDAO.h"

std::unique_ptr<TParametroCritica> TParametroCritica::buscarParametroCriticas(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getParametroCriticaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroCritica.buscarParametroCriticas(param1) "), nullptr,
                            [&](TParametroCriticaDAO& dao) { return dao.buscarParametroCriticas(codigo); });
}

// Turns the DAO's bool into 1 or 0, so the result is no row count: three rows deleted still give
// 1.
int TParametroCritica::deletarTodosParametros()
{
    // A delete that fails shows nothing and counts as nothing deleted.
    return operacaoEntidade(&TDAOFactory::getParametroCriticaDAO, EstiloFalha::Silenciosa, QString(), 0,
                            [](TParametroCriticaDAO& dao) { return dao.deletarTodosParametros() ? 1 : 0; });
}
