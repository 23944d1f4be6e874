// The attendance type, program and group registers driven as the user does:
// opened, typed, saved, a row picked and saved again; the rows checked.
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/TesteComJanela.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Adds nothing to the base and opens no page, because each test chooses its own and one of them
// changes the table before opening it.
class PaginasTipoProgramaGrupo : public TesteComJanela {};

} // namespace

TEST_F(PaginasTipoProgramaGrupo, NovoTipoTomaOMaiorCodigoMaisUmContandoOsOcultos)
{
    // Codes 13 to 16 are never listed, yet they count for the next code.
    ambiente->executar(QStringLiteral("INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (14, 'OCULTO', '14')"));
    // Opened after the insertion, so the hidden type was already in the table when the grid was
    // read.
    abrirItem(QStringLiteral("barCadastro"), 3);
    ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet25"));
    EXPECT_TRUE(edit(QStringLiteral("edPSdescricaoTipoAtendimento"))->hasFocus());
    const QStringList listados = linhas(QStringLiteral("gridTipoAtendimento"));
    // Six types are listed out of the seven stored.
    EXPECT_EQ(listados.size(), 6);
    EXPECT_EQ(listados.first(), QStringLiteral("1|ELETIVO|01"));
    // The lines are joined so that one search looks through the whole grid.
    EXPECT_FALSE(listados.join(QLatin1Char(';')).contains(QStringLiteral("OCULTO")));

    digitar(QStringLiteral("edPSdescricaoTipoAtendimento"), QStringLiteral("visita domiciliar"));
    digitar(QStringLiteral("edcodvalido"), QStringLiteral("07"));
    clicar(QStringLiteral("btnGravarTipoAtendimento"));
    EXPECT_EQ(mensagensNovas(), QStringList{QStringLiteral("Tipo de Atendimento inserido com sucesso!")});
    // The greatest code is the hidden 14, so the new type gets 15, and both texts are stored in
    // upper case.
    EXPECT_EQ(linha(QStringLiteral("SELECT descricao, cod_valido FROM tipo_atendimento WHERE cod = 15")),
              QStringLiteral("VISITA DOMICILIAR|07"));
    // The form is emptied after a save, ready for another type.
    EXPECT_TRUE(edit(QStringLiteral("edPSdescricaoTipoAtendimento"))->text().isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("edcodvalido"))->text().isEmpty());
    // 15 is one of the codes the list leaves out.
    EXPECT_EQ(linhas(QStringLiteral("gridTipoAtendimento")).size(), 6);
}

TEST_F(PaginasTipoProgramaGrupo, TipoEditadoMantemOCodigo)
{
    abrirItem(QStringLiteral("barCadastro"), 3);
    clicarLinha(QStringLiteral("gridTipoAtendimento"), 2);
    // The code loaded from the row is what makes the save below a change and not a new type.
    EXPECT_EQ(edit(QStringLiteral("edPSCodigoTipoAtendimento"))->text(), QStringLiteral("2"));
    EXPECT_EQ(edit(QStringLiteral("edPSdescricaoTipoAtendimento"))->text(), u("URGÊNCIA"));
    EXPECT_EQ(edit(QStringLiteral("edcodvalido"))->text(), QStringLiteral("02"));
    digitar(QStringLiteral("edPSdescricaoTipoAtendimento"), QStringLiteral("urgencia 24h"));
    // The valid code is text and not a number: "2a" is accepted and stored as "2A".
    digitar(QStringLiteral("edcodvalido"), QStringLiteral("2a"));
    clicar(QStringLiteral("btnGravarTipoAtendimento"));
    EXPECT_EQ(mensagensNovas(), QStringList{QStringLiteral("Tipo de Atendimento atualizado com sucesso!")});
    EXPECT_EQ(linha(QStringLiteral("SELECT descricao, cod_valido FROM tipo_atendimento WHERE cod = 2")),
              QStringLiteral("URGENCIA 24H|2A"));
    // The count is the same as before, so nothing was inserted beside the changed row.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento")), 6);

    // A type deleted by another station meanwhile: told, nothing inserted, the text kept.
    clicarLinha(QStringLiteral("gridTipoAtendimento"), 3);
    // Deleted after the row was picked, so the form still holds code 3 when it is saved and the
    // change finds no row.
    ambiente->executar(QStringLiteral("DELETE FROM tipo_atendimento WHERE cod = 3"));
    digitar(QStringLiteral("edcodvalido"), QStringLiteral("33"));
    clicar(QStringLiteral("btnGravarTipoAtendimento"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Tipo de Atendimento não foi atualizado!")});
    // Six less the one deleted here: the failed change did not put the type back.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento")), 5);
    EXPECT_EQ(edit(QStringLiteral("edcodvalido"))->text(), QStringLiteral("33"));
}

TEST_F(PaginasTipoProgramaGrupo, TipoSemDescricaoOuCodigoValidoNadaGrava)
{
    struct Caso {
        const char* descricao;
        const char* codValido;
        const char* mensagem;
    };
    // Each case lacks one of the two texts, so its message can come from that check alone.
    const Caso casos[] = {
        {"", "07", "Informe a descrição!"},
        {"NOVO", "", "Informe o código válido!"},
    };
    abrirItem(QStringLiteral("barCadastro"), 3);
    for (const Caso& caso : casos) {
        digitar(QStringLiteral("edPSdescricaoTipoAtendimento"), u(caso.descricao));
        digitar(QStringLiteral("edcodvalido"), u(caso.codValido));
        clicar(QStringLiteral("btnGravarTipoAtendimento"));
        // The list holds a single message: a refused save shows no success text after it.
        EXPECT_EQ(mensagensNovas(), QStringList{u(caso.mensagem)});
        EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Caixa);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento")), 6);
        // The refusal keeps what was typed, so the user adds the missing text and saves again.
        EXPECT_EQ(edit(QStringLiteral("edPSdescricaoTipoAtendimento"))->text(), u(caso.descricao));
    }
    clicar(QStringLiteral("btnCancelarTipoAtendimento"));
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    // The single call comes from "Cancelar". The two refused saves applied no permissions.
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_TRUE(edit(QStringLiteral("edPSdescricaoTipoAtendimento"))->text().isEmpty());

    // No type at all: the grid's only row is empty, and a click on it is told so.
    ambiente->executar(QStringLiteral("DELETE FROM tipo_atendimento"));
    abrirItem(QStringLiteral("barCadastro"), 3);
    // The grid keeps one blank row under its headings even with no data, so there is something to
    // click.
    clicarLinha(QStringLiteral("gridTipoAtendimento"), 1);
    EXPECT_EQ(mensagensNovas(), QStringList{u("Nenhum Registro selecionado!")});
    EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Caixa);
    // The blank row does not reach the form, which stays ready for a new type.
    EXPECT_TRUE(edit(QStringLiteral("edPSCodigoTipoAtendimento"))->text().isEmpty());
}

