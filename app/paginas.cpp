#include "app/paginas.h"

#include "core/unitBarraNavegacao.h"
#include "core/unitPaginaConfiguracoes.h"
#include "core/unitPaginaInicial.h"
#include "core/unitPaginaParametros.h"
#include "core/unitPrincipal.h"
#include "production/unitGrupoProducaoXML.h"
#include "production/unitIntercambioPacientes.h"
#include "production/unitPaginaArquivosBPA.h"
#include "production/unitPaginaAtendimentoConsolidado.h"
#include "production/unitPaginaAtendimentoIndividualizado.h"
#include "production/unitPaginaPaciente.h"
#include "production/unitPaginaRelatorioDinamico.h"
#include "production/unitPaginaRelatoriosGerais.h"
#include "production/unitRetornoPaginas.h"
#include "reference/unitGrupoProfissionaisXML.h"
#include "reference/unitPaginaAtualizacaoSistema.h"
#include "reference/unitPaginaConsultaCBO.h"
#include "reference/unitPaginaConsultaCID.h"
#include "reference/unitPaginaConsultaEstabelecimento.h"
#include "reference/unitPaginaConsultaProcedimento.h"
#include "reference/unitPaginaDatasus.h"
#include "reference/unitPaginaEstabelecimento.h"
#include "reference/unitPaginaGrupo.h"
#include "reference/unitPaginaProfissional.h"
#include "reference/unitPaginaPrograma.h"
#include "reference/unitPaginaTipoAtendimento.h"
#include "reference/unitPesquisasPrincipal.h"

void montarPaginas(TfrmPrincipal& janela)
{
    janela.colocarPagina(TfrmPrincipal::paginaInicial, new TPaginaInicial);
    janela.colocarPagina(TPaginaConfiguracoes::indicePagina, new TPaginaConfiguracoes(janela));
    TIntercambioPacientes::montar(janela.pagina(TPaginaConfiguracoes::indicePagina));
    auto* parametros = new TPaginaParametros(janela);
    ligarPesquisasParametros(*parametros);
    janela.colocarPagina(TPaginaParametros::indicePagina, parametros);
    janela.colocarPagina(TPaginaAtendimentoIndividualizado::indicePagina, new TPaginaAtendimentoIndividualizado(janela));
    janela.colocarPagina(TPaginaAtualizacaoSistema::indicePagina, new TPaginaAtualizacaoSistema(janela));
    janela.colocarPagina(TPaginaDatasus::indicePagina, new TPaginaDatasus(janela));
    janela.colocarPagina(TPaginaRelatoriosGerais::indicePagina, new TPaginaRelatoriosGerais(janela));
    janela.colocarPagina(TPaginaRelatorioDinamico::indiceConsolidado,
                         new TPaginaRelatorioDinamico(janela, TPaginaRelatorioDinamico::Tipo::Consolidado));
    janela.colocarPagina(TPaginaRelatorioDinamico::indiceIndividualizado,
                         new TPaginaRelatorioDinamico(janela, TPaginaRelatorioDinamico::Tipo::Individualizado));
    janela.colocarPagina(TPaginaAtendimentoConsolidado::indicePagina, new TPaginaAtendimentoConsolidado(janela));
    janela.colocarPagina(TPaginaPaciente::indicePagina, new TPaginaPaciente(janela));
    janela.colocarPagina(TPaginaConsultaProcedimento::indicePagina, new TPaginaConsultaProcedimento(janela));
    janela.colocarPagina(TPaginaConsultaCBO::indicePagina, new TPaginaConsultaCBO(janela));
    janela.colocarPagina(TPaginaConsultaCID::indicePagina, new TPaginaConsultaCID(janela));
    janela.colocarPagina(TPaginaPrograma::indicePagina, new TPaginaPrograma(janela));
    janela.colocarPagina(TPaginaGrupo::indicePagina, new TPaginaGrupo(janela));
    janela.colocarPagina(TPaginaProfissional::indicePagina, new TPaginaProfissional(janela));
    janela.colocarPagina(TPaginaConsultaEstabelecimento::indicePagina, new TPaginaConsultaEstabelecimento(janela));
    janela.colocarPagina(TPaginaTipoAtendimento::indicePagina, new TPaginaTipoAtendimento(janela));
    janela.colocarPagina(TPaginaEstabelecimento::indicePagina, new TPaginaEstabelecimento(janela));
    TGrupoProfissionaisXML::instalar(janela);
    TGrupoProducaoXML::instalar(janela);
    janela.colocarPagina(TPaginaArquivosBPA::indicePagina, new TPaginaArquivosBPA(janela));
    // Last: the return buttons of every page now in its slot.
    ligarBotoesRetorno(janela);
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
