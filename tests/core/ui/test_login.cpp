/*
 * Takes the login box through entering, refusing, forced and voluntary password changes, leaving,
 * and the preparation work it runs for its window. The fixture builds the main window without
 * showing it and opens the box over it; tests insert users with a chosen form of stored password,
 * type into the box and read the window's user fields, the platform's messages and the table.
 * Dialogs that the login opens in turn are driven by handlers, which must be queued before the
 * action that opens them.
 */
#include "core/model/unitUsuario.h"
#include "core/platform/unitSenha.h"
#include "core/ui/unitFrmLogin.h"
#include "tests/support/TesteComJanela.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <stdexcept>

namespace {

// The window is built but not shown, so these tests see the login as it is when the program
// starts. Rights are chosen in the constructor because googletest runs it before SetUp.
class Login : public TesteComJanela {
protected:
    Login() { direitos = Direitos::DoUsuario; }

    // The login box of a window not shown yet, as the window's creation opens it.
    void iniciarJanela() override
    {
        // The window comes first because the box is constructed on a reference to it.
        montarJanela();
        dialogo = std::make_unique<TFrmLogin>(*janela);
        dialogo->show();
        dialogo->activateWindow();
        // Typed keys and focus checks need an active window, so each test starts only after the
        // box has become one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
    }

    // The box refers to the window, so it has to go before the base fixture takes down what it
    // built.
    void TearDown() override
    {
        dialogo.reset();
        TesteComJanela::TearDown();
    }

    // The stored password is written exactly as passed, so the caller picks its form: a current
    // hash, the earlier cipher or empty. The login doubles as the name, and the user code is left
    // to the database.
    void usuario(const QString& login, const QString& senhaArmazenada, const char* alteraSenha = "N", int grupo = 1)
    {
        ambiente->executar(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {grupo, login, login, senhaArmazenada, QString::fromLatin1(alteraSenha)});
    }

    // The name must be that of an existing action, since the result of the search is used
    // directly.
    bool menuHabilitado(const char* nome) const
    {
        return janela->findChild<QAction*>(QLatin1String(nome))->isEnabled();
    }

    QString senhaArmazenada(const QString& login)
    {
        return ambiente->consultar(QStringLiteral("SELECT senha FROM usuario WHERE login = ?"), {login}).toString();
    }

    std::unique_ptr<TFrmLogin> dialogo;
};

} // namespace

TEST_F(Login, MinusculasEntramEAJanelaRecebeOUsuarioComSeusDireitos)
{
    // a group of its own without any right
    ambiente->executar(QStringLiteral("INSERT INTO grupos (cod_grupo, descricao) VALUES (50, 'RECEPCAO')"));
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")), "N", 50);
    // The hash was made from "ABC123" and the user stored as "MARIA", so entering with small
    // letters works only because the box raises both to capitals.
    entrarNoLogin(*dialogo, QStringLiteral("maria"), QStringLiteral("abc123"));

    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("MARIA"));
    EXPECT_GT(janela->codUsuario, 0);
    EXPECT_EQ(janela->codGrupo, 50);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("KORVA - Modulo Município.     Usuário: MARIA"));
    // These entries start enabled and the login takes them away: group 50 has no permission rows,
    // so the user ends with neither.
    EXPECT_FALSE(menuHabilitado("AlterarSenha"));
    EXPECT_FALSE(menuHabilitado("ManutencaodeUsuario"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Login, SenhaErradaAvisaEODialogoFica)
{
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")));
    entrarNoLogin(*dialogo, QStringLiteral("maria"), QStringLiteral("errada"));
    // A login that does not exist must give the very same text as a wrong password, so the message
    // does not tell the two apart.
    entrarNoLogin(*dialogo, QStringLiteral("joao"), QStringLiteral("abc123"));

    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("Erro 001 - Usuário ou senha invalidos. "),
                                                          QStringLiteral("Erro 001 - Usuário ou senha invalidos. ")}));
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    // The menu still has its starting state, which shows that rights are applied only by a login
    // that succeeds.
    EXPECT_TRUE(menuHabilitado("AlterarSenha"));
}

TEST_F(Login, SenhaDaFormaAnteriorEntraEPassaParaAFormaAtual)
{
    // The earlier form is reversible and needs the key both to write the row here and to check it
    // during the login, so the variable must live until the end of the test.
    VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "000102030405060708090a0b0c0d0e0f");
    usuario(QStringLiteral("JOSE"), senha::cifrarFormaAnterior(QStringLiteral("VELHA")));
    entrarNoLogin(*dialogo, QStringLiteral("jose"), QStringLiteral("velha"));

    EXPECT_EQ(janela->loginUsuario, QStringLiteral("JOSE"));
    const QString armazenada = senhaArmazenada(QStringLiteral("JOSE"));
    // The login rewrote the row: the password that was just confirmed is hashed and takes the
    // place of the ciphertext, so the next login no longer needs the key.
    EXPECT_TRUE(senha::isHashAtual(armazenada));
    EXPECT_TRUE(senha::conferir(QStringLiteral("VELHA"), armazenada));
}

