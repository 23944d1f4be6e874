#pragma once

// What the benchmarks of the production share: a competence of attendances,
// a check that a fill put in every row, a statement run by isql-fb as the
// yardstick, and the process's peak memory.

#include <QString>

class AmbienteTeste;

// The fills below put their rows in blocks of this many.
constexpr int atendimentosPorBloco = 25000;

// A competence (03/2010) of that many attendances (100,000 unless told; a
// multiple of atendimentosPorBloco), two to each patient's CNS: four in five
// individualized with a BPA-I procedure, the rest odontology rows of a dental
// speciality centre.
void preencherCompetencia(AmbienteTeste& ambiente, int atendimentos = 100000);

// Fills the table up to `linhas` rows, porBloco at a time (linhas a multiple
// of it): each block runs corpo, PSQL statements on the row number i, for the
// next porBloco numbers after the rows the table already holds; then
// exigirLinhas. corpo may write other tables as well.
void preencherEmBlocos(AmbienteTeste& ambiente, const char* tabela, int linhas, int porBloco, const QString& corpo);

// Ends the benchmark program, naming the table, when the table does not hold
// exactly that many rows: a fill that stopped short must not pass for a
// figure.
void exigirLinhas(AmbienteTeste& ambiente, const char* tabela, int esperadas);

// Runs the statement (no parameters left in it) with isql-fb on the database
// file, its rows thrown away: the start of isql and its connection included.
// The error isql reported, or an empty text.
QString executarIsql(const QString& instrucao, const QString& banco);
