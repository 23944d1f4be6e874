/*
 * Covers the administration of users, groups and group permissions against a real test database.
 * The tests open the maintenance window as a chosen logged-in user, select rows by clicking and
 * press buttons; the entry dialogs these open are driven by handlers queued beforehand. Results
 * are checked twice, in the messages the platform recorded and in the rows read back by SQL. The
 * permission tests use a fixture derived from the first and work on the tree of group 50, which
 * the common setup creates anew for each test.
 */
#include "core/model/unitDAOFactory.h"
#include "core/model/unitGrupo.h"
#include "core/platform/unitSenha.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitFrmCadPermissao.h"
#include "core/ui/unitFrmManUsuario.h"
#include "tests/support/TesteComJanela.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <optional>

namespace {

const QString textoSupervisor = QStringLiteral("Somente o usuário SUPERVISOR pode usar o login SUPERVISOR.");

// Texts come in the order the rows are displayed, so comparing the list checks order as well as
// content. Column 0 holds the code and column 1 the name or description.
QStringList colunaDaLista(QTreeWidget* grid, int coluna)
{
    QStringList textos;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        textos << grid->topLevelItem(i)->text(coluna);
    return textos;
}

// Selects a row as a user does, by its exact text in column 1. The text must be unique in the
// list. The ASSERT leaves only this helper, so a test goes on after a missing row, with the
// failure recorded.
void clicarLinha(QTreeWidget* grid, const QString& texto)
{
    const auto achados = grid->findItems(texto, Qt::MatchExactly, 1);
    ASSERT_EQ(achados.size(), 1) << texto.toStdString();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the tree widget itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(achados.first()).center());
}

// What a user fills in the user dialog; fields left out are not touched.
struct DadosUsuario {
    // Callers fill these fields by position as well as by name, so their order is part of how the
    // type is used: name, login, password, forced change, group.
    std::optional<QString> nome = std::nullopt;
    std::optional<QString> login = std::nullopt;
    // Not set and empty differ: a field that is not set is not typed at all, which is how a test
    // edits a user without touching the password.
    std::optional<QString> senha = std::nullopt;
    std::optional<bool> alterarSenha = std::nullopt;
    std::optional<QString> grupo = std::nullopt;
};

// Fills the fields without leaving them or saving, so the caller decides when to press the button
// and can fill and save several times in one opening.
void preencher(QDialog& dialogo, const DadosUsuario& dados)
{
    if (dados.nome)
        digitar(dialogo, "edtNome", *dados.nome, Saida::Fica);
    if (dados.login)
        digitar(dialogo, "edtLogin", *dados.login, Saida::Fica);
    if (dados.senha)
        digitar(dialogo, "edtSenha", *dados.senha, Saida::Fica);
    if (dados.alterarSenha) {
        auto* caixa = controle<QCheckBox>(dialogo, "ckbAlterarSenha");
        // A click toggles, so it is sent only when the box differs from the wanted state. The
        // point lies 6 pixels from the left edge, on the indicator, because the middle of a wide
        // check box may be empty space.
        if (caixa->isChecked() != *dados.alterarSenha)
            QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
    }
    if (dados.grupo) {
        auto* combo = controle<QComboBox>(dialogo, "cboGrupo");
        // A description not in the list gives index -1, which leaves the combo box with nothing
        // chosen.
        combo->setCurrentIndex(combo->findText(*dados.grupo));
    }
}

// Gives each test a database with the installation's own group and RECEPCAO as number 50, which is
// also the default group of the users it inserts.
class ManutencaoUsuarios : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->executar(QStringLiteral("INSERT INTO grupos (cod_grupo, descricao) VALUES (50, 'RECEPCAO')"));
    }

    void TearDown() override
    {
        // The window is destroyed while the environment still exists, since the base class takes
        // that down next.
        manutencao.reset();
        TesteComBanco::TearDown();
    }

    // Inserts directly into the table, past the checks of the dialogs, and returns the code the
    // database gave. The password is hashed as passed, so it must already be in capitals to match
    // what the program compares.
    int usuario(const QString& login, const QString& nome, const QString& senhaDigitada, const char* alteraSenha = "N",
                int grupo = 50)
    {
        ambiente->executar(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {grupo, nome, login, senha::gerarHash(senhaDigitada), QString::fromLatin1(alteraSenha)});
        return codigoDe(login);
    }

    // Gives 0 when there is no such login, which the tests use as the sign that a user was
    // deleted.
    int codigoDe(const QString& login)
    {
        return ambiente->consultar(QStringLiteral("SELECT cod_usuario FROM usuario WHERE login = ?"), {login}).toInt();
    }

    QVariant coluna(const QString& login, const char* nomeColuna)
    {
        // A column name cannot be a bound parameter, so it is placed in the text, and callers pass
        // literals only. The login is bound.
        return ambiente->consultar(
            QStringLiteral("SELECT %1 FROM usuario WHERE login = ?").arg(QLatin1String(nomeColuna)), {login});
    }

    int quantos(const QString& sql, const QVariantList& valores = {})
    {
        return ambiente->consultar(sql, valores).toInt();
    }

    // Opens the window as the given user, whose name decides what it allows. A new call replaces
    // the window, so references and grids from an earlier call must not be used after it.
    QDialog& abrir(const QString& logado = QStringLiteral("ADMIN"))
    {
        manutencao = std::make_unique<TFrmManUsuario>(logado);
        manutencao->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(manutencao.get()));
        return *manutencao;
    }

    // The buttons and the list of groups sit on their own tab and can be clicked only when it is
    // in front.
    void irParaGrupos()
    {
        auto* abas = controle<QTabWidget>(*manutencao, "PageControl1");
        abas->setCurrentWidget(controle<QWidget>(*manutencao, "tsGrupos"));
    }

    // The user dialog that "&Adicionar" or "&Editar" opens, driven by acao.
    void noCadastro(std::function<void(QDialog&)> acao)
    {
        // The action is copied into the handler because it runs later, when the button is clicked.
        // What it captured by reference must still be alive by then. One call serves one opening.
        plataforma().aoAbrirDialogo([acao](QDialog& dialogo) {
            EXPECT_EQ(dialogo.objectName(), QStringLiteral("TFrmCadUsuario"));
            acao(dialogo);
            return int(QDialog::Rejected);
        });
    }

    std::unique_ptr<TFrmManUsuario> manutencao;
};

} // namespace

