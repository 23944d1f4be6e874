/*
 * Checks what reporting an error leaves behind: a line in the log, a record in the platform and,
 * when there is someone to see it, the error dialog. Some tests call exibirErro and inspect the
 * log and the platform of the test environment, while others build the dialog directly to measure
 * its layout and press its buttons. Handlers queued on the platform stand in for the user, one for
 * each dialog that opens. Dialogs built directly are made non-modal before they are shown.
 */
#include "core/ui/unitFrmErro.h"
#include "tests/support/AmbienteTeste.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

TEST(FrmErro, CadaExibicaoAcrescentaSuaLinhaAoLog)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("ConfigurarStatusSistema"),
               QStringLiteral("Arquivo de Banco de Dados não Localizado!"), QStringLiteral("Verifique."));
    exibirErro(QStringLiteral("FrmLogin"), QStringLiteral("SpeedButton16Click"), QStringLiteral("um, dois, três"));

    const QStringList log = ambiente.linhasLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(
        QStringLiteral(",TfrmPrincipal,ConfigurarStatusSistema,Arquivo de Banco de Dados não Localizado!")));
    // The hint goes to the dialog and the platform record but stays out of the log line.
    EXPECT_FALSE(log[0].contains(QStringLiteral("Verifique.")));
    // The message is the last field and is written as it is, so its own commas add separators. A
    // reader of the log must split off only the leading fields and take the rest as the message.
    EXPECT_TRUE(log[1].endsWith(QStringLiteral(",FrmLogin,SpeedButton16Click,um, dois, três")));
    // date, a blank, the time, then the fields
    EXPECT_TRUE(log[1].section(QLatin1Char(','), 0, 0).contains(QLatin1Char(' ')));
}

TEST(FrmErro, ChegaPelaCaixaDeErroDaPlataforma)
{
    // One row is one way for an error to travel. Silencing the platform drops both dialog and
    // record, while removing the dialog drops only the dialog; the log line is expected in every
    // row.
    struct Caso {
        const char* nome;
        bool silenciada;
        bool semDialogo;
        QStringList dialogos; // shown
        bool registrado;      // in what the platform was given
    };
    const Caso casos[] = {
        {"o diálogo do programa", false, false, {QStringLiteral("TfrmErro")}, true},
        {"ninguém para ver", true, false, {}, false},
        {"programa sem o diálogo", false, true, {}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
        if (caso.silenciada)
            ambiente.plataforma().silenciar();
        // Installing an empty dialog returns the one that was in place. It belongs to the class
        // and not to this environment, so it has to be kept for putting back.
        const Plataforma::DialogoErro doPrograma =
            caso.semDialogo ? Plataforma::instalarDialogoErro({}) : Plataforma::DialogoErro();
        exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("FormCreate"),
                   QStringLiteral("linha um\r\nlinha dois"), QStringLiteral("Configure o banco."));
        // Put back before the checks below, because a failing ASSERT leaves the function at once
        // and later tests would run without the dialog.
        if (caso.semDialogo)
            Plataforma::instalarDialogoErro(doPrograma);

        EXPECT_EQ(ambiente.plataforma().dialogosMostrados, caso.dialogos);
        const std::vector<RelatoErro>& erros = ambiente.plataforma().erros;
        ASSERT_EQ(erros.size(), caso.registrado ? 1u : 0u);
        if (caso.registrado) {
            EXPECT_EQ(erros[0].form, QStringLiteral("TfrmPrincipal"));
            EXPECT_EQ(erros[0].operacao, QStringLiteral("FormCreate"));
            EXPECT_EQ(erros[0].mensagem, QStringLiteral("linha um\r\nlinha dois"));
            EXPECT_EQ(erros[0].dica, QStringLiteral("Configure o banco."));
        }
        // the same line whether the dialog showed or not
        const QStringList log = ambiente.linhasLog();
        ASSERT_EQ(log.size(), 1);
        // The line break in the message becomes one blank in the log, so an error keeps to a
        // single line, while the record above keeps the \r\n.
        EXPECT_TRUE(log[0].endsWith(QStringLiteral(",TfrmPrincipal,FormCreate,linha um linha dois"))) << log[0].toStdString();
    }
}

