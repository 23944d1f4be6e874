/*
 * Looks up municipal secretariats through their DAO, by municipality or by name prefix, with
 * failures shown in an error box.
 */
#include "reference/model/codigos/unitSecretariaMunicipal.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitSecretariaMunicipalDAO.h"

// The result may be null, so test it before following getMunicipio().
std::unique_ptr<TSecretariaMunicipal> TSecretariaMunicipal::buscarSecretariaMunicipal(const QString& municipio)
{
    return operacaoEntidade(&TDAOFactory::getSecretariaMunicipalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitSecretariaMunicipal.buscarSecretariaMunicipal(param1)"), nullptr,
                            [&](TSecretariaMunicipalDAO& dao) { return dao.buscarSecretariaMunicipal(municipio); });
}

// An empty list can mean no match or a failed read; the error box appears only for the latter.
Lista<TSecretariaMunicipal> TSecretariaMunicipal::buscarTodasSecretariaMunicipal(const QString& prefixo)
{
    return operacaoEntidade(&TDAOFactory::getSecretariaMunicipalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitSecretariaMunicipal.buscarTodasSecretariaMunicipal(param1)"),
                            Lista<TSecretariaMunicipal>(),
                            [&](TSecretariaMunicipalDAO& dao) { return dao.buscarTodasSecretariaMunicipal(prefixo); });
}
