// The "Parametros do Sistema" page driven as the user does: opened from the
// "KORVA" bar of a window with its pages, fields typed, "&Gravar" clicked;
// the messages, the window's state and the rows checked.
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPaginaParametros.h"
#include "tests/support/TesteComJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// Shown when the save writes the station's first row. A save over an existing row shows the other
// text, so comparing the message tells which of the two the page took.
const QString gravacao = u("Gravação realizada com sucesso!");
const QString atualizacao = u("Atualização realizada com sucesso!");

// The station's row and the address row as one text each, for comparing whole rows.
const QString linhaParametro = QStringLiteral(
    "SELECT codigo || '|' || COALESCE(cnpj, '-') || '|' || COALESCE(nome, '-') || '|' || COALESCE(uf, '-') || '|' "
    "|| COALESCE(competencia, '-') || '|' || COALESCE(cod_municipio, '-') || '|' || COALESCE(cod_cnes_dv, '-') "
    "|| '|' || COALESCE(flg_centralizadora, '-') || '|' || COALESCE(tipo_orgao, '-') FROM parametro_usuario");
// COALESCE is needed because joining a NULL with || makes the whole text NULL. It also shows a
// NULL as '-' and an empty text as nothing, so the two stay apart. There is no WHERE, so the text
// speaks for the whole table only when it holds one row.
const QString linhaEndereco = QStringLiteral(
    "SELECT codigo || '|' || COALESCE(secretario, '-') || '|' || COALESCE(endereco, '-') || '|' || COALESCE(uf, '-') "
    "|| '|' || COALESCE(fone, '-') || '|' || COALESCE(email, '-') FROM parametro_endereco");

// An entry is the code, " - " and the name. Typing 270430 must select exactly this text in the
// list beside the code.
const QString entradaMaceio = u("270430 - MACEIO");
const QString entradaUnidade = u("9990011 - SECRETARIA MUNICIPAL DE SAUDE DE MACEIO -> UNIDADE BASICA DE SAUDE CENTRO");

// Drives the page through its own controls by object name: a test opens it, types into fields and
// saves, then compares the messages shown, the database rows and the window's state.
class PaginaParametros : public TesteComJanela {
protected:
    // Stands in for the permissions: counted, and the "KORVA" items given back.
    PaginaParametros() { direitos = Direitos::ItensDoKorva; }

    // "Parâmetros do Sistema" of the "KORVA" bar.
    void abrir()
    {
        // Item 1 of this bar is the page's item; item 0 is the home page.
        abrirItem(QStringLiteral("barTulpe"), 1);
        // A failed ASSERT leaves only this helper, and the calling test goes on with the wrong
        // page.
        ASSERT_EQ(abaAtual(), QStringLiteral("tsParametroSistema"));
    }

    // Types a complete station that the save accepts. Tests call it first and then type over one
    // field, so that field alone decides the outcome. The second tab is not touched, so its UF
    // stays empty unless a test types it.
    void preencherEstacao()
    {
        digitar("edPSCNPJ", QStringLiteral("11222333000181"));
        digitar("edPSNome", QStringLiteral("secretaria de saude"));
        digitar("edPSMesAno", QStringLiteral("03/2010"));
        digitar("edPSMunicipio", QStringLiteral("270430"));
        digitar("edEstabSaude", QStringLiteral("9990011"));
    }

    void gravar()
    {
        // The "&" is part of the text compared: in Qt it makes Alt+G press the button.
        ASSERT_EQ(controle<QPushButton>("btPSGravar")->text(), QStringLiteral("&Gravar"));
        clicar("btPSGravar");
    }

    int contar(const char* tabela)
    {
        // A table name cannot be bound as a query parameter, so it is joined into the text.
        // Callers pass literals.
        return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }

    QString texto(const char* rotulo) { return controle<QLabel>(rotulo)->text(); }
};

} // namespace

