// The "Banco de Dados" page driven as the user does: the connection settings,
// backup and restore with the real gbak, and the update-script runner on the
// embedded database.
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitFrmErro.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "tests/support/TesteComJanela.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Asked before a script runs, and even before the page notices that no script was chosen. The
// tests compare the whole text, so it has to match the program letter for letter.
const QString perguntaScript = u("ASSEGURE-SE DE QUE UM BACKUP DA BASE DE DADOS E UMA CÓPIA DO ARQUIVO KORVA2011.FDB "
                                 "TENHA SIDO REALIZADO(A) ANTES DESTA OPERAÇÃO. DESEJA CONTINUAR?");
// Closes a run that really started, whether it succeeded or failed halfway. A script refused
// before its first statement does not bring it up.
const QString avisoFinalScript = u("ATENÇÃO! Caso todos os scripts de atualização foram executados com sucesso, "
                                   "feche o programa e inicie o mesmo novamente.");
// The last message of the three operations that end the program: saving the settings, a backup
// under flag "N" and a restore.
const QString reiniciar = u("É necessário reinicar a aplicação!");

// What the error dialog was given while it was open.
struct ErroExibido {
    QString form;
    QString operacao;
    // Stays empty when the dialog opens without a message, as it does for a port that is not a
    // number.
    QString mensagem;
};

// Drives the page through its real buttons and fields. Choosers, questions, dialogs and external
// processes go through plataforma(), which gets its answers before the click that needs them and
// records what was shown. The data is checked over ambiente's verification connection, which is
// separate from the program's shared one, so tests close one side before the other goes to work.
class PaginaConfiguracoes : public TesteComJanela {
protected:
    // GoogleTest constructs the fixture before it runs any SetUp, so the rights are already chosen
    // when the window is prepared.
    PaginaConfiguracoes() { direitos = Direitos::DoUsuario; }

    // Backup and update scripts ask for a login; a restore checks for a user.
    void iniciarJanela() override
    {
        // The same name goes into loginUsuario below; the user row has to exist for the login and
        // the user check to find it.
        ambiente->inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        // Ends the verification connection opened for the insert, so that it is not still holding
        // the database when the window starts.
        ambiente->fecharVerificacao();
        montarJanelaComINI();
        janela->loginUsuario = QStringLiteral("SUPERVISOR");
        mostrarJanela();
    }

    // A new window with the connection settings read, as its creation reads them.
    void montarJanelaComINI()
    {
        // The INI is read into the window here, once. A test that wants other settings must write
        // the file before calling this.
        montarJanela();
        janela->arquivoINI = std::make_unique<TArquivoINI>();
        janela->arquivoINI->carregarConfiguracao();
    }

    QPushButton* botao(const char* nome) { return controle<QPushButton>(nome); }

    // The "Banco de Dados" item of the "KORVA" bar.
    void abrirPagina()
    {
        abrirItem(QStringLiteral("barTulpe"), 2);
        ASSERT_EQ(abaAtual(), QStringLiteral("tsConfiguracoes"));
    }

    // Creates missing folders, replaces an earlier file of the same name and writes UTF-8. The
    // QFile closes when the function returns, so the content is complete on disk before the caller
    // hands the path to the page.
    QString escreverArquivo(const QString& nome, const QString& conteudo)
    {
        const QString caminho = ambiente->caminho(nome);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(conteudo.toUtf8());
        return caminho;
    }

    // Varies only versao_anterior, the version an update may start from; versao stays 1.0.1. With
    // "0.9.9" the page refuses the script, because the test database is not at that version.
    void escreverSobre(const char* versaoAnterior)
    {
        escreverArquivo(QStringLiteral("about/about.xml"),
                        u("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sobre>\n  <versao>1.0.1</versao>\n"
                          "  <versao_anterior>%1</versao_anterior>\n</sobre>\n")
                            .arg(u(versaoAnterior)));
    }

    // Chooses the script through "Localizar &Script" and runs it, answering the question.
    void executarScript(const QString& caminho, QMessageBox::StandardButton resposta = QMessageBox::Yes)
    {
        // Each answer is queued before its click: the chooser opens inside the first click and the
        // question inside the second, so an answer given afterwards would come too late.
        plataforma().aoEscolher(caminho);
        clicar("btLocalizaScriptAtualizacao");
        plataforma().responder(resposta);
        clicar("btAtualizaBancoDados");
    }

    // Captures what the next error dialog is given.
    void capturarErro(ErroExibido& destino)
    {
        // The callback runs while the dialog is open, since its fields can be read only then. It
        // keeps a reference to destino, so the caller's variable must live until the dialog has
        // been shown.
        plataforma().aoAbrirDialogo([&destino](QDialog& dialogo) {
            auto* erro = qobject_cast<TfrmErro*>(&dialogo);
            EXPECT_NE(erro, nullptr);
            // EXPECT_NE records the failure but lets the code go on, so the pointer still has to
            // be checked before use.
            if (erro)
                destino = {erro->form, erro->operacao, erro->mensagem};
            return int(QDialog::Accepted);
        });
    }

    void marcar(const char* descricao)
    {
        // Writes one text into every row of grupos, so that a single read can tell which state of
        // the database is in place.
        ambiente->executar(QStringLiteral("UPDATE grupos SET descricao = ?"), {u(descricao)});
        ambiente->fecharVerificacao();
    }

    QString marca()
    {
        // marcar gives all rows the same text, so MIN merely reduces them to one value. The
        // connection is closed again before returning, leaving the file free for the program or
        // gbak.
        const QString valor = ambiente->consultar(QStringLiteral("SELECT MIN(descricao) FROM grupos")).toString();
        ambiente->fecharVerificacao();
        return valor;
    }

