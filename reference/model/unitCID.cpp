/*
 * Runs the TCID searches, each as one DAO call passed through the local helper pesquisar. The
 * helper fixes the information dialog and the empty list for failures, so a method supplies only
 * the text naming itself and the lambda.
 */
#include "reference/model/unitCID.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitCIDDAO.h"

namespace {

// Forwards the lambda as it came; the list type is fixed because each search here returns
// Lista<TCID>.
template <class F>
Lista<TCID> pesquisar(const QString& informacao, F&& operacao)
{
    return operacaoEntidade(&TDAOFactory::getCIDDAO, EstiloFalha::Informacao, informacao, Lista<TCID>(),
                            std::forward<F>(operacao));
}

} // namespace

Lista<TCID> TCID::buscarCIDs(const QString& codigo, const QString& codProcedimento)
{
    return pesquisar(QStringLiteral("unitCID.buscarCIDs(") + codigo + QLatin1Char(')'),
                     [&](TCIDDAO& dao) { return dao.buscarCIDs(codigo, codProcedimento); });
}

Lista<TCID> TCID::pesquisaremCIDs(const QString& codigo)
{
    return pesquisar(QStringLiteral("unitCID.pesquisaremCIDs(") + codigo + QLatin1Char(')'),
                     [&](TCIDDAO& dao) { return dao.pesquisaremCIDs(codigo); });
}

Lista<TCID> TCID::buscarCIDsPorDescricao(const QString& descricao, const QString& codProcedimento)
{
    return pesquisar(QStringLiteral("unitCID.buscarCIDs(") + descricao + QLatin1Char(')'),
                     [&](TCIDDAO& dao) { return dao.buscarCIDsPorDescricao(descricao, codProcedimento); });
}

Lista<TCID> TCID::buscarTodosCIDs()
{
    return pesquisar(QStringLiteral("unitCID.buscarTodosCIDs"), [](TCIDDAO& dao) { return dao.buscarTodosCIDs(); });
}

Lista<TCID> TCID::buscarCIDCBO(const QString& descricao, const QString& cbo, const QString& codigo)
{
    // Only cbo goes into the dialog text, although descricao and codigo also reach the DAO: with
    // cbo 225125 it reads unitCID.buscarCIDCBO(225125).
    return pesquisar(QStringLiteral("unitCID.buscarCIDCBO(") + cbo + QLatin1Char(')'),
                     [&](TCIDDAO& dao) { return dao.buscarCIDCBO(descricao, cbo, codigo); });
}
