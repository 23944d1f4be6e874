/*
 * Runs the static searches of TServicoClassificacao against the DAO that TDAOFactory supplies, so
 * callers handle no DAO themselves. Each method gives operacaoEntidade the factory getter, the
 * failure style, a text naming the call, the value to return on failure and a lambda holding the
 * one DAO call. The lambdas capture the arguments by reference, which holds because their result
 * is needed before the method returns.
 */
#include "reference/model/codigos/unitServicoClassificacao.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitServicoClassificacaoDAO.h"

Lista<TServicoClassificacao> TServicoClassificacao::pesquisarServicoClassificacao(const QString& descClassificacao,
                                                                                 const QString& procedimento)
{
    // The empty list is also the failure value, so a failed read and a search without a match look
    // alike to the caller; only the error box tells them apart.
    return operacaoEntidade(
        &TDAOFactory::getServicoClassificacaoDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitServicoClassificacao.pesquisarServicoClassificacao(descClassificacao, procedimento)"),
        Lista<TServicoClassificacao>(), [&](TServicoClassificacaoDAO& dao) {
            return dao.pesquisarServicoClassificacao(descClassificacao, procedimento);
        });
}

bool TServicoClassificacao::isProcedimentoPossueServicoClassificacao(const QString& tipoRegistro,
                                                                     const QString& procedimento)
{
    // False covers a failed check as well as a negative answer.
    return operacaoEntidade(
        &TDAOFactory::getServicoClassificacaoDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitServicoClassificacao.isProcedimentoPossueServicoClassificacao(tipoRegistro, procedimento)"),
        false, [&](TServicoClassificacaoDAO& dao) {
            return dao.isProcedimentoPossueServicoClassificacao(tipoRegistro, procedimento);
        });
}

std::unique_ptr<TServicoClassificacao>
TServicoClassificacao::pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
    const QString& codigoServico, const QString& codigoClassificacao, const QString& procedimento)
{
    // The failure value is a null pointer, so test the result before using it.
    return operacaoEntidade(&TDAOFactory::getServicoClassificacaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitServicoClassificacao."
                                           "pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao("
                                           "codigoServico, codigoClassificacao, procedimento)"),
                            nullptr, [&](TServicoClassificacaoDAO& dao) {
                                return dao.pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
                                    codigoServico, codigoClassificacao, procedimento);
                            });
}
