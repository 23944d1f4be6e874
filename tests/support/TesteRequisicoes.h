/*
 * Builds in-memory procedure lists for requisition tests, keeping the order of the codes given; an
 * empty input gives an empty list.
 */
#pragma once

#include "core/db/unitLista.h"
#include "reference/model/unitProcedimento.h"

#include <QStringList>

// Procedures as a requisition page lists them: those codes, occupation
// 221205, positions 1, 2, ...
inline Lista<TProcedimento> procedimentosRequisicao(const QStringList& codigos)
{
    Lista<TProcedimento> lista;
    for (const QString& codigo : codigos) {
        auto p = std::make_unique<TProcedimento>();
        p->setCodproc(codigo);
        p->getCBO().setCodigo(QStringLiteral("221205"));
        // Read before the push: the first item gets 0 + 1 = 1.
        p->setIndProcedimento(int(lista.size()) + 1);
        lista.push_back(std::move(p));
    }
    return lista;
}
