#pragma once

// What the consult pages (procedures, occupations, CIDs, and the
// establishments' consult page) have in common: their read-only grids and how
// a list fills them, and the XML export and import buttons with their messages.

#include "reference/pages/unitPaginasCadastro.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QWidget;
class TKUVStringGrid;

// A consult grid: the register pages' grid (configurarGrade) with 16 rows.
// Each column: title and width; the first, the code, is centred; the second,
// the description, widens to the room the others leave (never below 250).
void configurarGradeConsulta(TKUVStringGrid* grade, const std::vector<std::pair<QString, int>>& colunas);

// The rows from row 1, one a list entry (its texts by column). Every other
// row keeps its place, empty: the grid never shrinks below the rows it had
// and grows only to hold the list.
void preencherGradeConsulta(TKUVStringGrid* grade, const std::vector<QStringList>& linhas);

// "Exportar XML": writes the file through exportar (which returns the path
// written) and says where, "O arquivo XML de <tabela> foi gerado no diretório
// <pasta>"; any failure: "Houve algum erro no processo de exportação! " + why.
void exportarXML(const QString& tabela, const std::function<QString()>& exportar);

// "Importar XML": the file chooser "Importar Dados"; nothing when the user
// gives up. Else importar(file), then depois() (the grid again) and
// "Importação Realizada com Sucesso!"; any failure: "Houve algum erro no
// processo de importação! " + why (the table as it was).
void importarXML(QWidget* pai, const std::function<void(const QString&)>& importar,
                 const std::function<void()>& depois);
