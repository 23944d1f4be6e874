/*
 * Lists users and groups side by side in two grids and opens the dialogs that add, edit or set
 * permissions, or deletes the selected row. Each action takes the code kept in the selected row
 * and reads the record again from the database, since the grid may be out of date. Nothing
 * refreshes the grids after a change: they are filled at the first showing and by a search. The
 * file also holds two helpers for the registration forms, one that turns a failed save into a
 * message and one that moves the focus on Enter.
 */
#include "core/ui/unitFrmManUsuario.h"

#include "core/model/unitGrupo.h"
#include "core/model/unitUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitFrmCadGrupo.h"
#include "core/ui/unitFrmCadPermissao.h"
#include "core/ui/unitFrmCadUsuario.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "ui_unitFrmManUsuario.h"

#include <QKeyEvent>

#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

const QString loginSupervisor = QStringLiteral("SUPERVISOR");

// The code is kept in the row as a number; the column shows it as formatarNumero writes it.
void adicionarLinha(QTreeWidget* grid, int codigo, const QString& texto)
{
    // Created with the grid as parent, the row is appended to it and belongs to it; clear()
    // deletes it.
    auto* linha = new QTreeWidgetItem(grid, {formatarNumero(codigo), texto});
    // Lets codigoSelecionado read the number back without parsing the formatted text of the
    // column.
    linha->setData(0, Qt::UserRole, codigo);
}

// Code of the selected row; 0 when no row is selected.
int codigoSelecionado(const QTreeWidget* grid)
{
    const QList<QTreeWidgetItem*> selecionadas = grid->selectedItems();
    return selecionadas.isEmpty() ? 0 : selecionadas.first()->data(0, Qt::UserRole).toInt();
}

// Single selection matters to codigoSelecionado, which takes the first selected row as the only
// one.
void prepararGrid(QTreeWidget* grid)
{
    grid->header()->setStretchLastSection(true);
    grid->setColumnWidth(0, 80);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

// Enter in a search field runs the same search as its button. BitBtn10 and BitBtn11 share one
// handler, which closes the dialog.
TFrmManUsuario::TFrmManUsuario(const QString& loginUsuario, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmManUsuario>())
    , loginUsuario(loginUsuario)
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edtLocalizar);
    exigirMaiusculas(ui->edtLocalizar2);
    prepararGrid(ui->gridUsuarios);
    prepararGrid(ui->gridGrupos);

    connect(ui->BitBtn1, &QPushButton::clicked, this, tratador([this] { BitBtn1Click(); }));
    connect(ui->edtLocalizar, &QLineEdit::returnPressed, this, tratador([this] { BitBtn1Click(); }));
    connect(ui->BitBtn2, &QPushButton::clicked, this, tratador([this] { BitBtn2Click(); }));
    connect(ui->BitBtn3, &QPushButton::clicked, this, tratador([this] { BitBtn3Click(); }));
    connect(ui->BitBtn4, &QPushButton::clicked, this, tratador([this] { BitBtn4Click(); }));
    connect(ui->BitBtn6, &QPushButton::clicked, this, tratador([this] { BitBtn6Click(); }));
    connect(ui->edtLocalizar2, &QLineEdit::returnPressed, this, tratador([this] { BitBtn6Click(); }));
    connect(ui->BitBtn7, &QPushButton::clicked, this, tratador([this] { BitBtn7Click(); }));
    connect(ui->BitBtn8, &QPushButton::clicked, this, tratador([this] { BitBtn8Click(); }));
    connect(ui->BitBtn9, &QPushButton::clicked, this, tratador([this] { BitBtn9Click(); }));
    connect(ui->permissao, &QPushButton::clicked, this, tratador([this] { permissaoClick(); }));
    connect(ui->BitBtn10, &QPushButton::clicked, this, tratador([this] { BitBtn10Click(); }));
    connect(ui->BitBtn11, &QPushButton::clicked, this, tratador([this] { BitBtn10Click(); }));
}

// Defaulted here, where Ui::TFrmManUsuario is complete, as the unique_ptr needs it to delete the
// form.
TFrmManUsuario::~TFrmManUsuario() = default;

void TFrmManUsuario::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Both lists start with everything; afterwards only "&Buscar" fills them.
    if (!listasCarregadas) {
        // Set before the searches, so a failed first load is not repeated at the next showing; the
        // user can still search by hand. If the users' search throws, the groups' one is not run.
        listasCarregadas = true;
        executarTratador([this] {
            BitBtn1Click();
            BitBtn6Click();
        });
        ui->edtLocalizar->setFocus();
    }
}

