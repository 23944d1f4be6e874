#pragma once

#include "core/model/unitMunicipio.h"

#include <QString>
#include <memory>

// Postal codes (CEP, eight digits without the dash) of the national table
// voq_cep_municipio.

// Whether the CEP is in the table; false after the error box.
bool validarCEP(const QString& numeroCEP);
// The municipality of the CEP (code with check digit, name, code, status and
// state name); nothing when the CEP or its municipality is not known.
std::unique_ptr<TMunicipio> buscarMunicipioPorCEP(const QString& numeroCEP);
