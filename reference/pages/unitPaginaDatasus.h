#pragma once

// Page 3 of the main window, "Datasus" (tsDatasus): listings of the
// reference tables. The user picks a table from the column of link labels,
// types the beginning of a code or description and presses "Filtrar"; the
// matching rows are read through the report data module and printed to PDF.
// The page also shows how many rows some tables hold. No navigation item
// opens it.

#include "core/reports/unitRelatorio.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QShowEvent;
class TfrmPrincipal;

namespace Ui {
class TPaginaDatasus;
}

class TPaginaDatasus : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 3;

    explicit TPaginaDatasus(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaDatasus() override;

    // The opening of item 10 of the "Exportação" bar (hidden and bound to
    // nothing): the page, its counters, every item disabled but that one.
    void barRelatorioItems10Click();
    // Row counts of procedures, groups, subgroups, CBO, municipalities and
    // health units into their labels ("N registros cadastrados").
    void contarRegistrosTabelas();
    // A link label chose its table (the label's tag).
    void escolherTabela(QLabel* rotulo);
    void btDatasusFiltrarClick();
    // "&Cancelar"
    void JvXPButton15Click();

    // The last listing printed (its rows as the PDF shows them); nothing
    // before the first one or when the last search matched no row.
    const TRelatorio* ultimoRelatorio() const { return relatorio ? &*relatorio : nullptr; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The listing of the chosen table; the PDF's path, or empty when no row matched.
    QString listar(int tabela, const QString& texto);

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaDatasus> ui;
    std::optional<TRelatorio> relatorio;
};
