#pragma once

// What the requisition items of the "Exportação" bar (barRelatorio) do. The
// items are hidden and bound to nothing, so only these handlers reach the
// printouts: items 1, 2, 4 and 7 open their pages, the others print.

class TfrmPrincipal;

namespace itensRelatorioRequisicoes {

void barRelatorioItems0Click(TfrmPrincipal& janela);   // units by municipality
void barRelatorioItems1Click(TfrmPrincipal& janela);   // "Conferência", focus on the sheet
void barRelatorioItems2Click(TfrmPrincipal& janela);   // "Faturamento Apresentado", "Por Prestador"
void barRelatorioItems3Click(TfrmPrincipal& janela);   // billing by municipality of attendance
void barRelatorioItems4Click(TfrmPrincipal& janela);   // "Atendimento x Residencia"
void barRelatorioItems5Click(TfrmPrincipal& janela);   // summary of received requisitions
void barRelatorioItems6Click(TfrmPrincipal& janela);   // requisitions not used
void barRelatorioItems7Click(TfrmPrincipal& janela);   // requisitions by distributed unit, focus on the unit
void barRelatorioItems8Click(TfrmPrincipal& janela);   // control cover, two copies
void barRelatorioItems9Click(TfrmPrincipal& janela);   // range validity
void barRelatorioItems11Click(TfrmPrincipal& janela);  // production of received requisitions

} // namespace itensRelatorioRequisicoes
