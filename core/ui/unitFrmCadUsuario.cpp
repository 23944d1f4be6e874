/*
 * Fills a dialog with one user's data and writes it back as an insert or an update. The first
 * showing loads the groups and, for an edit, the fields of the user the caller put in the dialog;
 * modo and usuario must therefore be set before it is shown. Saving runs a chain of checks that
 * each stop with a message, then builds a new record and hands it to TUsuario. An insert that
 * succeeds turns the dialog into an edit of the new user, so modo and usuario change together
 * while it is open.
 */
#include "core/ui/unitFrmCadUsuario.h"

#include "core/db/unitTransacaoFirebird.h"
#include "core/model/unitGrupo.h"
#include "core/model/unitUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSenha.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitFrmManUsuario.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "ui_unitFrmCadUsuario.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString modoInserir = QStringLiteral("INSERIR");
// The value that decides: modo is compared with this one alone, so anything else, an empty modo
// included, is saved as an insert. The caller must write it exactly like this.
const QString modoEditar = QStringLiteral("EDITAR");
const QString loginSupervisor = QStringLiteral("SUPERVISOR");

// Returns nothing, so that gravar can show the message, put the focus in the field and leave in a
// single return statement.
void informarEFocar(QWidget* campo, const QString& texto)
{
    mensagemInformacao(texto);
    campo->setFocus();
}

} // namespace

TFrmCadUsuario::TFrmCadUsuario(const QString& loginUsuario, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmCadUsuario>())
    , loginUsuario(loginUsuario)
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edtLogin);
    exigirMaiusculas(ui->edtSenha);
    connect(ui->BitBtn1, &QPushButton::clicked, this, tratador([this] { BitBtn1Click(); }));
    connect(ui->BitBtn2, &QPushButton::clicked, this, tratador([this] { BitBtn2Click(); }));
}

// Defined here and not in the header because the unique_ptr members need the complete
// Ui::TFrmCadUsuario and TUsuario to delete them.
TFrmCadUsuario::~TFrmCadUsuario() = default;

void TFrmCadUsuario::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!ativado) {
        // A show event can come more than once for the same dialog; without this flag a later one
        // would load the form again and overwrite what was typed.
        ativado = true;
        executarTratador([this] { FormActivate(); });
    }
    ui->edtNome->setFocus();
}

// Enter must not reach QDialog, which would press the default button; the other keys, such as Esc,
// keep their usual effect.
void TFrmCadUsuario::keyPressEvent(QKeyEvent* evento)
{
    if (!enterAvancaCampo(*this, *evento))
        QDialog::keyPressEvent(evento);
}

void TFrmCadUsuario::FormActivate()
{
    ui->cboGrupo->clear();
    for (const auto& grupo : TGrupo::buscarTodosGrupos())
        ui->cboGrupo->addItem(grupo->getDescricao());
    // A new user gets no group until one is chosen: the first of the list
    // could well be the administrators'.
    ui->cboGrupo->setCurrentIndex(-1);
    ui->edtSenha->clear();
    // A new user keeps the empty form. An edit whose usuario was not set stops here too, and
    // gravar then has nothing to update.
    if (modo != modoEditar || !usuario)
        return;
    ui->edtCodigoUsuario->setText(formatarNumero(usuario->getCodUsuario()));
    ui->edtNome->setText(usuario->getNome());
    ui->edtLogin->setText(usuario->getLogin());
    ui->ckbAlterarSenha->setChecked(usuario->getAlteraSenha() == QLatin1String("S"));
    // A group that is gone leaves the list at -1, no choice, so gravar asks for a group before it
    // saves.
    if (const std::unique_ptr<TGrupo> grupo = TGrupo::buscarGrupo(usuario->getCodGrupo()))
        ui->cboGrupo->setCurrentIndex(ui->cboGrupo->findText(grupo->getDescricao()));
}

void TFrmCadUsuario::BitBtn1Click()
{
    // An exception thrown while saving becomes a message in gravarCadastro, so the dialog stays
    // open with what was typed.
    gravarCadastro([this] { gravar(); });
}

