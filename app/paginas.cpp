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