// The number is accepted either as 14 bare digits or with every separator in its exact place, and
// the check digits must be right in both forms.
TEST(ValidacaoCNPJ, DuasFormasComDigitosCertos)
{
    struct Caso {
        const char* cnpj;
        bool valido;
    };
    // The digits 81 follow from 112223330001: with the weights 5 4 3 2 9 8 7 6 5 4 3 2 the sum is
    // 102, which leaves 3 over 11, and 11 - 3 = 8. With the 8 added and a leading weight 6 the sum
    // is 120, which leaves 10, and 11 - 10 = 1. Fourteen zeros also pass this sum, so a repeated
    // digit needs its own refusal.
    const Caso casos[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-82", false},  // second check digit
        {"11222333000191", false},      // first check digit
        {"00000000000000", false},      // right check digits, one repeated digit
        {"00.000.000/0000-00", false},
        {"1122233300018A", false},
        {"11.222.333-0001/81", false},  // separators in the wrong places
        {"11 222 333 0001 81", false},
        {"1122233300018", false},
        {"112223330001810", false},
        {"", false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TPaginaParametros::validarCNPJ(u(caso.cnpj)), caso.valido) << caso.cnpj;
}

// Covers both paths of the save in turn: with no station row it inserts one, and with the row
// there it updates it. The window must take up the new competence after each.
TEST_F(PaginaParametros, PrimeiraGravacaoAbreAEstacaoEASegundaAtualiza)
{
    // address rows left from before the station had its parameters
    ambiente->executar(QStringLiteral("INSERT INTO parametro_endereco (codigo, secretario) VALUES ('1', 'ANTIGO')"));
    // The second old row has another code, so a save that replaced only code '1' would leave two
    // rows and fail the count below.
    ambiente->executar(QStringLiteral("INSERT INTO parametro_endereco (codigo, secretario) VALUES ('7', 'OUTRO')"));

    abrir();
    EXPECT_TRUE(edit("edPSCNPJ")->hasFocus());
    preencherEstacao();
    // Typed over the competence filled in just before. 1980 is the edge of the range, as 05/1979
    // is refused in a later test.
    digitar("edPSMesAno", QStringLiteral("01/1980"));
    // The secretary's fields are on another tab, which must be in front before they can take the
    // focus and the typing.
    mostrarAbasDe(*edit("edPSNomeSecretario"));
    EXPECT_TRUE(edit("edPSNomeSecretario")->hasFocus()) << "the second tab starts at the secretary's name";
    // The accents must be put in capitals too, and the apostrophe must reach the database as text
    // without ending an SQL literal.
    digitar("edPSNomeSecretario", u("joão d'ávila"));
    digitar("edPSEndereco", QStringLiteral("rua 1"));
    digitar("edPSUF", QStringLiteral("al"));
    digitar("edPSFone", QStringLiteral("8233334444"));
    digitar("edPSEmail", QStringLiteral("saude@maceio.gov"));
    gravar();

    // ASSERT, because the next line reads the first message and the list could be empty.
    ASSERT_EQ(plataforma().textosMostrados(), QStringList{gravacao});
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
    // The competence loses its slash when stored: "01/1980" becomes 011980. The UF is the "al"
    // typed on the address tab. The row ends in a bare '|' because the organ type is stored empty,
    // not NULL.
    EXPECT_EQ(ambiente->consultar(linhaParametro),
              QStringLiteral("1|11222333000181|SECRETARIA DE SAUDE|AL|011980|270430|9990011|N|"));
    // Both old rows are gone and the single one left is the one just saved.
    EXPECT_EQ(contar("parametro_endereco"), 1);
    EXPECT_EQ(ambiente->consultar(linhaEndereco), u("1|JOÃO D'ÁVILA|RUA 1|AL|8233334444|SAUDE@MACEIO.GOV"));

    // the home page shows the open station
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    // 'A' is the open station; a station row with an empty competence gives 'F'.
    EXPECT_EQ(janela->estadoSistema, QLatin1Char('A'));
    EXPECT_EQ(janela->competenciaAtual, QStringLiteral("01/1980"));
    EXPECT_EQ(texto("lbStatusMaqCentralizadora"), u(":: Máquina Auxiliar - 01/1980 ::"));
    // The rights are applied once by the save, on its way back to the home page.
    EXPECT_EQ(permissoesAplicadas, 1);

    // opening again shows what was saved; the role is fixed now
    ambiente->executar(QStringLiteral("INSERT INTO parametro_critica (codigo) VALUES ('1')"));
    abrir();
    EXPECT_EQ(edit("edPSCNPJ")->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(edit("edPSNome")->text(), QStringLiteral("SECRETARIA DE SAUDE"));
    EXPECT_EQ(edit("edPSMesAno")->text(), QStringLiteral("01/1980"));
    EXPECT_EQ(combo("edPSDescricaoMunicipio")->currentText(), entradaMaceio);
    EXPECT_EQ(combo("cbEstabSaude")->currentText(), entradaUnidade);
    EXPECT_TRUE(controle<QRadioButton>("rbPSApoio")->isChecked());
    // The role can be chosen only until the first save; afterwards the group shows it but cannot
    // be changed.
    EXPECT_FALSE(controle<QGroupBox>("gbTipoMaquinaParametroSistema")->isEnabled());
    EXPECT_EQ(edit("edPSNomeSecretario")->text(), u("JOÃO D'ÁVILA"));
    EXPECT_EQ(edit("edPSUF")->text(), QStringLiteral("AL"));

    // The first save's message would otherwise still be in the list compared below.
    plataforma().mensagens.clear();
    digitar("edPSMesAno", QStringLiteral("12/2010"));
    digitar("edPSContato", QStringLiteral("ana"));
    gravar();

    EXPECT_EQ(plataforma().textosMostrados(), QStringList{atualizacao});
    EXPECT_EQ(contar("parametro_usuario"), 1);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT competencia FROM parametro_usuario")), QStringLiteral("122010"));
    EXPECT_EQ(contar("parametro_endereco"), 1);
    // Only the contact was typed for this save, and the code stays '1' beside it.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT codigo || contato FROM parametro_endereco")),
              QStringLiteral("1ANA"));
    // The row put in before the page was opened again is deleted by the update.
    EXPECT_EQ(contar("parametro_critica"), 0);
    EXPECT_EQ(janela->competenciaAtual, QStringLiteral("12/2010"));
    EXPECT_EQ(texto("lbStatusMaqCentralizadora"), u(":: Máquina Auxiliar - 12/2010 ::"));
}

// Choosing the central role empties and hides the establishment, and the save then accepts the
// page without one.
TEST_F(PaginaParametros, MaquinaCentralizadoraNaoTemEstabelecimento)
{
    abrir();
    // The establishment is filled in first, so that the choice of the role has something to clear.
    preencherEstacao();
    // on the option's circle
    auto* centralizadora = controle<QRadioButton>("rbPSCentralizadora");
    // A radio button answers only to clicks on its circle and text, so the centre of a wide one
    // may miss. The point is 8 pixels from the left edge, at half the height.
    QTest::mouseClick(centralizadora, Qt::LeftButton, {}, QPoint(8, centralizadora->height() / 2));
    EXPECT_TRUE(edit("edEstabSaude")->text().isEmpty());
    EXPECT_EQ(combo("cbEstabSaude")->count(), 0);
    for (const char* nome : {"Label352", "edEstabSaude", "cbEstabSaude"})
        EXPECT_FALSE(controle<QWidget>(nome)->isVisible()) << nome;
    gravar();

    EXPECT_EQ(plataforma().textosMostrados(), QStringList{gravacao});
    // The UF is empty because nothing was typed on the address tab, although the municipality is
    // known. The establishment is empty too, and the role is 'S'.
    EXPECT_EQ(ambiente->consultar(linhaParametro),
              QStringLiteral("1|11222333000181|SECRETARIA DE SAUDE||032010|270430||S|"));
    EXPECT_EQ(texto("lbStatusMaqCentralizadora"), u(":: Maquina Centralizadora - 03/2010 ::"));

    // The role now comes from the stored row: the option is checked again, the group locked and
    // the establishment hidden.
    abrir();
    EXPECT_TRUE(controle<QRadioButton>("rbPSCentralizadora")->isChecked());
    EXPECT_FALSE(controle<QGroupBox>("gbTipoMaquinaParametroSistema")->isEnabled());
    EXPECT_FALSE(edit("edEstabSaude")->isVisible());
}

// Each case spoils one field of a valid station. The save must stop with one warning, put the
// focus on that field and stay on the page.
TEST_F(PaginaParametros, CampoRecusadoAvisaFocaENadaGrava)
{
    struct Caso {
        const char* campo;
        const char* texto;
        const char* aviso;
    };
    // The cases lie close to valid values: months 00 and 13 around the range, the year 1979 just
    // before it, and codes one or two digits short beside codes of full length that are not in the
    // tables.
    const Caso casos[] = {
        {"edPSCNPJ", "11222333000182", "CNPJ inválido!"},
        {"edPSCNPJ", "00000000000000", "CNPJ inválido!"},
        // the field keeps 14 characters: "11.222.333-000"
        {"edPSCNPJ", "11.222.333-0001/81", "CNPJ inválido!"},
        {"edPSNome", "   ", "Descrição não foi preenchido corretamente!"},
        {"edPSMesAno", "00/2010", "Mes/Ano inválido!"},
        {"edPSMesAno", "13/2010", "Mes/Ano inválido!"},
        {"edPSMesAno", "05/1979", "Mes/Ano inválido!"},
        {"edPSMesAno", "1/2010", "Mes/Ano inválido!"},
        {"edPSMesAno", "12/201", "Mes/Ano inválido!"},
        {"edPSMesAno", "", "Mes/Ano inválido!"},
        {"edPSMunicipio", "2704", "Município não foi preenchido corretamente!"},
        {"edPSMunicipio", "999999", "Município não foi preenchido corretamente!"},
        {"edEstabSaude", "999001", "Estabelecimento de Saúde não foi preenchido corretamente!"},
        {"edEstabSaude", "9999999", "Estabelecimento de Saúde não foi preenchido corretamente!"},
    };
    abrir();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.texto);
        // Puts back the field the previous case spoiled; without this its warning could come up in
        // place of the expected one.
        preencherEstacao();
        digitar(caso.campo, u(caso.texto));
        // A single digit does not slide to the right: the mask keeps it in the first place and
        // shows the second as "_", so the month is incomplete and is refused.
        if (std::string(caso.texto) == "1/2010") {
            EXPECT_EQ(edit("edPSMesAno")->displayText(), QStringLiteral("1_/2010")) << "the month's second place blank";
        }
        // Drops the warning of the previous case, as the list must hold exactly one.
        plataforma().mensagens.clear();
        gravar();

        ASSERT_EQ(plataforma().textosMostrados(), QStringList{u(caso.aviso)});
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Aviso);
        EXPECT_EQ(QApplication::focusWidget(), edit(caso.campo));
        EXPECT_EQ(abaAtual(), QStringLiteral("tsParametroSistema"));
    }
    // Checked once after the loop, since a row written by any of the cases would still be there.
    EXPECT_EQ(contar("parametro_usuario"), 0);
    EXPECT_EQ(contar("parametro_endereco"), 0);
    // No refused save got as far as applying the rights.
    EXPECT_EQ(permissoesAplicadas, 0);
}

