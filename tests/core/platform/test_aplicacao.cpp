// What the program sets up before its first window, seen as a user meets it:
// the desktop's boxes speak Portuguese and show their whole title, Enter
// presses a focused button, and the program's name on the desktop.
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitPlataforma.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(Aplicacao, NomeNaAreaDeTrabalhoEhOTituloDoPrograma)
{
    // The window class on X11; no display name is set, which the platform
    // would append to every window's own title.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("KORVA - Módulo Município"));
}

TEST(Aplicacao, CaixaDePerguntaFalaPortugues)
{
    const auto caixa = PlataformaDesktop::montarCaixa({TipoMensagem::Pergunta, QStringLiteral("Confirmação"),
                                                       QStringLiteral("Deseja continuar?"),
                                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
    ASSERT_NE(caixa->button(QMessageBox::Yes), nullptr);
    EXPECT_EQ(caixa->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(caixa->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    EXPECT_EQ(caixa->defaultButton(), caixa->button(QMessageBox::No));
    // the edit fields' own menu too
    QLineEdit campo;
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList acoes;
    for (const QAction* acao : menu->actions())
        acoes << acao->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(acoes.contains(QStringLiteral("Desfazer"))) << acoes.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(acoes.contains(QStringLiteral("Undo")));
}

TEST(Aplicacao, CaixaTemAoMenosALarguraDoTitulo)
{
    for (const QString& titulo : {QStringLiteral("Informação"), QStringLiteral("Aviso"),
                                  QStringLiteral("Atualização do Banco de Dados do KORVA - Módulo Município")}) {
        const auto caixa = PlataformaDesktop::montarCaixa(
            {TipoMensagem::Informacao, titulo, QStringLiteral("Senha alterada."), QMessageBox::Ok});
        caixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(caixa.get()));
        QFont fonte = QApplication::font();
        fonte.setBold(true);
        EXPECT_GE(caixa->width(), QFontMetrics(fonte).horizontalAdvance(titulo) + PlataformaDesktop::margemTitulo)
            << titulo.toStdString();
        EXPECT_EQ(caixa->windowTitle(), titulo);
    }
}

TEST(Aplicacao, EnterNumBotaoComFocoOPressiona)
{
    QDialog dialogo;
    auto* campo = new QLineEdit(&dialogo);
    auto* gravar = new QPushButton(QStringLiteral("&Gravar"), &dialogo);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &dialogo);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(campo);
    layout->addWidget(gravar);
    layout->addWidget(cancelar);
    for (QPushButton* botao : {gravar, cancelar})
        botao->setAutoDefault(false);
    int gravacoes = 0;
    int cancelamentos = 0;
    QObject::connect(gravar, &QPushButton::clicked, [&] { ++gravacoes; });
    QObject::connect(cancelar, &QPushButton::clicked, [&] { ++cancelamentos; });
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));

    // Enter in the edit presses no button
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(gravacoes + cancelamentos, 0);
    // Enter (either key) on the focused button presses that one only, once a key
    gravar->setFocus();
    QTest::keyClick(gravar, Qt::Key_Return);
    QTest::keyClick(gravar, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(gravacoes, 2);
    cancelar->setFocus();
    QTest::keyClick(cancelar, Qt::Key_Return);
    EXPECT_EQ(cancelamentos, 1);
    // not with a modifier
    QTest::keyClick(cancelar, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(cancelamentos, 1);
    EXPECT_EQ(gravacoes, 2);
}
