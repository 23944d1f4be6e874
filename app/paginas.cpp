/*
 * Builds the pages of the main window and puts each one into the slot given by an index constant
 * of its class. montarPaginasAoIniciar only hands the window a callback; when the callback runs,
 * montarPaginas builds the first pages, then the rest, and ocultarItensSemPagina hides the bar
 * items left without one. The order matters twice: the second batch adds groups to a page the
 * first batch placed, and the hiding step asks the window which pages are built.
 */
#include "app/paginas.h"

#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitPaginaInicial.h"
#include "core/ui/unitPaginaParametros.h"
#include "core/ui/unitPrincipal.h"
#include "production/exchange/unitGrupoProducaoXML.h"
#include "production/exchange/unitIntercambioPacientes.h"
#include "production/pages/unitPaginaArquivosBPA.h"
#include "production/pages/unitPaginaAtendimentoConsolidado.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "production/pages/unitPaginaMorbidade.h"
#include "production/pages/unitPaginaPaciente.h"
#include "production/pages/unitPaginaProcedencia.h"
#include "production/reports/unitPaginaRelatorioDinamico.h"
#include "production/reports/unitPaginaRelatoriosGerais.h"
#include "reference/exchange/unitGrupoProfissionaisXML.h"
#include "reference/pages/unitPaginaAtualizacaoSistema.h"
#include "reference/pages/unitPaginaConsultaCBO.h"
#include "reference/pages/unitPaginaConsultaCID.h"
#include "reference/pages/unitPaginaConsultaEstabelecimento.h"
#include "reference/pages/unitPaginaConsultaProcedimento.h"
#include "reference/pages/unitPaginaDatasus.h"
#include "reference/pages/unitPaginaEstabelecimento.h"
#include "reference/pages/unitPaginaGrupo.h"
#include "reference/pages/unitPaginaProfissional.h"
#include "reference/pages/unitPaginaPrograma.h"
#include "reference/pages/unitPaginaTipoAtendimento.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "requisitions/pages/unitAbaCotaRequisicoes.h"
#include "requisitions/pages/unitAbaFaixasDistribuidas.h"
#include "requisitions/pages/unitAbaInserirFaixas.h"
#include "requisitions/pages/unitAbaTulpe2005.h"
#include "requisitions/pages/unitPaginaAtendimentoResidencia.h"
#include "requisitions/pages/unitPaginaComplexidade.h"
#include "requisitions/pages/unitPaginaDistribuirRequisicao.h"
#include "requisitions/pages/unitPaginaEstacaoApoio.h"
#include "requisitions/pages/unitPaginaFaixaRecebida.h"
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"
#include "requisitions/pages/unitPaginaImportarDadosPrestador.h"
#include "requisitions/pages/unitPaginaRequisicaoDistribuida.h"
#include "requisitions/pages/unitPaginaRequisicoesPrestador.h"
#include "requisitions/pages/unitPaginaRestauracao.h"
#include "requisitions/pages/unitPaginasImpressaoRequisicoes.h"

