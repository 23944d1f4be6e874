/*
 * Declares the Firebird postal code DAO, with its database helpers hidden by private inheritance.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitCEPDAO.h"

class TFirebirdCEPDAO : public TCEPDAO, private TFirebirdDAO {
public:
    bool validarCEP(const QString& numeroCEP) override;
    std::unique_ptr<TMunicipio> buscarMunicipioPorCEP(const QString& numeroCEP) override;
};
