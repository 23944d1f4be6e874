/*
 * Passes a change of use flag to the DAO through operacaoEntidade, which turns a failure into the
 * error box and false.
 */
#include "requisitions/model/unitRequisicaoDistribuida.h"

#include "core/model/unitEntidade.h"
#include "requisitions/model/unitRequisicaoDistribuidaDAO.h"

bool TRequisicaoDistribuida::atualizarRequisicaoDistribuida(const QString& codigo, const QString& flgUsada,
                                                            const QString& tipo)
{
    return operacaoEntidade(&TDAOFactory::getRequisicaoDistribuidaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitRequisicaoDistribuida.atualizarRequisicaoDistribuida(param1, param2)"),
                            false, [&](TRequisicaoDistribuidaDAO& dao) {
                                // The DAO's answer is dropped, so an unknown number gives true
                                // here, whereas cancelarRequisicao treats it as a failure.
                                dao.atualizarRequisicaoDistribuida(codigo, flgUsada, tipo);
                                return true;
                            });
}