// An empty field lists everybody, any other text searches for it. The query comes before the grid
// is cleared, so if it throws the old rows stay.
void TFrmManUsuario::BitBtn1Click()
{
    CursorEspera cursor;
    const QString texto = ui->edtLocalizar->text();
    const Lista<TUsuario> usuarios =
        texto.isEmpty() ? TUsuario::buscarTodosUsuarios() : TUsuario::pesquisarUsuarios(texto);
    ui->gridUsuarios->clear();
    for (const auto& usuario : usuarios)
        adicionarLinha(ui->gridUsuarios, usuario->getCodUsuario(), usuario->getNome());
}

void TFrmManUsuario::BitBtn2Click()
{
    // The dialog gets the login of the user at the keyboard because it decides who may touch the
    // login SUPERVISOR. The new user appears in the grid at the next search.
    TFrmCadUsuario cadastro(loginUsuario, this);
    cadastro.modo = QStringLiteral("INSERIR");
    Plataforma::atual().executarDialogo(cadastro);
}

void TFrmManUsuario::BitBtn3Click()
{
    const int codigo = codigoSelecionado(ui->gridUsuarios);
    if (codigo == 0) {
        mensagemErro(QStringLiteral("Selecione o usuário que deseja editar."));
        return;
    }
    // Read again by code: the row holds only code and name, and another station may have deleted
    // the user since the list was filled.
    std::unique_ptr<TUsuario> usuario = TUsuario::buscarUsuario(codigo);
    if (!usuario) {
        mensagemAviso(QStringLiteral("O usuário não foi encontrado. Busque a lista novamente."));
        return;
    }
    TFrmCadUsuario cadastro(loginUsuario, this);
    cadastro.modo = QStringLiteral("EDITAR");
    // The dialog takes ownership; the local pointer is empty from here on.
    cadastro.usuario = std::move(usuario);
    Plataforma::atual().executarDialogo(cadastro);
}

// The refusals come before the question, so nobody is asked to confirm a deletion that would then
// be turned down. The row stays in the grid until the next search.
void TFrmManUsuario::BitBtn4Click()
{
    const int codigo = codigoSelecionado(ui->gridUsuarios);
    if (codigo == 0) {
        mensagemErro(QStringLiteral("Selecione o usuário que você deseja excluir!"));
        return;
    }
    // Nobody may lock the installation out of its administration: the user
    // SUPERVISOR (every right, whatever its group) stays, and nobody deletes
    // the account they are working with.
    if (const std::unique_ptr<TUsuario> usuario = TUsuario::buscarUsuario(codigo)) {
        if (usuario->getLogin().trimmed() == loginSupervisor) {
            mensagemAviso(QStringLiteral("O usuário SUPERVISOR não pode ser excluído."));
            return;
        }
        // Both sides are trimmed, so padding such as "ANA  " against "ANA" does not hide that it
        // is the same user.
        if (usuario->getLogin().trimmed() == loginUsuario.trimmed()) {
            mensagemAviso(QStringLiteral("Você não pode excluir o seu próprio usuário."));
            return;
        }
    }
    if (!mensagemConfirmacao(QStringLiteral("Confirmação"), QStringLiteral("Deseja excluir o usuário?")))
        return;
    if (TUsuario::deletarUsuario(codigo))
        mensagemInformacao(QStringLiteral("Registro eliminado com sucesso."));
    else
        mensagemErro(QStringLiteral("Não foi possível excluir o usuário."));
}

// The groups' counterpart of BitBtn1Click, with the same order: query first, then clear and fill.
void TFrmManUsuario::BitBtn6Click()
{
    CursorEspera cursor;
    const QString texto = ui->edtLocalizar2->text();
    const Lista<TGrupo> grupos = texto.isEmpty() ? TGrupo::buscarTodosGrupos() : TGrupo::pesquisarGrupos(texto);
    ui->gridGrupos->clear();
    for (const auto& grupo : grupos)
        adicionarLinha(ui->gridGrupos, grupo->getCodGrupo(), grupo->getDescricao());
}

void TFrmManUsuario::BitBtn7Click()
{
    TFrmCadGrupo cadastro(this);
    cadastro.modo = QStringLiteral("INSERIR");
    Plataforma::atual().executarDialogo(cadastro);
}

void TFrmManUsuario::BitBtn8Click()
{
    const int codigo = codigoSelecionado(ui->gridGrupos);
    if (codigo == 0) {
        mensagemErro(QStringLiteral("Selecione o grupo que deseja editar."));
        return;
    }
    // As with users, the group is read again, so the dialog opens on its present data or not at
    // all.
    std::unique_ptr<TGrupo> grupo = TGrupo::buscarGrupo(codigo);
    if (!grupo) {
        mensagemAviso(QStringLiteral("O grupo não foi encontrado. Busque a lista novamente."));
        return;
    }
    TFrmCadGrupo cadastro(this);
    cadastro.modo = QStringLiteral("EDITAR");
    cadastro.grupo = std::move(grupo);
    Plataforma::atual().executarDialogo(cadastro);
}

