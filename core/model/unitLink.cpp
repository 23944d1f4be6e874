/*
 * Reads lists of TLink through a TLinkDAO: the parents, the children of one code, or the
 * components for frm. If the DAO throws, the "Erro" box is shown and the list is empty, so callers
 * can loop over it without a check.
 */
#include "core/model/unitLink.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitLinkDAO.h"

Lista<TLink> TLink::buscarPais()
{
    return operacaoEntidade(&TDAOFactory::getLinkDAO, EstiloFalha::CaixaErro, QStringLiteral("unitLink.buscarPais "),
                            Lista<TLink>(), [&](TLinkDAO& dao) { return dao.buscarPais(); });
}

Lista<TLink> TLink::buscarFilhos(int codPai)
{
    // An empty list that follows a box means that the read failed, not that codPai has no
    // children.
    return operacaoEntidade(&TDAOFactory::getLinkDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitLink.buscarFilhos(param1) "), Lista<TLink>(),
                            [&](TLinkDAO& dao) { return dao.buscarFilhos(codPai); });
}

Lista<TLink> TLink::buscarComponentes(const QString& frm)
{
    return operacaoEntidade(&TDAOFactory::getLinkDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitLink.buscarComponentes(param1) "), Lista<TLink>(),
                            [&](TLinkDAO& dao) { return dao.buscarComponentes(frm); });
}
