#pragma once

#include <QDialog>
#include <memory>

class TUsuario;

namespace Ui {
class TFrmAlteraSenha;
}

// Changes the password of a user. Opened right after a login that must change
// it, or from the menu, where the current password is asked for first.
class TFrmAlteraSenha : public QDialog {
    Q_OBJECT

public:
    // With exigirSenhaAtual the current password must be typed and match.
    TFrmAlteraSenha(TUsuario* usuario, bool exigirSenhaAtual, QWidget* parent = nullptr);
    ~TFrmAlteraSenha() override;

    void SpeedButton16Click();
    void btALCancelarClick();

private:
    std::unique_ptr<Ui::TFrmAlteraSenha> ui;
    TUsuario* usuario;
    bool exigirSenhaAtual;
};