namespace {

// The page into its slot, its entry fields cleared by limparCamposAtendimento.
template <class Pagina>
void colocarComCampos(TfrmPrincipal& janela, Pagina* pagina)
{
    // Pagina is deduced from the pointer, so it must be the concrete page class: that class
    // supplies both the static indicePagina and limparCampos(int).
    janela.colocarPagina(Pagina::indicePagina, pagina);
    // The lambda keeps the bare page pointer and passes modo on unchanged, so it may only run
    // while the page exists.
    janela.registrarLimpeza(pagina, [pagina](int modo) { pagina->limparCampos(modo); });
}

// "Atualização do Sistema" with the tabs of the requisition ranges and of the
// Tulpe2005 restore after its own.
void colocarPaginaAtualizacao(TfrmPrincipal& janela)
{
    // The pointer stays typed as the concrete page because adicionarAba is called on it after the
    // page has gone into its slot.
    auto* atualizacao = new TPaginaAtualizacaoSistema(janela);
    janela.colocarPagina(TPaginaAtualizacaoSistema::indicePagina, atualizacao);
    atualizacao->adicionarAba(new TAbaInserirFaixas, QLatin1String(TAbaInserirFaixas::nomeAba),
                              QStringLiteral("  Inserir Novas Faixas de Requisição  "), true, true);
    atualizacao->adicionarAba(new TAbaFaixasDistribuidas, QLatin1String(TAbaFaixasDistribuidas::nomeAba),
                              QStringLiteral("  Requisições Recebidas  "), false, false);
    atualizacao->adicionarAba(new TAbaCotaRequisicoes, QLatin1String(TAbaCotaRequisicoes::nomeAba),
                              QStringLiteral("  Cota de Requisições  "), false, false);
    // Of the four tabs added here, only this one is given the window.
    atualizacao->adicionarAba(new TAbaTulpe2005(janela), QString::fromLatin1(TAbaTulpe2005::nomeAba),
                              QStringLiteral("Tulpe2005"), true, true);
}

// The pages the window's creation steps reach first: the home page, "Banco de
// Dados" (where a start that cannot connect goes) and the parameters the
// station's state is shown on.
void montarPaginasDoInicio(TfrmPrincipal& janela)
{
    janela.colocarPagina(TPaginaInicial::indicePagina, new TPaginaInicial);
    auto* bancoDeDados = new TPaginaConfiguracoes(janela);
    janela.colocarPagina(TPaginaConfiguracoes::indicePagina, bancoDeDados);
    // Only the patients' group is added at this stage; montarDemaisPaginas adds the professionals'
    // and production groups to this same page later.
    bancoDeDados->adicionarGrupo(TPaginaConfiguracoes::Lugar::pacientes, TIntercambioPacientes::montar());
    auto* parametros = new TPaginaParametros(janela);
    // The searches are connected while the page is still outside the window, so it already has
    // them when it enters its slot.
    ligarPesquisasParametros(*parametros);
    janela.colocarPagina(TPaginaParametros::indicePagina, parametros);
}

// The other pages, in the order they join the window after those above.
void montarDemaisPaginas(TfrmPrincipal& janela)
{
    // Pages placed through colocarComCampos also register their field clearing; those placed with
    // colocarPagina alone register none here. A new page with entry fields to clear needs the
    // former.
    colocarComCampos(janela, new TPaginaAtendimentoIndividualizado(janela));
    colocarPaginaAtualizacao(janela);
    janela.colocarPagina(TPaginaDatasus::indicePagina, new TPaginaDatasus(janela));
    janela.colocarPagina(TPaginaRelatoriosGerais::indicePagina, new TPaginaRelatoriosGerais(janela));
    // One class fills two slots, so it has an index constant for each kind instead of a single
    // indicePagina. The index and the Tipo must be changed together: crossing them would put the
    // individual report in the consolidated report's slot.
    janela.colocarPagina(TPaginaRelatorioDinamico::indiceConsolidado,
                         new TPaginaRelatorioDinamico(janela, TPaginaRelatorioDinamico::Tipo::Consolidado));
    janela.colocarPagina(TPaginaRelatorioDinamico::indiceIndividualizado,
                         new TPaginaRelatorioDinamico(janela, TPaginaRelatorioDinamico::Tipo::Individualizado));
    colocarComCampos(janela, new TPaginaAtendimentoConsolidado(janela));
    colocarComCampos(janela, new TPaginaPaciente(janela));
    janela.colocarPagina(TPaginaConsultaProcedimento::indicePagina, new TPaginaConsultaProcedimento(janela));
    janela.colocarPagina(TPaginaConsultaCBO::indicePagina, new TPaginaConsultaCBO(janela));
    janela.colocarPagina(TPaginaConsultaCID::indicePagina, new TPaginaConsultaCID(janela));
    colocarComCampos(janela, new TPaginaPrograma(janela));
    colocarComCampos(janela, new TPaginaGrupo(janela));
    colocarComCampos(janela, new TPaginaProfissional(janela));
    janela.colocarPagina(TPaginaConsultaEstabelecimento::indicePagina, new TPaginaConsultaEstabelecimento(janela));
    colocarComCampos(janela, new TPaginaTipoAtendimento(janela));
    janela.colocarPagina(TPaginaEstabelecimento::indicePagina, new TPaginaEstabelecimento(janela));
    // Tab reaches the controls in the order they joined the window: these two
    // groups come after the patients' one.
    auto* bancoDeDados = janela.paginaColocada<TPaginaConfiguracoes>();
    // The page looked up above is the one montarPaginasDoInicio placed, so that function has to
    // run before this one.
    bancoDeDados->adicionarGrupo(TPaginaConfiguracoes::Lugar::profissionais, new TGrupoProfissionaisXML(janela));
    bancoDeDados->adicionarGrupo(TPaginaConfiguracoes::Lugar::producao, new TGrupoProducaoXML(janela));
    janela.colocarPagina(TPaginaArquivosBPA::indicePagina, new TPaginaArquivosBPA(janela));
    colocarComCampos(janela, new TPaginaProcedencia(janela));
    colocarComCampos(janela, new TPaginaMorbidade(janela));
    janela.colocarPagina(TPaginaImportarDadosPrestador::indicePagina, new TPaginaImportarDadosPrestador(janela));
    janela.colocarPagina(TPaginaEstacaoApoio::indicePagina, new TPaginaEstacaoApoio(janela));
    janela.colocarPagina(TPaginaRestauracao::indicePagina, new TPaginaRestauracao(janela));
    janela.colocarPagina(TPaginaGerenciarReqRecebidas::indicePagina, new TPaginaGerenciarReqRecebidas(janela));
    janela.colocarPagina(TPaginaRequisicoesPrestador::indicePagina, new TPaginaRequisicoesPrestador(janela));
    janela.colocarPagina(TPaginaRequisicaoDistribuida::indicePagina, new TPaginaRequisicaoDistribuida(janela));
    janela.colocarPagina(TPaginaAtendimentoResidencia::indicePagina, new TPaginaAtendimentoResidencia(janela));
    janela.colocarPagina(TPaginaConferencia::indicePagina, new TPaginaConferencia(janela));
    janela.colocarPagina(TPaginaFaturamentoApresentado::indicePagina, new TPaginaFaturamentoApresentado(janela));
    // As with the dynamic report, the slot index and the Tipo given to the constructor have to
    // name the same kind.
    janela.colocarPagina(TPaginaComplexidade::indiceMedia,
                         new TPaginaComplexidade(janela, TPaginaComplexidade::Tipo::Media));
    janela.colocarPagina(TPaginaComplexidade::indiceAlta,
                         new TPaginaComplexidade(janela, TPaginaComplexidade::Tipo::Alta));
    janela.colocarPagina(TPaginaFaixaRecebida::indicePagina, new TPaginaFaixaRecebida(janela));
    janela.colocarPagina(TPaginaDistribuirRequisicao::indicePagina, new TPaginaDistribuirRequisicao(janela));
}

} // namespace

