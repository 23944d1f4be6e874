// The establishment register and consult pages driven as the user does: the
// station municipality's establishments listed, added and edited, searched;
// every establishment listed and searched on the consult page.
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The column order matters, since linha joins the values with '|' and the tests compare the whole
// string. The CNES is bound to the placeholder.
const QString linhaEstabelecimento = QStringLiteral(
    "SELECT cod_cnes_dv, cod_cnes, cod_municipio, razao_social, nome, cod_siasus, ind_ceo FROM estabelecimento_saude "
    "WHERE cod_cnes_dv = ?");

// The tests work on four seeded establishments, 9990011, 9990021, 9990031 and 9990041, of which
// the first two belong to the station's municipality. Each test drives the form through the
// helpers here, then reads the grid for what is shown and linhaEstabelecimento for what was
// stored.
class PaginaEstabelecimento : public TesteComJanela {
protected:
    void SetUp() override
    {
        // The base set-up has to run first; the station is defined on top of it, before a test
        // opens a page.
        TesteComJanela::SetUp();
        // The station has the six-digit municipality code, while seeded rows carry seven digits,
        // such as 2704302. Listing them therefore cannot rest on plain equality of the two texts.
        definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    }

    void abrirCadastro()
    {
        abrirItem(QStringLiteral("barCadastro"), 5);
        ASSERT_EQ(abaAtual(), QStringLiteral("tsCadastrarEstabelecimentoSaude"));
    }

    // The grid row of the CNES (1 = first), -1 when not listed.
    int linhaDe(const QString& cnes)
    {
        // The grid is read anew at each call, so the row number holds only until the next save or
        // search reorders or refills it. The separator in the comparison makes the whole first
        // column match: 999002 does not find 9990021. One is added because grid row 0 is the
        // header.
        const QStringList listados = linhas(QStringLiteral("gridEstabelecimentoSaude"));
        for (int i = 0; i < listados.size(); ++i)
            if (listados.at(i).startsWith(cnes + QLatin1Char('|')))
                return i + 1;
        return -1;
    }

    // Home goes to the first item whatever was selected before, then Down is pressed once per
    // step. Index 0 is NÃO and stores N, index 1 is SIM and stores S.
    void escolherCEO(int indice)
    {
        QComboBox* ceo = combo(QStringLiteral("cbIndicadorCEOEstabelecimentoSaude"));
        ceo->setFocus(Qt::OtherFocusReason);
        // The list opened, the item picked with the keyboard.
        QTest::keyClick(ceo, Qt::Key_Home);
        for (int i = 0; i < indice; ++i)
            QTest::keyClick(ceo, Qt::Key_Down);
    }

    // The municipality is typed last. It is checked when the field is left, so its message comes
    // just ahead of those raised by the save button.
    void preencher(const QString& cnes, const QString& nome, const QString& razao, const QString& siasus,
                   const QString& municipio)
    {
        digitar(QStringLiteral("edtCNESEstabelecimentoSaude"), cnes);
        digitar(QStringLiteral("edtNomeEstabelecimentoSaude"), nome);
        digitar(QStringLiteral("edtRazaoSocialEstabelecimentoSaude"), razao);
        digitar(QStringLiteral("edtCodigoSIASUSEstabelecimentoSaude"), siasus);
        digitar(QStringLiteral("edtMunicipioEstabelecimentoSaude"), municipio);
    }
};

} // namespace

