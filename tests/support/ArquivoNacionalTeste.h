#pragma once

#include "tests/support/AmbienteTeste.h"

#include <QString>
#include <QStringList>

// The national update file the benchmark applies: `procedimentos` new
// procedures (codes "09" and eight digits), each with two occupations and one
// registration instrument, four items a procedure, every one marked insert.
QString arquivoNacionalDeInclusoes(int procedimentos);
// The code of procedure i of that file, and its occupation k (0 or 1).
QString codigoProcedimentoNacional(int i);
QString cboProcedimentoNacional(int i, int k);

// Every row of the fifteen tables the national update writes, each line
// "table|column values" ("-" for null), table by table and sorted: what two
// applications of a file must leave alike.
QStringList linhasTabelasNacionais(AmbienteTeste& ambiente);
