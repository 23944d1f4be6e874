/*
 * Runs the database chores from one page: locating the file, trying and saving the connection,
 * backup and restore, and update scripts. Backup and restore share a path: drop the program's own
 * connection, let TBackup work under a status text, then end the program or connect again. What is
 * typed in the edits reaches the window's arquivoINI on a save or after a good restore, and both
 * then end the program. The script runner reads the whole file, checks versions, then executes
 * step by step, committing where the script says so.
 */
#include "core/ui/unitPaginaConfiguracoes.h"

#include "core/db/unitBackup.h"
#include "core/db/unitScriptAtualizacao.h"
#include "core/model/unitAtualizarBanco.h"
#include "core/model/unitConexao.h"
#include "core/model/unitDAOFactory.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "ui_unitPaginaConfiguracoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QSqlDatabase>
#include <QSqlError>

#include <stdexcept>

namespace {

// Title of the plain message boxes.
const QString tituloPrograma = QStringLiteral("KORVA - Módulo Município");
const QString avisoReiniciar = QStringLiteral("É necessário reinicar a aplicação!");

QString pastaPrograma()
{
    return Plataforma::atual().caminhoAplicacao();
}

// Callers must be ready for control to come back: realizarBackup still returns its result after
// this call.
void encerrarPrograma()
{
    Plataforma::atual().encerrarAplicacao();
}

// Comes before TBackup in both the backup and the restore, so that gbak does not work beside the
// program's own open connection. A path that keeps the program in use has to call reconectarBanco
// afterwards.
void desconectarBanco()
{
    TDAOFactory::getDAOFactory(1)->desconectar();
}

void reconectarBanco()
{
    TDAOFactory::getDAOFactory(1)->conectar();
}


// What gbak is doing, on the backup group of the page, for as long as it
// runs (the wait cursor comes with TBackup). Nothing when the page is not
// in the window.
class SituacaoBackup {
public:
    // The text lasts as long as the object, so callers open a block around the gbak call alone;
    // the block's end clears the text before a message box appears.
    SituacaoBackup(const TfrmPrincipal& janela, const QString& texto)
        : pagina(janela.paginaColocada<TPaginaConfiguracoes>())
    {
        if (pagina)
            pagina->mostrarSituacaoBackup(texto);
    }
    ~SituacaoBackup()
    {
        if (pagina)
            pagina->mostrarSituacaoBackup(QString());
    }
    // A copy would clear the text when it is destroyed, while the first object still stands for a
    // running gbak.
    SituacaoBackup(const SituacaoBackup&) = delete;
    SituacaoBackup& operator=(const SituacaoBackup&) = delete;

private:
    // Becomes null by itself if the page is destroyed in the meantime, which is why the destructor
    // tests it again.
    QPointer<TPaginaConfiguracoes> pagina;
};

// Commits what the script ran since its last commit; a commit the database
// refuses (a metadata change that cannot be completed) raises like a failed statement.
void confirmarScript(QSqlDatabase* conexao)
{
    if (!conexao)
        throw std::runtime_error("Não há conexão com o banco de dados.");
    // QSqlDatabase reports a refused commit by returning false. Raising here sends it to the same
    // catch as a failed statement, with the database's own text in the message.
    if (!conexao->commit())
        throw std::runtime_error(conexao->lastError().text().toStdString());
}

} // namespace

QString escolherArquivo(QWidget* pagina, const QString& titulo, const QString& pasta, const QString& filtro,
                        const char* extensao, const QString& avisoInvalido)
{
    Escolha escolha;
    escolha.tipo = TipoEscolha::AbrirArquivo;
    escolha.titulo = titulo;
    escolha.pastaInicial = pasta;
    escolha.filtro = filtro;
    // An empty answer means the user gave up, so it returns without a warning.
    const QString arquivo = Plataforma::atual().escolher(pagina, escolha);
    if (arquivo.isEmpty())
        return {};
    // The chooser's filter does not settle the type: the restore offers "*.*". The suffix is what
    // follows the last dot, in lower case, so "dados.2011.FBK" gives "fbk" and passes, while
    // "dados.fbk.zip" gives "zip" and is refused.
    if (QFileInfo(arquivo).suffix().toLower() != QLatin1String(extensao)) {
        mensagemAviso(avisoInvalido);
        return {};
    }
    return QFileInfo(arquivo).absoluteFilePath();
}