    bool existeTabela(const char* nome)
    {
        // Firebird stores unquoted identifiers in upper case, so "teste_falha" has to be looked up
        // as "TESTE_FALHA". The name is unique among relations, hence a count of exactly 1.
        const bool existe = ambiente
                                ->consultar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                                            {u(nome).toUpper()})
                                .toInt()
                            == 1;
        // Unlike marca, this leaves the verification connection open. A caller that goes on to use
        // the page must call fecharVerificacao itself, as the loop over refused scripts does.
        return existe;
    }

    QByteArray conteudoINI()
    {
        QFile arquivo(ambiente->caminhoINI());
        // A file that cannot be opened reads as empty, the same as an empty file.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    bool conexaoCompartilhadaAberta()
    {
        // The pointer is checked first, so having no connection counts as closed instead of
        // crashing the test.
        QSqlDatabase* conexao = TConexaoFirebird::getConexao();
        return conexao && conexao->isOpen();
    }

    // The program working on the database, as it does before any of these buttons.
    void reabrirConexaoCompartilhada()
    {
        // Drops the current connection and asks for it again, which yields a fresh, open one. The
        // assertion ends only this helper, not the test that called it.
        TConexaoFirebird::finalizar();
        ASSERT_TRUE(conexaoCompartilhadaAberta());
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Connection settings

TEST_F(PaginaConfiguracoes, AoAbrirMostraOsValoresGravadosSoQuandoOINIEstaCompleto)
{
    struct Caso {
        const char* descricao;
        int porta;
        QString database;
        QString host;
        QString portaMostrada;
    };
    const QString banco = ambiente->caminhoBanco();
    // The complete case uses port 3051 and its own host, both different from the texts designed
    // into the form (localhost, 3050), so values read from the INI cannot be mistaken for the
    // defaults.
    const Caso casos[] = {
        {"INI completo", 3051, banco, QStringLiteral("servidor-saude"), QStringLiteral("3051")},
        // port 0 makes the INI incomplete: the design texts stay
        {"INI incompleto", 0, QString(), QStringLiteral("localhost"), QStringLiteral("3050")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The file has to be written before the window is built, because montarJanelaComINI reads
        // the settings at that moment and not when the page opens.
        ambiente->escreverINI(banco, QStringLiteral("servidor-saude"), caso.porta);
        montarJanelaComINI();
        mostrarJanela();
        EXPECT_TRUE(edit("edDatabase")->text().isEmpty()) << "nothing is read before the page is shown";

        abrirPagina();
        EXPECT_EQ(edit("edDatabase")->text(), caso.database);
        EXPECT_EQ(edit("edHostName")->text(), caso.host);
        EXPECT_EQ(edit("edPortaHost")->text(), caso.portaMostrada);
        EXPECT_EQ(janela->focusWidget(), edit("edDatabase"));
    }
    // These properties do not depend on the INI, so they are checked once, on the window left by
    // the last case.
    auto* protocolo = controle<QComboBox>("cmbProtocolo");
    EXPECT_FALSE(protocolo->isEnabled());
    EXPECT_EQ(protocolo->currentText(), QStringLiteral("firebird-2.1"));
    EXPECT_EQ(edit("edPortaHost")->maxLength(), 5);
}

// Saving starts enabled, is blocked by a failed connection test and is released by a successful
// one. The three attempts run in one window, so the message and dialog counts add up from step to
// step.
TEST_F(PaginaConfiguracoes, TestarConexaoLiberaOuBloqueiaGravar)
{
    abrirPagina();
    ASSERT_TRUE(botao("btGravarINI")->isEnabled()) << "saving does not need a test first";

    ErroExibido erro;
    digitar("edDatabase", ambiente->caminho(QStringLiteral("nao-existe.fdb")), Saida::Fica);
    capturarErro(erro);
    clicar("btTestarConexao");
    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmErro")});
    // The dialog names FormCreate as the operation although a button was pressed; it is the line
    // in erro.log that names testarConexao.
    EXPECT_EQ(erro.form, QStringLiteral("TfrmPrincipal"));
    EXPECT_EQ(erro.operacao, QStringLiteral("FormCreate"));
    EXPECT_EQ(erro.mensagem, u("Não foi possível estabelecer uma conexão com o servidor!"));
    EXPECT_FALSE(botao("btGravarINI")->isEnabled());
    // why, in the engine's words, is in erro.log
    const QStringList log = ambiente->linhasLog();
    // The fixed part of the log line, from the comma before the form name up to the path tried.
    // The lines are searched with contains, so whatever precedes that comma is not compared.
    const QString inicio = u(",TfrmPrincipal,testarConexao,Não foi possível conectar a %1: ")
                               .arg(ambiente->caminho(QStringLiteral("nao-existe.fdb")));
    const auto motivo = std::find_if(log.begin(), log.end(), [&](const QString& linha) { return linha.contains(inicio); });
    // Ends the test when no line matches, since motivo is dereferenced next; the whole log goes
    // into the failure message.
    ASSERT_NE(motivo, log.end()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(motivo->contains(QStringLiteral("I/O error"))) << motivo->toStdString();

    digitar("edDatabase", ambiente->caminhoBanco(), Saida::Fica);
    clicar("btTestarConexao");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{u("Conexão efetuada com sucesso!")});
    EXPECT_TRUE(botao("btGravarINI")->isEnabled());

    // A port that is no number: the same dialog with no message.
    digitar("edPortaHost", QStringLiteral("30a0"), Saida::Fica);
    // Emptied so that the checks below can only see what the second dialog brings. Otherwise the
    // message of the first failure would still be here.
    erro = {};
    capturarErro(erro);
    clicar("btTestarConexao");
    EXPECT_EQ(plataforma().dialogosMostrados.size(), 2);
    EXPECT_EQ(erro.operacao, QStringLiteral("FormCreate"));
    EXPECT_TRUE(erro.mensagem.isEmpty());
    // Still the single success message from the step before: the bad port speaks through the error
    // dialog alone.
    EXPECT_EQ(plataforma().textosMostrados().size(), 1);
}

// Saving does not try the connection first. The path typed here lies in a folder that does not
// exist, and it is written all the same, space included.
TEST_F(PaginaConfiguracoes, GravarEscreveAsTresChavesEEncerra)
{
    abrirPagina();
    const QString outro = ambiente->caminho(QStringLiteral("outra pasta/Korva2011.fdb"));
    digitar("edDatabase", outro, Saida::Fica);
    digitar("edHostName", QStringLiteral("192.168.0.10"), Saida::Fica);
    digitar("edPortaHost", QStringLiteral("3055"), Saida::Fica);
    clicar("btGravarINI");

    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{u("Configurações do Korva2011 registradas com sucesso!"), reiniciar}));
    EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(plataforma().encerrada);
    // Read back from disk into a new object, so the check does not rest on what the window's own
    // arquivoINI holds in memory.
    TArquivoINI gravado(ambiente->caminhoINI());
    ASSERT_TRUE(gravado.carregarConfiguracao());
    EXPECT_EQ(gravado.getDatabase(), outro);
    EXPECT_EQ(gravado.getHostname(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(gravado.getPorta(), 3055);
}

// The host is changed along with the bad port to show that saving is all or nothing: a valid field
// must not reach the file when another one is refused.
TEST_F(PaginaConfiguracoes, GravarComPortaQueNaoENumeroNaoEscreveNada)
{
    abrirPagina();
    const QByteArray antes = conteudoINI();
    digitar("edHostName", QStringLiteral("outro-host"), Saida::Fica);
    digitar("edPortaHost", QStringLiteral("porta"), Saida::Fica);
    clicar("btGravarINI");

    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    // The message quotes the text that could not be read as a number.
    EXPECT_TRUE(plataforma().mensagens[0].texto.contains(QStringLiteral("'porta'")));
    EXPECT_FALSE(plataforma().encerrada);
    EXPECT_EQ(conteudoINI(), antes);
    // The settings in memory must stay as they were too, not just the file.
    EXPECT_EQ(janela->arquivoINI->getHostname(), QStringLiteral("localhost"));
}

// Only the last extension counts, in any case: BANCO.FDB is accepted, while banco.fdb.bak and
// Korva.fbk.zip are refused although the right extension appears inside the name. A name without
// an extension is refused as well.
TEST_F(PaginaConfiguracoes, SeletoresAceitamSoASuaExtensaoEmQualquerCaixa)
{
    struct Caso {
        const char* botao;
        const char* arquivo;
        const char* aviso;   // empty: accepted
        const char* campo;   // where an accepted file goes; nullptr: the restore
    };
    // An accepted case must name a field, because the loop then reads the field without checking
    // for null. The restore has no field, so its rows here are refusals.
    const Caso casos[] = {
        {"JvXPButton39", "dados/BANCO.FDB", "", "edDatabase"},
        {"JvXPButton39", "dados/banco.fdb.bak", "Arquivo de banco de dados inválido", "edDatabase"},
        {"btLocalizaScriptAtualizacao", "scripts/ATUALIZA.SQL", "", "edScriptAtualizacao"},
        {"btLocalizaScriptAtualizacao", "scripts/atualiza.txt", "Arquivo de Script de atualização inválido",
         "edScriptAtualizacao"},
        {"btRestaurarDatabase", "backup/Korva.fbk.zip", "Arquivo de backup de dados inválido", nullptr},
        {"btRestaurarDatabase", "backup/Korva", "Arquivo de backup de dados inválido", nullptr},
    };
    abrirPagina();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        // Messages and processes are cleared for each case so they can be counted from zero.
        // escolhasPedidas is left to grow, because the title checks after the loop index into it.
        plataforma().mensagens.clear();
        plataforma().processos.clear();
        QLineEdit* campo = caso.campo ? edit(caso.campo) : nullptr;
        const QString antes = campo ? campo->text() : QString();
        const QString arquivo = ambiente->caminho(u(caso.arquivo));
        plataforma().aoEscolher(arquivo);
        clicar(caso.botao);

        if (*caso.aviso) {
            ASSERT_EQ(plataforma().mensagens.size(), 1u);
            EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Aviso);
            EXPECT_EQ(plataforma().mensagens[0].texto, u(caso.aviso));
            if (campo) {
                EXPECT_EQ(campo->text(), antes);
            }
        } else {
            EXPECT_TRUE(plataforma().mensagens.empty());
            // The field may show the path with the system's own separators, so it is brought back
            // to Qt's form before comparing.
            EXPECT_EQ(QDir::fromNativeSeparators(campo->text()), arquivo);
        }
        EXPECT_TRUE(plataforma().processos.empty()) << "gbak never runs for a refused file";
    }
    // Each case opened one chooser and each button has two consecutive cases, so entries 0, 2 and
    // 4 are the first request of each button.
    EXPECT_EQ(plataforma().escolhasPedidas[0].titulo, QStringLiteral("Localizar Base de Dados do Tulpe2005"));
    EXPECT_EQ(plataforma().escolhasPedidas[2].titulo, QStringLiteral("Localizar Script"));
    EXPECT_EQ(plataforma().escolhasPedidas[4].titulo, QStringLiteral("Importar Dados"));

    // Giving up on the chooser changes nothing.
    plataforma().mensagens.clear();
    // No choice is queued for these two clicks, which stands for closing the chooser without
    // picking a file.
    clicar("JvXPButton39");
    clicar("btRestaurarDatabase");
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_TRUE(plataforma().processos.empty());
}

// Cancelling has three effects to undo: bar items disabled by opening the page, the page being
// shown, and script buttons left disabled by a run that ended early.
TEST_F(PaginaConfiguracoes, CancelarDevolveOsItensVaiParaOInicioEReabilitaOsScripts)
{
    int aplicacoes = 0;
    // Replaces the real permission step by one that counts its calls and enables every bar item.
    // The item checked at the end can thus come back only if cancelling applies the permissions
    // again.
    janela->aplicadorPermissoes = [&aplicacoes](TfrmPrincipal& principal) {
        ++aplicacoes;
        for (TJvXPBar* barra : principal.barras()) {
            for (TJvXPBarItem* item : barra->items())
                item->setEnabled(true);
        }
    };
    abrirPagina();
    EXPECT_FALSE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());

    // A script that vanished before it ran: the handler ends with both buttons disabled.
    const QString script = escreverArquivo(QStringLiteral("some.sql"), QStringLiteral("-- Script do KORVA - 1.0.1\n"));
    plataforma().aoEscolher(script);
    clicar("btLocalizaScriptAtualizacao");
    // Removed after the choice, so the field holds a path that passed the chooser but can no
    // longer be opened when the run starts.
    QFile::remove(script);
    plataforma().responder(QMessageBox::Yes);
    clicar("btAtualizaBancoDados");
    EXPECT_FALSE(botao("btAtualizaBancoDados")->isEnabled());
    EXPECT_FALSE(botao("btLocalizaScriptAtualizacao")->isEnabled());

    clicar("JvXPButton40");
    // Opening the page and running the script must not apply the permissions; the one call comes
    // from cancelling.
    EXPECT_EQ(aplicacoes, 1);
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());
    EXPECT_TRUE(botao("btAtualizaBancoDados")->isEnabled());
    EXPECT_TRUE(botao("btLocalizaScriptAtualizacao")->isEnabled());
}

