/*
 * Fetches the activity list by running the DAO call inside operacaoEntidade, which shows an error
 * box on failure and yields the empty list given here.
 */
#include "reference/model/codigos/unitAtividade.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitAtividadeDAO.h"

Lista<TAtividade> TAtividade::buscarTodasAtividade()
{
    return operacaoEntidade(&TDAOFactory::getAtividadeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitAtividade.buscarTodasAtividade "), Lista<TAtividade>(),
                            [](TAtividadeDAO& dao) { return dao.buscarTodasAtividade(); });
}