TPaginaConfiguracoes::TPaginaConfiguracoes(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaConfiguracoes>())
{
    ui->setupUi(this);
    connect(ui->JvXPButton39, &QPushButton::clicked, this, tratador([this] { JvXPButton39Click(); }));
    connect(ui->btTestarConexao, &QPushButton::clicked, this, tratador([this] { btTestarConexaoClick(); }));
    connect(ui->btGravarINI, &QPushButton::clicked, this, tratador([this] { btGravarINIClick(); }));
    connect(ui->JvXPButton40, &QPushButton::clicked, this, tratador([this] { JvXPButton40Click(); }));
    connect(ui->btBackupDatabase, &QPushButton::clicked, this, tratador([this] { btBackupDatabaseClick(); }));
    connect(ui->btRestaurarDatabase, &QPushButton::clicked, this, tratador([this] { btRestaurarDatabaseClick(); }));
    connect(ui->btLocalizaScriptAtualizacao, &QPushButton::clicked, this,
            tratador([this] { btLocalizaScriptAtualizacaoClick(); }));
    connect(ui->btAtualizaBancoDados, &QPushButton::clicked, this,
            tratador([this] { btAtualizaBancoDadosClick(); }));
}

TPaginaConfiguracoes::~TPaginaConfiguracoes() = default;

void TPaginaConfiguracoes::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window coming back from the task bar does not count as showing the page.
    if (!evento->spontaneous())
        executarTratador([this] { tsConfiguracoesShow(); });
}

int TPaginaConfiguracoes::portaInformada() const
{
    return converterInteiro(ui->edPortaHost->text());
}

// ---------------------------------------------------------------------------
// Connection

void TPaginaConfiguracoes::tsConfiguracoesShow()
{
    // Without a login only what brings the program back is at hand: the
    // connection settings and the restore.
    const bool logado = !janela.loginUsuario.isEmpty();
    ui->btBackupDatabase->setEnabled(logado);
    ui->GroupBox4->setEnabled(logado);
    ui->gbExportacaoImportacaoDeProfissionais->setEnabled(logado);
    ui->gbExportacaoImportacaoDaProducao->setEnabled(logado);
    ui->gbExportacaoImportacaoDePacientes->setEnabled(logado);
    // The edits are filled in order, so a getter that raises leaves the earlier ones already
    // replaced. The error ends here so that the focus below is still set.
    try {
        if (janela.arquivoINI && janela.arquivoINI->isConfigurado()) {
            ui->edDatabase->setText(janela.arquivoINI->getDatabase());
            ui->edHostName->setText(janela.arquivoINI->getHostname());
            ui->edPortaHost->setText(QString::number(janela.arquivoINI->getPorta()));
        }
    } catch (const std::exception&) {
        // the edits keep what they hold
    }
    ui->edDatabase->setFocus(Qt::OtherFocusReason);
}

// Changes the edit and nothing else: the path takes effect when btGravarINIClick or a successful
// restore writes it to the INI.
void TPaginaConfiguracoes::JvXPButton39Click()
{
    const QString arquivo = escolherArquivo(this, QStringLiteral("Localizar Base de Dados do Tulpe2005"), pastaPrograma(),
                                            QStringLiteral("Banco de Dados (*.fdb *.FDB)"), "fdb",
                                            QStringLiteral("Arquivo de banco de dados inválido"));
    if (!arquivo.isEmpty())
        ui->edDatabase->setText(QDir::toNativeSeparators(arquivo));
}

