// The "Profissional" page driven as the user does: professionals typed and
// saved, picked from the grid and changed, searched, linked to establishments
// and occupations (also through F10) and unlinked; the rows checked.
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Card numbers that pass the definitive check, and one provisional.
const QString cnsAna = QStringLiteral("123456789010000");
// The card check weighs the fifteen digits from 15 down to 1 and wants a multiple of 11. Here 2 x
// 15 + 1 x 5 + 9 x 1 = 44, which passes.
const QString cnsBruno = QStringLiteral("200000000010009");
const QString cnsCarla = QStringLiteral("198765432100003");
// A number starting with 7 is provisional, yet it passes the same sum: 7 x 15 + 5 = 110, ten times
// 11.
const QString cnsProvisorio = QStringLiteral("700000000000005");

// The rows read with this come back as one text, the columns joined by bars in the order selected
// here, so changing the column order breaks the expected strings below.
const QString linhaProfissional = QStringLiteral("SELECT cod, cns, nome, conselho, cpf FROM profissional WHERE cns = ?");

// Fixture whose tests start with the page already open and empty of professionals. Rows are put in
// either through the form (preencher and a click) or straight into the table
// (inserirProfissional), and the second way needs the page to read the table again before they
// show.
class PaginaProfissional : public TesteComJanela {
protected:
    void SetUp() override
    {
        // The base goes first because it sets up the window that abrirItem works on. A failed
        // assertion here makes the test body be skipped, so no test types into the wrong page.
        TesteComJanela::SetUp();
        abrirItem(QStringLiteral("barCadastro"), 0);
        ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet20"));
    }

    // Rewrites the four fields, so nothing typed by an earlier case is left over. The CPF comes
    // after the CNS on purpose: moving on takes the focus out of the CNS field, whose own check
    // then runs before a save is clicked.
    void preencher(const QString& nome, const QString& conselho, const QString& cns, const QString& cpf)
    {
        digitar(QStringLiteral("edPSNomeProfissionalCad"), nome);
        digitar(QStringLiteral("edPSConselhoProfissionalCad"), conselho);
        digitar(QStringLiteral("edPSCnsProfissionalCad"), cns);
        digitar(QStringLiteral("edPSCpfProfissionalCad"), cpf);
    }

    // Goes round the form and its checks and lets the test choose the code. The grid does not
    // learn of the row until the page is opened again or a search is made.
    void inserirProfissional(int cod, const QString& cns, const QString& nome)
    {
        // The council and CPF are fixed, and tests that pick the row compare with them. The CPF
        // would not pass the form: the first nine digits weigh 90, which leaves 2 when divided by
        // 11, so the first check digit would have to be 9 and not 4. A test that saves such a row
        // must type another CPF.
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome, conselho, cpf) "
                                          "VALUES (?, ?, ?, 'CRM 1', '111.222.333-44')"),
                           {cod, cns, nome});
    }

    // The grid row of the professional of that name (1 = first), -1 when not listed.
    int linhaDe(const QString& nome)
    {
        const QStringList listados = linhas(QStringLiteral("gridProfissional"));
        // The name is the second piece of a line such as "2|BRUNO LIMA|...". The whole piece is
        // compared, so "ANA SOUZA" does not find "ANA SOUZA LIMA", and of two equal names the
        // upper one wins.
        for (int i = 0; i < listados.size(); ++i)
            if (listados.at(i).section(QLatin1Char('|'), 1, 1) == nome)
                return i + 1;
        return -1;
    }

    // F10 in the field; in the dialog the text is typed with Enter and the row of the code double-clicked.
    void f10(const QString& campo, const QString& texto, const QString& codigo, QString* titulo)
    {
        // The handler is set before the key is pressed, since the dialog opens in answer to it. It
        // holds references to the arguments of f10, so it has to run before f10 returns.
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            *titulo = dialogo.windowTitle();
            // The global digitar is called in the next statement because the fixture's own, which
            // types in the main window, hides it here.
            auto* listagem = dialogo.findChild<TKUVStringGrid*>(QStringLiteral("gridListagem"));
            ::digitar(dialogo, QStringLiteral("edPQNome"), texto, Saida::Enter);
            // Row 0 holds the headings. Both cells and cellRect take the column first and then the
            // row. The double click goes to the viewport, as cellRect gives its coordinates there
            // and a scroll area gets its mouse events through it.
            for (int l = 1; l < listagem->rowCount(); ++l)
                if (listagem->cells(0, l) == codigo)
                    QTest::mouseDClick(listagem->viewport(), Qt::LeftButton, {}, listagem->cellRect(1, l).center());
            // Hands back what the double click left as the result. When no row has the code
            // nothing is clicked, and the result stays what it was before.
            return dialogo.result();
        });
        // The field takes the focus before the key, so that whatever the field left behind does on
        // exit has happened by the time the dialog opens.
        QLineEdit* origem = edit(campo);
        origem->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(origem, Qt::Key_F10);
    }
};

} // namespace