TEST(FrmErro, MostraOsTextosEADicaPadrao)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    QStringList dicas;
    QString detalhe;
    // The fields are read while the dialog is open. Hints are appended, but the message is
    // overwritten, so only the second one, "M2", is left to compare.
    const auto lerDica = [&](QDialog& dialogo) {
        dicas << dialogo.findChild<QPlainTextEdit*>(QStringLiteral("txtDica"))->toPlainText();
        detalhe = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("txtMensagem"))->toPlainText();
        return int(QDialog::Rejected);
    };
    // Queued twice because each of the two errors below opens its own dialog and uses up one
    // handler.
    ambiente.plataforma().aoAbrirDialogo(lerDica);
    ambiente.plataforma().aoAbrirDialogo(lerDica);
    // No hint is given here, which is what brings up the default "Tente outra vez.".
    exibirErro(QStringLiteral("F"), QStringLiteral("O"), QStringLiteral("M1"));
    exibirErro(QStringLiteral("F"), QStringLiteral("O"), QStringLiteral("M2"), QStringLiteral("Configure o banco."));

    EXPECT_EQ(dicas, (QStringList{QStringLiteral("Tente outra vez."), QStringLiteral("Configure o banco.")}));
    EXPECT_EQ(detalhe, QStringLiteral("M2"));
}

// The hints the program gives are read whole in the dialog, the longest one
// (a database that cannot be reached) included: nothing is scrolled out of view.
TEST(FrmErro, MostraADicaInteira)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    for (const QString& dica : {u("Verifique se o arquivo KORVA2011.fdb existe na pasta do Korva2011ModuloMunicipio."),
                                u("Configure o banco de dados pelo assistente.")}) {
        SCOPED_TRACE(dica.toStdString());
        TfrmErro dialogo;
        dialogo.dica = dica;
        dialogo.setWindowModality(Qt::NonModal);
        dialogo.show();
        // The layout has its final sizes only once the window is exposed, so the scroll bar ranges
        // below mean nothing before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        auto* campo = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("txtDica"));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->toPlainText(), dica);
        // A maximum of 0 means there is nothing to scroll to, so the whole hint fits in the field.
        EXPECT_EQ(campo->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(campo->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(campo->verticalScrollBar()->value(), 0);
        // and the rest of the summary still fits below it
        const QWidget* sair = dialogo.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        // The bottom edge of the button, in dialog coordinates, must not pass the dialog's height;
        // a hint field grown too tall would push it out.
        EXPECT_LE(sair->mapTo(&dialogo, QPoint(0, sair->height())).y(), dialogo.height());
    }
}

TEST(FrmErro, DetalhesAlternaAAlturaESairFecha)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    TfrmErro dialogo;
    dialogo.setWindowModality(Qt::NonModal);
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("KORVA2011 - Alerta"));
    // The starting height is measured and not assumed, so the second click can be checked to
    // restore exactly that value.
    const int altura = dialogo.height();
    auto* detalhes = dialogo.findChild<QPushButton*>(QStringLiteral("btPAGravar"));
    auto* campoForm = dialogo.findChild<QLineEdit*>(QStringLiteral("txtForm"));
    // The detail fields exist from the start and are only hidden, so findChild finds them before
    // the details are opened.
    EXPECT_FALSE(campoForm->isVisible());

    QTest::mouseClick(detalhes, Qt::LeftButton);
    EXPECT_EQ(dialogo.height(), TfrmErro::alturaDetalhes);
    EXPECT_TRUE(campoForm->isVisible());
    QTest::mouseClick(detalhes, Qt::LeftButton);
    EXPECT_EQ(dialogo.height(), altura);
    EXPECT_FALSE(campoForm->isVisible());

    QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    EXPECT_FALSE(dialogo.isVisible());
}