// ---------------------------------------------------------------------------
// Backup and restore

TEST_F(PaginaConfiguracoes, BackupEDepoisRestauracaoDesfazAMudanca)
{
    // The state the backup will hold. It is overwritten with "DEPOIS" after the backup and has to
    // be back once the restore is done.
    marcar("ANTES");
    // The program works on the database: the page must let go of it for gbak.
    reabrirConexaoCompartilhada();
    abrirPagina();
    clicar("btBackupDatabase");

    const QString pastaBackup = ambiente->caminho(QStringLiteral("backup"));
    // The whole file name can be expected because the program's clock stands still in the tests;
    // the replaced database further down carries the same stamp.
    EXPECT_EQ(QDir(pastaBackup).entryList(QDir::Files), QStringList{QStringLiteral("Korva_05032010_1430.fbk")});
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{u("Um arquivo de Backup de Dados foi gerado no diretório ")
                               + QDir::toNativeSeparators(pastaBackup + QLatin1Char('/'))
                               + u(", para segurança e integridade das informações."),
                           reiniciar}));
    // "N" is the flag that makes a successful backup announce the file and end the program; the
    // test of the exit flags below covers the other values.
    EXPECT_EQ(janela->flagSaida, QStringLiteral("N"));
    EXPECT_TRUE(plataforma().encerrada);

    // started again
    plataforma().concluirEncerramento();
    janela->show();
    marcar("DEPOIS");
    plataforma().mensagens.clear();
    // Opened again so that the restore, like the backup, starts with the program connected and has
    // to release the database by itself.
    reabrirConexaoCompartilhada();
    // The extension is checked in any case.
    const QString copia = ambiente->caminho(QStringLiteral("COPIA.FBK"));
    ASSERT_TRUE(QFile::copy(QDir(pastaBackup).filePath(QStringLiteral("Korva_05032010_1430.fbk")), copia));
    // Typed but never saved with the save button. The restore itself must write the page's
    // settings to the INI, which the last checks read from disk.
    digitar("edHostName", QStringLiteral("servidor-restaurado"), Saida::Fica);
    plataforma().aoEscolher(copia);
    plataforma().responder(QMessageBox::Yes);
    clicar("btRestaurarDatabase");

    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{u("Os dados atuais do Banco de Dados serão substituídos pelos do backup ")
                               + QDir::toNativeSeparators(copia) + u(". Deseja continuar?"),
                           u("Restauração do Banco de Dados realizada com sucesso!"), reiniciar}));
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Pergunta);
    // The question defaults to No, so pressing Enter without reading it does not replace the data.
    EXPECT_EQ(plataforma().mensagens[0].padrao, QMessageBox::No);
    EXPECT_TRUE(plataforma().encerrada);
    // The program's connection is closed before the verification connection reads the restored
    // file.
    TConexaoFirebird::finalizar();
    EXPECT_EQ(marca(), QStringLiteral("ANTES"));
    // The trailing wildcard would also match a temporary or renamed copy beside the database;
    // finding the one name shows that the restore left none there.
    EXPECT_EQ(QDir(ambiente->caminho(QString())).entryList({QStringLiteral("Korva2011.fdb*")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
    EXPECT_TRUE(QFile::exists(ambiente->caminho(QStringLiteral("backup/Korva2011_05032010_1430.fdb"))))
        << "the replaced database is kept";
    TArquivoINI gravado(ambiente->caminhoINI());
    gravado.carregarConfiguracao();
    EXPECT_EQ(gravado.getHostname(), QStringLiteral("servidor-restaurado"));
    EXPECT_EQ(gravado.getDatabase(), ambiente->caminhoBanco());
}

// A failed restore must leave no trace: same data, same INI, no extra file beside the database,
// and the program running and connected again.
TEST_F(PaginaConfiguracoes, RestaurarArquivoQueNaoEBackupDeixaOBancoComoEstava)
{
    marcar("INTACTO");
    reabrirConexaoCompartilhada();
    const QByteArray iniAntes = conteudoINI();
    const QString falso = escreverArquivo(QStringLiteral("falso.fbk"), u("isto não é um backup"));
    // The real gbak, watched: the program has let go of the database while it runs.
    bool conexaoFechadaDurante = false;
    // Stands between the page and gbak: it notes the state of the shared connection, then passes
    // the call on to the real platform, so gbak really runs and really rejects the file. The
    // lambda writes to a local variable, which has to outlive the clicks.
    plataforma().simularProcesso = [&](const ChamadaProcesso& chamada) {
        conexaoFechadaDurante = !TConexaoFirebird::getConexao()->isOpen();
        return PlataformaDesktop().executarProcesso(chamada);
    };
    abrirPagina();
    // Answering no to the question changes nothing.
    plataforma().aoEscolher(falso);
    plataforma().responder(QMessageBox::No);
    clicar("btRestaurarDatabase");
    EXPECT_TRUE(plataforma().processos.empty());
    EXPECT_EQ(plataforma().mensagens.size(), 1u);

    // The question answered with No is dropped, so that index 0 is the new question and index 1
    // the error.
    plataforma().mensagens.clear();
    plataforma().aoEscolher(falso);
    plataforma().responder(QMessageBox::Yes);
    clicar("btRestaurarDatabase");

    ASSERT_EQ(plataforma().processos.size(), 1u) << "gbak ran";
    EXPECT_TRUE(conexaoFechadaDurante);
    ASSERT_EQ(plataforma().mensagens.size(), 2u);
    // A reference into the recorded messages, valid as long as no further message is shown while
    // it is in use.
    const Mensagem& erro = plataforma().mensagens[1];
    EXPECT_EQ(erro.titulo, QStringLiteral("Erro"));
    // The first line is the program's own text and is compared in full. What follows comes from
    // gbak and may vary, so it only has to be there.
    const QStringList linhas = erro.texto.split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas[0], u("Não foi possível restaurar o backup; o Banco de Dados não foi alterado."));
    ASSERT_GE(linhas.size(), 2) << "gbak's own words follow";
    EXPECT_FALSE(linhas[1].trimmed().isEmpty());
    EXPECT_FALSE(plataforma().encerrada);
    EXPECT_EQ(conteudoINI(), iniAntes);
    // The program goes on, connected to the database it had.
    EXPECT_TRUE(conexaoCompartilhadaAberta());
    TConexaoFirebird::finalizar();
    EXPECT_EQ(marca(), QStringLiteral("INTACTO"));
    EXPECT_EQ(QDir(ambiente->caminho(QString())).entryList({QStringLiteral("Korva2011.fdb*")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
}

// The flag decides what happens after gbak: "S" ends the program even when the backup failed and
// never announces the file, "N" announces and ends only on success, "O" does neither. The error is
// shown under all three.
TEST_F(PaginaConfiguracoes, BackupAgeConformeAFlagDeSaidaESoDizQueGerouQuandoGerou)
{
    struct Caso {
        const char* flag;
        bool gbakConsegue;
        bool encerra;
        bool avisosDeBackupGerado;
    };
    const Caso casos[] = {
        {"S", true, true, false},  {"S", false, true, false},  {"N", true, true, true},
        {"N", false, false, false}, {"O", true, false, false}, {"O", false, false, false},
    };
    const QString erroGbak = QStringLiteral("gbak: ERROR:I/O error during \"open\" operation");
    bool gbakConsegue = false;
    QStringList situacaoDurante;
    bool cursorDeEspera = false;
    bool conexaoFechadaDurante = false;
    // Plays gbak without running it and looks at the program from inside the call, the only moment
    // when the status label, the wait cursor and the closed connection can be seen together.
    plataforma().simularProcesso = [&](const ChamadaProcesso& chamada) {
        situacaoDurante << controle<QLabel>("lblSituacaoBackup")->text();
        cursorDeEspera = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        conexaoFechadaDurante = !TConexaoFirebird::getConexao()->isOpen();
        ResultadoProcesso resultado;
        resultado.iniciou = true;
        resultado.codigoSaida = 1;
        resultado.erros = erroGbak.toUtf8();
        if (gbakConsegue) {
            // The last argument is the file to create. Writing it matters, because the test looks
            // for the backup on disk and not just for exit code 0.
            QFile arquivo(chamada.argumentos.last());
            EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("backup");
            resultado.codigoSaida = 0;
            resultado.erros.clear();
        }
        return resultado;
    };
    abrirPagina();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.flag) + (caso.gbakConsegue ? " gbak ok" : " gbak falha"));
        plataforma().mensagens.clear();
        plataforma().encerrada = false;
        // Removed for each case, so a file left by an earlier success cannot satisfy the check and
        // the backup has to create its folder anew.
        QDir(ambiente->caminho(QStringLiteral("backup"))).removeRecursively();
        situacaoDurante.clear();
        reabrirConexaoCompartilhada();
        gbakConsegue = caso.gbakConsegue;
        janela->flagSaida = u(caso.flag);

        // Called directly instead of through the button, so that the flag set just above is the
        // one the backup works with.
        const bool gerou = realizarBackup(*janela);

        EXPECT_EQ(gerou, caso.gbakConsegue);
        EXPECT_EQ(plataforma().encerrada, caso.encerra);
        EXPECT_EQ(QFile::exists(ambiente->caminho(QStringLiteral("backup/Korva_05032010_1430.fbk"))), caso.gbakConsegue);
        // A list with exactly one entry also proves that gbak was started once for this case.
        EXPECT_EQ(situacaoDurante, QStringList{u("Realizando o backup do Banco de Dados... Aguarde.")});
        EXPECT_TRUE(cursorDeEspera);
        EXPECT_TRUE(conexaoFechadaDurante);
        EXPECT_TRUE(controle<QLabel>("lblSituacaoBackup")->text().isEmpty());
        // Built in the order shown: the error first, then the two notices. For example, "S" with a
        // failure gives one text, "N" with success gives two and "O" with success gives none.
        QStringList esperadas;
        if (!caso.gbakConsegue)
            esperadas << u("Não foi possível realizar o backup do Banco de Dados.\r\n") + erroGbak;
        if (caso.avisosDeBackupGerado)
            esperadas << u("Um arquivo de Backup de Dados foi gerado no diretório ")
                             + QDir::toNativeSeparators(ambiente->caminho(QStringLiteral("backup/")))
                             + u(", para segurança e integridade das informações.")
                      << reiniciar;
        EXPECT_EQ(plataforma().textosMostrados(), esperadas);
        if (!caso.gbakConsegue) {
            EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        }
        if (!caso.encerra) {
            EXPECT_TRUE(TConexaoFirebird::getConexao()->isOpen()) << "the program goes on connected";
        }
    }
}

// ---------------------------------------------------------------------------
// Update scripts

TEST_F(PaginaConfiguracoes, ScriptQueCriaTabelaERegistraAVersaoRoda)
{
    // Names the version the test database is at, so the update is allowed to start.
    escreverSobre("1.0.1");
    // Covers the forms the reader must cope with: a comment line, a statement over several lines,
    // an indented lower-case "commit;", and a last INSERT with no COMMIT after it. The header on
    // the first line carries the version the script leads to.
    const QString script = escreverArquivo(QStringLiteral("scripts/atualiza 1.0.2.sql"),
                                           u("-- Script do KORVA - 1.0.2\n"
                                             "-- tabela nova da versão 1.0.2\n"
                                             "CREATE TABLE teste_versao (\n"
                                             "  codigo INTEGER NOT NULL,\n"
                                             "  descricao VARCHAR(30)\n"
                                             ");\n"
                                             "  commit;\n"
                                             "INSERT INTO teste_versao (codigo, descricao) VALUES (1, 'primeira');\n"
                                             "INSERT INTO atualizacao_sistema (cod, versao_sistema, dt_versao_sistema, versao_banco)\n"
                                             "  VALUES (2, '1.0.2', '2010-03-05', '1.0.2');\n"
                                             "COMMIT;\n"
                                             "INSERT INTO teste_versao (codigo, descricao) VALUES (2, 'segunda');\n"));
    abrirPagina();
    executarScript(script);

    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{perguntaScript, u("Banco de Dados Atualizado com Sucesso!"), avisoFinalScript}));
    EXPECT_EQ(plataforma().mensagens[0].titulo, u("ATENÇÃO"));
    EXPECT_EQ(plataforma().mensagens[0].botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(controle<QLabel>("lblArquivoAtualizacao")->text(), u("Script utilizado: ") + script);
    // The script has twelve lines, and the bar's maximum is one less.
    EXPECT_EQ(controle<QProgressBar>("progBarAtualizaBanco")->maximum(), 11);
    EXPECT_EQ(controle<QProgressBar>("progBarAtualizaBanco")->value(), 0);
    EXPECT_TRUE(edit("edScriptAtualizacao")->text().isEmpty());
    EXPECT_TRUE(botao("btAtualizaBancoDados")->isEnabled());
    EXPECT_TRUE(botao("btLocalizaScriptAtualizacao")->isEnabled());

    // Everything is committed, also what follows the last "COMMIT;".
    TConexaoFirebird::finalizar();
    // The second row comes from the INSERT after the final COMMIT, so a count of 2 shows that the
    // end of the script is committed as well.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM teste_versao")).toInt(), 2);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT MAX(versao_banco) FROM atualizacao_sistema")).toString(),
              QStringLiteral("1.0.2"));
}

