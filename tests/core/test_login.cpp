/*
 * Drives the login dialog with simulated keys and clicks on a test database and checks what
 * reaches the main window. A test usually stores a user with usuario, then entrar types the
 * credentials and presses the button. The outcome is read from the main window, the usuario table
 * and the messages and dialogs that plataforma() recorded. Dialogs opened along the way are
 * answered by callbacks, which have to be registered with aoAbrirDialogo before the action that
 * opens them.
 */
#include "core/unitFrmLogin.h"
#include "core/unitPrincipal.h"
#include "core/unitSenha.h"
#include "tests/support/AmbienteTeste.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Login : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base set-up runs first and its TearDown last, so the window and the dialog exist
        // only while the test environment does.
        TesteComBanco::SetUp();
        janela = std::make_unique<TfrmPrincipal>();
        dialogo = std::make_unique<TFrmLogin>(*janela);
        dialogo->show();
        dialogo->activateWindow();
        // Keyboard focus needs an active window. A failed ASSERT in SetUp also keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
    }

    void TearDown() override
    {
        // The dialog was built on a reference to the window, so it goes first.
        dialogo.reset();
        janela.reset();
        TesteComBanco::TearDown();
    }

    // The password is stored exactly as given, so the caller passes it already hashed or
    // encrypted. The login doubles as the name, and "S" in alteraSenha marks a user who must
    // change the password.
    void usuario(const QString& login, const QString& senhaArmazenada, const char* alteraSenha = "N", int grupo = 1)
    {
        ambiente->executar(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {grupo, login, login, senhaArmazenada, QString::fromLatin1(alteraSenha)});
    }

    bool menuHabilitado(const char* nome) const
    {
        return janela->findChild<QAction*>(QLatin1String(nome))->isEnabled();
    }

    QString senhaArmazenada(const QString& login)
    {
        return ambiente->consultar(QStringLiteral("SELECT senha FROM usuario WHERE login = ?"), {login}).toString();
    }

    template <class T>
    T* campo(QWidget& pai, const char* nome)
    {
        T* achado = pai.findChild<T*>(QLatin1String(nome));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer.
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }

    void entrar(const QString& login, const QString& senhaDigitada)
    {
        auto* edtUsuario = campo<QLineEdit>(*dialogo, "edtUsuario");
        auto* edtSenha = campo<QLineEdit>(*dialogo, "edtSenha");
        // Both fields are emptied first, so a second attempt in the same test does not append to
        // what the first one left.
        edtUsuario->clear();
        edtSenha->clear();
        QTest::keyClicks(edtUsuario, login);
        QTest::keyClicks(edtSenha, senhaDigitada);
        QTest::mouseClick(campo<QPushButton>(*dialogo, "SpeedButton16"), Qt::LeftButton);
    }

    std::unique_ptr<TfrmPrincipal> janela;
    std::unique_ptr<TFrmLogin> dialogo;
};

} // namespace

TEST_F(Login, MinusculasEntramEAJanelaRecebeOUsuarioComSeusDireitos)
{
    // a group of its own without any right
    ambiente->executar(QStringLiteral("INSERT INTO grupos (cod_grupo, descricao) VALUES (50, 'RECEPCAO')"));
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")), "N", 50);
    // The hash was made from ABC123 and is case-sensitive, so typing abc123 gets in only if the
    // login turns it into capitals.
    entrar(QStringLiteral("maria"), QStringLiteral("abc123"));

    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("MARIA"));
    // The INSERT names no user code, so the test can only ask for a positive one.
    EXPECT_GT(janela->codUsuario, 0);
    EXPECT_EQ(janela->codGrupo, 50);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("KORVA - Modulo Município.     Usuário: MARIA"));
    EXPECT_FALSE(menuHabilitado("AlterarSenha"));
    EXPECT_FALSE(menuHabilitado("ManutencaodeUsuario"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Login, SenhaErradaAvisaEODialogoFica)
{
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")));
    entrar(QStringLiteral("maria"), QStringLiteral("errada"));
    // An unknown login must give word for word the same message as a wrong password.
    entrar(QStringLiteral("joao"), QStringLiteral("abc123"));

    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("Erro 001 - Usuário ou senha invalidos. "),
                                                          QStringLiteral("Erro 001 - Usuário ou senha invalidos. ")}));
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    // Nobody got in, so no rights were applied and the menu keeps its initial enabled state.
    EXPECT_TRUE(menuHabilitado("AlterarSenha"));
}

TEST_F(Login, SenhaDaFormaAnteriorEntraEPassaParaAFormaAtual)
{
    // Set before the password is encrypted and kept to the end of the test, as the login needs the
    // same key to check the old form.
    VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "chave-da-instalacao");
    usuario(QStringLiteral("JOSE"), senha::cifrarFormaAnterior(QStringLiteral("VELHA")));
    entrar(QStringLiteral("jose"), QStringLiteral("velha"));

    EXPECT_EQ(janela->loginUsuario, QStringLiteral("JOSE"));
    // Read back after the login, which must have replaced the stored text with a hash of the same
    // password.
    const QString armazenada = senhaArmazenada(QStringLiteral("JOSE"));
    EXPECT_TRUE(senha::isHashAtual(armazenada));
    EXPECT_TRUE(senha::conferir(QStringLiteral("VELHA"), armazenada));
}