// Tries what is typed, not what is stored. The result decides whether btGravarINI can be pressed,
// so that settings which just failed cannot be saved.
void TPaginaConfiguracoes::btTestarConexaoClick()
{
    try {
        const int porta = portaInformada();
        if (TConexao::testarConexao(ui->edDatabase->text(), ui->edHostName->text(), porta)) {
            ui->btGravarINI->setEnabled(true);
            mensagemCaixa(tituloPrograma, QStringLiteral("Conexão efetuada com sucesso!"));
        } else {
            ui->btGravarINI->setEnabled(false);
            exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("FormCreate"),
                       QStringLiteral("Não foi possível estabelecer uma conexão com o servidor!"));
        }
    } catch (const std::exception&) {
        exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("FormCreate"), QString());
    }
}

void TPaginaConfiguracoes::btGravarINIClick()
{
    try {
        // Converted before arquivoINI is created or changed: a port that is no number raises here
        // and leaves the settings in memory untouched.
        const int porta = portaInformada();
        if (!janela.arquivoINI)
            janela.arquivoINI = std::make_unique<TArquivoINI>();
        janela.arquivoINI->setDatabase(ui->edDatabase->text());
        janela.arquivoINI->setHostname(ui->edHostName->text());
        janela.arquivoINI->setPorta(porta);
        janela.arquivoINI->gravarConfiguracao();
        mensagemCaixa(tituloPrograma, QStringLiteral("Configurações do Korva2011 registradas com sucesso!"));
        mensagemAviso(avisoReiniciar);
        // The running program goes on with the connection it opened at its start; ending it makes
        // the next start read the new settings.
        encerrarPrograma();
    } catch (const std::exception& erro) {
        mensagemCaixa(QStringLiteral("Erro"), QString::fromUtf8(erro.what()));
    }
}

void TPaginaConfiguracoes::JvXPButton40Click()
{
    janela.voltarPaginaInicial(TfrmPrincipal::Retorno::permissoesAntes);
    // The script buttons come back here too, for a run that ended without reaching
    // limparAtualizacaoBanco.
    ui->btLocalizaScriptAtualizacao->setEnabled(true);
    ui->btAtualizaBancoDados->setEnabled(true);
}

void TPaginaConfiguracoes::bloquearCancelar()
{
    ui->JvXPButton40->setEnabled(false);
}

void TPaginaConfiguracoes::mostrarSituacaoBackup(const QString& texto)
{
    if (texto.isEmpty()) {
        ui->lblSituacaoBackup->clear();
        return;
    }
    ui->lblSituacaoBackup->setText(texto);
    // Paints at once. The gbak call follows in the same handler, before the event loop could get
    // to an ordinary update.
    ui->lblSituacaoBackup->repaint();
}

// Any place other than profissionais and producao falls to the patients' box. The boxes need a
// layout from the form, and adding the group to it makes the box its parent, so the box then
// deletes it.
void TPaginaConfiguracoes::adicionarGrupo(Lugar lugar, QWidget* grupo)
{
    QGroupBox* caixa = lugar == Lugar::profissionais ? ui->gbExportacaoImportacaoDeProfissionais
                       : lugar == Lugar::producao    ? ui->gbExportacaoImportacaoDaProducao
                                                     : ui->gbExportacaoImportacaoDePacientes;
    caixa->layout()->addWidget(grupo);
}

// ---------------------------------------------------------------------------
// Backup and restore

