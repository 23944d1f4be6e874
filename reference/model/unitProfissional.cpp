/*
 * Carries the static operations of TProfissional to the professional DAO, choosing a failure style
 * for each call. The listings, the highest code and the save show the error box and give back an
 * empty list or -1. The lookup of one professional uses the style for nothing selected and gives
 * back null. Deleting the whole table uses the style that also aborts the running handler.
 */
#include "reference/model/unitProfissional.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitProfissionalDAO.h"

int TProfissional::getMaxCodigo()
{
    // Rule out -1 before deriving a new code from the result: -1 + 1 gives 0, which looks like a
    // number.
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissional.getMaxCodigo"), -1,
                            [](TProfissionalDAO& dao) { return dao.getMaxCodigo(); });
}

Lista<TProfissional> TProfissional::buscarProfissionais(const QString& cnes, const QString& cns)
{
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissional.buscarProfissionais"), Lista<TProfissional>(),
                            [&](TProfissionalDAO& dao) { return dao.buscarProfissionais(cnes, cns); });
}

Lista<TProfissional> TProfissional::pesquisarProfissionais(const QString& cnes, const QString& filtro)
{
    // The filter goes on untouched; the DAO decides whether it is an occupation code or part of a
    // name.
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissional.pesquisarProfissionais"), Lista<TProfissional>(),
                            [&](TProfissionalDAO& dao) { return dao.pesquisarProfissionais(cnes, filtro); });
}

std::unique_ptr<TProfissional> TProfissional::buscarProfissional(const QString& cod)
{
    // The text is empty because this style shows its own fixed message instead of the error box.
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::NenhumSelecionado, QString(), nullptr,
                            [&](TProfissionalDAO& dao) { return dao.buscarProfissional(cod); });
}

Lista<TProfissional> TProfissional::carregarProfissionais()
{
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissional.carregarProfissionais"), Lista<TProfissional>(),
                            [](TProfissionalDAO& dao) { return dao.carregarProfissionais(); });
}

Lista<TProfissional> TProfissional::carregarInformacaoProfissional(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissional.carregarInformacaoProfissional"), Lista<TProfissional>(),
                            [&](TProfissionalDAO& dao) { return dao.carregarInformacaoProfissional(cod); });
}

int TProfissional::gravarProfissional(const TProfissional* profissional)
{
    // The result is a code, not a row count. The professional is passed as const, so a code given
    // during the save reaches the caller only through this return value.
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissional.gravarProfissional"), -1,
                            [&](TProfissionalDAO& dao) { return dao.gravarProfissional(profissional); });
}

void TProfissional::deletarTodosProfissionais()
{
    // After a failure control does not return to the caller, so steps that follow this call can
    // rely on the delete having succeeded.
    operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErroEAbortar,
                     QStringLiteral("unitProfissional.deletarTodosProfissionais"), 0, [](TProfissionalDAO& dao) {
                         dao.deletarTodosProfissionais();
                         // The DAO method returns nothing; this 0 only gives the lambda a result
                         // to match the fallback, and it is discarded.
                         return 0;
                     });
}