TEST_F(PaginaEstabelecimento, CadastroListaSoOsDoMunicipioDaEstacao)
{
    // A unit of the state's list without CEO indicator counts as no CEO.
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, "
                                      "razao_social, nome, cod_siasus) VALUES ('9990051', '999005', '2704302', 'SMS', 'UBS NOVA', '9990051')"));
    // Together with the row above this fixes how the indicator is read: X shows as SIM, a null one
    // as NÃO.
    ambiente->executar(QStringLiteral("UPDATE estabelecimento_saude SET ind_ceo = 'X' WHERE cod_cnes_dv = '9990011'"));
    abrirCadastro();
    // The rows come by CNES and not by name, as UNIDADE stands before CENTRO. 9990031 and 9990041
    // belong to other municipalities and must be missing.
    EXPECT_EQ(linhas(QStringLiteral("gridEstabelecimentoSaude")),
              (QStringList{u("9990011|UNIDADE BASICA DE SAUDE CENTRO|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO|9990011|SIM"),
                           u("9990021|CENTRO DE ESPECIALIDADES ODONTOLOGICAS|SECRETARIA MUNICIPAL DE SAUDE DE "
                             "MACEIO|9990021|SIM"),
                           u("9990051|UBS NOVA|SMS|9990051|NÃO")}));

    clicar(QStringLiteral("btnConsultarEstabelecimentoSaude"));
    // mensagensNovas gives only the messages since its last call, so each check sees just those of
    // the step before it.
    EXPECT_EQ(mensagensNovas(), QStringList{u("Informe o CNES.")});
    EXPECT_TRUE(edit(QStringLiteral("edtCNESEstabelecimentoSaude"))->hasFocus());
    // One of another municipality is not found here.
    for (const char* cnes : {"9990031", "9990021"}) {
        digitar(QStringLiteral("edtCNESEstabelecimentoSaude"), u(cnes));
        clicar(QStringLiteral("btnConsultarEstabelecimentoSaude"));
        const QStringList achados = linhas(QStringLiteral("gridEstabelecimentoSaude"));
        // 9990031 exists but lies in another municipality, hence no row. 9990021 comes second to
        // show that the grid fills again after an empty result.
        EXPECT_EQ(achados.size(), QLatin1String(cnes) == QLatin1String("9990031") ? 0 : 1) << cnes;
    }

    // Saving the unit without indicator keeps it no CEO.
    clicar(QStringLiteral("btnCancelarEstabelecimentoSaude"));
    // The last search left only 9990021 in the grid. The page is left and opened again so that
    // linhaDe can find 9990051.
    abrirCadastro();
    clicarLinha(QStringLiteral("gridEstabelecimentoSaude"), linhaDe(QStringLiteral("9990051")));
    EXPECT_EQ(combo(QStringLiteral("cbIndicadorCEOEstabelecimentoSaude"))->currentText(), u("NÃO"));
    // The row was inserted with 2704302; the form shows the code without its seventh digit.
    EXPECT_EQ(edit(QStringLiteral("edtMunicipioEstabelecimentoSaude"))->text(), QStringLiteral("270430"));
    EXPECT_EQ(combo(QStringLiteral("cbNomeMunicipioEstabelecimentoSaude"))->currentText(),
              QStringLiteral("270430 - MACEIO"));
    clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    // Saving without a change still rewrites two columns: the municipality goes from 2704302 to
    // 270430 and the null indicator becomes N.
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990051")}),
              QStringLiteral("9990051|999005|270430|SMS|UBS NOVA|9990051|N"));
}