bool realizarBackup(TfrmPrincipal& janela)
{
    // Copied once, so the whole run follows the value set before it started. With "S" the program
    // ends, with "N" it ends only after a good backup, and another value such as "O" keeps it
    // running.
    const QString flag = janela.flagSaida;
    const bool sair = flag == QLatin1String("S");
    try {
        desconectarBanco();
        TBackup::Resultado resultado;
        {
            // The inner block ends the status text before a result box opens; resultado is
            // declared outside it to survive.
            const SituacaoBackup situacao(janela, QStringLiteral("Realizando o backup do Banco de Dados... Aguarde."));
            resultado = TBackup::fazerBackup();
        }
        // Shown before the flag is looked at, so a failure is told even when the program is about
        // to end.
        if (!resultado.sucesso)
            mensagemCaixa(QStringLiteral("Erro"), QStringLiteral("Não foi possível realizar o backup do Banco de Dados.\r\n")
                                                      + resultado.mensagem);
        if (sair) {
            // Nothing is lost by leaving: the database is as it was.
            encerrarPrograma();
            return resultado.sucesso;
        }
        // Success is part of the test: "N" with a failed backup skips this block, connects again
        // below and returns false, so no folder is announced for a file that was not written.
        if (flag == QLatin1String("N") && resultado.sucesso) {
            mensagemAviso(QStringLiteral("Um arquivo de Backup de Dados foi gerado no diretório ")
                          + QDir::toNativeSeparators(TBackup::pastaBackup() + QLatin1Char('/'))
                          + QStringLiteral(", para segurança e integridade das informações."));
            mensagemAviso(avisoReiniciar);
            encerrarPrograma();
            return true;
        }
        // The program goes on: with "O" the caller learns whether to go on with its work.
        reconectarBanco();
        return resultado.sucesso;
    } catch (const std::exception& erro) {
        mensagemCaixa(QStringLiteral("Erro"), QString::fromUtf8(erro.what()));
        if (!sair)
            reconectarBanco();
        return false;
    }
}

void TPaginaConfiguracoes::btBackupDatabaseClick()
{
    if (janela.loginUsuario.isEmpty())
        return;
    // Asks realizarBackup for the variant that announces the folder and ends the program. Its
    // return value is not needed here, since it has shown the messages and reconnected where that
    // applies.
    janela.flagSaida = QStringLiteral("N");
    realizarBackup(janela);
}

void TPaginaConfiguracoes::btRestaurarDatabaseClick()
{
    // Starts in the backup folder, or in the program's folder while no backup folder exists. The
    // filter shows every file, so the "fbk" test in escolherArquivo is what refuses the others.
    const QString arquivo = escolherArquivo(
        this, QStringLiteral("Importar Dados"),
        QFileInfo::exists(TBackup::pastaBackup()) ? TBackup::pastaBackup() : pastaPrograma(),
        QStringLiteral("Any File (*.*)"), "fbk", QStringLiteral("Arquivo de backup de dados inválido"));
    if (arquivo.isEmpty())
        return;
    Mensagem confirmacao;
    confirmacao.tipo = TipoMensagem::Pergunta;
    confirmacao.titulo = QStringLiteral("ATENÇÃO");
    confirmacao.texto = QStringLiteral("Os dados atuais do Banco de Dados serão substituídos pelos do backup ")
                        + QDir::toNativeSeparators(arquivo) + QStringLiteral(". Deseja continuar?");
    confirmacao.botoes = QMessageBox::Yes | QMessageBox::No;
    // Enter alone must not replace the data, so No is the default button; an answer other than Yes
    // also stops here.
    confirmacao.padrao = QMessageBox::No;
    if (Plataforma::atual().mostrarMensagem(confirmacao) != QMessageBox::Yes)
        return;
    // Tells the catch whether there is a connection to bring back. A bad port raises while this is
    // still false, and the open connection is left alone.
    bool desconectado = false;
    try {
        // The settings written after the restore are checked before the database is touched.
        const int porta = portaInformada();
        desconectarBanco();
        desconectado = true;
        TBackup::Resultado resultado;
        {
            const SituacaoBackup situacao(janela, QStringLiteral("Restaurando o Banco de Dados... Aguarde."));
            resultado = TBackup::restaurar(arquivo);
        }
        if (!resultado.sucesso) {
            // Connects before the box opens, so that the program already has its database again
            // while the user reads the message.
            reconectarBanco();
            mensagemCaixa(QStringLiteral("Erro"),
                          (resultado.bancoIntacto
                               ? QStringLiteral("Não foi possível restaurar o backup; o Banco de Dados não foi alterado.\r\n")
                               : QStringLiteral("Não foi possível restaurar o backup.\r\n"))
                              + resultado.mensagem);
            return;
        }
        mensagemAviso(QStringLiteral("Restauração do Banco de Dados realizada com sucesso!"));
        if (!janela.arquivoINI)
            janela.arquivoINI = std::make_unique<TArquivoINI>();
        // The edits, not the earlier INI, decide what the next start opens, so they should name
        // the restored database before the button is pressed.
        janela.arquivoINI->setDatabase(ui->edDatabase->text());
        janela.arquivoINI->setHostname(ui->edHostName->text());
        janela.arquivoINI->setPorta(porta);
        janela.arquivoINI->gravarConfiguracao();
        mensagemAviso(avisoReiniciar);
        encerrarPrograma();
    } catch (const std::exception& erro) {
        mensagemCaixa(QStringLiteral("Erro"), QString::fromUtf8(erro.what()));
        if (desconectado)
            reconectarBanco();
    }
}

