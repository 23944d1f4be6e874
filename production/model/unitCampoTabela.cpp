/*
 * Runs the column query as a step on the DAO from TDAOFactory; the signature's trailing space is
 * part of the box's text.
 */
#include "production/model/unitCampoTabela.h"

#include "core/model/unitEntidade.h"
#include "production/model/unitCampoTabelaDAO.h"

Lista<TCampoTabela> TCampoTabela::buscarCampos(const QString& tabela)
{
    return operacaoEntidade(&TDAOFactory::getCampoTabelaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitCampoTabela.buscarCampos(param1) "), Lista<TCampoTabela>(),
                            [&](TCampoTabelaDAO& dao) { return dao.buscarCampos(tabela); });
}