// ---------------------------------------------------------------------------
// Lists and the buttons that need a selection

TEST_F(ManutencaoUsuarios, ListaDeTodosDeixaADMINDeForaMasABuscaOAcha)
{
    // The code 1234 is chosen to have four digits, so that the grid shows the thousands separator
    // in "1.234".
    ambiente->executar(QStringLiteral("INSERT INTO usuario (cod_usuario, cod_grupo, nome, login, senha, altera_senha) "
                                      "VALUES (1234, 50, 'ADMINISTRADOR GERAL', 'ADMIN', 'x', 'N')"));
    usuario(QStringLiteral("BETO"), QStringLiteral("ADMINISTRADOR BETO"), QStringLiteral("B"));
    usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("A"));
    QDialog& dialogo = abrir();
    auto* grid = controle<QTreeWidget>(dialogo, "gridUsuarios");

    EXPECT_EQ(colunaDaLista(grid, 1), (QStringList{QStringLiteral("ADMINISTRADOR BETO"), QStringLiteral("ANA")}));
    // Searching with an empty field gives the same list as opening the window, again without the
    // ADMIN login.
    clicar(dialogo, "BitBtn1");
    EXPECT_EQ(colunaDaLista(grid, 1), (QStringList{QStringLiteral("ADMINISTRADOR BETO"), QStringLiteral("ANA")}));

    // The small letters match names in capitals, and both names begin with the same word. The user
    // left out above appears now, because the exclusion holds only for the full list.
    digitar(dialogo, "edtLocalizar", QStringLiteral("admin"), Saida::Fica);
    clicar(dialogo, "BitBtn1");
    EXPECT_EQ(colunaDaLista(grid, 1),
              (QStringList{QStringLiteral("ADMINISTRADOR BETO"), QStringLiteral("ADMINISTRADOR GERAL")}));
    EXPECT_EQ(grid->findItems(QStringLiteral("ADMINISTRADOR GERAL"), Qt::MatchExactly, 1).first()->text(0),
              QStringLiteral("1.234"));

    irParaGrupos();
    digitar(dialogo, "edtLocalizar2", QStringLiteral("rec"), Saida::Fica);
    clicar(dialogo, "BitBtn6");
    EXPECT_EQ(colunaDaLista(controle<QTreeWidget>(dialogo, "gridGrupos"), 1), QStringList{QStringLiteral("RECEPCAO")});
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(ManutencaoUsuarios, BotoesSemLinhaSelecionadaAvisamENadaAbrem)
{
    // The user cases come first because the loop only ever moves to the groups tab and never back.
    const struct {
        bool grupos;
        const char* botao;
        const char* texto;
    } casos[] = {
        {false, "BitBtn3", "Selecione o usuário que deseja editar."},
        {false, "BitBtn4", "Selecione o usuário que você deseja excluir!"},
        {true, "BitBtn8", "Selecione o grupo que deseja editar."},
        {true, "BitBtn9", "Selecione o grupo de acesso que você deseja excluir!"},
        {true, "permissao", "Selecione o grupo de acesso que você deseja editar as permissões!"},
    };
    // The grid has a row, so the refusals come from nothing being selected and not from an empty
    // list.
    usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("A"));
    QDialog& dialogo = abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.botao);
        if (caso.grupos)
            irParaGrupos();
        plataforma().mensagens.clear();
        clicar(dialogo, caso.botao);
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].texto, QString::fromUtf8(caso.texto));
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Erro);
    }
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario")), 1);
    // The two are the installation's administrators and the RECEPCAO of the setup.
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM grupos")), 2);
}

TEST_F(ManutencaoUsuarios, ExcluirUsuarioPerguntaAntes)
{
    usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("A"));
    usuario(QStringLiteral("BIA"), QStringLiteral("BIA"), QStringLiteral("B"));
    QDialog& dialogo = abrir();

    clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), QStringLiteral("ANA"));
    // The answer is queued before the click because the question is asked, and must be answered,
    // during it.
    plataforma().responder(QMessageBox::No);
    clicar(dialogo, "BitBtn4");
    EXPECT_NE(codigoDe(QStringLiteral("ANA")), 0);
    plataforma().responder(QMessageBox::Yes);
    // The row is not clicked again: after a "No" the selection stays, so the same user is asked
    // about. Only this second round adds the success message.
    clicar(dialogo, "BitBtn4");
    EXPECT_EQ(codigoDe(QStringLiteral("ANA")), 0);
    EXPECT_NE(codigoDe(QStringLiteral("BIA")), 0);

    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Deseja excluir o usuário?"), QStringLiteral("Deseja excluir o usuário?"),
                           QStringLiteral("Registro eliminado com sucesso.")}));
}