TEST_F(PaginasTipoProgramaGrupo, ProgramaEGrupoOcultosAbertosPelaRotinaDaJanela)
{
    struct Caso {
        int item;
        const char* aba;
        const char* grade;
        const char* descricao;
        const char* gravar;
        const char* cancelar;
        const char* tabela;
        const char* mensagem;
    };
    // The two registers behave alike and differ just in names, so they share the steps of the
    // loop. Items 1 and 2 sit between the professionals, item 0, and the attendance types, item 3.
    const Caso casos[] = {
        {1, "TabSheet18", "gridPrograma", "edPSDescricaoPrograma", "btnProgramaGravar", "btnProgramaCancelar",
         "programa", "Programa inserido com sucesso!"},
        {2, "TabSheet19", "gridGrupo", "edPSDescricaoGrupo", "btnGrupoGravar", "btnGrupoCancelar",
         "grupo_atendimento", "Grupo inserido com sucesso!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        TJvXPBarItem* item = janela->itemBarra(QStringLiteral("barCadastro"), caso.item);
        // Fatal, as the pointer is used right after.
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->isVisible());
        // The hidden item is triggered directly, since the user has nothing to click in the bar.
        item->acionar();
        ASSERT_EQ(abaAtual(), u(caso.aba));
        EXPECT_TRUE(edit(u(caso.descricao))->hasFocus());
        // Kept to show that the refused save leaves the grid alone. Each table starts with three
        // rows, which is why the new code below is 4.
        const QStringList antes = linhas(u(caso.grade));
        EXPECT_EQ(antes.size(), 3);
        EXPECT_TRUE(antes.first().startsWith(QStringLiteral("1|")));

        // An empty description writes nothing and leaves the grid as it was.
        clicar(u(caso.gravar));
        // Nothing has been typed since the page opened, so the description is still empty.
        EXPECT_EQ(mensagensNovas(), QStringList{u("Informe a descrição!")});
        EXPECT_EQ(linhas(u(caso.grade)), antes);

        digitar(u(caso.descricao), QStringLiteral("saude do idoso"));
        clicar(u(caso.gravar));
        EXPECT_EQ(mensagensNovas(), QStringList{u(caso.mensagem)});
        // The table name is put into the text because a query parameter cannot stand for it.
        EXPECT_EQ(linha(QStringLiteral("SELECT descricao FROM %1 WHERE cod = 4").arg(u(caso.tabela))),
                  QStringLiteral("SAUDE DO IDOSO"));
        // Compares the code and the description and leaves out further columns. The new row comes
        // last, as it has the greatest code.
        EXPECT_EQ(linhas(u(caso.grade)).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("4|SAUDE DO IDOSO"));
        EXPECT_TRUE(edit(u(caso.descricao))->text().isEmpty());

        // "Cancelar" goes back home as the other registers do.
        clicar(u(caso.cancelar));
        EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    }
    // One for each "Cancelar". Opening the pages and saving, refused or not, added none.
    EXPECT_EQ(permissoesAplicadas, 2);
}
