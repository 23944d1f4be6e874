#pragma once

#include <QDialog>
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
    explicit TFrmLogin(TfrmPrincipal& principal);
    ~TFrmLogin() override;

    void SpeedButton16Click();
    void SpeedButton17Click();

    // Esc presses "&Sair".
    void reject() override;

private:
    void entrar();
    // Told to SUPERVISOR after its login: users whose password is of the
    // earlier form cannot get in while the installation has no cipher key.
    void avisarChaveCifraAusente();

    std::unique_ptr<Ui::TFrmLogin> ui;
    TfrmPrincipal& principal;
};

// Shows a login dialog modally, as the start-up, the logoff and the password change do.
void exibirLogin(TfrmPrincipal& principal);
