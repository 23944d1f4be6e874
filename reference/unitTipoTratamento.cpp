/*
 * Reads the treatment types through their DAO, as a list or one by code. operacaoEntidade gets the
 * getter, the query and the fallback.
 */
#include "reference/unitTipoTratamento.h"

#include "core/unitEntidade.h"
#include "reference/unitTipoTratamentoDAO.h"

Lista<TTipoTratamento> TTipoTratamento::carregarTipoTratamento()
{
    return operacaoEntidade(&TDAOFactory::getTipoTratamentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTipoTratamento.carregarTipoTratamento(param1) "),
                            Lista<TTipoTratamento>(),
                            [](TTipoTratamentoDAO& dao) { return dao.carregarTipoTratamento(); });
}

// Null is the fallback here, so callers test the pointer; the list method above can be iterated
// without a test.
std::unique_ptr<TTipoTratamento> TTipoTratamento::pesquisarTipoTratamento(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getTipoTratamentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTipoTratamento.pesquisarTipoTratamento "), nullptr,
                            [&](TTipoTratamentoDAO& dao) { return dao.pesquisarTipoTratamento(cod); });
}