// Nobody can lock the installation out of its own administration.
TEST_F(ManutencaoUsuarios, RegrasQueNaoDeixamTrancarAAdministracao)
{
    // The three users fall into group 50 by the helper's default, which is where the 3 in the
    // group refusal comes from.
    usuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR"), QStringLiteral("S"));
    usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("A"));
    usuario(QStringLiteral("BIA"), QStringLiteral("BIA"), QStringLiteral("B"));
    ambiente->executar(QStringLiteral("INSERT INTO grupos (cod_grupo, descricao) VALUES (60, 'VAZIO')"));
    // Group 60 has a permission row but no users, so it may be deleted, and the row must still be
    // there afterwards.
    ambiente->executar(QStringLiteral("INSERT INTO permissao (cod_grupo, cod_link) VALUES (60, 2)"));
    const int usuariosAntes = quantos(QStringLiteral("SELECT COUNT(*) FROM usuario"));

    enum class Acao { ExcluirUsuario, RenomearUsuario, ExcluirGrupo };
    const struct {
        const char* logado;
        Acao acao;
        QString alvo;
        QStringList textos;
        const char* verificacao; // a count that must be 1 afterwards
    } casos[] = {
        {"ANA", Acao::ExcluirUsuario, QStringLiteral("ANA"),
         {QStringLiteral("Você não pode excluir o seu próprio usuário.")},
         "SELECT COUNT(*) FROM usuario WHERE login = 'ANA'"},
        {"SUPERVISOR", Acao::ExcluirUsuario, QStringLiteral("SUPERVISOR"),
         {QStringLiteral("O usuário SUPERVISOR não pode ser excluído.")},
         "SELECT COUNT(*) FROM usuario WHERE login = 'SUPERVISOR'"},
        {"ANA", Acao::ExcluirUsuario, QStringLiteral("SUPERVISOR"),
         {QStringLiteral("O usuário SUPERVISOR não pode ser excluído.")},
         "SELECT COUNT(*) FROM usuario WHERE login = 'SUPERVISOR'"},
        {"SUPERVISOR", Acao::RenomearUsuario, QStringLiteral("SUPERVISOR"),
         {QStringLiteral("O login do usuário SUPERVISOR não pode ser alterado.")},
         "SELECT COUNT(*) FROM usuario WHERE login = 'SUPERVISOR'"},
        {"SUPERVISOR", Acao::ExcluirGrupo, QStringLiteral("RECEPCAO"),
         {QStringLiteral("O grupo de acesso não pode ser excluído: 3 usuário(s) pertence(m) a ele.")},
         "SELECT COUNT(*) FROM grupos WHERE cod_grupo = 50"},
        // an empty group goes, and touches neither users nor permissions
        {"SUPERVISOR", Acao::ExcluirGrupo, QStringLiteral("VAZIO"),
         {QStringLiteral("Deseja excluir o grupo de acesso?"), QStringLiteral("Registro eliminado com sucesso.")},
         "SELECT COUNT(*) FROM permissao WHERE cod_grupo = 60"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.logado) + " " + caso.alvo.toStdString());
        plataforma().mensagens.clear();
        // Each case opens its own window, since the logged-in user is fixed when it is created.
        QDialog& dialogo = abrir(QString::fromLatin1(caso.logado));
        switch (caso.acao) {
        case Acao::ExcluirUsuario:
            clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), caso.alvo);
            clicar(dialogo, "BitBtn4");
            break;
        case Acao::RenomearUsuario:
            clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), caso.alvo);
            // The rename is refused inside the user dialog when saving, not by the button that
            // opens it.
            noCadastro([&](QDialog& cadastro) {
                preencher(cadastro, {.login = QStringLiteral("CHEFE")});
                clicar(cadastro, "BitBtn1");
            });
            clicar(dialogo, "BitBtn3");
            break;
        case Acao::ExcluirGrupo:
            irParaGrupos();
            clicarLinha(controle<QTreeWidget>(dialogo, "gridGrupos"), caso.alvo);
            // "Yes" is queued for both group cases. RECEPCAO is refused all the same and its
            // expected texts hold no question, so the members are counted before anything is
            // asked.
            plataforma().responder(QMessageBox::Yes);
            clicar(dialogo, "BitBtn9");
            break;
        }
        EXPECT_EQ(plataforma().textosMostrados(), caso.textos);
        EXPECT_EQ(quantos(QString::fromLatin1(caso.verificacao)), 1);
    }
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE cod_grupo = 60")), 0);
    // The total is compared as well, so a deletion of some user the single cases do not name would
    // be noticed.
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario")), usuariosAntes);
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario WHERE login = 'CHEFE'")), 0);
}

// ---------------------------------------------------------------------------
// User dialog

// The password saved is the password typed: every password edit takes the
// login's 60 characters.
TEST_F(ManutencaoUsuarios, SenhaGravadaEAQueFoiDigitada)
{
    QDialog& dialogo = abrir();
    noCadastro([&](QDialog& cadastro) {
        // A shorter limit here would cut the password silently, and the user could not log in with
        // what was typed.
        EXPECT_EQ(controle<QLineEdit>(cadastro, "edtSenha")->maxLength(), 60);
        preencher(cadastro, {QStringLiteral("Maria"), QStringLiteral("maria"), QStringLiteral("senha12345"), false,
                             QStringLiteral("RECEPCAO")});
        clicar(cadastro, "BitBtn1");
    });
    clicar(dialogo, "BitBtn2");
    const QString armazenada = coluna(QStringLiteral("MARIA"), "senha").toString();
    EXPECT_TRUE(senha::conferir(QStringLiteral("SENHA12345"), armazenada));
    // "SENHA123" is the typed password cut to eight characters; it must not match, which shows
    // that all ten were kept.
    EXPECT_FALSE(senha::conferir(QStringLiteral("SENHA123"), armazenada));
}