// Users of the group are counted twice: before the question, to refuse at once, and after a failed
// deletion, to tell why it failed. A group with 3 users is refused with that number; one that is
// empty at first but gets a user before the deletion is refused by the second count.
void TFrmManUsuario::BitBtn9Click()
{
    const int codigo = codigoSelecionado(ui->gridGrupos);
    if (codigo == 0) {
        mensagemErro(QStringLiteral("Selecione o grupo de acesso que você deseja excluir!"));
        return;
    }
    // A group that still has users stays: they would keep a group that no
    // longer exists (and no rights).
    const auto recusarComUsuarios = [](int usuarios) {
        mensagemAviso(QStringLiteral("O grupo de acesso não pode ser excluído: %1 usuário(s) pertence(m) a ele.")
                          .arg(usuarios));
    };
    if (const int usuarios = TUsuario::contarUsuariosDoGrupo(codigo); usuarios > 0)
        return recusarComUsuarios(usuarios);
    if (!mensagemConfirmacao(QStringLiteral("Confirmação"), QStringLiteral("Deseja excluir o grupo de acesso?")))
        return;
    // An empty group goes; its permissions stay as they are.
    if (TGrupo::deletarGrupo(codigo))
        mensagemInformacao(QStringLiteral("Registro eliminado com sucesso."));
    else if (const int usuarios = TUsuario::contarUsuariosDoGrupo(codigo); usuarios > 0)
        recusarComUsuarios(usuarios); // given a user meanwhile by another station
    else
        mensagemErro(QStringLiteral("Não foi possível excluir o grupo de acesso."));
}

void TFrmManUsuario::permissaoClick()
{
    const int codigo = codigoSelecionado(ui->gridGrupos);
    if (codigo == 0) {
        mensagemErro(QStringLiteral("Selecione o grupo de acesso que você deseja editar as permissões!"));
        return;
    }
    // The permissions dialog needs a group that still exists, so it is fetched before the dialog
    // is built and then handed over to it.
    std::unique_ptr<TGrupo> grupo = TGrupo::buscarGrupo(codigo);
    if (!grupo) {
        mensagemAviso(QStringLiteral("O grupo não foi encontrado. Busque a lista novamente."));
        return;
    }
    TFrmCadPermissao permissoes(this);
    permissoes.grupo = std::move(grupo);
    Plataforma::atual().executarDialogo(permissoes);
}

// Only closes the dialog: each change was already written by the action that made it, so there is
// nothing to save here.
void TFrmManUsuario::BitBtn10Click()
{
    accept();
}

// Runs the dialog modally and returns when it closes. loginUsuario serves the rule against
// deleting one's own user and is passed on to the user form.
void exibirManutencaoUsuarios(QWidget* pai, const QString& loginUsuario)
{
    TFrmManUsuario manutencao(loginUsuario, pai);
    Plataforma::atual().executarDialogo(manutencao);
}

// Runs a form's save and shows what it throws, so the form stays open for another try.
// EAbortoSilencioso passes through without a message here, for the caller's handler to deal with.
void gravarCadastro(const std::function<void()>& gravar)
{
    try {
        gravar();
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        mensagemCaixa(QStringLiteral("Erro"), QStringLiteral("#Erro o procedimento não foi realizado com sucesso.\r\n")
                                                  + QString::fromUtf8(erro.what()));
    }
}

// Returns true when the key was Enter and has been dealt with; the caller must then not pass it to
// QDialog, whose default button it would press. Any other key returns false and is left to the
// caller.
bool enterAvancaCampo(QDialog& dialogo, const QKeyEvent& evento)
{
    // Key_Enter is the one on the numeric keypad; both count.
    if (evento.key() != Qt::Key_Return && evento.key() != Qt::Key_Enter)
        return false;
    // Null when nothing in the dialog has the focus: the cast below then gives null, the loop does
    // not start, and Enter does nothing.
    QWidget* atual = dialogo.focusWidget();
    if (auto* botao = qobject_cast<QPushButton*>(atual)) {
        botao->click();
        return true;
    }
    // the next control that Tab would reach
    for (QWidget* proximo = atual ? atual->nextInFocusChain() : nullptr; proximo && proximo != atual;
         proximo = proximo->nextInFocusChain()) {
        // The chain is a ring that also holds labels, hidden and disabled widgets, so these are
        // passed over; the loop ends after one full turn. The policy is a set of bits: StrongFocus
        // (11) contains TabFocus (1) and is accepted, ClickFocus (2) does not and is skipped.
        if (proximo->isVisible() && proximo->isEnabled() && (proximo->focusPolicy() & Qt::TabFocus)) {
            proximo->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // True even when no other control could take the focus, so Enter does not save the form by
    // accident.
    return true;
}
