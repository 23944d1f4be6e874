#pragma once

// The files of requisition ranges: the state's ranges (children
// "faixa_requisicao" of the root), the ranges distributed to municipalities
// (children "faixa_distribuida") and the quota text with one element a line,
// read at fixed positions. And the quantity of numbers in a range.

#include "core/db/unitLista.h"
#include "requisitions/model/unitFaixaDistribuida.h"
#include "requisitions/model/unitFaixaRequisicao.h"

#include <QString>
#include <array>
#include <vector>

// Appends to the list a range (code "0") for every child of the root named
// "faixa_requisicao"; a value element that is absent gives an empty text.
// False when the file could not be read to its end (missing, not
// well-formed, a document type declared): the list then holds only what came
// before the fault, which the caller must not use.
bool lerArquivoFaixaRequisicao(const QString& arquivo, Lista<TFaixaRequisicao>& lista);
// The same for the children "faixa_distribuida": the range without validity
// and the municipality of the element "municipio".
bool lerArquivoFaixaDistribuida(const QString& arquivo, Lista<TFaixaDistribuida>& lista);

// One range of the quota file: municipality, competence, kind, series, first
// and last number.
using CotaRequisicao = std::array<QString, 6>;
// The ranges of the quota text, each complete at its line "</faixa>"; lines
// after the last one are dropped. Raises std::runtime_error when the file
// cannot be opened.
std::vector<CotaRequisicao> lerArquivoCotaRequisicoes(const QString& arquivo);

// How many numbers the range holds, counted by the first seven digits (the
// eighth is a check digit): |final - inicial + 1|. With *valido given, it
// says whether both were whole numbers (0 is answered when they were not).
int calcularQuantidadeFaixa(const QString& inicial, const QString& final, bool* valido = nullptr);
