#pragma once

#include <QDialog>
#include <memory>

class QTreeWidgetItem;
class TGrupo;

namespace Ui {
class TFrmCadPermissao;
}

// The permissions of one group: the guarded items of the interface as a tree
// (top items, their children and grandchildren), each checked when the group
// may use it. Checking an item checks the items above it and everything
// below it; unchecking one unchecks what is below it, and the items above it
// when nothing else under them stays checked.
//
// A node's text is the item's description, " - " and the two-digit codes of
// its ancestors from the top and its own (010407): the codes are read back
// from there.
class TFrmCadPermissao : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCadPermissao(QWidget* parent = nullptr);
    ~TFrmCadPermissao() override;

    // The group whose permissions are set.
    std::unique_ptr<TGrupo> grupo;

    // A click on the tree; naImagemEstado: it hit the check box of the
    // selected node, which then changes state.
    void TreeView1Click(bool naImagemEstado);
    void BitBtn1Click();  // &Gravar
    void Bitbtn5Click();  // &Sair

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();

    std::unique_ptr<Ui::TFrmCadPermissao> ui;
    bool ativado = false;
    // Whether the mouse button was let go over the selected node's check box.
    bool soltouNaImagemEstado = false;
};
