// How the pages put together by the program reach one another: the return
// buttons that lead back to the home page. A page that lost its link here
// would stay on show without any other sign.
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitPaginaParametros.h"
#include "production/pages/unitPaginaArquivosBPA.h"
#include "production/pages/unitPaginaAtendimentoConsolidado.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "production/pages/unitPaginaPaciente.h"
#include "production/reports/unitPaginaRelatorioDinamico.h"
#include "production/reports/unitPaginaRelatoriosGerais.h"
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
#include "tests/support/JanelaComPaginas.h"

namespace {

constexpr int consolidado = TPaginaAtendimentoConsolidado::indicePagina;
constexpr int individualizado = TPaginaAtendimentoIndividualizado::indicePagina;
constexpr int paciente = TPaginaPaciente::indicePagina;
constexpr int profissional = TPaginaProfissional::indicePagina;
constexpr int tipoAtendimento = TPaginaTipoAtendimento::indicePagina;
constexpr int programa = TPaginaPrograma::indicePagina;
constexpr int grupo = TPaginaGrupo::indicePagina;

class LigacoesPaginas : public JanelaComPaginas {
};

} // namespace

TEST_F(LigacoesPaginas, BotoesDeRetornoLevamAPaginaInicial)
{
    // The reports and the settings apply the rights while still on show, the others from the home page.
    const struct {
        int pagina;
        const char* botao;
        bool permissoesAntes;
    } botoes[] = {
        {TPaginaParametros::indicePagina, "btPSCancelar", false},
        {TPaginaConfiguracoes::indicePagina, "JvXPButton40", true},
        {TPaginaAtualizacaoSistema::indicePagina, "JvXPButton6", false},
        {TPaginaDatasus::indicePagina, "JvXPButton15", false},
        {TPaginaConsultaProcedimento::indicePagina, "btnCancelarPesquisaProcedimento", false},
        {TPaginaConsultaCBO::indicePagina, "JvXPButton5", false},
        {TPaginaConsultaCID::indicePagina, "btnCancelaPesquisaCID", false},
        {TPaginaConsultaEstabelecimento::indicePagina, "btnCancelaPesquisaCNES", false},
        {TPaginaEstabelecimento::indicePagina, "btnCancelarEstabelecimentoSaude", false},
        {programa, "btnProgramaCancelar", false},
        {grupo, "btnGrupoCancelar", false},
        {profissional, "btnProfissionalCancelar", false},
        {tipoAtendimento, "btnCancelarTipoAtendimento", false},
        {consolidado, "btnAcCancelar", false},
        {individualizado, "btnAiCancelar", false},
        {paciente, "btnCancelarPaciente", false},
        {TPaginaArquivosBPA::indicePagina, "btVoltarArquivosBPA", false},
        {TPaginaRelatoriosGerais::indicePagina, "JvXPButton50", true},
        {TPaginaRelatorioDinamico::indiceConsolidado, "JvXPButton52", true},
        {TPaginaRelatorioDinamico::indiceIndividualizado, "JvXPButton53", true},
    };
    QString abaDasPermissoes;
    janela->aplicadorPermissoes = [&, contar = janela->aplicadorPermissoes](TfrmPrincipal& principal) {
        abaDasPermissoes = abaAtual();
        contar(principal);
    };
    const QString inicial = janela->pagina(TfrmPrincipal::paginaInicial)->objectName();
    for (const auto& [pagina, botao, permissoesAntes] : botoes) {
        SCOPED_TRACE(botao);
        janela->exibirAba(pagina);
        permissoesAplicadas = 0;
        clicar(QString::fromLatin1(botao));
        EXPECT_EQ(abaAtual(), inicial);
        // The rights are applied again, once.
        EXPECT_EQ(permissoesAplicadas, 1);
        EXPECT_EQ(abaDasPermissoes, permissoesAntes ? janela->pagina(pagina)->objectName() : inicial);
    }
}