// The columns (type, length, computed, required) and the indexes of the tables.
QStringList esquema(AmbienteTeste& ambiente, const QStringList& tabelas)
{
    QStringList linhas;
    QSqlQuery q(ambiente.verificacao());
    for (const QString& tabela : tabelas) {
        // In SQL, joining text with NULL gives NULL, so the flag that may be NULL passes through
        // COALESCE or the whole line would be lost. TRIM removes the padding of the system tables'
        // fixed-length names. Ordering by position makes a moved column count as a difference.
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "SELECT TRIM(rf.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE || ' ' || COALESCE(f.RDB$CHARACTER_LENGTH, "
            "f.RDB$FIELD_LENGTH) || ' ' || IIF(f.RDB$COMPUTED_BLR IS NULL, '', 'computed') || ' ' || "
            "COALESCE(rf.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
            "rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION")));
        q.addBindValue(tabela);
        EXPECT_TRUE(q.exec());
        while (q.next())
            linhas << tabela + QLatin1Char('.') + q.value(0).toString();
        // Gives one line per indexed column. An ascending, non-unique index ix on (ano, mes) of
        // table T yields "T index IX 0 asc ANO" and "T index IX 0 asc MES", so a change of column
        // order shows up too.
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "SELECT TRIM(i.RDB$INDEX_NAME) || ' ' || COALESCE(i.RDB$UNIQUE_FLAG, 0) || ' ' || "
            "IIF(COALESCE(i.RDB$INDEX_TYPE, 0) = 1, 'desc', 'asc') || ' ' || TRIM(s.RDB$FIELD_NAME) "
            "FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
            "WHERE i.RDB$RELATION_NAME = ? ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION")));
        q.addBindValue(tabela);
        EXPECT_TRUE(q.exec());
        while (q.next())
            linhas << tabela + QStringLiteral(" index ") + q.value(0).toString();
    }
    return linhas;
}

