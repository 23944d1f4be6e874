/*
 * Firebird version of the nutritional-state queries, used through its public base; the database
 * base stays private.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitEstadoNutricionalDAO.h"

class TFirebirdEstadoNutricionalDAO : public TEstadoNutricionalDAO, private TFirebirdDAO {
public:
    Lista<TEstadoNutricional> buscarEstadoNutricional() override;
    std::unique_ptr<TEstadoNutricional> pesquisarestadonutriconal(const QString& cod) override;
};
