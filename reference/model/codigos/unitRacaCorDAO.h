/*
 * Read-only storage interface for race/colour rows; it offers no writes.
 */
#pragma once

#include "reference/model/codigos/unitRacaCor.h"

class TRacaCorDAO {
public:
    virtual ~TRacaCorDAO() = default;

    virtual Lista<TRacaCor> buscarRacaCor() = 0;
    virtual std::unique_ptr<TRacaCor> pesquisarRacaCor(const QString& cod) = 0;
};
