/*
 * Abstract reads that TTipoDemanda's static methods call, one for each of them.
 */
#pragma once

#include "reference/model/codigos/unitTipoDemanda.h"

class TTipoDemandaDAO {
public:
    virtual ~TTipoDemandaDAO() = default;

    virtual Lista<TTipoDemanda> carregarTipoDemanda() = 0;
    virtual std::unique_ptr<TTipoDemanda> pesquisarTipoDemanda(const QString& cod) = 0;
};
