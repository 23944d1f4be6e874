/*
 * Changes and checks group permissions through TPermissaoDAO; a failure shows a box and gives
 * false.
 */
#include "core/model/unitPermissao.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitPermissaoDAO.h"

bool TPermissao::atualizaPermissao(const TPermissao* permissao, bool conceder)
{
    return operacaoEntidade(&TDAOFactory::getPermissaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitPermissao.atualizaPermissao(param1)"), false,
                            [&](TPermissaoDAO& dao) { return dao.atualizaPermissao(permissao, conceder); });
}

// A failed read also gives false, so the group counts as not allowed, and false alone does not
// prove that the permission row is absent.
bool TPermissao::selecionado(int codGrupo, int codLink)
{
    return operacaoEntidade(&TDAOFactory::getPermissaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitPermissao.selecionado(param1,param2) "), false,
                            [&](TPermissaoDAO& dao) { return dao.selecionado(codGrupo, codLink); });
}
