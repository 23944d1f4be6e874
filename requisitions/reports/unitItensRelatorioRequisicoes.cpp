/*
 * Handlers for the items of barRelatorio, of two kinds. Some hand a report function straight to
 * emitir, which builds and shows it; the others open the item's page through abrir and then
 * prepare it for typing. The main window is used only by the second kind.
 */
#include "requisitions/reports/unitItensRelatorioRequisicoes.h"

#include "core/ui/unitPrincipal.h"
#include "requisitions/pages/unitPaginaRequisicaoDistribuida.h"
#include "requisitions/pages/unitPaginasImpressaoRequisicoes.h"
#include "requisitions/reports/unitRelatoriosRequisicoes.h"

#include <QTabWidget>

namespace itensRelatorioRequisicoes {

namespace r = relatoriosRequisicoes;

namespace {

// The item number is the index in the bar, the same as in the handler's name, and the bar's item
// decides which page opens.
void abrir(TfrmPrincipal& janela, int item)
{
    janela.abrirPaginaDoItem(janela.itemBarra(QStringLiteral("barRelatorio"), item));
}

} // namespace

void barRelatorioItems0Click(TfrmPrincipal&)
{
    r::emitir(&r::unidadesMunicipio);
}

void barRelatorioItems1Click(TfrmPrincipal& janela)
{
    abrir(janela, 1);
    // The page is looked up by its type after opening; when none is placed, the focus step is
    // skipped.
    if (auto* pagina = janela.paginaColocada<TPaginaConferencia>())
        pagina->focarFolha();
}

void barRelatorioItems2Click(TfrmPrincipal& janela)
{
    abrir(janela, 2);
    if (auto* pagina = janela.paginaColocada<TPaginaFaturamentoApresentado>())
        pagina->iniciar();
}

void barRelatorioItems3Click(TfrmPrincipal&)
{
    r::emitir(&r::municipioAtendimento);
}

void barRelatorioItems4Click(TfrmPrincipal& janela)
{
    abrir(janela, 4);
    // After its page is opened, this item also has a tab shown by index and title, and sets no
    // focus itself.
    janela.exibirAba(8, janela.JvgPageControl1(), QStringLiteral("Atendimento x Residencia"));
}

void barRelatorioItems5Click(TfrmPrincipal&)
{
    r::emitir(&r::resumoReqRecebidas);
}

void barRelatorioItems6Click(TfrmPrincipal&)
{
    r::emitir(&r::requisicoesNaoUsadas);
}

void barRelatorioItems7Click(TfrmPrincipal& janela)
{
    abrir(janela, 7);
    if (auto* pagina = janela.paginaColocada<TPaginaRequisicaoDistribuida>())
        pagina->focarUnidade();
}

void barRelatorioItems8Click(TfrmPrincipal&)
{
    r::emitir(&r::capaDeControle);
}

void barRelatorioItems9Click(TfrmPrincipal&)
{
    r::emitir(&r::validadeFaixa);
}

void barRelatorioItems11Click(TfrmPrincipal&)
{
    r::emitir(&r::producaoReqRecebidas);
}

} // namespace itensRelatorioRequisicoes
