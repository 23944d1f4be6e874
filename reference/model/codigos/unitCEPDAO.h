/*
 * Storage interface behind the postal code functions; the virtual destructor allows deletion
 * through it.
 */
#pragma once

#include "core/model/unitMunicipio.h"

#include <QString>
#include <memory>

class TCEPDAO {
public:
    virtual ~TCEPDAO() = default;

    virtual bool validarCEP(const QString& numeroCEP) = 0;
    virtual std::unique_ptr<TMunicipio> buscarMunicipioPorCEP(const QString& numeroCEP) = 0;
};
