/*
 * Declares the Firebird reader of nutritional states, which callers use through the
 * TEstadoNutricionalDAO interface it implements.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitEstadoNutricionalDAO.h"

class TFirebirdEstadoNutricionalDAO : public TEstadoNutricionalDAO, private TFirebirdDAO {
public:
    Lista<TEstadoNutricional> buscarEstadoNutricional() override;
    std::unique_ptr<TEstadoNutricional> pesquisarestadonutriconal(const QString& cod) override;
};