// On an empty table the first code is 1 and the next is 2. The same two saves show how input is
// stored: text in upper case, the CPF with its punctuation.
TEST_F(PaginaProfissional, NovosProfissionaisTomamOMaiorCodigoMaisUm)
{
    // Opening the page puts the cursor in the name, so the user can type at once.
    EXPECT_TRUE(edit(QStringLiteral("edPSNomeProfissionalCad"))->hasFocus());
    preencher(QStringLiteral("ana souza"), QStringLiteral("crm 1234"), cnsAna, QStringLiteral("12345678909"));
    clicar(QStringLiteral("btnProfissionalGravar"));
    // The council is optional. It is stored empty, which shows as two bars together in the row
    // read back and as a closing bar in the grid, where it is the last column.
    preencher(QStringLiteral("bruno lima"), QString(), cnsProvisorio, QStringLiteral("98765432100"));
    clicar(QStringLiteral("btnProfissionalGravar"));

    // No message confirms a save.
    EXPECT_EQ(mensagensNovas(), QStringList());
    // "12345678909" typed without punctuation is stored as "123.456.789-09".
    EXPECT_EQ(linha(linhaProfissional, {cnsAna}),
              QStringLiteral("1|") + cnsAna + QStringLiteral("|ANA SOUZA|CRM 1234|123.456.789-09"));
    EXPECT_EQ(linha(linhaProfissional, {cnsProvisorio}),
              QStringLiteral("2|") + cnsProvisorio + QStringLiteral("|BRUNO LIMA||987.654.321-00"));
    // The grid has its own column order: code, name, card, CPF, council. The table query gives the
    // card before the name and the CPF last.
    EXPECT_EQ(linhas(QStringLiteral("gridProfissional")),
              (QStringList{QStringLiteral("1|ANA SOUZA|") + cnsAna + QStringLiteral("|123.456.789-09|CRM 1234"),
                           QStringLiteral("2|BRUNO LIMA|") + cnsProvisorio + QStringLiteral("|987.654.321-00|")}));
    // The code must be emptied along with the rest: a code left in the form would make the next
    // save a change of that professional instead of a new one.
    for (const char* campo : {"edPSNomeProfissionalCad", "edPSConselhoProfissionalCad", "edPSCnsProfissionalCad",
                              "edPSCodigoProfissional"})
        EXPECT_TRUE(edit(u(campo))->text().isEmpty()) << campo;
    // The CPF field has an input mask, so text() would still return the dots and the dash and
    // never be empty. The displayed text shows that no digit is left.
    EXPECT_EQ(edit(QStringLiteral("edPSCpfProfissionalCad"))->displayText(), QStringLiteral("___.___.___-__"));
}

