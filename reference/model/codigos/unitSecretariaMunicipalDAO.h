/*
 * Sets the abstract contract for reading TSecretariaMunicipal records, either as a list chosen by
 * prefixo or singly by municipio.
 */
#pragma once

#include "reference/model/codigos/unitSecretariaMunicipal.h"

class TSecretariaMunicipalDAO {
public:
    virtual ~TSecretariaMunicipalDAO() = default;

    virtual Lista<TSecretariaMunicipal> buscarTodasSecretariaMunicipal(const QString& prefixo) = 0;
    virtual std::unique_ptr<TSecretariaMunicipal> buscarSecretariaMunicipal(const QString& municipio) = 0;
};
