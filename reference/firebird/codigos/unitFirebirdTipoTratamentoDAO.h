/*
 * Declares read-only Firebird access to TTipoTratamento records behind the TTipoTratamentoDAO
 * interface, inheriting the database helpers privately.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitTipoTratamentoDAO.h"

class TFirebirdTipoTratamentoDAO : public TTipoTratamentoDAO, private TFirebirdDAO {
public:
    Lista<TTipoTratamento> carregarTipoTratamento() override;
    std::unique_ptr<TTipoTratamento> pesquisarTipoTratamento(const QString& cod) override;
};
