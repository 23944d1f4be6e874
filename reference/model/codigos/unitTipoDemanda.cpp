/*
 * Reads TTipoDemanda rows, all or one by code, by passing a single DAO call to operacaoEntidade
 * with an error box as the failure style.
 */
#include "reference/model/codigos/unitTipoDemanda.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitTipoDemandaDAO.h"

Lista<TTipoDemanda> TTipoDemanda::carregarTipoDemanda()
{
    return operacaoEntidade(&TDAOFactory::getTipoDemandaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTipoDemanda.carregarTipoDemanda(param1) "), Lista<TTipoDemanda>(),
                            [](TTipoDemandaDAO& dao) { return dao.carregarTipoDemanda(); });
}

std::unique_ptr<TTipoDemanda> TTipoDemanda::pesquisarTipoDemanda(const QString& cod)
{
    // A null result means no row or a failed read, so callers must check it before use.
    return operacaoEntidade(&TDAOFactory::getTipoDemandaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTipoDemanda.pesquisarTipoDemanda "), nullptr,
                            [&](TTipoDemandaDAO& dao) { return dao.pesquisarTipoDemanda(cod); });
}
