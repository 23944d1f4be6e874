/*
 * Abstract reads that TTipoTratamento's static methods call, one for each of them.
 */
#pragma once

#include "reference/model/codigos/unitTipoTratamento.h"

class TTipoTratamentoDAO {
public:
    virtual ~TTipoTratamentoDAO() = default;

    virtual Lista<TTipoTratamento> carregarTipoTratamento() = 0;
    virtual std::unique_ptr<TTipoTratamento> pesquisarTipoTratamento(const QString& cod) = 0;
};
