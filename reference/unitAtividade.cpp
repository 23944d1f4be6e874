/*
 * Loads the activity table by passing a DAO getter and a query to operacaoEntidade, with an empty
 * list as fallback.
 */
#include "reference/unitAtividade.h"

#include "core/unitEntidade.h"
#include "reference/unitAtividadeDAO.h"

Lista<TAtividade> TAtividade::buscarTodasAtividade()
{
    return operacaoEntidade(&TDAOFactory::getAtividadeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitAtividade.buscarTodasAtividade "), Lista<TAtividade>(),
                            [](TAtividadeDAO& dao) { return dao.buscarTodasAtividade(); });
}