// The first cases each spoil one field and leave the others valid, so the message received tells
// which check stopped the save. A valid save at the end shows that the refused attempts leave the
// form usable.
TEST_F(PaginaEstabelecimento, NovoEstabelecimentoEChecagensNaOrdem)
{
    abrirCadastro();
    struct Caso {
        const char* cnes;
        const char* nome;
        const char* razao;
        const char* municipio;
        // Index for escolherCEO; -1 means that nothing is selected.
        int ceo;
        QStringList mensagens;
        const char* foco;
    };
    const char* const cnes = "edtCNESEstabelecimentoSaude";
    const char* const municipio = "edtMunicipioEstabelecimentoSaude";
    const Caso casos[] = {
        {"", "UBS", "SMS", "270430", 0, {u("Informe CNES do Estabelecimento.")}, cnes},
        {"123456", "UBS", "SMS", "270430", 0, {u("Verifique CNES, tamanho máximo = 07.")}, cnes},
        {"1234567", "", "SMS", "270430", 0, {u("Informe o Nome do Estabelecimento.")}, "edtNomeEstabelecimentoSaude"},
        {"1234567", "UBS", "", "270430", 0, {u("Informe a Razão Social do Estabelecimento.")},
         "edtRazaoSocialEstabelecimentoSaude"},
        {"1234567", "UBS", "SMS", "", 0, {u("Informe o Município do Estabelecimento.")}, municipio},
        // A code of no municipality is emptied on leaving it.
        {"1234567", "UBS", "SMS", "999999", 0,
         {u("Município inválido."), u("Informe o Município do Estabelecimento.")}, municipio},
        // A code only begun lists municipalities on leaving it, and is none.
        {"1234567", "UBS", "SMS", "27", 0, {u("Município inválido.")}, municipio},
        {"1234567", "UBS", "SMS", "270430", -1, {u("Informe se o Estabelecimento é uma unidade CEO.")},
         "cbIndicadorCEOEstabelecimentoSaude"},
        // A CNES that another establishment has.
        {"9990031", "UBS", "SMS", "270430", 0, {u("O CNES 9990031 já pertence a outro Estabelecimento de Saúde.")},
         cnes},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagens.join(QLatin1Char(' ')).toStdString());
        // The SIASUS code stays empty in all these cases and no message asks for it, so it is not
        // a required field.
        preencher(u(caso.cnes), u(caso.nome), u(caso.razao), QString(), u(caso.municipio));
        // The keyboard helper can only reach an existing item, so the empty selection is set
        // directly.
        if (caso.ceo >= 0)
            escolherCEO(caso.ceo);
        else
            combo(QStringLiteral("cbIndicadorCEOEstabelecimentoSaude"))->setCurrentIndex(-1);
        clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
        EXPECT_EQ(mensagensNovas(), caso.mensagens);
        // focusWidget of the window tells which child would have the focus even if the window is
        // not active, so no waiting is needed.
        EXPECT_EQ(janela->focusWidget(), controle<QWidget>(u(caso.foco)));
        // Still the four seeded rows: a refused save must insert nothing.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude")), 4);
    }
    // The last case typed this CNES with the name UBS. The owner's row must keep its own name and
    // even its seven-digit municipality, which a save through the form would have shortened.
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990031")}),
              u("9990031|999003|2700300|SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA|UNIDADE BASICA DE SAUDE JARDIM|9990031|N"));

    preencher(QStringLiteral("1234567"), QStringLiteral("ceo norte"), QStringLiteral("sms maceio"),
              QStringLiteral("7654321"), QStringLiteral("270430"));
    escolherCEO(1);
    clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    // Text typed in lower case is stored in upper case, and cod_cnes is the CNES without its last
    // digit: 1234567 gives 123456.
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("1234567")}),
              QStringLiteral("1234567|123456|270430|SMS MACEIO|CEO NORTE|7654321|S"));
    // The new row is listed without opening the page again. Its six-digit municipality counts as
    // the station's just as the seven-digit ones do.
    EXPECT_NE(linhaDe(QStringLiteral("1234567")), -1);
    EXPECT_TRUE(edit(QStringLiteral("edtCNESEstabelecimentoSaude"))->text().isEmpty());
    // The form is emptied after a save, ready for another new establishment.
    EXPECT_EQ(combo(QStringLiteral("cbIndicadorCEOEstabelecimentoSaude"))->currentIndex(), -1);

    clicar(QStringLiteral("btnCancelarEstabelecimentoSaude"));
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, 1);
}

TEST_F(PaginaEstabelecimento, EdicaoReescreveALinhaEscolhida)
{
    abrirCadastro();
    // Clicking a row loads it into the form, and that row is the one the next save rewrites, even
    // if the CNES field is then typed over.
    clicarLinha(QStringLiteral("gridEstabelecimentoSaude"), linhaDe(QStringLiteral("9990021")));
    EXPECT_EQ(edit(QStringLiteral("edtCNESEstabelecimentoSaude"))->text(), QStringLiteral("9990021"));
    EXPECT_EQ(edit(QStringLiteral("edtCNESControleEstabelecimentoSaude"))->text(), QStringLiteral("999002"));
    EXPECT_EQ(combo(QStringLiteral("cbIndicadorCEOEstabelecimentoSaude"))->currentText(), QStringLiteral("SIM"));
    EXPECT_TRUE(edit(QStringLiteral("edtNomeEstabelecimentoSaude"))->hasFocus());

    // Typed over with the CNES of another establishment: refused, both rows as they were.
    const QString outro = linha(linhaEstabelecimento, {QStringLiteral("9990011")});
    digitar(QStringLiteral("edtCNESEstabelecimentoSaude"), QStringLiteral("9990011"));
    digitar(QStringLiteral("edtNomeEstabelecimentoSaude"), QStringLiteral("ceo central"));
    clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("O CNES 9990011 já pertence a outro Estabelecimento de Saúde.")});
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990011")}), outro);

    // The same CNES: the row's other fields change, its six-digit CNES stays.
    digitar(QStringLiteral("edtCNESEstabelecimentoSaude"), QStringLiteral("9990021"));
    // The refused save kept both the picked row and the typed name, so the name is not typed again
    // and CEO CENTRAL is still what gets stored.
    escolherCEO(0);
    clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990021")}),
              u("9990021|999002|270430|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO|CEO CENTRAL|9990021|N"));

    // A CNES no one has: the picked row takes it.
    clicarLinha(QStringLiteral("gridEstabelecimentoSaude"), linhaDe(QStringLiteral("9990021")));
    // The row had to be picked again because a successful save ends the edit. Only the CNES is
    // changed; the SIASUS code is a field of its own and stays 9990021 below.
    digitar(QStringLiteral("edtCNESEstabelecimentoSaude"), QStringLiteral("9990022"));
    clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude WHERE cod_cnes_dv = '9990021'")), 0);
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990022")}),
              u("9990022|999002|270430|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO|CEO CENTRAL|9990021|N"));
    // The total is unchanged, so the new CNES was written over the picked row and not inserted as
    // another one.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude")), 4);
}