TEST_F(Login, QuemPrecisaTrocarASenhaTrocaEEntraDeNovo)
{
    // The "S" marks the password as one that has to be changed before the user gets in.
    usuario(QStringLiteral("ANA"), senha::gerarHash(QStringLiteral("INICIAL")), "S");
    QStringList senhaAtualVisivel;
    // With the keyboard only: Enter in "Nova Senha" goes to "Gravar", Enter there
    // presses it; first with the new password empty, then with a good one.
    QStringList focoAposEnter;
    plataforma().aoAbrirDialogo([&](QDialog& troca) {
        troca.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&troca));
        // Recorded to prove that the current password field is left empty in a forced change and
        // does not repeat what was typed in the login.
        senhaAtualVisivel << troca.findChild<QLineEdit*>(QStringLiteral("edtSenha"))->text();
        auto* nova = troca.findChild<QLineEdit*>(QStringLiteral("edtNovaSenha"));
        // The first round types nothing, so pressing the button gives error 003 and must bring the
        // focus back to the field, which the check at the top of the second round confirms. The
        // second round saves "nova".
        for (const QString& digitada : {QString(), QStringLiteral("nova")}) {
            EXPECT_TRUE(nova->hasFocus());
            QTest::keyClicks(nova, digitada);
            QTest::keyClick(nova, Qt::Key_Return);
            focoAposEnter << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        return troca.result();
    });
    entrarNoLogin(*dialogo, QStringLiteral("ana"), QStringLiteral("inicial"));

    // Only dialogs run through the platform are listed; the login box was opened with show() and
    // does not appear.
    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TFrmAlteraSenha")});
    EXPECT_EQ(senhaAtualVisivel, QStringList{QString()});
    EXPECT_EQ(focoAposEnter, (QStringList{QStringLiteral("JvXPButton1"), QStringLiteral("JvXPButton1")}));
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Erro 003 - Informe uma nova senha."), QStringLiteral("Senha alterada.")}));
    // not in yet: the login starts over
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    EXPECT_TRUE(::controle<QLineEdit>(*dialogo, QStringLiteral("edtSenha"))->text().isEmpty());
    // The mark is cleared together with the change, otherwise the next login would demand another
    // one.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT altera_senha FROM usuario WHERE login = 'ANA'")),
              QStringLiteral("N"));

    // The old password is tried first: it must be refused, and only then the new one lets the user
    // in.
    entrarNoLogin(*dialogo, QStringLiteral("ana"), QStringLiteral("inicial"));
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    entrarNoLogin(*dialogo, QStringLiteral("ana"), QStringLiteral("nova"));
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("ANA"));
}

// The printed initial password cannot be kept: the forced change refuses it
// as the new one. The first change of SUPERVISOR's password removes the file
// that kept it.
TEST_F(Login, TrocaObrigatoriaRecusaASenhaInicialEOArquivoSaiNaPrimeiraTroca)
{
    usuario(QStringLiteral("SUPERVISOR"), senha::gerarHash(QStringLiteral("INICIAL")), "S");
    const QString arquivoSenha = ambiente->caminho(QStringLiteral("senha-inicial.txt"));
    QFile arquivo(arquivoSenha);
    // An empty file is enough, because only its existence is looked at.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    bool arquivoAposRecusa = false;
    plataforma().aoAbrirDialogo([&](QDialog& troca) {
        auto* nova = troca.findChild<QLineEdit*>(QStringLiteral("edtNovaSenha"));
        auto* gravar = troca.findChild<QPushButton*>(QStringLiteral("JvXPButton1"));
        QTest::keyClicks(nova, QStringLiteral("inicial"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        // All three are sampled between the two attempts, as they cannot be seen once the dialog
        // is done: the file is still there, the refused password was wiped and the dialog stayed
        // open. The wiping matters, since the keys typed next would otherwise be added to
        // "inicial".
        arquivoAposRecusa = QFile::exists(arquivoSenha) && nova->text().isEmpty() && troca.isVisible();
        QTest::keyClicks(nova, QStringLiteral("propria"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        return troca.result();
    });
    entrarNoLogin(*dialogo, QStringLiteral("supervisor"), QStringLiteral("inicial"));
    EXPECT_TRUE(arquivoAposRecusa);
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Erro 005 - A nova senha deve ser diferente da atual."),
                           QStringLiteral("Senha alterada.")}));
    EXPECT_FALSE(QFile::exists(arquivoSenha));

    // The initial password has to stop working, not just lose its file.
    entrarNoLogin(*dialogo, QStringLiteral("supervisor"), QStringLiteral("inicial"));
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    entrarNoLogin(*dialogo, QStringLiteral("supervisor"), QStringLiteral("propria"));
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("SUPERVISOR"));
}

