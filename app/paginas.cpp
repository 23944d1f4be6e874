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
#include "production/pages/unitPaginaPaciente.h"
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
#include "requisitions/pages/unitPaginaComplexidade.h"
#include "requisitions/pages/unitPaginaDistribuirRequisicao.h"
#include "requisitions/pages/unitPaginaFaixaRecebida.h"

namespace {

// The page into its slot, its entry fields cleared by limparCamposAtendimento.
template <class Pagina>
void colocarComCampos(TfrmPrincipal& janela, Pagina* pagina)
{
    janela.colocarPagina(Pagina::indicePagina, pagina);
    janela.registrarLimpeza(pagina, [pagina](int modo) { pagina->limparCampos(modo); });
}

// "Atualização do Sistema" with the tabs of the requisition ranges after its own.
void colocarPaginaAtualizacao(TfrmPrincipal& janela)
{
    auto* atualizacao = new TPaginaAtualizacaoSistema(janela);
    janela.colocarPagina(TPaginaAtualizacaoSistema::indicePagina, atualizacao);
    atualizacao->adicionarAba(new TAbaInserirFaixas, QLatin1String(TAbaInserirFaixas::nomeAba),
                              QStringLiteral("  Inserir Novas Faixas de Requisição  "), true, true);
    atualizacao->adicionarAba(new TAbaFaixasDistribuidas, QLatin1String(TAbaFaixasDistribuidas::nomeAba),
                              QStringLiteral("  Requisições Recebidas  "), false, false);
    atualizacao->adicionarAba(new TAbaCotaRequisicoes, QLatin1String(TAbaCotaRequisicoes::nomeAba),
                              QStringLiteral("  Cota de Requisições  "), false, false);
}

} // namespace

void montarPaginas(TfrmPrincipal& janela)
{
    janela.colocarPagina(TPaginaInicial::indicePagina, new TPaginaInicial);
    auto* bancoDeDados = new TPaginaConfiguracoes(janela);
    janela.colocarPagina(TPaginaConfiguracoes::indicePagina, bancoDeDados);
    bancoDeDados->adicionarGrupo(TPaginaConfiguracoes::Lugar::pacientes, TIntercambioPacientes::montar());
    auto* parametros = new TPaginaParametros(janela);
    ligarPesquisasParametros(*parametros);
    janela.colocarPagina(TPaginaParametros::indicePagina, parametros);
    colocarComCampos(janela, new TPaginaAtendimentoIndividualizado(janela));
    colocarPaginaAtualizacao(janela);
    janela.colocarPagina(TPaginaDatasus::indicePagina, new TPaginaDatasus(janela));
    janela.colocarPagina(TPaginaRelatoriosGerais::indicePagina, new TPaginaRelatoriosGerais(janela));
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
    bancoDeDados->adicionarGrupo(TPaginaConfiguracoes::Lugar::profissionais, new TGrupoProfissionaisXML(janela));
    bancoDeDados->adicionarGrupo(TPaginaConfiguracoes::Lugar::producao, new TGrupoProducaoXML(janela));
    janela.colocarPagina(TPaginaArquivosBPA::indicePagina, new TPaginaArquivosBPA(janela));
    janela.colocarPagina(TPaginaComplexidade::indiceMedia,
                         new TPaginaComplexidade(janela, TPaginaComplexidade::Tipo::Media));
    janela.colocarPagina(TPaginaComplexidade::indiceAlta,
                         new TPaginaComplexidade(janela, TPaginaComplexidade::Tipo::Alta));
    janela.colocarPagina(TPaginaFaixaRecebida::indicePagina, new TPaginaFaixaRecebida(janela));
    janela.colocarPagina(TPaginaDistribuirRequisicao::indicePagina, new TPaginaDistribuirRequisicao(janela));
}

void ocultarItensSemPagina(TfrmPrincipal& janela)
{
    for (TJvXPBar* barra : janela.barras()) {
        bool algumVisivel = false;
        for (TJvXPBarItem* item : barra->items()) {
            if (item->tag() >= 0 && !janela.paginaConstruida(item->tag()))
                item->setVisivel(false);
            algumVisivel = algumVisivel || item->isVisivel();
        }
        barra->setVisible(algumVisivel);
    }
}