TEST_F(ManutencaoUsuarios, NovoUsuarioGravadoDuasVezesFicaUmSoESemTrocaDeSenha)
{
    QDialog& dialogo = abrir();
    QString codigoMostrado;
    noCadastro([&](QDialog& cadastro) {
        EXPECT_EQ(cadastro.windowTitle(), QStringLiteral("Cadastro de Usuário"));
        EXPECT_EQ(controle<QLineEdit>(cadastro, "edtSenha")->echoMode(), QLineEdit::Password);
        // No group is suggested for a new user, so it has to be chosen on purpose.
        EXPECT_EQ(controle<QComboBox>(cadastro, "cboGrupo")->currentText(), QString());
        preencher(cadastro, {QStringLiteral("Maria da Silva"), QStringLiteral("maria"), QStringLiteral("abc1"), false,
                             QStringLiteral("RECEPCAO")});
        clicar(cadastro, "BitBtn1");
        // The dialog stays open after the first save and now knows the code of the new row, so the
        // second save must update that row and not insert another.
        clicar(cadastro, "BitBtn1");
        codigoMostrado = controle<QLineEdit>(cadastro, "edtCodigoUsuario")->text();
        // The password field is emptied by the save. The second save therefore carries no password
        // and must keep the stored one, as the hash check below shows.
        EXPECT_TRUE(controle<QLineEdit>(cadastro, "edtSenha")->text().isEmpty());
    });
    clicar(dialogo, "BitBtn2");

    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario")), 1);
    // The dialog must show the code the database assigned, in the same number format as the rest
    // of the program.
    EXPECT_EQ(codigoMostrado, formatarNumero(codigoDe(QStringLiteral("MARIA"))));
    EXPECT_EQ(coluna(QStringLiteral("MARIA"), "nome"), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(coluna(QStringLiteral("MARIA"), "altera_senha"), QStringLiteral("N"));
    EXPECT_EQ(coluna(QStringLiteral("MARIA"), "cod_grupo").toInt(), 50);
    const QString armazenada = coluna(QStringLiteral("MARIA"), "senha").toString();
    EXPECT_TRUE(senha::isHashAtual(armazenada));
    EXPECT_TRUE(senha::conferir(QStringLiteral("ABC1"), armazenada));
    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("Registro inserido com sucesso."),
                                                          QStringLiteral("Registro atualizado com sucesso.")}));
}

TEST_F(ManutencaoUsuarios, EditarSemDigitarSenhaMantemAArmazenadaEDigitandoTroca)
{
    // Inserted with "S" so that the check box starts checked and clearing it can be seen in the
    // row.
    const int codigo = usuario(QStringLiteral("JOSE"), QStringLiteral("JOSE"), QStringLiteral("VELHA"), "S");
    const QString antes = coluna(QStringLiteral("JOSE"), "senha").toString();
    QDialog& dialogo = abrir();
    clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), QStringLiteral("JOSE"));
    QString senhaDepoisDaPrimeira;
    noCadastro([&](QDialog& cadastro) {
        EXPECT_EQ(controle<QLineEdit>(cadastro, "edtCodigoUsuario")->text(), formatarNumero(codigo));
        EXPECT_EQ(controle<QLineEdit>(cadastro, "edtLogin")->text(), QStringLiteral("JOSE"));
        // The stored password is never put in the field; leaving it empty means keeping it.
        EXPECT_TRUE(controle<QLineEdit>(cadastro, "edtSenha")->text().isEmpty());
        EXPECT_TRUE(controle<QCheckBox>(cadastro, "ckbAlterarSenha")->isChecked());
        EXPECT_EQ(controle<QComboBox>(cadastro, "cboGrupo")->currentText(), QStringLiteral("RECEPCAO"));
        // Enter moves on
        QTest::keyClick(controle<QLineEdit>(cadastro, "edtNome"), Qt::Key_Return);
        EXPECT_EQ(cadastro.focusWidget(), controle<QLineEdit>(cadastro, "edtLogin"));

        preencher(cadastro, {.nome = QStringLiteral("Jose Pereira"), .alterarSenha = false,
                             .grupo = QStringLiteral("ADMINISTRADORES")});
        clicar(cadastro, "BitBtn1");
        // Read between the two saves, because the second one replaces it and the first result
        // would be lost.
        senhaDepoisDaPrimeira = coluna(QStringLiteral("JOSE"), "senha").toString();

        preencher(cadastro, {.senha = QStringLiteral("nova")});
        // Both saves happen in one opening: the first must leave the hash exactly as it was, the
        // second must replace it.
        clicar(cadastro, "BitBtn1");
    });
    clicar(dialogo, "BitBtn3");

    EXPECT_EQ(senhaDepoisDaPrimeira, antes);
    const QString depois = coluna(QStringLiteral("JOSE"), "senha").toString();
    EXPECT_TRUE(senha::conferir(QStringLiteral("NOVA"), depois));
    EXPECT_FALSE(senha::conferir(QStringLiteral("VELHA"), depois));
    EXPECT_EQ(coluna(QStringLiteral("JOSE"), "nome"), QStringLiteral("Jose Pereira"));
    EXPECT_EQ(coluna(QStringLiteral("JOSE"), "altera_senha"), QStringLiteral("N"));
    // The code of the administrators group is looked up, so the test does not depend on its
    // number.
    EXPECT_EQ(coluna(QStringLiteral("JOSE"), "cod_grupo"),
              ambiente->consultar(QStringLiteral("SELECT cod_grupo FROM grupos WHERE descricao = 'ADMINISTRADORES'")));
    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("Registro atualizado com sucesso."),
                                                          QStringLiteral("Registro atualizado com sucesso.")}));
}