// A code typed over a checked one and saved without leaving the field (Alt+G)
// is checked at the save as on leaving it: only a code that was found is stored.
TEST_F(PaginaParametros, CodigoNaoConferidoAoSairEConferidoAoGravar)
{
    // A null warning means the save must succeed. That case has to stay last: it writes the
    // station's row, and the refused cases expect an empty table.
    const struct {
        const char* campo;
        const char* texto;
        const char* aviso;
    } casos[] = {
        {"edPSMunicipio", "999999", "Município não foi preenchido corretamente!"},
        {"edEstabSaude", "9999999", "Estabelecimento de Saúde não foi preenchido corretamente!"},
        {"edPSMunicipio", "270430", nullptr},
    };
    abrir();
    preencherEstacao();
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.texto);
        preencherEstacao();
        // The focus stays in the field, so the check made on leaving it has not run when the
        // button is pressed.
        digitar(caso.campo, QString::fromLatin1(caso.texto), Saida::Fica);
        QLineEdit* campo = edit(caso.campo);
        plataforma().mensagens.clear();
        // pressed as its Alt+G does, the focus staying in the field
        controle<QPushButton>("btPSGravar")->click();
        if (caso.aviso) {
            EXPECT_EQ(plataforma().textosMostrados(), QStringList{u(caso.aviso)});
            // The field must still have the focus after the warning, ready for the code to be
            // typed again.
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(contar("parametro_usuario"), 0);
        } else {
            EXPECT_EQ(plataforma().textosMostrados(), QStringList{gravacao});
            EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cod_municipio || '|' || cod_cnes_dv FROM parametro_usuario")),
                      QStringLiteral("270430|9990011"));
        }
    }
}

