/*
 * Asks for login and password and, when they match a user, copies that user's login and codes to
 * the main window and applies its permissions. A preparation given by the caller is run once: by a
 * timer after the first paint, by the first login attempt, or by exibirLogin after the box closes,
 * whichever comes first. Its exception is kept and thrown again only after the box has closed, so
 * that the caller of exibirLogin receives it.
 */
#include "core/ui/unitFrmLogin.h"

#include "core/model/unitUsuario.h"
#include "core/platform/unitInstalacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSenha.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitFrmAlteraSenha.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "ui_unitFrmLogin.h"

#include <QTimer>

TFrmLogin::TFrmLogin(TfrmPrincipal& principal, std::function<void()> preparo)
    : QDialog(&principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFrmLogin>())
    , principal(principal)
    , preparo(std::move(preparo))
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edtUsuario);
    exigirMaiusculas(ui->edtSenha);
    connect(ui->SpeedButton16, &QPushButton::clicked, this, tratador([this] { SpeedButton16Click(); }));
    connect(ui->SpeedButton17, &QPushButton::clicked, this, tratador([this] { SpeedButton17Click(); }));
    connect(ui->edtUsuario, &QLineEdit::returnPressed, ui->edtSenha, [this] { ui->edtSenha->setFocus(); });
    connect(ui->edtSenha, &QLineEdit::returnPressed, this, tratador([this] { SpeedButton16Click(); }));
    ui->edtUsuario->setFocus();
    centralizarNaTela(this);
}

TFrmLogin::~TFrmLogin() = default;

void TFrmLogin::paintEvent(QPaintEvent* evento)
{
    QDialog::paintEvent(evento);
    // Painted means on the screen: the preparation runs right after.
    if (preparo && !preparoAgendado) {
        // Set before the timer fires, because the box may be painted again meanwhile. The zero
        // delay lets this paint event finish before the preparation starts.
        preparoAgendado = true;
        QTimer::singleShot(0, this, [this] { preparar(); });
    }
}

bool TFrmLogin::preparar()
{
    // Nothing left to run: either no preparation was given or it has already run, and only a kept
    // exception makes the answer false.
    if (!preparo)
        return !falhaPreparo;
    try {
        // Emptied before the call, so a paint or click handled while the preparation runs cannot
        // start it a second time.
        std::exchange(preparo, nullptr)();
        return true;
    } catch (...) {
        // Told by whoever showed the box, once it is closed.
        falhaPreparo = std::current_exception();
        // Goes straight to QDialog: this class's reject() would end the program, and the caller
        // must still receive the exception.
        QDialog::done(QDialog::Rejected);
        return false;
    }
}

void TFrmLogin::concluirPreparo()
{
    if (!Plataforma::atual().encerrando())
        preparar();
    if (falhaPreparo)
        std::rethrow_exception(falhaPreparo);
}

void TFrmLogin::SpeedButton16Click()
{
    // A failed preparation has already closed the box, so no login is tried.
    if (!preparar())
        return;
    try {
        entrar();
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception&) {
        exibirErro(QStringLiteral("FrmLogin"), QStringLiteral("SpeedButton16Click"),
                   QStringLiteral("Não foi possivel validar usuário e senha."));
    }
}

// Leaves the box open unless the login is complete: a wrong password and a forced password change
// both return before accept().
void TFrmLogin::entrar()
{
    const std::unique_ptr<TUsuario> usuario = TUsuario::validaLogin(ui->edtUsuario->text(), ui->edtSenha->text());
    if (!usuario) {
        mensagemAviso(QStringLiteral("Erro 001 - Usuário ou senha invalidos. "));
        return;
    }
    if (usuario->getAlteraSenha() == QLatin1String("S")) {
        // The password must change before this user gets in; then the login starts over.
        TFrmAlteraSenha alteracao(usuario.get(), false, this);
        Plataforma::atual().executarDialogo(alteracao);
        // The record in hand still has the old state, so the user logs in again and is read anew.
        // Closing the change without making it therefore lets nobody in.
        ui->edtSenha->clear();
        // The window manager may leave the keyboard elsewhere once the change closes.
        activateWindow();
        ui->edtSenha->setFocus();
        return;
    }
    // Done here because the typed password, which the new hash needs, is at hand and has just been
    // accepted.
    if (senha::isFormaAnterior(usuario->getSenha())) {
        // Rewritten in the current form; a failure leaves the earlier one,
        // which goes on working, and is tried again at the next login.
        usuario->setSenha(senha::gerarHash(ui->edtSenha->text()));
        TUsuario::atualizarSenha(usuario.get());
    }
    // The main window must know the user and group before the permissions are applied, and both
    // come before accept(), so the window is ready when the box goes.
    principal.loginUsuario = usuario->getLogin();
    principal.codUsuario = usuario->getCodUsuario();
    principal.codGrupo = usuario->getCodGrupo();
    principal.setWindowTitle(QStringLiteral("KORVA - Modulo Município.     Usuário: ") + usuario->getLogin());
    principal.aplicarPermissoesUsuario();
    accept();
    if (usuario->getLogin() == QLatin1String("SUPERVISOR"))
        avisarChaveCifraAusente();
}

void TFrmLogin::avisarChaveCifraAusente()
{
    if (senha::chaveCifraValida(TInstalacao::carregar().chaveCifra))
        return;
    // Counts the users still in the earlier form; with none, the absent key affects nobody and no
    // message appears.
    int quantos = 0;
    for (const auto& usuario : TUsuario::pesquisarUsuarios(QString()))
        quantos += senha::isFormaAnterior(usuario->getSenha()) ? 1 : 0;
    if (quantos > 0)
        mensagemAviso(QStringLiteral("%1 usuário(s) têm a senha na forma anterior, mas a chave de cifra da "
                                     "instalação (chave_cifra em Korva2011.conf, 32 dígitos hexadecimais) não está configurada: esses "
                                     "usuários não conseguem entrar. Configure a chave ou defina uma nova senha "
                                     "para eles em Manutenção de Usuário.")
                          .arg(quantos));
}

void TFrmLogin::SpeedButton17Click()
{
    // Leaving here ends the program without a backup.
    Plataforma::atual().encerrarAplicacao();
    // The base version on purpose: this class's reject() calls SpeedButton17Click, which would
    // come back here without end.
    QDialog::reject();
}

void TFrmLogin::reject()
{
    executarTratador([this] { SpeedButton17Click(); });
}

// Returns once the box has closed. concluirPreparo comes last because it may throw, and by then
// the box is off the screen.
void exibirLogin(TfrmPrincipal& principal, std::function<void()> preparo)
{
    TFrmLogin login(principal, std::move(preparo));
    Plataforma::atual().executarDialogo(login);
    login.concluirPreparo();
}