TEST_F(ManutencaoUsuarios, CamposQueFaltamSaoPedidosNaOrdemENadaSeGrava)
{
    // Each row supplies one more field than the one before, so the message names the first gap in
    // the order name, login, password, group. The row with blanks shows that a name of spaces
    // alone counts as missing.
    const struct {
        DadosUsuario dados;
        const char* texto;
        const char* foco;
    } casos[] = {
        {{}, "Informe o nome.", "edtNome"},
        {{.nome = QStringLiteral("  ")}, "Informe o nome.", "edtNome"},
        {{.nome = QStringLiteral("Ana")}, "Informe o login.", "edtLogin"},
        {{.nome = QStringLiteral("Ana"), .login = QStringLiteral("ana")}, "Informe o senha.", "edtSenha"},
        {{.nome = QStringLiteral("Ana"), .login = QStringLiteral("ana"), .senha = QStringLiteral("x")},
         "Informe o grupo.", "cboGrupo"},
    };
    QDialog& dialogo = abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        plataforma().mensagens.clear();
        QString foco;
        noCadastro([&](QDialog& cadastro) {
            preencher(cadastro, caso.dados);
            clicar(cadastro, "BitBtn1");
            // The focus is read while the dialog is open and must be on the field the message asks
            // for.
            foco = cadastro.focusWidget() ? cadastro.focusWidget()->objectName() : QString();
        });
        clicar(dialogo, "BitBtn2");
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{QString::fromUtf8(caso.texto)});
        EXPECT_EQ(foco, QLatin1String(caso.foco));
    }
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario")), 0);
}

TEST_F(ManutencaoUsuarios, LoginJaUsadoERecusadoAoInserirEAoRenomear)
{
    usuario(QStringLiteral("JOAO"), QStringLiteral("JOAO"), QStringLiteral("J"));
    usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("A"));
    QDialog& dialogo = abrir();

    // First the insertion: "joao" is typed in small letters and still collides with the stored
    // JOAO, so the comparison is made on the capitals.
    noCadastro([&](QDialog& cadastro) {
        preencher(cadastro, {QStringLiteral("Outro Joao"), QStringLiteral("joao"), QStringLiteral("x"), false,
                             QStringLiteral("RECEPCAO")});
        clicar(cadastro, "BitBtn1");
    });
    clicar(dialogo, "BitBtn2");

    clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), QStringLiteral("ANA"));
    noCadastro([&](QDialog& cadastro) {
        // Then the rename, with only the login changed. Both paths must give the same message,
        // which names the login in capitals.
        preencher(cadastro, {.login = QStringLiteral("joao")});
        clicar(cadastro, "BitBtn1");
    });
    clicar(dialogo, "BitBtn3");

    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario WHERE login = 'JOAO'")), 1);
    // The name is unchanged, so the refused insertion did not overwrite the existing user either.
    EXPECT_EQ(coluna(QStringLiteral("JOAO"), "nome"), QStringLiteral("JOAO"));
    EXPECT_NE(codigoDe(QStringLiteral("ANA")), 0);
    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("O login JOAO já é usado por outro usuário."),
                                                          QStringLiteral("O login JOAO já é usado por outro usuário.")}));
}

TEST_F(ManutencaoUsuarios, SoOSupervisorUsaOLoginSUPERVISOR)
{
    const int codAna = usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("A"));
    // The case that is allowed comes last because it creates the SUPERVISOR row, and the cases
    // before it expect a count of 0.
    const struct {
        const char* logado;
        bool editarAna;   // else a new user
        bool grava;
    } casos[] = {
        {"ADMIN", false, false},
        {"ADMIN", true, false},
        {"ANA", true, false},
        {"SUPERVISOR", false, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.logado + std::string(caso.editarAna ? " renomeando" : " inserindo"));
        plataforma().mensagens.clear();
        QDialog& dialogo = abrir(QString::fromLatin1(caso.logado));
        if (caso.editarAna)
            clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), QStringLiteral("ANA"));
        noCadastro([&](QDialog& cadastro) {
            preencher(cadastro, {QStringLiteral("Supervisor"), QStringLiteral("supervisor"), QStringLiteral("s"), false,
                                 QStringLiteral("RECEPCAO")});
            clicar(cadastro, "BitBtn1");
        });
        clicar(dialogo, caso.editarAna ? "BitBtn3" : "BitBtn2");
        EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM usuario WHERE login = 'SUPERVISOR'")),
                  caso.grava ? 1 : 0);
        if (!caso.grava) {
            EXPECT_EQ(plataforma().textosMostrados(), QStringList{textoSupervisor});
        }
    }
    // ANA still has her login and code, so neither refused rename reached the table.
    EXPECT_EQ(codigoDe(QStringLiteral("ANA")), codAna);
}

TEST_F(ManutencaoUsuarios, SoOSupervisorAlteraOuExcluiOUsuarioSUPERVISOR)
{
    usuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR"), QStringLiteral("SEGREDO"));
    const QString antes = coluna(QStringLiteral("SUPERVISOR"), "senha").toString();
    // Opens a new window as the given user, selects SUPERVISOR and tries to save a new password.
    // The window stays open with the row selected.
    const auto trocarSenha = [&](const QString& logado) {
        QDialog& dialogo = abrir(logado);
        clicarLinha(controle<QTreeWidget>(dialogo, "gridUsuarios"), QStringLiteral("SUPERVISOR"));
        noCadastro([&](QDialog& cadastro) {
            preencher(cadastro, {.senha = QStringLiteral("tomada")});
            clicar(cadastro, "BitBtn1");
        });
        clicar(dialogo, "BitBtn3");
    };

    trocarSenha(QStringLiteral("ADMIN"));
    // The hash is compared with its earlier value, not just tested against a password, so any
    // rewriting at all would show.
    EXPECT_EQ(coluna(QStringLiteral("SUPERVISOR"), "senha"), antes);
    // Uses the window and the selection that the lambda left behind, still as ADMIN.
    clicar(*manutencao, "BitBtn4");
    EXPECT_NE(codigoDe(QStringLiteral("SUPERVISOR")), 0);
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Somente o usuário SUPERVISOR pode alterar o usuário SUPERVISOR."),
                           QStringLiteral("O usuário SUPERVISOR não pode ser excluído.")}));
    // Cleared so that the last check sees only the messages of the permitted change.
    plataforma().mensagens.clear();

    // SUPERVISOR choosing its own password ends the file with the initial one
    const QString senhaInicial = ambiente->caminho(QStringLiteral("senha-inicial.txt"));
    QFile arquivo(senhaInicial);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    trocarSenha(QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(senha::conferir(QStringLiteral("TOMADA"), coluna(QStringLiteral("SUPERVISOR"), "senha").toString()));
    EXPECT_FALSE(QFile::exists(senhaInicial));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Registro atualizado com sucesso.")});
}

