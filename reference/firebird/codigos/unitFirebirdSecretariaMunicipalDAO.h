/*
 * Declares read-only Firebird access to TSecretariaMunicipal records behind the
 * TSecretariaMunicipalDAO interface; the single search returns null when nothing matches.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitSecretariaMunicipalDAO.h"

class TFirebirdSecretariaMunicipalDAO : public TSecretariaMunicipalDAO, private TFirebirdDAO {
public:
    Lista<TSecretariaMunicipal> buscarTodasSecretariaMunicipal(const QString& prefixo) override;
    std::unique_ptr<TSecretariaMunicipal> buscarSecretariaMunicipal(const QString& municipio) override;
};
