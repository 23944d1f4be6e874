/*
 * Firebird version of the municipal-secretariat queries: a list narrowed by a prefix, or one entry
 * by municipality.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitSecretariaMunicipalDAO.h"

class TFirebirdSecretariaMunicipalDAO : public TSecretariaMunicipalDAO, private TFirebirdDAO {
public:
    Lista<TSecretariaMunicipal> buscarTodasSecretariaMunicipal(const QString& prefixo) override;
    std::unique_ptr<TSecretariaMunicipal> buscarSecretariaMunicipal(const QString& municipio) override;
};