// Looking up a code while typing only fills the list beside it. A code that is not found leaves
// the list empty and shows no message; the warning belongs to the save.
TEST_F(PaginaParametros, CodigoDigitadoEnchePareiaOuDeixaVazioSemMensagem)
{
    struct Caso {
        const char* campo;
        const char* combo;
        const char* texto;
        QStringList itens;
        QString selecionado;
    };
    // "27" begins both 270030 and 270430, so both are listed, ARAPIRACA before MACEIO, with no
    // current text. "2x7" gives the same list because the letter is dropped. The quote and percent
    // sign in the last case must end in an empty list, not in an error or a wildcard match.
    const Caso casos[] = {
        // codes that begin with the text, by name; nothing selected before all 6 digits
        {"edPSMunicipio", "edPSDescricaoMunicipio", "27", {u("270030 - ARAPIRACA"), entradaMaceio}, {}},
        // letters do not get into the field
        {"edPSMunicipio", "edPSDescricaoMunicipio", "2x7", {u("270030 - ARAPIRACA"), entradaMaceio}, {}},
        {"edPSMunicipio", "edPSDescricaoMunicipio", "270430", {entradaMaceio}, entradaMaceio},
        {"edPSMunicipio", "edPSDescricaoMunicipio", "999999", {}, {}},
        {"edPSMunicipio", "edPSDescricaoMunicipio", "", {}, {}},
        // the establishment of exactly that code
        {"edEstabSaude", "cbEstabSaude", "9990011", {entradaUnidade}, entradaUnidade},
        {"edEstabSaude", "cbEstabSaude", "999001", {}, {}},
        {"edEstabSaude", "cbEstabSaude", "ab'c%", {}, {}},
    };
    abrir();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        // an earlier lookup leaves entries the next one must clear
        digitar(caso.campo, caso.campo == std::string("edPSMunicipio") ? QStringLiteral("35") : QStringLiteral("9990041"));
        digitar(caso.campo, u(caso.texto));
        QComboBox* lista = combo(caso.combo);
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        // The whole list is compared, so an entry left from the earlier lookup fails the case, as
        // does a wrong order.
        EXPECT_EQ(itens, caso.itens);
        EXPECT_EQ(lista->currentText(), caso.selecionado);
    }
    EXPECT_TRUE(plataforma().mensagens.empty()) << plataforma().textosMostrados().join(QLatin1Char('\n')).toStdString();
}

