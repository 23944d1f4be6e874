/*
 * Passes the insert, delete, lookup and update of TGrupoProcedimento to its DAO. The insert and
 * the lookup use the local helper operacao and show an error box on failure; the delete and the
 * update call operacaoEntidade with the silent style and report failure only as false.
 */
#include "reference/model/unitGrupoProcedimento.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitGrupoProcedimentoDAO.h"

namespace {

// Takes the failure value by its own type, so the same helper serves the int insert and the
// pointer lookup.
template <class Falha, class F>
auto operacao(const char* assinatura, Falha falha, F&& chamada)
{
    return operacaoEntidade(&TDAOFactory::getGrupoProcedimentoDAO, EstiloFalha::CaixaErro,
                            QString::fromUtf8(assinatura), std::move(falha), std::forward<F>(chamada));
}

} // namespace

int TGrupoProcedimento::inserirGrupoProcedimento(const TGrupoProcedimento* grupo)
{
    // Do not test this result as a bool: the failure value -1 converts to true.
    return operacao("unitGrupoProcedimento.inserirGrupoProcedimento(param1) ", -1,
                    [&](TGrupoProcedimentoDAO& dao) { return dao.inserirGrupoProcedimento(grupo); });
}

// A delete or an update that fails shows nothing: the table update counts the
// group as not written.
bool TGrupoProcedimento::deletarGrupoProcedimento(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getGrupoProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TGrupoProcedimentoDAO& dao) { return dao.deletarGrupoProcedimento(codigo); });
}

std::unique_ptr<TGrupoProcedimento> TGrupoProcedimento::buscarGrupoProcedimento(const QString& codigo)
{
    // Null follows a failed lookup, so check the pointer before use.
    return operacao("unitGrupoProcedimento.buscarGrupoProcedimento(param1) ", nullptr,
                    [&](TGrupoProcedimentoDAO& dao) { return dao.buscarGrupoProcedimento(codigo); });
}

bool TGrupoProcedimento::atualizarGrupoProcedimento(const TGrupoProcedimento* grupo)
{
    return operacaoEntidade(&TDAOFactory::getGrupoProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TGrupoProcedimentoDAO& dao) { return dao.atualizarGrupoProcedimento(grupo); });
}
