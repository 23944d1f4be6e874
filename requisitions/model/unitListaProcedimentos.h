#pragma once

#include "core/db/unitLista.h"
#include "reference/model/unitProcedimento.h"

// The procedure at that index of a requisition's list, or nothing outside it.
inline TProcedimento* procedimentoNaPosicao(const Lista<TProcedimento>& procedimentos, int indice)
{
    if (indice < 0 || indice >= int(procedimentos.size()))
        return nullptr;
    return procedimentos[std::size_t(indice)].get();
}