// A failed save must leave both tables, the window's state and the shown page as they were, and
// must not stop the save that follows.
TEST_F(PaginaParametros, GravacaoQueFalhaMantemALinhaEAEstacao)
{
    // the database refuses this organ name: the insert of the save fails
    ambiente->executar(QStringLiteral(
        "ALTER TABLE parametro_usuario ADD CONSTRAINT ck_nome_recusado CHECK (nome <> 'RECUSADO')"));
    // The station already exists, so the failed insert has an old row that must survive it. Its
    // name 'ANTIGO' meets the constraint added above.
    ambiente->executar(QStringLiteral(
        "INSERT INTO parametro_usuario (codigo, cnpj, nome, uf, competencia, cod_municipio, cod_cnes_dv, "
        "flg_centralizadora, tipo_orgao) VALUES ('1', '11222333000181', 'ANTIGO', 'AL', '022010', '270430', "
        "'9990011', 'N', '')"));
    ambiente->executar(QStringLiteral("INSERT INTO parametro_endereco (codigo, secretario) VALUES ('1', 'ANTIGO')"));
    // The row was written behind the window's back, so the window must read the station again:
    // 022010 becomes "02/2010".
    janela->ConfigurarStatusSistema();
    ASSERT_EQ(janela->competenciaAtual, QStringLiteral("02/2010"));
    // Kept as one text, so a change in any of its columns shows up after the failure.
    const QString linhaAntiga = ambiente->consultar(linhaParametro).toString();

    abrir();
    // The field turns this into capitals, which makes it the very name the constraint refuses.
    digitar("edPSNome", QStringLiteral("recusado"));
    digitar("edPSMesAno", QStringLiteral("03/2010"));
    digitar("edPSNomeSecretario", QStringLiteral("novo"));
    gravar();

    ASSERT_EQ(plataforma().mensagens.size(), 1u) << plataforma().textosMostrados().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    // Only the beginning is compared: the name of the failing step and the line break.
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitParametroUsuario.inserirParametroUsuario(param1)\r\n")));
    EXPECT_EQ(ambiente->consultar(linhaParametro), linhaAntiga);
    // The address belongs to the same save, so "novo" must not be stored when the station's row
    // fails.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT secretario FROM parametro_endereco")), QStringLiteral("ANTIGO"));
    EXPECT_EQ(janela->estadoSistema, QLatin1Char('A'));
    EXPECT_EQ(janela->competenciaAtual, QStringLiteral("02/2010"));
    EXPECT_EQ(abaAtual(), QStringLiteral("tsParametroSistema"));
    EXPECT_EQ(permissoesAplicadas, 0);
    EXPECT_FALSE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled()) << "the page is still in use";

    // nothing of the failed save is left pending: the next one goes through
    plataforma().mensagens.clear();
    // Only the name is typed again. The competence 03/2010 and the secretary are still in the
    // fields from the failed attempt and go in with this save.
    digitar("edPSNome", QStringLiteral("aceito"));
    gravar();
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{atualizacao});
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT nome || competencia FROM parametro_usuario")),
              QStringLiteral("ACEITO032010"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT secretario FROM parametro_endereco")), QStringLiteral("NOVO"));
    EXPECT_EQ(janela->competenciaAtual, QStringLiteral("03/2010"));
}