// Takes a new database back to the version before, runs the shipped script through the page and
// expects the same schema a new database has. This keeps the script and the schema for new
// databases in step, and checks that existing data survives.
TEST_F(PaginaConfiguracoes, BancoDaVersaoAnteriorChegaAAtualPeloScriptDoPrograma)
{
    // The program folder ships the script of this version.
    const QString scriptPrograma = QStringLiteral(KORVA_PASTA_PROGRAMA "/sql/atualizacao/1.0.1.sql");
    QFile enviado(scriptPrograma);
    QFile fonte(QStringLiteral(KORVA_PASTA_SQL "/atualizacao/1.0.1.sql"));
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(enviado.readAll());
    // The copy in the program folder must equal the one in the SQL folder; a stale copy would let
    // the rest of the test check the wrong script.
    EXPECT_EQ(texto.toUtf8(), fonte.readAll());

    // A database of the version before: this version's tables (as a new
    // database has them) are not there yet, and its data is.
    QStringList tabelas;
    // Finds only statements that begin a line and are written in capitals. "CREATE TABLE abc ("
    // gives "ABC", upper case because the system tables are searched by that name.
    const QRegularExpression criacao(QStringLiteral("^CREATE TABLE (\\w+)"), QRegularExpression::MultilineOption);
    for (auto it = criacao.globalMatch(texto); it.hasNext();)
        tabelas << it.next().captured(1).toUpper();
    // Without this, a pattern that matched nothing would leave no table to drop and the test would
    // prove very little.
    ASSERT_FALSE(tabelas.isEmpty());
    // The tables of the version before whose indexes this version changes.
    const QStringList alteradas = {QStringLiteral("MAPA_ATENDIMENTO_INDIV")};
    // Taken before anything is dropped: this is the schema the script has to reach again.
    const QStringList esquemaNovo = esquema(*ambiente, tabelas + alteradas);
    // Dropped in the order the script creates them. Firebird refuses to drop a table that another
    // one still references by foreign key, so such a dependency between new tables would need a
    // different order here.
    for (const QString& tabela : tabelas)
        ambiente->executar(QStringLiteral("DROP TABLE ") + tabela);
    // Undoes the index change by hand: the new index goes and the former one on (ano, mes) comes
    // back, so the script has to make the exchange itself for the schemas to match.
    ambiente->executar(QStringLiteral("DROP INDEX ix_mapa_atend_indiv_comp_cod"));
    ambiente->executar(
        QStringLiteral("CREATE INDEX ix_mapa_atend_indiv_competencia ON mapa_atendimento_indiv (ano, mes)"));
    ambiente->executar(QStringLiteral("UPDATE atualizacao_sistema SET versao_sistema = '1.0.0', versao_banco = '1.0.0'"));
    // A row of user data and the number of rows in municipio, counted next, are compared after the
    // update to show that the script leaves them alone.
    ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia) VALUES ('1', ?, ?)"),
                       {u("SECRETARIA DE SAÚDE"), QStringLiteral("032010")});
    const int municipios = ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM municipio")).toInt();
    ambiente->fecharVerificacao();
    QDir().mkpath(ambiente->caminho(QStringLiteral("about")));
    // QFile::copy does not overwrite, and iniciarJanela has already written an about.xml there.
    QFile::remove(ambiente->caminho(QStringLiteral("about/about.xml")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVA_PASTA_PROGRAMA "/about/about.xml"),
                            ambiente->caminho(QStringLiteral("about/about.xml"))));

    abrirPagina();
    executarScript(scriptPrograma);
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{perguntaScript, u("Banco de Dados Atualizado com Sucesso!"), avisoFinalScript}));

    TConexaoFirebird::finalizar();
    EXPECT_EQ(esquema(*ambiente, tabelas + alteradas), esquemaNovo);
    QString versao;
    // The expected version is read from the shipped about.xml, so the script must register the
    // same version the program declares.
    lerElementoXML(QStringLiteral(KORVA_PASTA_PROGRAMA "/about/about.xml"), QStringLiteral("versao"), versao);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT MAX(versao_banco) FROM atualizacao_sistema")).toString(),
              versao);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT nome FROM parametro_usuario")).toString(),
              u("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM municipio")).toInt(), municipios);
}

