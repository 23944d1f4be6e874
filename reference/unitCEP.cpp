/*
 * Answers two questions about a CEP through its DAO. Both run as a lambda inside operacaoEntidade,
 * with the error-box style and a fallback of their own: false for the check, null for the
 * municipality.
 */
#include "reference/unitCEP.h"

#include "core/unitEntidade.h"
#include "reference/unitCEPDAO.h"

bool validarCEP(const QString& numeroCEP)
{
    return operacaoEntidade(&TDAOFactory::getCEPDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitCEP.validarCEP(numeroCEP: String)"), false,
                            [&](TCEPDAO& dao) { return dao.validarCEP(numeroCEP); });
}

std::unique_ptr<TMunicipio> buscarMunicipioPorCEP(const QString& numeroCEP)
{
    return operacaoEntidade(&TDAOFactory::getCEPDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitCEP.buscarMunicipioPorCEP(numeroCEP : String)"), nullptr,
                            [&](TCEPDAO& dao) { return dao.buscarMunicipioPorCEP(numeroCEP); });
}
