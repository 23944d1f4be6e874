/*
 * Firebird version of the treatment-type queries: the whole list, or one entry by code.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitTipoTratamentoDAO.h"

class TFirebirdTipoTratamentoDAO : public TTipoTratamentoDAO, private TFirebirdDAO {
public:
    Lista<TTipoTratamento> carregarTipoTratamento() override;
    std::unique_ptr<TTipoTratamento> pesquisarTipoTratamento(const QString& cod) override;
};