TEST_F(PaginaConfiguracoes, FalhaDesfazAteOUltimoCommitEDizQueFalhou)
{
    escreverSobre("1.0.1");
    const QString script = escreverArquivo(QStringLiteral("falha.sql"),
                                           u("-- Script do KORVA - 1.0.2\n"
                                             "CREATE TABLE teste_falha (codigo INTEGER);\n"
                                             "COMMIT;\n"
                                             "INSERT INTO teste_falha (codigo) VALUES (1);\n"
                                             "INSERT INTO tabela_que_nao_existe (codigo)\n"
                                             "   VALUES (2);\n"
                                             "INSERT INTO teste_falha (codigo) VALUES (3);\n"
                                             "COMMIT;\n"));
    abrirPagina();
    executarScript(script);

    const QStringList textos = plataforma().textosMostrados();
    // Four messages in a fixed order: the question, the raw error, the explanation and the closing
    // warning.
    ASSERT_EQ(textos.size(), 4) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos[0], perguntaScript);
    EXPECT_TRUE(textos[1].startsWith(u("#Erro : atualizarBanco(script : TAtualizarBanco)\r\n"))) << textos[1].toStdString();
    EXPECT_EQ(plataforma().mensagens[2].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(textos[2], u("Não foi possível prosseguir com a  atualização.\r\n"
                           "Ocorreu um problema na instrução:    VALUES (2);\r\n"
                           "Erro gerado: ")
                             + QString::fromUtf8(EAbortoSilencioso().what())
                             + u("\r\nO script ficou gravado até a linha 3 (o último COMMIT); o que veio depois foi desfeito."));
    EXPECT_EQ(textos[3], avisoFinalScript);
    EXPECT_FALSE(textos.contains(u("Banco de Dados Atualizado com Sucesso!")));
    EXPECT_EQ(controle<QLabel>("lblArquivoAtualizacao")->text(), u("Problema na Atualização"));
    EXPECT_TRUE(botao("btAtualizaBancoDados")->isEnabled());

    TConexaoFirebird::finalizar();
    EXPECT_TRUE(existeTabela("teste_falha")) << "committed before the failure";
    // Row 1 was undone by the rollback, and row 3 comes after the failing statement and never gets
    // in.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM teste_falha")).toInt(), 0);
}

