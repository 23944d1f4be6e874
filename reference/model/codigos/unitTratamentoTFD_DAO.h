/*
 * Abstract reads that TTratamentoTFD's static methods call, one for each of them.
 */
#pragma once

#include "reference/model/codigos/unitTratamentoTFD.h"

class TTratamentoTFD_DAO {
public:
    virtual ~TTratamentoTFD_DAO() = default;

    virtual Lista<TTratamentoTFD> carregarTratamentoTFD() = 0;
    virtual std::unique_ptr<TTratamentoTFD> pesquisarTratamentoTFD(const QString& cod) = 0;
};
