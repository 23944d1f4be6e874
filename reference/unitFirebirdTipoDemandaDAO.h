/*
 * Firebird version of the demand-type queries: the whole list, or one entry by code.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitTipoDemandaDAO.h"

class TFirebirdTipoDemandaDAO : public TTipoDemandaDAO, private TFirebirdDAO {
public:
    Lista<TTipoDemanda> carregarTipoDemanda() override;
    std::unique_ptr<TTipoDemanda> pesquisarTipoDemanda(const QString& cod) override;
};