// Seven refused saves on the same open page, then one more with a short card number. The messages
// are compared as whole lists, so an extra one from a later check would fail too.
TEST_F(PaginaProfissional, ChecagensNaOrdemENadaGravado)
{
    struct Caso {
        const char* nome;
        QString cns;
        const char* cpf;
        // What appears from the typing to the end of the save, in order. A wrong card number gives
        // two messages: one on leaving the field, and one from the save, which finds it empty.
        QStringList mensagens;
    };
    // The numbers are one step away from good ones. The digits of cnsAna weigh 440, 40 times 11;
    // ending in 1 they weigh 441 and fail. For the CPF 123456789 the check digits are 09, so 00 is
    // refused.
    const Caso casos[] = {
        {"", cnsAna, "12345678909", {u("Informe Nome do Profissional.")}},
        {"ANA", QString(), "12345678909", {u("Informe CNS do Profissional.")}},
        // Leaving the field with a wrong number empties it.
        {"ANA", QStringLiteral("123456789010001"), "12345678909",
         {u("CNS digitado não é válido!!!"), u("Informe CNS do Profissional.")}},
        {"ANA", QStringLiteral("ABC"), "12345678909", {u("CNS digitado não é válido!!!"), u("Informe CNS do Profissional.")}},
        {"ANA", cnsAna, "", {u("Informe o CPF do Profissional.")}},
        // Part of a CPF, or one whose check digits are wrong.
        {"ANA", cnsAna, "111", {u("CPF inválido.")}},
        {"ANA", cnsAna, "12345678900", {u("CPF inválido.")}},
    };
    for (const Caso& caso : casos) {
        // Names the failing case in the output, since the cases share the same assertion.
        SCOPED_TRACE(caso.nome + caso.cns.toStdString() + caso.cpf);
        preencher(u(caso.nome), QString(), caso.cns, u(caso.cpf));
        clicar(QStringLiteral("btnProfissionalGravar"));
        // mensagensNovas gives what came since it was last asked, so each pass sees its own
        // messages and no others.
        EXPECT_EQ(mensagensNovas(), caso.mensagens);
    }
    // The last case was refused for its CPF, and the page puts the cursor back in the field to be
    // corrected.
    EXPECT_TRUE(edit(QStringLiteral("edPSCpfProfissionalCad"))->hasFocus());
    // A shorter number pasted in, the button pressed with the focus still in the field.
    edit(QStringLiteral("edPSCnsProfissionalCad"))->setText(cnsAna.left(14));
    // click() moves no focus, unlike a mouse click, so the exit check that would empty the field
    // does not run and the 14 digits reach the length check of the save. The CPF left by the last
    // case would be refused as well, so the single message also shows that the length is looked at
    // before the CPF.
    controle<QPushButton>(QStringLiteral("btnProfissionalGravar"))->click();
    EXPECT_EQ(mensagensNovas(), QStringList{u("Verifique CNS, tamanho máximo = 15.")});
    // One count at the end is enough for the eight attempts: a row written by any of them would
    // still be there.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional")), 0);
}

