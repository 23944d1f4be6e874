/*
 * Declares read-only Firebird access to TRacaCor records behind the TRacaCorDAO interface.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitRacaCorDAO.h"

class TFirebirdRacaCorDAO : public TRacaCorDAO, private TFirebirdDAO {
public:
    Lista<TRacaCor> buscarRacaCor() override;
    std::unique_ptr<TRacaCor> pesquisarRacaCor(const QString& cod) override;
};
