#pragma once

#include <QDialog>
#include <memory>

class TUsuario;

namespace Ui {
class TFrmCadUsuario;
}

// Adds a user (modo "INSERIR") or edits one (modo "EDITAR"). The stored
// password is never shown: an empty password field keeps it when editing.
class TFrmCadUsuario : public QDialog {
    Q_OBJECT

public:
    // loginUsuario: the login of the user at the keyboard; only SUPERVISOR
    // may give a user the login SUPERVISOR or change that user.
    explicit TFrmCadUsuario(const QString& loginUsuario, QWidget* parent = nullptr);
    ~TFrmCadUsuario() override;

    // "INSERIR" or "EDITAR"; after a successful insert the dialog goes on
    // editing the user it inserted.
    QString modo;
    // The user being edited.
    std::unique_ptr<TUsuario> usuario;

    void BitBtn1Click();  // &Gravar
    void BitBtn2Click();  // &Cancelar

protected:
    void showEvent(QShowEvent* evento) override;
    // Enter moves to the next control (and presses a focused button).
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void FormActivate();
    void gravar();
    // After an insert: the user just written, read back by its login.
    void passarAEditar(const QString& login);

    std::unique_ptr<Ui::TFrmCadUsuario> ui;
    QString loginUsuario;
    bool ativado = false;
};
