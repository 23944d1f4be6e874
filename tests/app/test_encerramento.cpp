// Ending the program: only the user leaving the main window ("Sair" or its
// close box) backs the database up, once; every other end (the login's
// "Sair", a saved setting, a restore, a backup of its own, a signal) does not
// back up again. The test platform ends the program as the desktop does:
// every window is closed once the running event is done.
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "tests/support/TesteComJanela.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

class Encerramento : public TesteComJanela {
protected:
    Encerramento() { direitos = Direitos::DoUsuario; }

    // Each test starts the program itself.
    void iniciarJanela() override
    {
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        ambiente->inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        ambiente->fecharVerificacao();
    }

    // The start as the program's entry does it, logging in at the login box.
    void iniciar()
    {
        plataforma().concluirEncerramento();
        plataforma().processos.clear();
        plataforma().mensagens.clear();
        // a new run of the program: its own connection
        TConexaoFirebird::finalizar();
        montarJanela();
        plataforma().aoAbrirDialogo([](QDialog& login) {
            entrarNoLogin(login, QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
            return login.result();
        });
        janela->FormCreate();
        ASSERT_EQ(janela->loginUsuario, QStringLiteral("SUPERVISOR"));
        mostrarJanela();
    }

    void abrirBancoDeDados() { abrirItem(QStringLiteral("barTulpe"), 2); }

    // The program ends: the windows close as they do on the desktop.
    void esperarFim()
    {
        EXPECT_TRUE(plataforma().encerrada);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !janela->isVisible(); }));
        plataforma().concluirEncerramento();
    }

    int backups()
    {
        int quantos = 0;
        for (const ChamadaProcesso& chamada : plataforma().processos)
            quantos += chamada.argumentos.contains(QStringLiteral("-b"));
        return quantos;
    }
};

} // namespace

TEST_F(Encerramento, SairOuFecharAJanelaFazUmBackupSemMensagem)
{
    const std::pair<const char*, std::function<void(TfrmPrincipal&)>> saidas[] = {
        {"menu Sair", [](TfrmPrincipal& principal) { principal.findChild<QAction*>(QStringLiteral("Sair1"))->trigger(); }},
        {"fechar a janela", [](TfrmPrincipal& principal) { principal.close(); }},
    };
    for (const auto& [nome, sair] : saidas) {
        SCOPED_TRACE(nome);
        QDir(TBackup::pastaBackup()).removeRecursively();
        iniciar();
        sair(*janela);
        esperarFim();
        EXPECT_EQ(backups(), 1);
        EXPECT_TRUE(plataforma().mensagens.empty());
        EXPECT_TRUE(QFile::exists(ambiente->caminho(QStringLiteral("backup/Korva_05032010_1430.fbk"))));
    }
}

TEST_F(Encerramento, QuandoOProgramaJaTerminaNaoHaBackupDeSaida)
{
    // A backup to restore from, taken before any of the cases.
    const TBackup::Resultado copia = TBackup::fazerBackup();
    ASSERT_TRUE(copia.sucesso) << copia.mensagem.toStdString();
    const QString arquivoCopia = ambiente->caminho(QStringLiteral("copia.fbk"));
    ASSERT_TRUE(QFile::rename(copia.arquivo, arquivoCopia));

    struct Caso {
        const char* nome;
        std::function<void()> acao;
        int backupsEsperados; // the program's own, apart from the exit one
    };
    const Caso casos[] = {
        {"Sair do login ao trocar de usuário",
         [this] {
             plataforma().aoAbrirDialogo([](QDialog& login) {
                 ::clicar(login, QStringLiteral("SpeedButton17"));
                 return login.result();
             });
             janela->findChild<QAction*>(QStringLiteral("EfetuarLogoff1"))->trigger();
         },
         0},
        {"Gravar na página Banco de Dados",
         [this] {
             abrirBancoDeDados();
             clicar("btGravarINI");
         },
         0},
        {"Restaurar Backup",
         [this, &arquivoCopia] {
             abrirBancoDeDados();
             plataforma().aoEscolher(arquivoCopia);
             plataforma().responder(QMessageBox::Yes);
             clicar("btRestaurarDatabase");
         },
         0},
        {"Realizar Backup",
         [this] {
             abrirBancoDeDados();
             clicar("btBackupDatabase");
         },
         1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        iniciar();
        caso.acao();
        esperarFim();
        EXPECT_EQ(backups(), caso.backupsEsperados);
        EXPECT_FALSE(plataforma().textosMostrados().join(QLatin1Char('|')).contains(QStringLiteral("backup do Banco")))
            << plataforma().textosMostrados().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(Encerramento, SinalNaJanelaFazOBackupSemAbrirCaixas)
{
    iniciar();
    // a failing backup: its message goes to erro.log, no box opens
    plataforma().simularProcesso = [](const ChamadaProcesso&) {
        ResultadoProcesso falhou;
        falhou.iniciou = true;
        falhou.codigoSaida = 1;
        falhou.erros = "gbak: ERROR:I/O error during \"open\" operation";
        return falhou;
    };
    janela->encerrarPorSinal();
    EXPECT_EQ(backups(), 1);
    EXPECT_TRUE(plataforma().mensagens.empty());
    const QStringList log = ambiente->linhasLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(",Erro,mensagem não exibida,Não foi possível realizar o backup do Banco "
                                               "de Dados. gbak: ERROR:I/O error during \"open\" operation")))
        << log[0].toStdString();
    esperarFim();
    EXPECT_EQ(backups(), 1);
}
