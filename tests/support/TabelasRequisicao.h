#pragma once

#include "tests/support/AmbienteTeste.h"

// The requisition tables the tabulation export reads, with the columns it
// reads, as the requisitions' schema makes them.
void criarTabelasRequisicao(AmbienteTeste& ambiente);
