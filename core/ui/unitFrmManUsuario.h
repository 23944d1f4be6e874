#pragma once

#include <QDialog>

class QKeyEvent;
#include <functional>
#include <memory>

class QTreeWidget;

namespace Ui {
class TFrmManUsuario;
}

// Maintenance of the program's users and access groups: lists with a search,
// and the buttons that add, edit and delete them and set a group's permissions.
class TFrmManUsuario : public QDialog {
    Q_OBJECT

public:
    // loginUsuario: the login of the user at the keyboard (only SUPERVISOR may
    // touch the user SUPERVISOR).
    explicit TFrmManUsuario(const QString& loginUsuario, QWidget* parent = nullptr);
    ~TFrmManUsuario() override;

    // Tab "Usuários"
    void BitBtn1Click();    // &Buscar
    void BitBtn2Click();    // &Adicionar
    void BitBtn3Click();    // &Editar
    void BitBtn4Click();    // E&xcluir
    // Tab "Grupos"
    void BitBtn6Click();    // &Buscar
    void BitBtn7Click();    // &Adicionar
    void BitBtn8Click();    // &Editar
    void BitBtn9Click();    // E&xcluir
    void permissaoClick();  // &Permissão
    // &Sair of both tabs
    void BitBtn10Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFrmManUsuario> ui;
    QString loginUsuario;
    bool listasCarregadas = false;
};

// Shows the maintenance dialog modally (menu "Manutenção de Usuário"). The
// logged-in user decides who may touch the SUPERVISOR login.
void exibirManutencaoUsuarios(QWidget* pai, const QString& loginUsuario);

// The save of the user and group dialogs: a failure is shown in the "Erro" box
// and the dialog stays open.
void gravarCadastro(const std::function<void()>& gravar);

// Enter in the user and group dialogs: presses the focused button, else moves
// to the next field. False for any other key.
bool enterAvancaCampo(QDialog& dialogo, const QKeyEvent& evento);
