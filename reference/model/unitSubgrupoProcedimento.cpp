/*
 * Carries the subgroup operations to the TSubgrupoProcedimentoDAO and settles how a failure
 * reaches the user. Insert and search show the error box and return a failure value, while delete
 * and update fail silently with false. The DAO raises an exception when a statement fails, so the
 * choice is made here and not in the DAO.
 */
#include "reference/model/unitSubgrupoProcedimento.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitSubGrupoProcedimentoDAO.h"

namespace {

// The shared path of the operations that show the box: assinatura is the text given for it and
// falha the value returned after it.
template <class Falha, class F>
auto operacao(const char* assinatura, Falha falha, F&& chamada)
{
    return operacaoEntidade(&TDAOFactory::getSubgrupoProcedimentoDAO, EstiloFalha::CaixaErro,
                            QString::fromUtf8(assinatura), std::move(falha), std::forward<F>(chamada));
}

} // namespace

int TSubgrupoProcedimento::inserirSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo)
{
    // -1 stands apart from any real row count, so callers can tell a failure from zero rows.
    return operacao("unitSubgruposProcedimento.inserirSubgrupoProcedimento(param1) ", -1,
                    [&](TSubgrupoProcedimentoDAO& dao) { return dao.inserirSubgrupoProcedimento(subgrupo); });
}

// A delete or an update that fails shows nothing: the table update counts the
// subgroup as not written.
bool TSubgrupoProcedimento::deletarSubgrupoProcedimento(const QString& codGrupo, const QString& codigo)
{
    // False covers both a statement that failed and a group and code that matched no row.
    return operacaoEntidade(&TDAOFactory::getSubgrupoProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TSubgrupoProcedimentoDAO& dao) {
                                return dao.deletarSubgrupoProcedimento(codGrupo, codigo);
                            });
}

std::unique_ptr<TSubgrupoProcedimento> TSubgrupoProcedimento::buscarSubgrupoProcedimento(const QString& codGrupo,
                                                                                        const QString& codigo)
{
    // A failed search gives a null pointer, so the result must be tested before use.
    return operacao("unitSubgrupoProcedimento.buscarSubgrupoProcedimento(param1) ", nullptr,
                    [&](TSubgrupoProcedimentoDAO& dao) { return dao.buscarSubgrupoProcedimento(codGrupo, codigo); });
}

bool TSubgrupoProcedimento::atualizarSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo)
{
    // Silent for the same reason as the delete; a null subgroup also ends in false, answered by
    // the DAO.
    return operacaoEntidade(&TDAOFactory::getSubgrupoProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TSubgrupoProcedimentoDAO& dao) { return dao.atualizarSubgrupoProcedimento(subgrupo); });
}
