#pragma once

// The requisition printouts: each reads its query of the report data module
// (the statements built here from the filters given, every value bound) and
// lays it out as a TRelatorio under the station's name and competence. A
// printout without rows is an empty report: exibir() then shows "Não há dados
// para ser exibido!" and writes nothing. A failing statement raises.

#include "core/reports/unitRelatorio.h"

#include <QChar>
#include <QString>
#include <functional>

namespace relatoriosRequisicoes {

// Keyed requisitions of kind 'P', 'M' or 'A' for conference; a sheet number
// that is not blank keeps only that sheet.
TRelatorio conferencia(QChar tipo, const QString& folha);
// Requested procedures by provider or by municipality of residence; a
// competence (MMAAAA, or MM/AAAA) that is not blank keeps only that one.
TRelatorio faturamentoPrestador(const QString& competencia);
TRelatorio faturamentoResidencia(const QString& competencia);
TRelatorio faturamentoProcedimento();
TRelatorio municipioAtendimento();
// Procedures by municipality of attendance and of residence; a residence that
// is not blank keeps only that municipality.
TRelatorio atendimentoResidencia(const QString& municipioResidencia);
TRelatorio unidadesMunicipio();
TRelatorio resumoReqRecebidas();
TRelatorio requisicoesNaoUsadas();
// Two copies.
TRelatorio capaDeControle();
TRelatorio validadeFaixa();
TRelatorio producaoReqRecebidas();
// Requisitions imported from the providers, summary or detailed; the provider
// (CNES with check digit) and the competence (MMAAAA) filter when not blank.
TRelatorio reqImportadasPrestador(bool analitico, const QString& prestador, const QString& competencia);

// Builds the printout with the hourglass and shows it: the PDF's path, empty
// when it had no rows (after the box) or failed (after the error box).
QString emitir(const std::function<TRelatorio()>& montar);

} // namespace relatoriosRequisicoes
