/*
 * Finds municipal secretariats through their DAO, one by municipality or many by prefix. Each
 * method wraps its query in operacaoEntidade with the error-box style and a label naming the
 * method.
 */
#include "reference/unitSecretariaMunicipal.h"

#include "core/unitEntidade.h"
#include "reference/unitSecretariaMunicipalDAO.h"

// The fallback is null, so test the result before use; the list method falls back to an empty
// list.
std::unique_ptr<TSecretariaMunicipal> TSecretariaMunicipal::buscarSecretariaMunicipal(const QString& municipio)
{
    return operacaoEntidade(&TDAOFactory::getSecretariaMunicipalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitSecretariaMunicipal.buscarSecretariaMunicipal(param1)"), nullptr,
                            [&](TSecretariaMunicipalDAO& dao) { return dao.buscarSecretariaMunicipal(municipio); });
}

Lista<TSecretariaMunicipal> TSecretariaMunicipal::buscarTodasSecretariaMunicipal(const QString& prefixo)
{
    return operacaoEntidade(&TDAOFactory::getSecretariaMunicipalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitSecretariaMunicipal.buscarTodasSecretariaMunicipal(param1)"),
                            Lista<TSecretariaMunicipal>(),
                            [&](TSecretariaMunicipalDAO& dao) { return dao.buscarTodasSecretariaMunicipal(prefixo); });
}