void montarPaginas(TfrmPrincipal& janela)
{
    // This call must stay first: montarDemaisPaginas fetches the settings page from its slot, and
    // the tab order follows the order in which controls join the window.
    montarPaginasDoInicio(janela);
    montarDemaisPaginas(janela);
}

void montarPaginasAoIniciar(TfrmPrincipal& janela)
{
    // No page is built by the time this returns. The lambda captures nothing and gets the window
    // as its argument, so it doesn't depend on this function's reference when it runs later.
    janela.adiarPaginas([](TfrmPrincipal& principal) {
        montarPaginas(principal);
        // Run before montarPaginas, this would find the slots still unbuilt and hide their items,
        // and nothing here makes an item visible again.
        ocultarItensSemPagina(principal);
    });
}

void ocultarItensSemPagina(TfrmPrincipal& janela)
{
    for (TJvXPBar* barra : janela.barras()) {
        // Starting from false means a bar with no items at all ends up hidden.
        bool algumVisivel = false;
        for (TJvXPBarItem* item : barra->items()) {
            // An item with a negative tag is left as it is and its tag is never looked up as a
            // page; tag 0 is a real index and is checked.
            if (item->tag() >= 0 && !janela.paginaConstruida(item->tag()))
                item->setVisivel(false);
            // Visibility is read after the step above, so an item just hidden doesn't count, nor
            // does one that was hidden beforehand. For example, with a visible item of tag -1 and
            // another whose page is not built, the first keeps the flag true and the bar stays.
            algumVisivel = algumVisivel || item->isVisivel();
        }
        // This sets the bar both ways: one hidden earlier is shown again if it has a visible item.
        barra->setVisible(algumVisivel);
    }
}
