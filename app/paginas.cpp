#include "app/paginas.h"

#include "core/unitBarraNavegacao.h"
#include "core/unitPaginaConfiguracoes.h"
#include "core/unitPaginaInicial.h"
#include "core/unitPaginaParametros.h"
#include "core/unitPrincipal.h"
#include "production/unitPaginaAtendimentoIndividualizado.h"
#include "production/unitPaginaArquivosBPA.h"
#include "reference/unitPesquisasPrincipal.h"

void montarPaginas(TfrmPrincipal& janela)
{
    janela.colocarPagina(TfrmPrincipal::paginaInicial, new TPaginaInicial);
    janela.colocarPagina(TPaginaConfiguracoes::indicePagina, new TPaginaConfiguracoes(janela));
    auto* parametros = new TPaginaParametros(janela);
    ligarPesquisasParametros(*parametros);
    janela.colocarPagina(TPaginaParametros::indicePagina, parametros);
    janela.colocarPagina(TPaginaAtendimentoIndividualizado::indicePagina, new TPaginaAtendimentoIndividualizado(janela));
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
