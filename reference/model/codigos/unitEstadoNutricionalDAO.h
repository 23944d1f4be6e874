/*
 * Storage interface for nutritional states: the full list, or one caller-owned object by code.
 */
#pragma once

#include "reference/model/codigos/unitEstadoNutricional.h"

class TEstadoNutricionalDAO {
public:
    virtual ~TEstadoNutricionalDAO() = default;

    virtual Lista<TEstadoNutricional> buscarEstadoNutricional() = 0;
    virtual std::unique_ptr<TEstadoNutricional> pesquisarestadonutriconal(const QString& cod) = 0;
};