// Every attempt costs one key derivation, whether the login exists or not
// and whatever the form of its stored password.
TEST_F(Login, CadaTentativaCustaUmaDerivacaoExistaOLoginOuNao)
{
    // The key is set so that JOSE's earlier-form password can really be checked; the test then
    // measures a plain wrong password and not a missing key.
    VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "0123456789abcdef0123456789abcdef");
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")));
    usuario(QStringLiteral("JOSE"), senha::cifrarFormaAnterior(QStringLiteral("VELHA")));
    usuario(QStringLiteral("VAZIO"), QString());
    // The rows stand for a current hash, an unknown login, the earlier form and an empty stored
    // password.
    const struct {
        const char* login;
        const char* senha;
    } casos[] = {{"maria", "errada"}, {"ninguem", "errada"}, {"jose", "errada"}, {"vazio", "errada"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.login);
        // The counter keeps growing across calls, so only the difference around one call says what
        // that call cost.
        const long long antes = senha::derivacoesRealizadas();
        // validaLogin is called without the box, so the test raises login and password to capitals
        // itself. Equal work for each refusal keeps its duration from showing which logins exist.
        EXPECT_EQ(TUsuario::validaLogin(QString::fromLatin1(caso.login).toUpper(),
                                        QString::fromLatin1(caso.senha).toUpper()),
                  nullptr);
        EXPECT_EQ(senha::derivacoesRealizadas() - antes, 1);
    }
}

// Without the installation's cipher key an earlier-form password cannot be
// checked: the login says no more than for any wrong password, the log says
// why, and SUPERVISOR is told after logging in.
TEST_F(Login, FormaAnteriorSemChaveDizErro001RegistraEAvisaOSupervisor)
{
    // Declared outside the block so that the ciphertext outlives the key: it is written with a key
    // and then tried without one.
    QString anterior;
    {
        VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "0123456789abcdef0123456789abcdef");
        anterior = senha::cifrarFormaAnterior(QStringLiteral("VELHA"));
    }
    usuario(QStringLiteral("JOSE"), anterior);
    usuario(QStringLiteral("SUPERVISOR"), senha::gerarHash(QStringLiteral("CHEFE")));
    entrarNoLogin(*dialogo, QStringLiteral("jose"), QStringLiteral("velha"));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Erro 001 - Usuário ou senha invalidos. ")});
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    const QStringList log = ambiente->linhasLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("FrmLogin,validaLogin,O usuário JOSE tem a senha na forma anterior")));
    EXPECT_FALSE(log[0].contains(QStringLiteral("VELHA")));
    // Without the key the password was not confirmed, so the row must not be rewritten in the
    // current form.
    EXPECT_EQ(senhaArmazenada(QStringLiteral("JOSE")), anterior);

    // Cleared so that the list compared below holds only what SUPERVISOR is told. The count in
    // that text is 1 because JOSE is in the earlier form and SUPERVISOR has a hash.
    plataforma().mensagens.clear();
    entrarNoLogin(*dialogo, QStringLiteral("supervisor"), QStringLiteral("chefe"));
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("1 usuário(s) têm a senha na forma anterior, mas a chave de cifra da "
                                         "instalação (chave_cifra em Korva2011.conf, 32 dígitos hexadecimais) não está configurada: esses "
                                         "usuários não conseguem entrar. Configure a chave ou defina uma nova senha "
                                         "para eles em Manutenção de Usuário.")});
}

