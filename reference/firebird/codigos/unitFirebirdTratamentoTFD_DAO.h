/*
 * Declares read-only Firebird access to TTratamentoTFD records behind the TTratamentoTFD_DAO
 * interface, inheriting the database helpers privately.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitTratamentoTFD_DAO.h"

class TFirebirdTratamentoTFD_DAO : public TTratamentoTFD_DAO, private TFirebirdDAO {
public:
    Lista<TTratamentoTFD> carregarTratamentoTFD() override;
    std::unique_ptr<TTratamentoTFD> pesquisarTratamentoTFD(const QString& cod) override;
};