// ---------------------------------------------------------------------------
// Update scripts

void TPaginaConfiguracoes::btLocalizaScriptAtualizacaoClick()
{
    const QString arquivo = escolherArquivo(this, QStringLiteral("Localizar Script"), pastaPrograma(),
                                            QStringLiteral("SQL File (*.sql)"), "sql",
                                            QStringLiteral("Arquivo de Script de atualização inválido"));
    if (!arquivo.isEmpty())
        ui->edScriptAtualizacao->setText(arquivo);
}

void TPaginaConfiguracoes::limparAtualizacaoBanco()
{
    ui->btLocalizaScriptAtualizacao->setEnabled(true);
    ui->btAtualizaBancoDados->setEnabled(true);
    ui->progBarAtualizaBanco->setValue(0);
    ui->edScriptAtualizacao->clear();
}

void TPaginaConfiguracoes::btAtualizaBancoDadosClick()
{
    // Without a login no script runs, whatever state the buttons are in.
    if (janela.loginUsuario.isEmpty())
        return;
    Mensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    pergunta.titulo = QStringLiteral("ATENÇÃO");
    pergunta.texto = QStringLiteral("ASSEGURE-SE DE QUE UM BACKUP DA BASE DE DADOS E UMA CÓPIA DO ARQUIVO "
                                    "KORVA2011.FDB TENHA SIDO REALIZADO(A) ANTES DESTA OPERAÇÃO. DESEJA CONTINUAR?");
    pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
    if (Plataforma::atual().mostrarMensagem(pergunta) != QMessageBox::Yes)
        return;

    // Kept in a variable because limparAtualizacaoBanco empties the edit, and the final label
    // still quotes the path.
    const QString caminho = ui->edScriptAtualizacao->text();
    if (caminho.isEmpty()) {
        mensagemInformacao(QStringLiteral("Selecione um Arquivo de Script primeiramente!"));
        ui->btLocalizaScriptAtualizacao->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Keeps a second run from starting during this one. A return added below this point has to
    // call limparAtualizacaoBanco first, as the existing ones do.
    ui->btLocalizaScriptAtualizacao->setEnabled(false);
    ui->btAtualizaBancoDados->setEnabled(false);
    // Decides whether versions can be compared. Without the table both version checks are skipped
    // and the script runs straight away.
    const bool existeTabela = TAtualizarBanco::existeTabelaAtualizacaoSistema();
    // The whole script is read before anything runs: one whose statement never
    // ends runs nothing. A file that cannot be read leaves the handler here.
    TScriptAtualizacao script;
    try {
        script = TScriptAtualizacao::carregar(caminho);
    } catch (const ErroScript& erro) {
        mensagemCaixa(QStringLiteral("Erro"), QString::fromUtf8(erro.what()));
        limparAtualizacaoBanco();
        return;
    }

    if (existeTabela) {
        // Two conditions in order: the database must already hold the version that about.xml names
        // as the previous one, so that no update is jumped over, and it must not yet be at the
        // version of the script.
        QString versaoAnterior;
        lerElementoXML(QDir(pastaPrograma()).filePath(QStringLiteral("about/about.xml")),
                       QStringLiteral("versao_anterior"), versaoAnterior);
        if (!TAtualizarBanco::existeVersaoBanco(versaoAnterior)) {
            mensagemAviso(QStringLiteral("Não é possível prosseguir com a atualização. Por favor, instale a versão ")
                          + versaoAnterior + QStringLiteral(" do KORVA."));
            limparAtualizacaoBanco();
            return;
        }
        if (TAtualizarBanco::isVersaoDoBancoJaEstaAtualizada(script.versao)) {
            mensagemInformacao(QStringLiteral("A versão do banco de dados já está atualizada. "
                                              "Não é necessário executar o script informado."));
            limparAtualizacaoBanco();
            return;
        }
    }

    ui->lblArquivoAtualizacao->setText(QStringLiteral("Atualizando... Aguarde."));
    ui->progBarAtualizaBanco->setMaximum(script.linhasAposCabecalho);
    ui->progBarAtualizaBanco->setValue(0);

    QSqlDatabase* conexao = TAtualizarBanco::getObterConexao();
    // Declared outside the try so that the catch can quote it. If the closing commit fails, it
    // holds the script's last step.
    QString linhaAtual;
    // Line of the script's last commit that went through: what comes before it stays.
    int linhaGravada = 0;
    try {
        // Statements run since the last commit of the script.
        bool pendente = false;
        for (const TScriptAtualizacao::Passo& passo : script.passos) {
            linhaAtual = passo.linha;
            if (passo.tipo == TScriptAtualizacao::Passo::Tipo::Confirmar) {
                // A COMMIT with nothing run since the last one is skipped on the database but
                // still moves linhaGravada on. When confirmarScript raises, the two lines after it
                // do not run, so linhaGravada keeps naming the last commit that went through.
                if (pendente)
                    confirmarScript(conexao);
                pendente = false;
                linhaGravada = passo.numeroLinha;
            } else {
                TAtualizarBanco instrucao;
                instrucao.setScript(passo.instrucao);
                TAtualizarBanco::atualizarBanco(&instrucao);
                // Set after the call, so a statement that raised never counts as pending work.
                pendente = true;
            }
            // Lines up to this one are done (the header is line 1).
            ui->progBarAtualizaBanco->setValue(passo.numeroLinha - 1);
            // Lets the gauge and the label repaint during the run. Clicks and keys stay queued, so
            // the user cannot leave the page or press a button between two statements.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // The last step may come before the last line, so the gauge is filled here explicitly.
        ui->progBarAtualizaBanco->setValue(script.linhasAposCabecalho);
        // Covers a script that does not end in COMMIT. It comes before the success message because
        // this commit can still be refused.
        if (pendente)
            confirmarScript(conexao);
        mensagemInformacao(QStringLiteral("Banco de Dados Atualizado com Sucesso!"));
        ui->lblArquivoAtualizacao->setText(QStringLiteral("Script utilizado: ") + caminho);
    } catch (const std::exception& erro) {
        // Undoes what ran since the last commit; earlier commits stay. The pointer is tested
        // because confirmarScript raises for a null one too, and that lands here.
        if (conexao && conexao->isOpen())
            conexao->rollback();
        mensagemCaixa(QStringLiteral("Erro"), QStringLiteral("Não foi possível prosseguir com a  atualização.\r\n"
                                                             "Ocorreu um problema na instrução: ")
                                                  + linhaAtual + QStringLiteral("\r\nErro gerado: ")
                                                  + QString::fromUtf8(erro.what())
                                                  + (linhaGravada > 0
                                                         ? QStringLiteral("\r\nO script ficou gravado até a linha %1 "
                                                                          "(o último COMMIT); o que veio depois foi desfeito.")
                                                               .arg(linhaGravada)
                                                         : QString()));
        ui->lblArquivoAtualizacao->setText(QStringLiteral("Problema na Atualização"));
    }
    // Success and failure both end here. The label is not reset, so the outcome stays readable
    // beside the emptied edit.
    limparAtualizacaoBanco();
    mensagemAviso(QStringLiteral("ATENÇÃO! Caso todos os scripts de atualização foram executados com sucesso, "
                                 "feche o programa e inicie o mesmo novamente."));
}
