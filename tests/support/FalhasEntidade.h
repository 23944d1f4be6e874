#pragma once

#include "tests/support/PlataformaTeste.h"

#include <QString>
#include <functional>
#include <vector>

// An entity operation run while its statement fails: it must give back its
// failure value and show its box, "#Erro : " + signature + a line break + the
// database's message, or no box at all.
struct FalhaEsperada {
    QString assinatura; // empty: the operation shows nothing
    std::function<bool()> devolveuFalha;
};

void conferirFalhas(PlataformaTeste& plataforma, const std::vector<FalhaEsperada>& casos);
