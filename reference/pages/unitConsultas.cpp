/*
 * Shared helpers for the query pages: they lay out and fill the grid and run the XML export and
 * import with their messages. The grid must be configured before it is filled, because filling
 * relies on its columns and fixed rows. Export and import take the actual work as functions and
 * turn their exceptions into error boxes.
 */
#include "reference/pages/unitConsultas.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"

#include <QDir>
#include <QEvent>
#include <QScrollBar>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

// Counts the fixed rows too. Filling never goes below it, so a short result still shows a full
// grid of blank rows.
constexpr int linhasIniciais = 16;

// The description column takes the room the other columns leave in the
// grid (never less than it was given), so the grid fits the page from
// 1024x768 up without scrolling sideways.
class ColunaElastica : public QObject {
public:
    // Lives on the grid's viewport and goes with it, before the grid is
    // gone: while the grid is destroyed its viewport still sends events
    // (hiding, children removed), which must not reach the dying grid.
    ColunaElastica(TKUVStringGrid* grade, int coluna, int minima)
        : QObject(grade->viewport())
        , grade(grade)
        , vista(grade->viewport())
        , coluna(coluna)
        , minima(minima)
    {
        // The constructor does not adjust anything: the configured width stands until the
        // viewport's first resize.
        vista->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize && objeto == vista)
            ajustar();
        // False lets the viewport handle the resize itself; true would swallow the event.
        return false;
    }

private:
    void ajustar()
    {
        int outras = 0;
        for (int c = 0; c < grade->colCount(); ++c)
            if (c != coluna)
                outras += grade->colWidths(c);
        // One pixel is left free. With a viewport of 1000 and other columns of 400 the result is
        // 599; with others of 800 it would be 199, so the minimum of 250 holds and the grid
        // scrolls sideways.
        grade->setColWidths(coluna, std::max(minima, vista->width() - outras - 1));
    }

    TKUVStringGrid* grade;
    QWidget* vista;
    int coluna;
    int minima;
};

} // namespace

// Needs at least one column, as the first is centred without a test. Call it once per grid: each
// call adds another resize filter.
void configurarGradeConsulta(TKUVStringGrid* grade, const std::vector<std::pair<QString, int>>& colunas)
{
    QStringList titulos;
    QList<int> larguras;
    for (const auto& [titulo, largura] : colunas) {
        titulos << titulo;
        larguras << largura;
    }
    configurarGrade(grade, titulos, larguras);
    grade->setRowCount(linhasIniciais);
    grade->columns()[0]->setAlignment(Qt::AlignCenter);
    grade->columns()[0]->title().setAlignment(Qt::AlignCenter);
    // The second column is the elastic one; a grid with a single column has none. The viewport
    // owns the object, so nothing here deletes it.
    if (colunas.size() > 1)
        new ColunaElastica(grade, 1, 250);
}

void preencherGradeConsulta(TKUVStringGrid* grade, const std::vector<QStringList>& linhas)
{
    const int dados = static_cast<int>(linhas.size());
    // Grows but never shrinks. With one fixed row, 20 results need 21 rows, while 3 results keep
    // the 16.
    const int total = std::max(grade->rowCount(), dados + grade->fixedRows());
    grade->setRowCount(total);
    for (int r = grade->fixedRows(); r < total; ++r) {
        const int i = r - grade->fixedRows();
        for (int c = 0; c < grade->colCount(); ++c) {
            // Null past the last result, so rows left from a longer earlier list are blanked. A
            // line with fewer cells than columns is padded with empty ones.
            const QStringList* linha = i < dados ? &linhas[static_cast<size_t>(i)] : nullptr;
            grade->setCells(c, r, linha && c < linha->size() ? linha->at(c) : QString());
        }
    }
    // The first row current, the grid at its top left.
    if (grade->rowCount() > grade->fixedRows()) {
        grade->setCol(0);
        grade->setRow(grade->fixedRows());
    }
    grade->scrollToTop();
    grade->horizontalScrollBar()->setValue(0);
    grade->setModified(false);
}

void exportarXML(const QString& tabela, const std::function<QString()>& exportar)
{
    QString caminho;
    try {
        // Lives only inside the try, so it is gone before either message box opens.
        const CursorEspera espera;
        caminho = exportar();
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("Houve algum erro no processo de exportação! ") + QString::fromUtf8(erro.what()));
        return;
    }
    const QString pasta = QDir::toNativeSeparators(QFileInfo(caminho).absolutePath());
    // Both texts go in one arg call, so a "%1" inside the folder name is not taken for a
    // placeholder.
    mensagemInformacao(QStringLiteral("O arquivo XML de %1 foi gerado no diretório %2").arg(tabela, pasta));
}

void importarXML(QWidget* pai, const std::function<void(const QString&)>& importar,
                 const std::function<void()>& depois)
{
    Escolha escolha;
    escolha.tipo = TipoEscolha::AbrirArquivo;
    escolha.titulo = QStringLiteral("Importar Dados");
    escolha.filtro = QStringLiteral("Any File (*.*)");
    const QString arquivo = Plataforma::atual().escolher(pai, escolha);
    // No file chosen: neither function runs and nothing is shown.
    if (arquivo.isEmpty())
        return;
    try {
        const CursorEspera espera;
        importar(arquivo);
        // Runs only after a successful import, but inside the same try: if it throws, the user
        // sees the import error although importar has finished.
        depois();
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("Houve algum erro no processo de importação! ") + QString::fromUtf8(erro.what()));
        return;
    }
    mensagemInformacao(QStringLiteral("Importação Realizada com Sucesso!"));
}