// ---------------------------------------------------------------------------
// Group dialog

TEST_F(ManutencaoUsuarios, GrupoNovoERenomeadoSemRepetirDescricao)
{
    QDialog& dialogo = abrir();
    irParaGrupos();
    // Types a description into the group dialog opened by the given button and returns how it
    // ended. The value stays -1 if no dialog opens, which matches neither Accepted nor Rejected.
    const auto gravarGrupo = [&](const char* botao, const QString& descricao) {
        int resultado = -1;
        plataforma().aoAbrirDialogo([&](QDialog& cadastro) {
            EXPECT_EQ(cadastro.objectName(), QStringLiteral("TFrmCadGrupo"));
            digitar(cadastro, "edtDescricao", descricao, Saida::Fica);
            clicar(cadastro, "BitBtn1");
            resultado = cadastro.result();
            return resultado;
        });
        clicar(dialogo, botao);
        return resultado;
    };

    // The order matters: this creates the FATURAMENTO that the refused rename below collides with.
    EXPECT_EQ(gravarGrupo("BitBtn7", QStringLiteral("faturamento")), QDialog::Accepted);
    // Refused although typed in small letters, because descriptions are compared in capitals.
    EXPECT_EQ(gravarGrupo("BitBtn7", QStringLiteral("recepcao")), QDialog::Rejected);
    clicarLinha(controle<QTreeWidget>(dialogo, "gridGrupos"), QStringLiteral("RECEPCAO"));
    EXPECT_EQ(gravarGrupo("BitBtn8", QStringLiteral("faturamento")), QDialog::Rejected);
    // The group is still selected and still called RECEPCAO after the refusal, so the rename needs
    // no new click.
    EXPECT_EQ(gravarGrupo("BitBtn8", QStringLiteral("balcao")), QDialog::Accepted);

    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM grupos WHERE cod_grupo = 50")),
              QStringLiteral("BALCAO"));
    // A count of 1 shows that the refused rename did not produce a second group with this
    // description.
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE descricao = 'FATURAMENTO'")), 1);
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Registro inserido com sucesso."),
                           QStringLiteral("Já existe um grupo com a descrição RECEPCAO."),
                           QStringLiteral("Já existe um grupo com a descrição FATURAMENTO."),
                           QStringLiteral("Registro atualizado com sucesso.")}));
}

// ---------------------------------------------------------------------------
// Permission tree (the installation's items: tops 1, 4, 15, 18, 24; 4 has the
// children 5 and 10, with the grandchildren 6-9 and 11-14)

namespace {

// Opens the tree of group 50 and addresses its nodes by item code. Clicks go to the drawn check
// box, so the tests go through the same mouse handling as a user and do not set states directly.
class ArvorePermissoes : public ManutencaoUsuarios {
protected:
    void abrirArvore()
    {
        // Calling this again replaces the dialog, which reads the stored permissions anew. The
        // tree pointer is taken from the new dialog, as the old tree dies with the old one.
        dialogo = std::make_unique<TFrmCadPermissao>();
        // The group must be set before show(), so that the dialog already knows whose permissions
        // to display when it opens.
        dialogo->grupo = TGrupo::buscarGrupo(50);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
        arvore = controle<QTreeWidget>(*dialogo, "TreeView1");
    }

    void TearDown() override
    {
        // The dialog goes first, then the maintenance window and the environment through the base
        // class.
        dialogo.reset();
        ManutencaoUsuarios::TearDown();
    }

    QTreeWidgetItem* no(int codLink) const
    {
        // A node's label ends in its own two-digit code after those of its ancestors. Item 7 is
        // looked for as "07" and found in "Alterar - 040507"; without the padding the last two
        // characters would never equal "7".
        const QString codigo = QStringLiteral("%1").arg(codLink, 2, 10, QLatin1Char('0'));
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            if ((*it)->text(0).right(2) == codigo)
                return *it;
        // Records the failure at the place of the search; callers use the pointer without testing
        // it.
        ADD_FAILURE() << "sem o nó " << codLink;
        return nullptr;
    }

    // The check box as the style draws it for the node.
    QRect caixa(QTreeWidgetItem* item) const
    {
        // Scrolling comes before the measuring, because the item's rectangle depends on the scroll
        // position and a click outside the viewport would hit nothing.
        arvore->scrollToItem(item);
        QStyleOptionViewItem opcao;
        opcao.initFrom(arvore);
        opcao.rect = arvore->visualItemRect(item);
        // Without the check indicator feature the style reserves no room for a box, and the
        // rectangle would not be the one the tree draws.
        opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opcao.text = item->text(0);
        opcao.checkState = item->checkState(0);
        return arvore->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, arvore);
    }

