/*
 * Runs the table operations on ranges by handing a lambda to operacaoEntidade, which supplies the
 * DAO and, when the lambda throws, answers with the fallback given just before it.
 */
#include "requisitions/model/unitFaixaRequisicao.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitEntidade.h"
#include "requisitions/model/unitFaixaRequisicaoDAO.h"

int TFaixaRequisicao::inserirFaixasRequisicao(const TFaixaRequisicao* faixa)
{
    // The fallback equals the DAO's answer for a null range, so only the box tells the two apart.
    return operacaoEntidade(&TDAOFactory::getFaixaRequisicaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitFaixaRequisicao.inserirFaixasRequisicao(param1) "), -1,
                            [&](TFaixaRequisicaoDAO& dao) { return dao.inserirFaixasRequisicao(faixa); });
}

bool TFaixaRequisicao::deletarTodas()
{
    return operacaoEntidade(&TDAOFactory::getFaixaRequisicaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitFaixaRequisica.deletarTodas"), false,
                            [](TFaixaRequisicaoDAO& dao) { return dao.deletarTodas(); });
}

bool TFaixaRequisicao::substituirFaixas(const Lista<TFaixaRequisicao>& faixas)
{
    return operacaoEntidade(&TDAOFactory::getFaixaRequisicaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitFaixaRequisicao.substituirFaixas"), false,
                            [&](TFaixaRequisicaoDAO& dao) {
                                // Deletion and inserts share one transaction: if the third of five
                                // new ranges fails, the old ranges remain and the exception skips
                                // the return of true.
                                emUmaTransacao([&] { dao.substituirTodas(faixas); });
                                return true;
                            });
}
