/*
 * Answers postal code questions through the DAO obtained from TDAOFactory, with failures reported
 * in an error box.
 */
#include "reference/model/codigos/unitCEP.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitCEPDAO.h"

// False has two meanings, code not found or failed read; only the error box tells them apart.
bool validarCEP(const QString& numeroCEP)
{
    return operacaoEntidade(&TDAOFactory::getCEPDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitCEP.validarCEP(numeroCEP: String)"), false,
                            [&](TCEPDAO& dao) { return dao.validarCEP(numeroCEP); });
}

// A null result likewise covers both cases, so callers must test it.
std::unique_ptr<TMunicipio> buscarMunicipioPorCEP(const QString& numeroCEP)
{
    return operacaoEntidade(&TDAOFactory::getCEPDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitCEP.buscarMunicipioPorCEP(numeroCEP : String)"), nullptr,
                            [&](TCEPDAO& dao) { return dao.buscarMunicipioPorCEP(numeroCEP); });
}