    void clicarCaixa(int codLink)
    {
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, caixa(no(codLink)).center());
    }

    void clicarTexto(int codLink)
    {
        const QRect quadro = caixa(no(codLink));
        // Aims 30 pixels to the right of the box at the same height, so the click lands on the
        // label of the same row.
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, QPoint(quadro.right() + 30, quadro.center().y()));
    }

    // Own codes of the fully checked nodes at every level; a node in any other state is left out.
    // Sorting makes the result independent of the order of the tree.
    QList<int> marcados() const
    {
        QList<int> codigos;
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked)
                codigos << (*it)->text(0).right(2).toInt();
        std::sort(codigos.begin(), codigos.end());
        return codigos;
    }

    // Reads the table and not the tree, so a test can tell what was saved from what is only shown.
    QList<int> gravados()
    {
        QList<int> codigos;
        QSqlQuery consulta(ambiente->verificacao());
        consulta.exec(QStringLiteral("SELECT cod_link FROM permissao WHERE cod_grupo = 50 ORDER BY cod_link"));
        while (consulta.next())
            codigos << consulta.value(0).toInt();
        return codigos;
    }

    std::unique_ptr<TFrmCadPermissao> dialogo;
    QTreeWidget* arvore = nullptr;
};

} // namespace

TEST_F(ArvorePermissoes, MostraOGrupoEOsItensComOsCodigosDeSeusAncestrais)
{
    // Only item 7 is stored, without its ancestors 5 and 4. The tree must show just that, so
    // loading marks exactly the stored rows and does not apply the rules of a click.
    ambiente->executar(QStringLiteral("INSERT INTO permissao (cod_grupo, cod_link) VALUES (50, 7)"));
    abrirArvore();
    EXPECT_EQ(controle<QLabel>(*dialogo, "Panel")->text(), QStringLiteral("RECEPCAO"));
    EXPECT_EQ(arvore->topLevelItemCount(), 5);
    EXPECT_EQ(no(1)->text(0), QStringLiteral("Sistema - 01"));
    // The label is built from the path: item 10 lies under top item 4, which gives 04 followed by
    // 10.
    EXPECT_EQ(no(10)->text(0), QStringLiteral("Alta Complexidade - 0410"));
    EXPECT_EQ(no(7)->text(0), QStringLiteral("Alterar - 040507"));
    EXPECT_EQ(no(7)->parent(), no(5));
    EXPECT_TRUE(no(5)->isExpanded());
    EXPECT_EQ(marcados(), QList<int>{7});
}

TEST_F(ArvorePermissoes, MarcarUmNetoMarcaPaiETopoEDesmarcarSoOsLevaQuandoNadaMaisOsSegura)
{
    abrirArvore();
    // Marking 6 brings in its parent 5 and the top 4, since an item is of no use when the levels
    // above it are closed.
    clicarCaixa(6);
    EXPECT_EQ(marcados(), (QList<int>{4, 5, 6}));
    // Nothing else under 5 or 4 is marked, so taking 6 away takes both of them too.
    clicarCaixa(6);
    EXPECT_EQ(marcados(), QList<int>{});

    // a sibling keeps the parent; a grandchild under the other child keeps the top
    clicarCaixa(6);
    clicarCaixa(7);
    clicarCaixa(11);
    EXPECT_EQ(marcados(), (QList<int>{4, 5, 6, 7, 10, 11}));
    // Item 7 is still marked under 5, so only 6 goes.
    clicarCaixa(6);
    EXPECT_EQ(marcados(), (QList<int>{4, 5, 7, 10, 11}));
    // Now 5 has no marked child and goes with 7, but 4 stays because 10 is still marked under it.
    clicarCaixa(7);
    EXPECT_EQ(marcados(), (QList<int>{4, 10, 11}));
    // With 11 the last branch empties: first 10 loses its only marked child, then 4 loses its own.
    clicarCaixa(11);
    EXPECT_EQ(marcados(), QList<int>{});

    // a click beside the check box changes no state; Space is a click on it
    clicarTexto(6);
    EXPECT_EQ(marcados(), QList<int>{});
    EXPECT_EQ(arvore->currentItem(), no(6));
    // Uses the node that the click on the text made current; the result matches a click on its
    // check box, ancestors included.
    QTest::keyClick(arvore, Qt::Key_Space);
    EXPECT_EQ(marcados(), (QList<int>{4, 5, 6}));
}

