/*
 * Reads TTipoTratamento rows, all or one by code, with each method wrapping a single DAO call in
 * operacaoEntidade under the error-box style.
 */
#include "reference/model/codigos/unitTipoTratamento.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitTipoTratamentoDAO.h"

Lista<TTipoTratamento> TTipoTratamento::carregarTipoTratamento()
{
    // An empty list may mean an empty table or a failed read; the error box is the only
    // difference.
    return operacaoEntidade(&TDAOFactory::getTipoTratamentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTipoTratamento.carregarTipoTratamento(param1) "),
                            Lista<TTipoTratamento>(),
                            [](TTipoTratamentoDAO& dao) { return dao.carregarTipoTratamento(); });
}

std::unique_ptr<TTipoTratamento> TTipoTratamento::pesquisarTipoTratamento(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getTipoTratamentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTipoTratamento.pesquisarTipoTratamento "), nullptr,
                            [&](TTipoTratamentoDAO& dao) { return dao.pesquisarTipoTratamento(cod); });
}