TEST_F(PaginaProfissional, ProfissionalEscolhidoNaGradeMudaPeloCodigo)
{
    // Codes 5 and 8 are apart from each other and from the grid rows 1 and 2, so a row number
    // taken for a code would show.
    inserirProfissional(5, cnsAna, QStringLiteral("ANA SOUZA"));
    inserirProfissional(8, cnsBruno, QStringLiteral("BRUNO LIMA"));
    // SetUp opened the page before these rows existed. Leaving it and opening it again loads them
    // into the grid.
    clicar(QStringLiteral("btnProfissionalCancelar"));
    abrirItem(QStringLiteral("barCadastro"), 0);

    clicarLinha(QStringLiteral("gridProfissional"), linhaDe(QStringLiteral("ANA SOUZA")));
    // The code in the form is what ties the next save to row 5.
    EXPECT_EQ(edit(QStringLiteral("edPSCodigoProfissional"))->text(), QStringLiteral("5"));
    EXPECT_EQ(edit(QStringLiteral("edPSCnsProfissionalCad"))->text(), cnsAna);
    EXPECT_EQ(edit(QStringLiteral("edPSCpfProfissionalCad"))->text(), QStringLiteral("111.222.333-44"));
    EXPECT_EQ(edit(QStringLiteral("edPSConselhoProfissionalCad"))->text(), QStringLiteral("CRM 1"));

    // Name, council and CPF change; the row and its code stay.
    digitar(QStringLiteral("edPSNomeProfissionalCad"), QStringLiteral("ana souza lima"));
    // Needed for the save to pass, because the CPF that inserirProfissional stores has wrong check
    // digits.
    digitar(QStringLiteral("edPSCpfProfissionalCad"), QStringLiteral("12345678909"));
    clicar(QStringLiteral("btnProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(linha(linhaProfissional, {cnsAna}),
              QStringLiteral("5|") + cnsAna + QStringLiteral("|ANA SOUZA LIMA|CRM 1|123.456.789-09"));
    // Still two rows: the save changed row 5 and inserted none.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional")), 2);

    // Another card number for the professional picked, or another
    // professional's: refused, every row as it was, what was typed stays.
    const QString todos = QStringLiteral("SELECT LIST(cod || ' ' || cns || ' ' || nome, ';') FROM profissional");
    // LIST folds the table into one text such as "5 123456789010000 ANA SOUZA LIMA;8
    // 200000000010009 BRUNO LIMA", so a single comparison covers both rows. It is read after the
    // change above and therefore holds the new name.
    const QString antes = linha(todos);
    struct Recusa {
        QString cns;
        QString mensagem;
    };
    // The first number belongs to nobody, so the message is about the card of code 5 itself. The
    // second is stored for code 8, and the message names that owner instead.
    const Recusa recusas[] = {
        {cnsCarla, u("#Erro : unitProfissional.gravarProfissional\r\nO profissional de código 5 tem o CNS ") + cnsAna
                       + u(": o CNS de um profissional cadastrado não pode ser alterado.")},
        {cnsBruno, u("#Erro : unitProfissional.gravarProfissional\r\nO CNS ") + cnsBruno
                       + u(" já pertence a outro profissional (código 8).")},
    };
    for (const Recusa& recusa : recusas) {
        SCOPED_TRACE(recusa.cns.toStdString());
        // Picking the row again loads its stored values over the text that the previous refusal
        // left in the form.
        clicarLinha(QStringLiteral("gridProfissional"), linhaDe(QStringLiteral("ANA SOUZA LIMA")));
        digitar(QStringLiteral("edPSCnsProfissionalCad"), recusa.cns);
        // A changed name goes along with the refused card, so a save that wrote part of the form
        // would be seen in the comparison of the rows.
        digitar(QStringLiteral("edPSNomeProfissionalCad"), QStringLiteral("outro nome"));
        clicar(QStringLiteral("btnProfissionalGravar"));
        EXPECT_EQ(mensagensNovas(), QStringList{recusa.mensagem});
        EXPECT_EQ(linha(todos), antes);
        // The professional stays picked after the refusal, so the user can correct the card and
        // save again without going back to the grid.
        EXPECT_EQ(edit(QStringLiteral("edPSCodigoProfissional"))->text(), QStringLiteral("5"));
        EXPECT_EQ(edit(QStringLiteral("edPSCnsProfissionalCad"))->text(), recusa.cns);
    }

    // A new professional typed with a stored card number rewrites that professional.
    clicar(QStringLiteral("btnProfissionalCancelar"));
    // The form now has no code, which is the difference from the refusals above: the same stored
    // card is accepted when nobody is picked.
    abrirItem(QStringLiteral("barCadastro"), 0);
    preencher(QStringLiteral("bruno lima filho"), QStringLiteral("coren 9"), cnsBruno, QStringLiteral("22233344405"));
    clicar(QStringLiteral("btnProfissionalGravar"));
    // The row is found by its card and keeps code 8. Name, council and CPF are the ones typed.
    EXPECT_EQ(linha(linhaProfissional, {cnsBruno}),
              QStringLiteral("8|") + cnsBruno + QStringLiteral("|BRUNO LIMA FILHO|COREN 9|222.333.444-05"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional")), 2);
}

// The professional picked, then another search: what is typed next is a new
// professional, and the one picked keeps his row and his link.
TEST_F(PaginaProfissional, ConsultarDesfazAEscolhaDaGrade)
{
    // The card constants do not follow the names here: code 8 has cnsBruno but is called CARLA
    // DIAS, so cnsCarla stays free for the professional typed later.
    inserirProfissional(5, cnsAna, QStringLiteral("ANA SOUZA"));
    inserirProfissional(8, cnsBruno, QStringLiteral("CARLA DIAS"));
    // No column list, so the values follow the order of the table: professional, establishment,
    // occupation. Both professionals get a link so that one lost or moved by the save can be
    // noticed.
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (5, '9990011', '225125')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (8, '9990011', '223505')"));
    clicar(QStringLiteral("btnProfissionalCancelar"));
    abrirItem(QStringLiteral("barCadastro"), 0);
    // Kept whole, to be compared after the save that must not touch this row.
    const QString ana = linha(linhaProfissional, {cnsAna});

    clicarLinha(QStringLiteral("gridProfissional"), linhaDe(QStringLiteral("ANA SOUZA")));
    // Picking a professional fills the lower grid with his links alone: one of the two stored.
    EXPECT_EQ(linhas(QStringLiteral("gridInformacaoProfissional")).size(), 1);
    digitar(QStringLiteral("edPSNomeProfissionalCad"), QStringLiteral("CARLA"));
    clicar(QStringLiteral("btnProfissionalConsultar"));
    EXPECT_EQ(linhaDe(QStringLiteral("CARLA DIAS")), 1);
    // This is the point of the test. With code 5 still in the form, the save below would be taken
    // as a change of ANA SOUZA.
    EXPECT_TRUE(edit(QStringLiteral("edPSCodigoProfissional"))->text().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("gridInformacaoProfissional")), QStringList());
    // The lower buttons lose the professional as well, so a link cannot be added to someone who is
    // no longer shown as picked.
    clicar(QStringLiteral("btnInformacaoProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Selecione primeiramente um profissional.")});

    preencher(QStringLiteral("carla souza"), QString(), cnsCarla, QStringLiteral("12345678909"));
    clicar(QStringLiteral("btnProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(linha(linhaProfissional, {cnsAna}), ana);
    // The greatest code is 8, so the new professional gets 9.
    EXPECT_EQ(linha(linhaProfissional, {cnsCarla}),
              QStringLiteral("9|") + cnsCarla + QStringLiteral("|CARLA SOUZA||123.456.789-09"));
    EXPECT_EQ(linha(QStringLiteral("SELECT cod_cbo FROM profissional_cnes_cbo WHERE cod_profissional = 5")),
              QStringLiteral("225125"));
    // The two links put in at the start: the save added none and removed none.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional_cnes_cbo")), 2);
}

TEST_F(PaginaProfissional, ConsultarPorOcupacaoOuNome)
{
    // The page is not opened again here, because each search reads the table itself.
    inserirProfissional(1, cnsAna, QStringLiteral("ANA SOUZA"));
    inserirProfissional(2, cnsBruno, QStringLiteral("BRUNO LIMA"));
    inserirProfissional(3, cnsCarla, QStringLiteral("CARLA DIAS"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9990011', '225125')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (2, '9990011', '223505')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (3, '9990021', '225125')"));
    struct Caso {
        const char* filtro;
        QStringList nomes;
    };
    // One field serves both searches. 225125 is matched with the occupations of the links, which
    // gives codes 1 and 3; LIMA is looked for inside the names, and A is in the three of them. An
    // unknown occupation and an empty field both give an empty grid.
    const Caso casos[] = {
        {"225125", {QStringLiteral("ANA SOUZA"), QStringLiteral("CARLA DIAS")}},
        {"LIMA", {QStringLiteral("BRUNO LIMA")}},
        {"A", {QStringLiteral("ANA SOUZA"), QStringLiteral("BRUNO LIMA"), QStringLiteral("CARLA DIAS")}},
        {"999999", {}},
        {"", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.filtro);
        digitar(QStringLiteral("edPSNomeProfissionalCad"), u(caso.filtro));
        clicar(QStringLiteral("btnProfissionalConsultar"));
        QStringList nomes;
        // The name is the second piece of each line. The order counts too, as the lists are
        // compared item by item.
        for (const QString& listado : linhas(QStringLiteral("gridProfissional")))
            nomes << listado.section(QLatin1Char('|'), 1, 1);
        EXPECT_EQ(nomes, caso.nomes);
    }
    // Asked once after the loop, so it covers each search: finding nobody is not reported.
    EXPECT_EQ(mensagensNovas(), QStringList());
}

TEST_F(PaginaProfissional, VinculosIncluidosEExcluidos)
{
    inserirProfissional(1, cnsAna, QStringLiteral("ANA SOUZA"));
    clicar(QStringLiteral("btnProfissionalCancelar"));
    abrirItem(QStringLiteral("barCadastro"), 0);

    // Adding a link needs a professional picked above, deleting one needs a link picked below.
    // With neither, each button has its own message.
    clicar(QStringLiteral("btnInformacaoProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Selecione primeiramente um profissional.")});
    clicar(QStringLiteral("btnInformacaoProfissionalExcluir"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Por Favor, selecione um registro para exclusão!")});

    clicarLinha(QStringLiteral("gridProfissional"), 1);
    // A CNES that no establishment has leaves its combo empty, without a word.
    digitar(QStringLiteral("edPSCnesProfissionalCad"), QStringLiteral("1234567"));
    EXPECT_EQ(combo(QStringLiteral("cbCnesProfissionalCad"))->count(), 0);
    // A good occupation, so that the missing establishment is the one reason left to refuse.
    digitar(QStringLiteral("edPSCboProfissionalCad"), QStringLiteral("225125"));
    clicar(QStringLiteral("btnInformacaoProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Informe CNES da informação Profissional.")});
    // A known code fills the combo with its description, and it is the combo, empty a moment ago,
    // that let the save be refused.
    digitar(QStringLiteral("edPSCnesProfissionalCad"), QStringLiteral("9990011"));
    EXPECT_EQ(combo(QStringLiteral("cbCnesProfissionalCad"))->currentText(),
              u("9990011 - SECRETARIA MUNICIPAL DE SAUDE DE MACEIO -> UNIDADE BASICA DE SAUDE CENTRO"));
    // The opposite case: the establishment is good and the occupation unknown.
    digitar(QStringLiteral("edPSCboProfissionalCad"), QStringLiteral("999999"));
    clicar(QStringLiteral("btnInformacaoProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Informe CBO da informação Profissional.")});
    // Covers the three refused saves so far.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional_cnes_cbo")), 0);

    digitar(QStringLiteral("edPSCboProfissionalCad"), QStringLiteral("225125"));
    EXPECT_EQ(combo(QStringLiteral("cbCboProfissionalCad"))->currentText(), u("225125 - MÉDICO CLÍNICO"));
    clicar(QStringLiteral("btnInformacaoProfissionalGravar"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(linha(QStringLiteral("SELECT cod_profissional, cod_cnes, cod_cbo FROM profissional_cnes_cbo")),
              QStringLiteral("1|9990011|225125"));
    // The table holds the codes alone; the grid adds the description of each. The first column is
    // the code of the professional.
    EXPECT_EQ(linhas(QStringLiteral("gridInformacaoProfissional")),
              QStringList{u("1|9990011|SECRETARIA MUNICIPAL DE SAUDE DE MACEIO|225125|MÉDICO CLÍNICO")});
    // Saving empties the form but leaves the links listed, so the one just added can be picked
    // below without choosing the professional again.
    EXPECT_TRUE(edit(QStringLiteral("edPSCodigoProfissional"))->text().isEmpty());

    // "No" keeps the link, "Yes" deletes it.
    clicarLinha(QStringLiteral("gridInformacaoProfissional"), 1);
    // The answer is given beforehand, because the question opens and is answered during the click.
    plataforma().responder(QMessageBox::No);
    clicar(QStringLiteral("btnInformacaoProfissionalExcluir"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Deseja realmente excluir o registro?")});
    EXPECT_EQ(plataforma().mensagens.back().titulo, u("Atenção"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional_cnes_cbo")), 1);
    plataforma().responder(QMessageBox::Yes);
    // The row is not clicked again: answering "No" keeps the link picked.
    clicar(QStringLiteral("btnInformacaoProfissionalExcluir"));
    EXPECT_EQ(mensagensNovas(), (QStringList{u("Deseja realmente excluir o registro?"),
                                             u("Informação Profissional excluida com sucesso!")}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM profissional_cnes_cbo")), 0);
    EXPECT_EQ(linhas(QStringLiteral("gridInformacaoProfissional")), QStringList());
}

TEST_F(PaginaProfissional, F10NoCnesENoCbo)
{
    inserirProfissional(1, cnsAna, QStringLiteral("ANA SOUZA"));
    clicar(QStringLiteral("btnProfissionalCancelar"));
    abrirItem(QStringLiteral("barCadastro"), 0);
    // The link saved at the end needs a professional picked first.
    clicarLinha(QStringLiteral("gridProfissional"), 1);

    // Filled by the dialog handler on each call. The two expected titles differ, so one left from
    // the first call could not pass for the second.
    QString titulo;
    // Establishments of every municipality are offered.
    f10(QStringLiteral("edPSCnesProfissionalCad"), QStringLiteral("sao paulo"), QStringLiteral("9990041"), &titulo);
    EXPECT_EQ(titulo, u("Pesquisar por: ESTABELECIMENTO DE SAÚDE"));
    // A choice in the dialog does what typing the code would: the field gets the code and the
    // combo its description.
    EXPECT_EQ(edit(QStringLiteral("edPSCnesProfissionalCad"))->text(), QStringLiteral("9990041"));
    EXPECT_EQ(combo(QStringLiteral("cbCnesProfissionalCad"))->currentText(),
              u("9990041 - SECRETARIA MUNICIPAL DA SAUDE DE SAO PAULO -> HOSPITAL MUNICIPAL MODELO"));
    f10(QStringLiteral("edPSCboProfissionalCad"), QStringLiteral("enfermeiro"), QStringLiteral("223505"), &titulo);
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar por: CBO"));
    EXPECT_EQ(edit(QStringLiteral("edPSCboProfissionalCad"))->text(), QStringLiteral("223505"));
    EXPECT_EQ(combo(QStringLiteral("cbCboProfissionalCad"))->currentText(), QStringLiteral("223505 - ENFERMEIRO"));
    clicar(QStringLiteral("btnInformacaoProfissionalGravar"));
    // The codes chosen in the two dialogs are the ones written, not just shown.
    EXPECT_EQ(linha(QStringLiteral("SELECT cod_profissional, cod_cnes, cod_cbo FROM profissional_cnes_cbo")),
              QStringLiteral("1|9990041|223505"));
}
