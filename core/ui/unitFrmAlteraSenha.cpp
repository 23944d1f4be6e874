/*
 * Checks and stores a new password for one user. The confirm button runs the checks in order, each
 * failure putting the focus back on the field to correct, then writes a changed copy of the user.
 * The caller's object is updated only once the write has succeeded, and only then does the dialog
 * accept.
 */
#include "core/ui/unitFrmAlteraSenha.h"

#include "core/db/unitTransacaoFirebird.h"
#include "core/model/unitUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSenha.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "ui_unitFrmAlteraSenha.h"

TFrmAlteraSenha::TFrmAlteraSenha(TUsuario* usuario, bool exigirSenhaAtual, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFrmAlteraSenha>())
    , usuario(usuario)
    , exigirSenhaAtual(exigirSenhaAtual)
{
    ui->setupUi(this);
    ui->edtUsuario->setText(usuario ? usuario->getLogin() : QString());
    ui->edtSenha->setEnabled(exigirSenhaAtual);
    exigirMaiusculas(ui->edtSenha);
    exigirMaiusculas(ui->edtNovaSenha);
    setTabOrder(ui->edtSenha, ui->edtNovaSenha);
    setTabOrder(ui->edtNovaSenha, ui->JvXPButton1);
    connect(ui->JvXPButton1, &QPushButton::clicked, this, tratador([this] { SpeedButton16Click(); }));
    connect(ui->btALCancelar, &QPushButton::clicked, this, tratador([this] { btALCancelarClick(); }));
    // Enter walks from the current password to the new one and then to the button, so a further
    // key press is needed to save.
    connect(ui->edtNovaSenha, &QLineEdit::returnPressed, ui->JvXPButton1, [this] { ui->JvXPButton1->setFocus(); });
    connect(ui->edtSenha, &QLineEdit::returnPressed, ui->edtNovaSenha, [this] { ui->edtNovaSenha->setFocus(); });
    (exigirSenhaAtual ? ui->edtSenha : ui->edtNovaSenha)->setFocus();
    centralizarNaTela(this);
}

TFrmAlteraSenha::~TFrmAlteraSenha() = default;

void TFrmAlteraSenha::SpeedButton16Click()
{
    // When the current password isn't required its field is disabled, so the comparison is
    // skipped.
    if (exigirSenhaAtual && !senha::conferir(ui->edtSenha->text(), usuario->getSenha())) {
        mensagemAviso(QStringLiteral("Erro 002 - Senha atual inválida."));
        ui->edtSenha->clear();
        ui->edtSenha->setFocus();
        return;
    }
    if (ui->edtNovaSenha->text().isEmpty()) {
        mensagemAviso(QStringLiteral("Erro 003 - Informe uma nova senha."));
        ui->edtNovaSenha->setFocus();
        return;
    }
    // A printed initial password must not stay for good.
    if (senha::conferir(ui->edtNovaSenha->text(), usuario->getSenha())) {
        mensagemAviso(QStringLiteral("Erro 005 - A nova senha deve ser diferente da atual."));
        ui->edtNovaSenha->clear();
        ui->edtNovaSenha->setFocus();
        return;
    }
    // The changes go into a copy, so a refused or failed write leaves the caller's user with the
    // old hash and flag.
    TUsuario alterado = *usuario;
    alterado.setSenha(senha::gerarHash(ui->edtNovaSenha->text()));
    alterado.setAlteraSenha(QStringLiteral("N"));
    switch (TUsuario::atualizarSenha(&alterado)) {
    case ResultadoAtualizacao::Gravada:
        *usuario = alterado;
        // Comes after the write and the copy back, so it is never called for a password that was
        // not stored.
        TUsuario::senhaAlterada(usuario->getLogin());
        mensagemInformacao(QStringLiteral("Senha alterada."));
        accept();
        break;
    // Neither this case nor the default closes the dialog, so the typed password stays and the
    // user can try again.
    case ResultadoAtualizacao::EmUsoEmOutraEstacao:
        mensagemAviso(QString::fromUtf8(ErroBloqueio().what()));
        break;
    default:
        mensagemErro(QStringLiteral("Erro 004 - Não foi possivel altera a senha."));
        break;
    }
}

void TFrmAlteraSenha::btALCancelarClick()
{
    reject();
}