// Every case carries the same CREATE TABLE with its COMMIT, so the table would exist if even one
// statement had run.
TEST_F(PaginaConfiguracoes, ScriptQueNaoPodeRodarNaoExecutaNada)
{
    struct Caso {
        const char* descricao;
        const char* versaoAnterior;
        const char* conteudo;
        QMessageBox::StandardButton resposta;
        TipoMensagem tipo;   // of the message after the question
        QString texto;       // empty: the question only
        bool avisoFinal;
    };
    const char* criaTabela = "CREATE TABLE teste_nao_roda (codigo INTEGER);\nCOMMIT;\n";
    // The header decides. Version 1.0.1 is already installed, so it is refused as up to date, and
    // "-- versao 1.0.2" gets the same answer because it lacks the expected form, although it names
    // a newer version. The first case fails on about.xml instead, whose previous version is not
    // the installed one.
    const Caso casos[] = {
        {"versao anterior nao instalada", "0.9.9", "-- Script do KORVA - 1.0.2\n", QMessageBox::Yes, TipoMensagem::Aviso,
         u("Não é possível prosseguir com a atualização. Por favor, instale a versão 0.9.9 do KORVA."), false},
        {"banco ja atualizado", "1.0.1", "-- Script do KORVA - 1.0.1\n", QMessageBox::Yes, TipoMensagem::Informacao,
         u("A versão do banco de dados já está atualizada. Não é necessário executar o script informado."), false},
        {"cabecalho curto", "1.0.1", "-- versao 1.0.2\n", QMessageBox::Yes, TipoMensagem::Informacao,
         u("A versão do banco de dados já está atualizada. Não é necessário executar o script informado."), false},
        {"resposta nao", "1.0.1", "-- Script do KORVA - 1.0.2\n", QMessageBox::No, TipoMensagem::Pergunta, QString(),
         false},
    };
    abrirPagina();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        plataforma().mensagens.clear();
        // Written with the page already open: the previous version is read when the script runs,
        // not when the page is shown.
        escreverSobre(caso.versaoAnterior);
        const QString script =
            escreverArquivo(QStringLiteral("caso.sql"), u(caso.conteudo) + QString::fromLatin1(criaTabela));
        executarScript(script, caso.resposta);

        const QStringList textos = plataforma().textosMostrados();
        ASSERT_GE(textos.size(), 1);
        EXPECT_EQ(textos[0], perguntaScript);
        if (caso.texto.isEmpty()) {
            EXPECT_EQ(textos.size(), 1);
            // Answering No keeps the chosen path, so the user can start again without the chooser;
            // a refusal empties the field.
            EXPECT_EQ(edit("edScriptAtualizacao")->text(), script) << "nothing changes";
        } else {
            ASSERT_EQ(textos.size(), 2) << "no closing warning";
            EXPECT_EQ(plataforma().mensagens[1].tipo, caso.tipo);
            EXPECT_EQ(textos[1], caso.texto);
            EXPECT_TRUE(edit("edScriptAtualizacao")->text().isEmpty());
            EXPECT_EQ(controle<QProgressBar>("progBarAtualizaBanco")->value(), 0);
        }
        EXPECT_TRUE(botao("btAtualizaBancoDados")->isEnabled());
        EXPECT_TRUE(botao("btLocalizaScriptAtualizacao")->isEnabled());
        EXPECT_TRUE(controle<QLabel>("lblArquivoAtualizacao")->text().isEmpty());
        TConexaoFirebird::finalizar();
        EXPECT_FALSE(existeTabela("teste_nao_roda"));
        // existeTabela left the verification connection open; it is closed before the next case
        // puts the program back to work on the database.
        ambiente->fecharVerificacao();
    }
}