// A station whose row has an empty competence is closed; saving the page with a competence opens
// it.
TEST_F(PaginaParametros, EstacaoFechadaAbreComACompetenciaDigitada)
{
    ambiente->executar(QStringLiteral(
        "INSERT INTO parametro_usuario (codigo, cnpj, nome, uf, competencia, cod_municipio, cod_cnes_dv, "
        "flg_centralizadora) VALUES ('1', '11222333000181', 'SECRETARIA', 'AL', '', '270430', '9990011', 'N')"));
    janela->ConfigurarStatusSistema();
    ASSERT_EQ(janela->estadoSistema, QLatin1Char('F'));

    abrir();
    digitar("edPSMesAno", QStringLiteral("04/2010"));
    // Cancelling stores nothing, so the competence seen on the next opening can only be the one
    // left in the field.
    clicar("btPSCancelar");
    // opening again on the closed station keeps the competence typed
    abrir();
    EXPECT_EQ(edit("edPSMesAno")->text(), QStringLiteral("04/2010"));
    EXPECT_EQ(edit("edPSNome")->text(), QStringLiteral("SECRETARIA"));
    gravar();

    // The row was already there, so opening the station counts as an update.
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{atualizacao});
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT competencia FROM parametro_usuario")), QStringLiteral("042010"));
    EXPECT_EQ(janela->estadoSistema, QLatin1Char('A'));
    EXPECT_EQ(texto("lbStatusMaqCentralizadora"), u(":: Máquina Auxiliar - 04/2010 ::"));
}

// Cancelling applies the rights, goes to the home page and puts the address tabs back on the first
// one, all without touching the database or the typed text.
TEST_F(PaginaParametros, CancelarNadaGravaEVoltaAPaginaInicial)
{
    abrir();
    digitar("edPSCNPJ", QStringLiteral("11222333000181"));
    // This field is on the second tab, so the index checked below proves that cancelling goes back
    // to the first.
    digitar("edPSContato", QStringLiteral("ana"));
    clicar("btPSCancelar");

    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(controle<QTabWidget>("pcPSParamEndereco")->currentIndex(), 0);
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_EQ(contar("parametro_usuario") + contar("parametro_endereco"), 0);
    EXPECT_TRUE(plataforma().mensagens.empty());
    // the fields keep what was typed
    abrir();
    EXPECT_EQ(edit("edPSCNPJ")->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(edit("edPSContato")->text(), QStringLiteral("ANA"));
}

// F10 in a field that has a search makes the page emit its signal with that field; the CNPJ field
// has none and emits nothing.
TEST_F(PaginaParametros, F10PedeAPesquisaDoCampo)
{
    auto* pagina = janela->findChild<TPaginaParametros*>();
    ASSERT_NE(pagina, nullptr);
    // The spy keeps the field it was handed only when its type is known by name.
    qRegisterMetaType<QLineEdit*>();
    QSignalSpy pedidos(pagina, &TPaginaParametros::pesquisaSolicitada);
    abrir();
    for (const char* nome : {"edPSMunicipio", "edPSNome", "edEstabSaude"}) {
        QLineEdit* campo = edit(nome);
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(campo, Qt::Key_F10);
        // Must stop here when nothing was emitted, because taking the first entry of an empty list
        // is not allowed.
        ASSERT_FALSE(pedidos.isEmpty()) << nome;
        // Taking the entry out leaves the spy empty for the next field and for the final check.
        EXPECT_EQ(pedidos.takeFirst().at(0).value<QLineEdit*>(), campo);
    }
    QTest::keyClick(edit("edPSCNPJ"), Qt::Key_F10);
    EXPECT_TRUE(pedidos.isEmpty());
}