// Links and attendances name an establishment by its CNES: the CNES of one
// that anything names stays, what names another establishment does not count.
TEST_F(PaginaEstabelecimento, CnesComProfissionaisOuAtendimentosNaoMuda)
{
    // The insertion takes two bound values, the row's own key and the CNES. Table and column are
    // kept apart because the CNES column is not named alike in the three tables.
    struct Vinculo {
        const char* tabela;
        const char* coluna;
        const char* insercao;
    };
    const Vinculo vinculos[] = {
        {"profissional_cnes_cbo", "cod_cnes",
         "INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) VALUES (?, ?, '225125')"},
        {"mapa_atendimento_indiv", "cnes",
         "INSERT INTO mapa_atendimento_indiv (cod, cnes, mes, ano) VALUES (?, ?, 3, 2010)"},
        {"mapa_atendimento_consolidado", "cnes",
         "INSERT INTO mapa_atendimento_consolidado (cod, cnes, mes, ano) VALUES (?, ?, 3, 2010)"},
    };
    // Key 1 links 9990011 in every table and stays for the whole test. A check that only asked
    // whether a table had rows would then refuse the last save.
    for (const Vinculo& vinculo : vinculos)
        ambiente->executar(u(vinculo.insercao), {1, QStringLiteral("9990011")});
    abrirCadastro();
    // The row is picked anew each time, since a refused save leaves 9990022 in the field. The CEO
    // indicator is not touched and must come out as it was.
    const auto salvarComo = [&](const QString& cnes) {
        clicarLinha(QStringLiteral("gridEstabelecimentoSaude"), linhaDe(QStringLiteral("9990021")));
        digitar(QStringLiteral("edtCNESEstabelecimentoSaude"), cnes);
        digitar(QStringLiteral("edtNomeEstabelecimentoSaude"), QStringLiteral("ceo central"));
        clicar(QStringLiteral("btnGravarEstabelecimentoSaude"));
    };
    const QString antes = linha(linhaEstabelecimento, {QStringLiteral("9990021")});
    for (const Vinculo& vinculo : vinculos) {
        SCOPED_TRACE(vinculo.tabela);
        // Key 2 avoids the row already inserted with key 1. In each pass only this table names
        // 9990021, so each of the three has to be checked by the page for its refusal to appear.
        ambiente->executar(u(vinculo.insercao), {2, QStringLiteral("9990021")});
        salvarComo(QStringLiteral("9990022"));
        EXPECT_EQ(mensagensNovas(),
                  QStringList{u("O CNES 9990021 tem profissionais ou atendimentos vinculados e não pode ser alterado.")});
        EXPECT_TRUE(edit(QStringLiteral("edtCNESEstabelecimentoSaude"))->hasFocus());
        // The refused CNES stays in the field for the user to correct, while the stored row
        // remains as it was.
        EXPECT_EQ(edit(QStringLiteral("edtCNESEstabelecimentoSaude"))->text(), QStringLiteral("9990022"));
        EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990021")}), antes);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude WHERE cod_cnes_dv = '9990022'")), 0);
        // The link must still name the old CNES: it is neither moved to 9990022 nor removed. Table
        // and column names cannot be bound, so arg puts them into the text.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '9990021'")
                             .arg(QLatin1String(vinculo.tabela), QLatin1String(vinculo.coluna))),
                  1);
        // If the link stayed, the refusal in the next pass could come from this table and would no
        // longer prove anything about the next one.
        ambiente->executar(QStringLiteral("DELETE FROM %1 WHERE %2 = '9990021'")
                               .arg(QLatin1String(vinculo.tabela), QLatin1String(vinculo.coluna)));
    }

    // With a link its other fields still change, under the same CNES.
    ambiente->executar(u(vinculos[0].insercao), {2, QStringLiteral("9990021")});
    salvarComo(QStringLiteral("9990021"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    // All that follows the CNES, starting with the separator, so that the same text serves for the
    // row before and after its CNES changes.
    const QString editado = u("|999002|270430|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO|CEO CENTRAL|9990021|S");
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990021")}), QStringLiteral("9990021") + editado);

    // Once nothing names it (what names another establishment does not count), its CNES changes.
    ambiente->executar(QStringLiteral("DELETE FROM profissional_cnes_cbo WHERE cod_cnes = '9990021'"));
    // The rows naming 9990011 are still in all three tables, yet the change goes through.
    salvarComo(QStringLiteral("9990022"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(linha(linhaEstabelecimento, {QStringLiteral("9990022")}), QStringLiteral("9990022") + editado);
}

TEST_F(PaginaEstabelecimento, F10NoMunicipio)
{
    abrirCadastro();
    QString titulo;
    // The handler must be set before F10 is pressed, because it runs while the dialog is open and
    // its return value becomes the dialog's outcome. The title is copied out by reference, as the
    // dialog may be gone when the checks run.
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        titulo = dialogo.windowTitle();
        auto* listagem = dialogo.findChild<TKUVStringGrid*>(QStringLiteral("gridListagem"));
        ::digitar(dialogo, QStringLiteral("edPQNome"), QStringLiteral("arap"), Saida::Enter);
        // Row 1 is the first result under the header. The double click goes to the viewport, since
        // that is the widget that receives a grid's mouse events and cellRect is used in its
        // coordinates.
        QTest::mouseDClick(listagem->viewport(), Qt::LeftButton, {}, listagem->cellRect(1, 1).center());
        return dialogo.result();
    });
    QLineEdit* municipio = edit(QStringLiteral("edtMunicipioEstabelecimentoSaude"));
    municipio->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(municipio, Qt::Key_F10);
    EXPECT_EQ(titulo, u("Pesquisar por: MUNICÍPIO"));
    // The picked code arrives with six digits, and the combo beside it follows the field.
    EXPECT_EQ(municipio->text(), QStringLiteral("270030"));
    EXPECT_EQ(combo(QStringLiteral("cbNomeMunicipioEstabelecimentoSaude"))->currentText(),
              QStringLiteral("270030 - ARAPIRACA"));
}

TEST_F(PaginaEstabelecimento, ConsultaListaTodosEPesquisaUm)
{
    abrirItem(QStringLiteral("barTabelas"), 3);
    ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet24"));
    EXPECT_TRUE(edit(QStringLiteral("edPSCNESConsultaCod"))->hasFocus());
    const QStringList todos = linhas(QStringLiteral("gridCNES"));
    // Fatal on purpose, because at(3) below needs four rows. All establishments are listed here,
    // whatever the station's municipality.
    ASSERT_EQ(todos.size(), 4);
    // This grid puts the legal name before the establishment's name, the reverse of the register
    // page, and has neither SIASUS code nor CEO column.
    EXPECT_EQ(todos.at(3), QStringLiteral("9990041|SECRETARIA MUNICIPAL DA SAUDE DE SAO PAULO|HOSPITAL MUNICIPAL MODELO"));

    clicar(QStringLiteral("btnPesquisaCNES"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Informe o código!")});
    // mensagensNovas does not remove the messages it returns, so the last one can still be asked
    // for its type.
    EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Caixa);
    // A search without a code is refused and leaves the list as it was, unlike the unknown code
    // below, which empties the grid.
    EXPECT_EQ(linhas(QStringLiteral("gridCNES")), todos);
    digitar(QStringLiteral("edPSCNESConsultaCod"), QStringLiteral("9990031"));
    clicar(QStringLiteral("btnPesquisaCNES"));
    EXPECT_EQ(linhas(QStringLiteral("gridCNES")),
              QStringList{QStringLiteral("9990031|SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA|UNIDADE BASICA DE SAUDE JARDIM")});
    digitar(QStringLiteral("edPSCNESConsultaCod"), QStringLiteral("1111111"));
    clicar(QStringLiteral("btnPesquisaCNES"));
    EXPECT_EQ(linhas(QStringLiteral("gridCNES")), QStringList());
    clicar(QStringLiteral("JvXPButton21"));
    // The full list comes back although the search before it found nothing, and it must be equal
    // to the first one, order included.
    EXPECT_EQ(linhas(QStringLiteral("gridCNES")), todos);
    clicar(QStringLiteral("btnCancelaPesquisaCNES"));
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, 1);
}