TEST_F(Login, AlterarSenhaPeloMenuConfereASenhaAtual)
{
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")));
    entrarNoLogin(*dialogo, QStringLiteral("maria"), QStringLiteral("abc123"));
    ASSERT_EQ(janela->loginUsuario, QStringLiteral("MARIA"));

    plataforma().aoAbrirDialogo([](QDialog& troca) {
        auto* atual = troca.findChild<QLineEdit*>(QStringLiteral("edtSenha"));
        EXPECT_TRUE(atual->isEnabled());
        EXPECT_TRUE(atual->text().isEmpty());
        auto* nova = troca.findChild<QLineEdit*>(QStringLiteral("edtNovaSenha"));
        auto* gravar = troca.findChild<QPushButton*>(QStringLiteral("JvXPButton1"));
        // The wrong guess gives error 002. Only the current password is typed again afterwards, so
        // the refusal must have emptied that field, or the keys would join "chute", and must have
        // kept "tomada" in the other, which the hash checked at the end confirms.
        QTest::keyClicks(atual, QStringLiteral("chute"));
        QTest::keyClicks(nova, QStringLiteral("tomada"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        QTest::keyClicks(atual, QStringLiteral("abc123"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        return troca.result();
    });
    // then a new login is asked for
    plataforma().aoAbrirDialogo([](QDialog& novoLogin) { return novoLogin.result(); });
    // Handlers are used in the order they were queued, so the change dialog gets the first and the
    // new login gets the second.
    janela->AlterarSenhaClick();

    EXPECT_EQ(plataforma().dialogosMostrados,
              (QStringList{QStringLiteral("TFrmAlteraSenha"), QStringLiteral("TFrmLogin")}));
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Erro 002 - Senha atual inválida."), QStringLiteral("Senha alterada.")}));
    EXPECT_TRUE(senha::conferir(QStringLiteral("TOMADA"), senhaArmazenada(QStringLiteral("MARIA"))));
}

TEST_F(Login, SairEncerraOPrograma)
{
    // Esc does here what "Sair" does: it marks the program as ended besides hiding the box.
    QTest::keyClick(dialogo.get(), Qt::Key_Escape);
    EXPECT_TRUE(plataforma().encerrada);
    EXPECT_FALSE(dialogo->isVisible());
}

// At the start the window's first database access waits for the box to be on
// the screen, and is done before anyone can log in; what it throws closes the
// box and is thrown to whoever showed it.
TEST_F(Login, PreparoDaJanelaComOLoginNaTelaEAntesDeEntrar)
{
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")));
    // The fixture's box goes away because each block below opens its own with a different
    // preparation.
    dialogo.reset();
    // "Entrar" pressed with no event handled before it (a box not shown takes no typing)
    const auto entrarJa = [](TFrmLogin& login, const QString& usuario, const QString& senha) {
        login.findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->setText(usuario);
        login.findChild<QLineEdit*>(QStringLiteral("edtSenha"))->setText(senha);
        login.SpeedButton16Click();
    };
    int vezes = 0;
    bool naTela = false;
    {
        SCOPED_TRACE("mostrado: depois de na tela, uma vez");
        // The lambda refers to the box being constructed, which works because the preparation is
        // not called from the constructor.
        TFrmLogin login(*janela, [&] {
            ++vezes;
            naTela = login.windowHandle() && login.windowHandle()->isExposed();
        });
        login.show();
        // show() alone must not run it; the work waits for the event loop, which first has to put
        // the box on the screen.
        EXPECT_EQ(vezes, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vezes > 0; }));
        EXPECT_TRUE(naTela);
        entrarNoLogin(login, QStringLiteral("MARIA"), QStringLiteral("ABC123"));
        // Finishing a preparation that has already run does nothing, so the count stays at 1.
        login.concluirPreparo();
        EXPECT_EQ(vezes, 1);
        EXPECT_EQ(login.result(), QDialog::Accepted);
    }
    {
        SCOPED_TRACE("Entrar antes de o preparo rodar: ele roda antes da conferência");
        // what the preparation does is what lets this user in
        TFrmLogin login(*janela, [this] { usuario(QStringLiteral("JOSE"), senha::gerarHash(QStringLiteral("XYZ"))); });
        login.show();
        entrarJa(login, QStringLiteral("JOSE"), QStringLiteral("XYZ"));
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_EQ(janela->loginUsuario, QStringLiteral("JOSE"));
        EXPECT_TRUE(plataforma().mensagens.empty());
    }
    {
        SCOPED_TRACE("a falha fecha a caixa, ninguém entra, e é lançada a quem a mostrou");
        // The block before left JOSE logged in, which would hide whether anyone enters here.
        janela->loginUsuario.clear();
        TFrmLogin login(*janela, [] { throw std::runtime_error("sem banco"); });
        login.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }));
        // MARIA's password is right, so it is the failed preparation alone that keeps her out.
        entrarJa(login, QStringLiteral("MARIA"), QStringLiteral("ABC123"));
        EXPECT_TRUE(janela->loginUsuario.isEmpty());
        EXPECT_EQ(login.result(), QDialog::Rejected);
        EXPECT_FALSE(plataforma().encerrada) << "closed by the failure, not by \"Sair\"";
        // The exception rises in the event loop, where no caller could catch it, so the box holds
        // it and throws it from here.
        EXPECT_THROW(login.concluirPreparo(), std::runtime_error);
    }
    {
        SCOPED_TRACE("nunca mostrada: roda ao concluir, exceto quando o programa termina");
        int outras = 0;
        TFrmLogin login(*janela, [&] { ++outras; });
        // A box that was never shown has no event to start the work, so this call runs it on the
        // spot.
        login.concluirPreparo();
        EXPECT_EQ(outras, 1);
        TFrmLogin saindo(*janela, [&] { ++outras; });
        // Leaving the program cancels the pending work: the count is 1 from the box before and
        // must stay there.
        saindo.SpeedButton17Click();
        saindo.concluirPreparo();
        EXPECT_EQ(outras, 1);
    }
}