// Checks run from the cheapest to those that query the database, and nothing is written until all
// have passed. A refusal leaves usuario and the fields as they were, so the user can correct and
// save again.
void TFrmCadUsuario::gravar()
{
    const bool editando = modo == modoEditar;
    if (editando && !usuario)
        return;
    const QString nome = ui->edtNome->text().trimmed();
    const QString login = ui->edtLogin->text().trimmed();
    // Not trimmed, unlike name and login: spaces are part of the password.
    const QString senhaDigitada = ui->edtSenha->text();
    if (nome.isEmpty())
        return informarEFocar(ui->edtNome, QStringLiteral("Informe o nome."));
    if (login.isEmpty())
        return informarEFocar(ui->edtLogin, QStringLiteral("Informe o login."));
    if (senhaDigitada.isEmpty() && !editando)
        return informarEFocar(ui->edtSenha, QStringLiteral("Informe o senha."));
    if (ui->cboGrupo->currentText().isEmpty())
        return informarEFocar(ui->cboGrupo, QStringLiteral("Informe o grupo."));

    // The login SUPERVISOR carries every right whatever its group: it is never
    // given up (nobody could take it back), and only that user may give it
    // to someone or change the user who has it.
    if (editando && usuario->getLogin().trimmed() == loginSupervisor && login != loginSupervisor) {
        mensagemAviso(QStringLiteral("O login do usuário SUPERVISOR não pode ser alterado."));
        ui->edtLogin->setFocus();
        return;
    }
    // For example, MARIA opening the user SUPERVISOR stops at the first test, and MARIA typing
    // SUPERVISOR as the login of another user stops at the second.
    if (loginUsuario != loginSupervisor) {
        if (editando && usuario->getLogin().trimmed() == loginSupervisor) {
            mensagemAviso(QStringLiteral("Somente o usuário SUPERVISOR pode alterar o usuário SUPERVISOR."));
            return;
        }
        if (login == loginSupervisor) {
            mensagemAviso(QStringLiteral("Somente o usuário SUPERVISOR pode usar o login SUPERVISOR."));
            ui->edtLogin->setFocus();
            return;
        }
    }

    // The database refuses a login already taken as well; asking first gives
    // the user a plain answer (and an update that fails says nothing why).
    for (const auto& outro : TUsuario::pesquisarUsuarios(QString())) {
        // When editing, the user's own row must not count as a duplicate. Saving user 7 with the
        // login ANA passes over row 7, while a row 9 with the login ANA stops the save.
        if (outro->getLogin() == login && !(editando && outro->getCodUsuario() == usuario->getCodUsuario())) {
            mensagemAviso(QStringLiteral("O login %1 já é usado por outro usuário.").arg(login));
            ui->edtLogin->setFocus();
            return;
        }
    }

    // The list was filled when the dialog opened, so the chosen group may have been deleted or
    // renamed since; its code is looked up now.
    const std::unique_ptr<TGrupo> grupo = TGrupo::buscarGrupoPorDescricao(ui->cboGrupo->currentText());
    if (!grupo) {
        mensagemAviso(QStringLiteral("O grupo %1 não está cadastrado.").arg(ui->cboGrupo->currentText()));
        ui->cboGrupo->setFocus();
        return;
    }

    // An edit starts from a copy, so values this form does not show are kept, and *usuario still
    // holds the record as it was loaded for atualizarUsuario below.
    TUsuario dados = editando ? *usuario : TUsuario();
    dados.setNome(nome);
    dados.setLogin(login);
    if (!senhaDigitada.isEmpty())
        dados.setSenha(senha::gerarHash(senhaDigitada));
    dados.setAlteraSenha(ui->ckbAlterarSenha->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    dados.setCodGrupo(grupo->getCodGrupo());

    if (editando) {
        switch (TUsuario::atualizarUsuario(&dados, usuario.get())) {
        // The one result that goes on past the switch; the others return with *usuario unchanged
        // and the dialog still open.
        case ResultadoAtualizacao::Gravada:
            break;
        case ResultadoAtualizacao::AlteradaEmOutraEstacao:
            mensagemAviso(QStringLiteral("O usuário foi alterado em outra estação; abra-o novamente."));
            return;
        case ResultadoAtualizacao::EmUsoEmOutraEstacao:
            mensagemAviso(QString::fromUtf8(ErroBloqueio().what()));
            return;
        case ResultadoAtualizacao::NaoEncontrada:
            mensagemAviso(QStringLiteral("O usuário não foi encontrado. Busque a lista novamente."));
            return;
        case ResultadoAtualizacao::Falhou:
            mensagemErro(QStringLiteral("Não foi possível atualizar o usuário."));
            return;
        }
        *usuario = dados;
        // From here *usuario is the record just saved, which the next save starts from. With the
        // field emptied, that save keeps the password unless a new one is typed.
        ui->edtSenha->clear();
        if (!senhaDigitada.isEmpty())
            TUsuario::senhaAlterada(login);
        mensagemInformacao(QStringLiteral("Registro atualizado com sucesso."));
        return;
    }
    // A failed insert has shown the database's reason already.
    if (TUsuario::inserirUsuario(&dados) <= 0)
        return;
    passarAEditar(login);
    mensagemInformacao(QStringLiteral("Registro inserido com sucesso."));
}

// Switches the dialog from insert to edit. The new user is searched by the name in the form, and
// as other users may match it too, the login picks the right one.
void TFrmCadUsuario::passarAEditar(const QString& login)
{
    // A second "&Gravar" must change this user, not insert it again.
    ui->edtSenha->clear();
    for (auto& inserido : TUsuario::pesquisarUsuarios(ui->edtNome->text().trimmed())) {
        if (inserido->getLogin() == login) {
            // Moves the user out of the result list, which is why the loop variable is not const;
            // the method returns before the list is used again.
            usuario = std::move(inserido);
            modo = modoEditar;
            ui->edtCodigoUsuario->setText(formatarNumero(usuario->getCodUsuario()));
            return;
        }
    }
    // Not found again (it was deleted meanwhile): nothing more to save here.
    ui->BitBtn1->setEnabled(false);
}

void TFrmCadUsuario::BitBtn2Click()
{
    // Closes without saving what is in the fields, but does not undo earlier saves. A successful
    // save leaves the dialog open, so this is also the way out after one.
    reject();
}
