/*
 * Carries the access group operations to a TGrupoDAO through operacaoEntidade. The insert and the
 * reads show the "Erro" box when the DAO throws, while the update and the delete stay silent and
 * answer false. The fallback values are 0 for the insert, nullptr for a single group and an empty
 * list for the searches.
 */
#include "core/model/unitGrupo.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitGrupoDAO.h"

int TGrupo::inserirGrupo(const TGrupo* grupo)
{
    // The failure value is 0 rather than the -1 of the establishment writes, so a test for a
    // negative result would miss a failed insert.
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitGrupo.inserirGrupo(param1)"), 0,
                            [&](TGrupoDAO& dao) { return dao.inserirGrupo(grupo); });
}

// An update or a delete that fails shows no box: the page that asked says
// that it was not done.
bool TGrupo::atualizarGrupo(const TGrupo* grupo)
{
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TGrupoDAO& dao) { return dao.atualizarGrupo(grupo); });
}

bool TGrupo::deletarGrupo(int codigo)
{
    // false has several causes that the caller cannot tell apart: no row matched, the group still
    // has users, or the DAO threw, for example ErroBloqueio when another station holds the row.
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TGrupoDAO& dao) { return dao.deletarGrupo(codigo); });
}

std::unique_ptr<TGrupo> TGrupo::buscarGrupo(int codigo)
{
    // Check the result before use: nullptr comes back after a failed read, once its box has been
    // shown.
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitGrupo.buscarGrupo(param1) "), nullptr,
                            [&](TGrupoDAO& dao) { return dao.buscarGrupo(codigo); });
}

std::unique_ptr<TGrupo> TGrupo::buscarGrupoPorDescricao(const QString& descricao)
{
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitGrupo.buscarGrupoPorDescricao(param1)"), nullptr,
                            [&](TGrupoDAO& dao) { return dao.buscarGrupoPorDescricao(descricao); });
}

Lista<TGrupo> TGrupo::pesquisarGrupos(const QString& descricao)
{
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitGrupo.pesquisarGrupos(param1)"), Lista<TGrupo>(),
                            [&](TGrupoDAO& dao) { return dao.pesquisarGrupos(descricao); });
}

Lista<TGrupo> TGrupo::buscarTodosGrupos()
{
    return operacaoEntidade(&TDAOFactory::getGrupoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitGrupo.buscarTodosGrupos"), Lista<TGrupo>(),
                            [&](TGrupoDAO& dao) { return dao.buscarTodosGrupos(); });
}
