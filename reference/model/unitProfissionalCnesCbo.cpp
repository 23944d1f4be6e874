/*
 * Saves, deletes and lists the links of professionals through the professional DAO, as links have
 * no DAO of their own. A failed save, single delete or listing shows the error box and returns to
 * the caller, while a failed delete of the whole table also ends the running handler.
 */
#include "reference/model/unitProfissionalCnesCbo.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitProfissionalDAO.h"

void TProfissionalCnesCbo::gravarProfissionalCnesCbo(const TProfissionalCnesCbo* link)
{
    // The method is void, so after a failed save the caller goes on and only the user has seen the
    // box.
    operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                     QStringLiteral("unitProfissionalCnesCbo.gravarProfissionalCnesCbo"), 0,
                     [&](TProfissionalDAO& dao) {
                         dao.gravarProfissionalCnesCbo(link);
                         return 0;
                     });
}

int TProfissionalCnesCbo::deletarProfissionalCnesCbo(const TProfissionalCnesCbo* link)
{
    // With -1 neither message below appears, because the error box was already shown. A result of
    // 1 confirms the delete, and 0 says the link no longer existed.
    const int excluidos = operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                                           QStringLiteral("unitProfissionalCnesCbo.deletarProfissionalCnesCbo"), -1,
                                           [&](TProfissionalDAO& dao) { return dao.deletarProfissionalCnesCbo(link); });
    // Success is told only when a link really went.
    if (excluidos > 0)
        mensagemInformacao(QStringLiteral("Informação Profissional excluida com sucesso!"));
    else if (excluidos == 0)
        mensagemInformacao(QStringLiteral("Nenhuma Informação Profissional foi excluida: o registro não existe mais."));
    return excluidos;
}

void TProfissionalCnesCbo::deletarTodosProfissionaisCnesCbo()
{
    // Aborting keeps a handler from going on, for instance to write new links, while the old ones
    // are still stored.
    operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErroEAbortar,
                     QStringLiteral("unitProfissionalCnesCbo.deletarTodosProfissionaisCnesCbo"), 0,
                     [](TProfissionalDAO& dao) {
                         dao.deletarTodosProfissionaisCnesCbo();
                         return 0;
                     });
}

Lista<TProfissionalCnesCbo> TProfissionalCnesCbo::pesquisarProfissionaisCnesCbo()
{
    // An empty list can mean no links or a failed read.
    return operacaoEntidade(&TDAOFactory::getProfissionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProfissionalCnesCbo.pesquisarProfissionaisCnesCbo"),
                            Lista<TProfissionalCnesCbo>(),
                            [](TProfissionalDAO& dao) { return dao.pesquisarProfissionaisCnesCbo(); });
}