TEST_F(ArvorePermissoes, OTopoLevaTodosOsDescendentesEOFilhoOsSeus)
{
    abrirArvore();
    clicarCaixa(4);
    EXPECT_EQ(marcados(), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // Clearing 10 takes its children 11 to 14 down with it, while 4 stays because 5 is still
    // marked.
    clicarCaixa(10);
    EXPECT_EQ(marcados(), (QList<int>{4, 5, 6, 7, 8, 9}));
    clicarCaixa(4);
    EXPECT_EQ(marcados(), QList<int>{});
    clicarCaixa(24);
    // The 14 marks are item 24 and what lies below it, and 24 being the lowest code shows that no
    // other branch was touched.
    EXPECT_EQ(marcados().size(), 14);
    EXPECT_EQ(marcados().first(), 24);
}

TEST_F(ArvorePermissoes, GravarDuasVezesDeixaUmaLinhaPorItemMarcadoETiraAsDesmarcadas)
{
    // A row stored beforehand, so that the save has something to remove and not only rows to add.
    ambiente->executar(QStringLiteral("INSERT INTO permissao (cod_grupo, cod_link) VALUES (50, 19)"));
    abrirArvore();
    // Item 19 starts checked from the stored row, so this click clears it. The next two mark 6
    // with 5 and 4, then 1 with 2 and 3: the six items expected below.
    clicarCaixa(19);
    clicarCaixa(6);
    clicarCaixa(1);
    clicar(*dialogo, "BitBtn1");
    // The second save finds all six rows in place and must not add them again.
    clicar(*dialogo, "BitBtn1");

    EXPECT_EQ(gravados(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM permissao WHERE cod_grupo = 50")), 6);
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Gravação concluida."), QStringLiteral("Gravação concluida.")}));

    // the administrators' rights are not touched
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM permissao p JOIN grupos g ON g.cod_grupo = p.cod_grupo "
                                     "WHERE g.descricao = 'ADMINISTRADORES'")),
              37);
    // A second dialog reads the rows back, which checks that what was saved is also what is shown
    // later.
    abrirArvore();
    EXPECT_EQ(marcados(), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ArvorePermissoes, GravacaoQueFalhaDizQueFalhouENuncaQueConcluiu)
{
    abrirArvore();
    clicarCaixa(1);
    // Cutting the program's own connection makes the save fail without touching the data.
    TDAOFactory::getDAOFactory(1)->desconectar();
    clicar(*dialogo, "BitBtn1");
    // Connected again before the checks, so the rest of the test and the teardown find the
    // connection as it was.
    TDAOFactory::getDAOFactory(1)->conectar();

    const QStringList textos = plataforma().textosMostrados();
    EXPECT_FALSE(textos.contains(QStringLiteral("Gravação concluida.")));
    EXPECT_TRUE(textos.contains(
        QStringLiteral("Não foi possível gravar as permissões do grupo. A gravação não foi concluída.")));
    // The marks for item 1 and its children stay in the dialog only; none of them may be found in
    // the table.
    EXPECT_EQ(gravados(), QList<int>{});
}

// A grant the database refuses stops the save with its reason and never ends
// in "Gravação concluida."; a grant that another station gave first (the
// insert meets the unique group and item) counts as done.
TEST_F(ArvorePermissoes, RecusaDoBancoDizQueFalhouEConcessaoDeOutraEstacaoContaComoFeita)
{
    // The session variable OUTRA makes the inner insert of the trigger happen once. That insert
    // fires the trigger again, which then finds the variable set and skips the branch instead of
    // repeating without end.
    ambiente->executar(QStringLiteral("CREATE EXCEPTION ex_teste_permissao 'item recusado'"));
    // Item 3 is refused; item 2 is granted by "another station" (an
    // autonomous transaction that commits the same row) just before this insert.
    ambiente->executar(QStringLiteral(
        "CREATE TRIGGER bi_teste_permissao FOR permissao ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
        "IF (NEW.cod_link = 3) THEN EXCEPTION ex_teste_permissao; "
        "IF (NEW.cod_link = 2 AND RDB$GET_CONTEXT('USER_SESSION', 'OUTRA') IS NULL) THEN BEGIN "
        "RDB$SET_CONTEXT('USER_SESSION', 'OUTRA', '1'); "
        "IN AUTONOMOUS TRANSACTION DO INSERT INTO permissao (cod_grupo, cod_link) "
        "VALUES (NEW.cod_grupo, NEW.cod_link); END END"));
    abrirArvore();
    // Marks 3 and, as its ancestor, 1. Item 2 stays clear, so this save meets only the refusal.
    clicarCaixa(3);
    clicar(*dialogo, "BitBtn1");
    // Two messages in a fixed order: first the database's reason with the place it came from, then
    // the plain statement that the permissions were not saved.
    ASSERT_EQ(plataforma().mensagens.size(), 2u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitPermissao.atualizaPermissao(param1)\r\n")));
    EXPECT_TRUE(plataforma().mensagens[0].texto.contains(QStringLiteral("item recusado")));
    EXPECT_EQ(plataforma().mensagens[1].texto,
              QStringLiteral("Não foi possível gravar as permissões do grupo. A gravação não foi concluída."));
    EXPECT_FALSE(gravados().contains(3));

    plataforma().mensagens.clear();
    // Clears the refused item, so the next save can only meet the row that already exists.
    clicarCaixa(3);
    // Inserting 2 fires the trigger, which commits the same row first, so the program's own insert
    // then breaks the unique key. The permission is there as wanted, and the save must end as a
    // success.
    clicarCaixa(2);
    clicar(*dialogo, "BitBtn1");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Gravação concluida.")});
    // One row, the one from the other transaction: the failed insert left no second.
    EXPECT_EQ(quantos(QStringLiteral("SELECT COUNT(*) FROM permissao WHERE cod_grupo = 50 AND cod_link = 2")), 1);
    EXPECT_FALSE(gravados().contains(3));
}

TEST_F(ArvorePermissoes, PermissaoAbreAArvoreDoGrupoSelecionado)
{
    QDialog& manut = abrir();
    irParaGrupos();
    // The tree opens for the selected group, so the row must be clicked before the button.
    clicarLinha(controle<QTreeWidget>(manut, "gridGrupos"), QStringLiteral("RECEPCAO"));
    QString painel;
    int topos = 0;
    // The texts are copied out inside the handler, since the dialog belongs to the code that
    // opened it and may be gone after the click.
    plataforma().aoAbrirDialogo([&](QDialog& permissoes) {
        painel = controle<QLabel>(permissoes, "Panel")->text();
        topos = controle<QTreeWidget>(permissoes, "TreeView1")->topLevelItemCount();
        // Closes the dialog without saving; only the opening and the group passed to it are of
        // interest here.
        clicar(permissoes, "Bitbtn5");
        EXPECT_FALSE(permissoes.isVisible());
        return permissoes.result();
    });
    clicar(manut, "permissao");
    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TFrmCadPermissao")});
    EXPECT_EQ(painel, QStringLiteral("RECEPCAO"));
    EXPECT_EQ(topos, 5);
}