TEST_F(PaginaConfiguracoes, ScriptComInstrucaoSemPontoEVirgulaNaoRodaNada)
{
    escreverSobre("1.0.1");
    const QString script = escreverArquivo(QStringLiteral("incompleto.sql"),
                                           u("-- Script do KORVA - 1.0.2\n"
                                             "CREATE TABLE teste_incompleto (codigo INTEGER);\n"
                                             "COMMIT;\n"
                                             "INSERT INTO teste_incompleto (codigo)\n"
                                             "  VALUES (1)\n"
                                             "COMMIT;\n"));
    abrirPagina();
    executarScript(script);

    ASSERT_EQ(plataforma().mensagens.size(), 2u);
    EXPECT_EQ(plataforma().mensagens[1].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[1].texto.contains(QStringLiteral("linha 4"))) << "where the statement begins";
    EXPECT_TRUE(botao("btAtualizaBancoDados")->isEnabled());
    TConexaoFirebird::finalizar();
    EXPECT_FALSE(existeTabela("teste_incompleto")) << "not even what came before it";
}

// The question is answered first and the missing file is noticed only afterwards, so both messages
// appear.
TEST_F(PaginaConfiguracoes, AtualizarSemScriptPedeOArquivo)
{
    abrirPagina();
    plataforma().responder(QMessageBox::Yes);
    clicar("btAtualizaBancoDados");
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{perguntaScript, u("Selecione um Arquivo de Script primeiramente!")}));
    // Focus moves to the button that chooses a script, the next step the user has to take.
    EXPECT_EQ(janela->focusWidget(), botao("btLocalizaScriptAtualizacao"));
    EXPECT_TRUE(botao("btAtualizaBancoDados")->isEnabled());
}
