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

// A range (code "0") for every child of the root named "faixa_requisicao";
// a value element that is absent gives an empty text. The file is refused
// whole (ErroLeituraXML, its message in Portuguese) when the reading policy
// of outside XML files refuses it, when it is not well-formed, or when a
// range gives one of its elements twice.
Lista<TFaixaRequisicao> lerArquivoFaixaRequisicao(const QString& arquivo);
// The same for the children "faixa_distribuida": the range without validity
// and the municipality of the element "municipio".
Lista<TFaixaDistribuida> lerArquivoFaixaDistribuida(const QString& arquivo);

// Raise std::runtime_error, naming the first range at fault (its place in
// the file and its numbers) and the field, unless every range is sound: both
// numbers of 8 digits with their check digit, the first not above the last,
// the kind P, M or A, the competence (and, for the state's ranges, the
// validity) a month MMAAAA, and no two ranges of one kind sharing a number.
void conferirFaixasRequisicao(const Lista<TFaixaRequisicao>& faixas);
void conferirFaixasDistribuidas(const Lista<TFaixaDistribuida>& faixas);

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
