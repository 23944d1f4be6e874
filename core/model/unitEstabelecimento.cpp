/*
 * Carries the establishment operations to a TEstabelecimentoDAO. Each static method gives
 * operacaoEntidade a getter, the signature for the error box, a fallback value and a lambda that
 * makes the DAO call. The lambdas capture arguments by reference, which holds because they run
 * before operacaoEntidade returns. Writes and counts fall back to -1, lists to an empty list and
 * the single lookup to nullptr.
 */
#include "core/model/unitEstabelecimento.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitEstabelecimentoDAO.h"

void TEstabelecimento::setMunicipio(const TMunicipio& valor)
{
    // The member stays the same object, so a reference taken earlier from getMunicipio() remains
    // good and shows the new columns.
    municipio.copiarColunas(valor);
}

int TEstabelecimento::inserirEstabelecimento(const TEstabelecimento* estabelecimento)
{
    return operacaoEntidade(&TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstabelecimento.inserirEstabelecimento"), -1,
                            [&](TEstabelecimentoDAO& dao) { return dao.inserirEstabelecimento(estabelecimento); });
}

int TEstabelecimento::atualizarEstabSaude(const TEstabelecimento* estabelecimento, const QString& codCnesDvAnterior)
{
    // An empty codCnesDvAnterior is passed on as it is, and the DAO falls back to the
    // establishment's own code. To change code A to B, pass A: with it left empty the DAO would
    // look for a row that already has B.
    return operacaoEntidade(&TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstabelecimento.atualizarEstabSaude"), -1,
                            [&](TEstabelecimentoDAO& dao) { return dao.atualizarEstabSaude(estabelecimento, codCnesDvAnterior); });
}

int TEstabelecimento::deletaEstabelecimentos()
{
    // A result of 0 means that no row was deleted and -1 that the call failed, so test for a
    // negative value to detect failure.
    return operacaoEntidade(&TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstabelecimento.deletaEstabelecimentos"), -1,
                            [&](TEstabelecimentoDAO& dao) { return dao.deletaEstabelecimentos(); });
}

int TEstabelecimento::contarVinculos(const QString& codCnesDv)
{
    // Keep -1 apart from 0 when deciding on a delete: it means that the links could not be
    // counted, not that there are none.
    return operacaoEntidade(&TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstabelecimento.contarVinculos"), -1,
                            [&](TEstabelecimentoDAO& dao) { return dao.contarVinculos(codCnesDv); });
}

Lista<TEstabelecimento> TEstabelecimento::pesquisarEstabelecimentos(const QString& codMunicipio,
                                                                    const QString& razaoSocial)
{
    // Its box names the lookup by code, as it always has.
    return operacaoEntidade(
        &TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitEstabelecimento.buscarEstabelecimento(param1)"), Lista<TEstabelecimento>(),
        [&](TEstabelecimentoDAO& dao) { return dao.pesquisarEstabelecimentos(codMunicipio, razaoSocial); });
}

std::unique_ptr<TEstabelecimento> TEstabelecimento::pesquisarCodDVEstabelecimento(const QString& codCnesDv)
{
    // nullptr stands for both no match and a failed read; of the two, only the failure shows the
    // box here.
    return operacaoEntidade(&TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstabelecimento.pesquisarCodDVEstabelecimento(param1)"), nullptr,
                            [&](TEstabelecimentoDAO& dao) { return dao.pesquisarCodDVEstabelecimento(codCnesDv); });
}

// The signature below is the same text that pesquisarEstabelecimentos uses, so a box that shows it
// can come from either method.
Lista<TEstabelecimento> TEstabelecimento::buscarEstabelecimento(const QString& codMunicipio, const QString& codCnesDv)
{
    return operacaoEntidade(
        &TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitEstabelecimento.buscarEstabelecimento(param1)"), Lista<TEstabelecimento>(),
        [&](TEstabelecimentoDAO& dao) { return dao.buscarEstabelecimento(codMunicipio, codCnesDv); });
}

Lista<TEstabelecimento> TEstabelecimento::buscarTodosEstabelecimento()
{
    return operacaoEntidade(&TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstabelecimento.buscarTodosEstabelecimento"),
                            Lista<TEstabelecimento>(),
                            [&](TEstabelecimentoDAO& dao) { return dao.buscarTodosEstabelecimento(); });
}

Lista<TEstabelecimento> TEstabelecimento::pesquisarEstabelecimentoPorMunicipio(const QString& codigoMunicipio)
{
    // The code goes to the DAO unchanged, which leaves the matching of codigo and codigo_dv to the
    // DAO.
    return operacaoEntidade(
        &TDAOFactory::getEstabelecimentoDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitEstabelecimento.pesquisarEstabelecimentoPorMunicipio(codigoMunicipio)"),
        Lista<TEstabelecimento>(),
        [&](TEstabelecimentoDAO& dao) { return dao.pesquisarEstabelecimentoPorMunicipio(codigoMunicipio); });
}
