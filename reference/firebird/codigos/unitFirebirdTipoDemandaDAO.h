/*
 * Declares read-only Firebird access to TTipoDemanda records behind the TTipoDemandaDAO interface,
 * inheriting the helpers privately.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitTipoDemandaDAO.h"

class TFirebirdTipoDemandaDAO : public TTipoDemandaDAO, private TFirebirdDAO {
public:
    Lista<TTipoDemanda> carregarTipoDemanda() override;
    std::unique_ptr<TTipoDemanda> pesquisarTipoDemanda(const QString& cod) override;
};
