#include "app/paginas.h"

#include "core/unitPaginaConfiguracoes.h"
#include "core/unitPaginaInicial.h"
#include "core/unitPaginaParametros.h"
#include "core/unitPrincipal.h"

void montarPaginas(TfrmPrincipal& janela)
{
    janela.colocarPagina(TfrmPrincipal::paginaInicial, new TPaginaInicial);
    janela.colocarPagina(TPaginaConfiguracoes::indicePagina, new TPaginaConfiguracoes(janela));
    janela.colocarPagina(TPaginaParametros::indicePagina, new TPaginaParametros(janela));
}
