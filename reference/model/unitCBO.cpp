/*
 * Passes the searches and writes of TCBO to its DAO, one call per method. Reads use the
 * information dialog and fall back to false or an empty list; writes use the silent style with an
 * empty text, so false is the only sign of failure. Row counts from the DAO become bool here.
 */
#include "reference/model/unitCBO.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitCBODAO.h"

bool TCBO::existiCBO(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Informacao,
                            QStringLiteral("Erro ao tentar verificar a existencia do CBO!"), false,
                            [&](TCBODAO& dao) { return dao.existiCBO(codigo); });
}

Lista<TCBO> TCBO::buscarCBO(const QString& cns, const QString& cnes, const QString& codigo, const QString& odonto)
{
    // The dialog text carries the code searched for, so a search for 223208 is named
    // unitCBO.buscarCBO(223208).
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Informacao,
                            QStringLiteral("unitCBO.buscarCBO(") + codigo + QLatin1Char(')'), Lista<TCBO>(),
                            [&](TCBODAO& dao) { return dao.buscarCBO(cns, cnes, codigo, odonto); });
}

Lista<TCBO> TCBO::buscarCBOsDescricao(const QString& cns, const QString& cnes, const QString& descricao,
                                      const QString& odonto)
{
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Informacao,
                            QStringLiteral("unitCBO.buscarCBO(") + descricao + QLatin1Char(')'), Lista<TCBO>(),
                            [&](TCBODAO& dao) { return dao.buscarCBOsDescricao(cns, cnes, descricao, odonto); });
}

Lista<TCBO> TCBO::buscarTodosCBOs()
{
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Informacao,
                            QStringLiteral("unitCBO.buscarTodosCBOs"), Lista<TCBO>(),
                            [](TCBODAO& dao) { return dao.buscarTodosCBOs(); });
}

bool TCBO::atualizarCBO(const TCBO* cbo)
{
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TCBODAO& dao) { return dao.atualizarCBO(cbo); });
}

bool TCBO::deletarCBO(const TCBO* cbo)
{
    // The lambda below reads the code from cbo, so a null pointer has to be stopped before it
    // runs.
    if (!cbo)
        return false;
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TCBODAO& dao) { return dao.deletarCBO(cbo->getCodigo()); });
}

bool TCBO::inserirCBO(const TCBO* cbo)
{
    // The DAO gives -1 when there is no occupation, and -1 converts to true, so the comparison
    // with 0 is needed to report false.
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TCBODAO& dao) { return dao.inserirCBO(cbo) > 0; });
}

bool TCBO::deletarTodosCBOs()
{
    // Clearing a table that is already empty deletes 0 rows and gives false, the same as a
    // failure. False therefore does not prove that rows remain.
    return operacaoEntidade(&TDAOFactory::getCBODAO, EstiloFalha::Silenciosa, QString(), false,
                            [](TCBODAO& dao) { return dao.deletarTodosCBOs() > 0; });
}
