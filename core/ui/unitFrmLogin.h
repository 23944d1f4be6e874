#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TFrmLogin;
}

// The login: a user found with the typed login and password becomes the
// main window's user, with the rights of the user's group. It is left only by
// logging in or by "&Sair", which ends the program.
class TFrmLogin : public QDialog {
    Q_OBJECT

public:
    // `preparo`: what the window still owes before anyone logs in (at the
    // start, the home page's first database access). It runs once the box is
    // on the screen, so the user meets the box without waiting for the
    // database, and in any case before a login is tried.
    explicit TFrmLogin(TfrmPrincipal& principal, std::function<void()> preparo = {});
    ~TFrmLogin() override;

    // After the box closed: runs the preparation if it is still owed (the box
    // was never shown) unless the program is ending, and throws what it threw.
    void concluirPreparo();

    void SpeedButton16Click();
    void SpeedButton17Click();

    // Esc presses "&Sair".
    void reject() override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // False when the preparation failed: the box is then closed.
    bool preparar();
    void entrar();
    // Told to SUPERVISOR after its login: users whose password is of the
    // earlier form cannot get in while the installation has no cipher key.
    void avisarChaveCifraAusente();

    std::unique_ptr<Ui::TFrmLogin> ui;
    TfrmPrincipal& principal;
    std::function<void()> preparo;
    bool preparoAgendado = false;
    std::exception_ptr falhaPreparo;
};

// Shows a login dialog modally, as the start-up, the logoff and the password
// change do; `preparo` as in TFrmLogin, what it throws thrown here.
void exibirLogin(TfrmPrincipal& principal, std::function<void()> preparo = {});
