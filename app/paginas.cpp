#include "app/paginas.h"

#include "core/unitBarraNavegacao.h"
#include "core/unitPaginaConfiguracoes.h"
#include "core/unitPaginaInicial.h"
#include "core/unitPaginaParametros.h"
#include "core/unitPrincipal.h"
#include "production/unitPaginaAtendimentoIndividualizado.h"
#include "reference/unitGrupoProfissionaisXML.h"
#include "reference/unitPaginaAtualizacaoSistema.h"
#include "reference/unitPaginaDatasus.h"
#include "reference/unitPaginaConsultaEstabelecimento.h"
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
    auto* parametros = new TPaginaParametros(janela);
    ligarPesquisasParametros(*parametros);
    janela.colocarPagina(TPaginaParametros::indicePagina, parametros);
    janela.colocarPagina(TPaginaAtendimentoIndividualizado::indicePagina, new TPaginaAtendimentoIndividualizado(janela));
    janela.colocarPagina(TPaginaAtualizacaoSistema::indicePagina, new TPaginaAtualizacaoSistema(janela));
    janela.colocarPagina(TPaginaDatasus::indicePagina, new TPaginaDatasus(janela));
    janela.colocarPagina(TPaginaPrograma::indicePagina, new TPaginaPrograma(janela));
    janela.colocarPagina(TPaginaGrupo::indicePagina, new TPaginaGrupo(janela));
    janela.colocarPagina(TPaginaProfissional::indicePagina, new TPaginaProfissional(janela));
    janela.colocarPagina(TPaginaConsultaEstabelecimento::indicePagina, new TPaginaConsultaEstabelecimento(janela));
    janela.colocarPagina(TPaginaTipoAtendimento::indicePagina, new TPaginaTipoAtendimento(janela));
    janela.colocarPagina(TPaginaEstabelecimento::indicePagina, new TPaginaEstabelecimento(janela));
    TGrupoProfissionaisXML::instalar(janela);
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
