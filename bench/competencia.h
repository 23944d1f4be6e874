#pragma once

// What the benchmarks of the production share: a competence of 100,000
// attendances, a check that a fill put in every row, and a statement run by
// isql-fb as the yardstick.

#include <QString>

class AmbienteTeste;

// A competence (03/2010) of 100,000 attendances: four in five individualized
// with a BPA-I procedure, the rest odontology rows of a dental speciality centre.
void preencherCompetencia(AmbienteTeste& ambiente);

// Ends the benchmark program, naming the table, when the table does not hold
// exactly that many rows: a fill that stopped short must not pass for a
// figure.
void exigirLinhas(AmbienteTeste& ambiente, const char* tabela, int esperadas);

// Runs the statement (no parameters left in it) with isql-fb on the database
// file, its rows thrown away: the start of isql and its connection included.
// The error isql reported, or an empty text.
QString executarIsql(const QString& instrucao, const QString& banco);
