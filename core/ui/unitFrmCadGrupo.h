#pragma once

#include <QDialog>
#include <memory>

class TGrupo;

namespace Ui {
class TFrmCadGrupo;
}

// Adds an access group (modo "INSERIR") or renames one (modo "EDITAR").
class TFrmCadGrupo : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCadGrupo(QWidget* parent = nullptr);
    ~TFrmCadGrupo() override;

    // "INSERIR" or "EDITAR".
    QString modo;
    // The group being edited.
    std::unique_ptr<TGrupo> grupo;

    void BitBtn1Click();  // &Gravar
    void BitBtn2Click();  // &Cancelar

protected:
    void showEvent(QShowEvent* evento) override;
    // Enter moves to the next control (and presses a focused button).
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void gravar();

    std::unique_ptr<Ui::TFrmCadGrupo> ui;
    bool ativado = false;
};
