/*
 * Firebird version of the TRacaCorDAO queries, with the database base hidden from callers.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitRacaCorDAO.h"

class TFirebirdRacaCorDAO : public TRacaCorDAO, private TFirebirdDAO {
public:
    Lista<TRacaCor> buscarRacaCor() override;
    std::unique_ptr<TRacaCor> pesquisarRacaCor(const QString& cod) override;
};