TEST_F(Login, QuemPrecisaTrocarASenhaTrocaEEntraDeNovo)
{
    usuario(QStringLiteral("ANA"), senha::gerarHash(QStringLiteral("INICIAL")), "S");
    QStringList senhaAtualVisivel;
    // With the keyboard only: Enter in "Nova Senha" goes to "Gravar", Enter there
    // presses it; first with the new password empty, then with a good one.
    QStringList focoAposEnter;
    // The callback runs inside entrar below, while the lists it captures by reference are still
    // alive.
    plataforma().aoAbrirDialogo([&](QDialog& troca) {
        troca.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&troca));
        senhaAtualVisivel << troca.findChild<QLineEdit*>(QStringLiteral("edtSenha"))->text();
        auto* nova = troca.findChild<QLineEdit*>(QStringLiteral("edtNovaSenha"));
        // The empty round must be refused and bring the focus back, which the hasFocus check at
        // the start of the second round proves; "nova" is then accepted.
        for (const QString& digitada : {QString(), QStringLiteral("nova")}) {
            EXPECT_TRUE(nova->hasFocus());
            QTest::keyClicks(nova, digitada);
            QTest::keyClick(nova, Qt::Key_Return);
            focoAposEnter << QApplication::focusWidget()->objectName();
            // Enter goes to whichever widget has the focus, so the button is pressed only if the
            // first Enter really moved there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        return troca.result();
    });
    entrar(QStringLiteral("ana"), QStringLiteral("inicial"));

    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TFrmAlteraSenha")});
    // One entry that is empty: the dialog opened once and did not show the current password.
    EXPECT_EQ(senhaAtualVisivel, QStringList{QString()});
    EXPECT_EQ(focoAposEnter, (QStringList{QStringLiteral("JvXPButton1"), QStringLiteral("JvXPButton1")}));
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Erro 003 - Informe uma nova senha."), QStringLiteral("Senha alterada.")}));
    // not in yet: the login starts over
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    EXPECT_TRUE(campo<QLineEdit>(*dialogo, "edtSenha")->text().isEmpty());
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT altera_senha FROM usuario WHERE login = 'ANA'")),
              QStringLiteral("N"));

    // The old password must fail now; only the new one lets ANA in.
    entrar(QStringLiteral("ana"), QStringLiteral("inicial"));
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    entrar(QStringLiteral("ana"), QStringLiteral("nova"));
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("ANA"));
}

TEST_F(Login, AlterarSenhaPeloMenuConfereASenhaAtual)
{
    usuario(QStringLiteral("MARIA"), senha::gerarHash(QStringLiteral("ABC123")));
    entrar(QStringLiteral("maria"), QStringLiteral("abc123"));
    ASSERT_EQ(janela->loginUsuario, QStringLiteral("MARIA"));

    // Callbacks are registered in the order the dialogs open: first the password change, then the
    // new login.
    plataforma().aoAbrirDialogo([](QDialog& troca) {
        auto* atual = troca.findChild<QLineEdit*>(QStringLiteral("edtSenha"));
        EXPECT_TRUE(atual->isEnabled());
        EXPECT_TRUE(atual->text().isEmpty());
        auto* nova = troca.findChild<QLineEdit*>(QStringLiteral("edtNovaSenha"));
        auto* gravar = troca.findChild<QPushButton*>(QStringLiteral("JvXPButton1"));
        QTest::keyClicks(atual, QStringLiteral("chute"));
        QTest::keyClicks(nova, QStringLiteral("tomada"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        // Typed without clearing the field: had "chute" stayed there, the text would be
        // "chuteabc123" and fail again. The new password is not retyped, so it must survive the
        // refusal.
        QTest::keyClicks(atual, QStringLiteral("abc123"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        return troca.result();
    });
    // then a new login is asked for
    plataforma().aoAbrirDialogo([](QDialog& novoLogin) { return novoLogin.result(); });
    janela->AlterarSenhaClick();

    EXPECT_EQ(plataforma().dialogosMostrados,
              (QStringList{QStringLiteral("TFrmAlteraSenha"), QStringLiteral("TFrmLogin")}));
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Erro 002 - Senha atual inválida."), QStringLiteral("Senha alterada.")}));
    // Typed as "tomada" but stored from its capitals, the same rule the login applies.
    EXPECT_TRUE(senha::conferir(QStringLiteral("TOMADA"), senhaArmazenada(QStringLiteral("MARIA"))));
}

TEST_F(Login, SairEncerraOPrograma)
{
    QTest::keyClick(dialogo.get(), Qt::Key_Escape);
    // The platform object records the request to end the program, so the test process itself goes
    // on.
    EXPECT_TRUE(plataforma().encerrada);
    EXPECT_FALSE(dialogo->isVisible());
}
