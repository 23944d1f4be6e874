/*
 * Prepares a shown, active main window on top of the test database and drives it with simulated
 * keys and clicks. The helpers find controls by object name and check that they are usable before
 * sending events, so a wrong name or a disabled button fails at the helper itself.
 */
#include "tests/support/FixtureJanela.h"

#include "app/paginas.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/ui/unitBarraNavegacao.h"

#include <QTabWidget>
#include <QTest>

void TesteJanelaProducao::SetUp()
{
    TesteComBanco::SetUp();
    janela = std::make_unique<TfrmPrincipal>();
    janela->aplicadorPermissoes = [this](TfrmPrincipal& principal) {
        ++permissoesAplicadas;
        for (TJvXPBarItem* item : principal.barra(QStringLiteral("barTulpe"))->items())
            item->setEnabled(true);
    };
    montarPaginas(*janela);
    janela->aplicarPermissoesUsuario();
    // Setting up already applied the permissions, so the count restarts and tests see only the
    // runs they cause.
    permissoesAplicadas = 0;
    janela->resize(1366, 768);
    janela->show();
    janela->activateWindow();
    // digitar needs keyboard focus, which a widget has only while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

void TesteJanelaProducao::TearDown()
{
    // The window goes before the database environment, so nothing in it outlives what it works on.
    janela.reset();
    TesteComBanco::TearDown();
}

QString TesteJanelaProducao::abaAtual() const
{
    return janela->JvgPageControl1()->currentWidget()->objectName();
}

void TesteJanelaProducao::digitar(const char* nome, const QString& texto)
{
    QLineEdit* campo = edit(nome);
    ASSERT_TRUE(campo);
    campo->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(campo->hasFocus()) << nome;
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    // In a masked field typing fills positions from the cursor on, so it must start at the first
    // one.
    if (!campo->inputMask().isEmpty())
        campo->setCursorPosition(0);
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

void TesteJanelaProducao::clicar(const char* nome)
{
    QPushButton* botao = controle<QPushButton>(nome);
    ASSERT_TRUE(botao && botao->isVisible() && botao->isEnabled()) << nome;
    QTest::mouseClick(botao, Qt::LeftButton);
}

void TesteJanelaProducao::clicarLinha(TKUVStringGrid* grade, int linha)
{
    // The grid takes the column first, then the row.
    const QRect celula = grade->cellRect(1, linha);
    ASSERT_FALSE(celula.isEmpty());
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
}

QStringList TesteJanelaProducao::coluna(TKUVStringGrid* grade, int col)
{
    QStringList valores;
    // Row 0 is the heading.
    for (int linha = 1; linha < grade->rowCount(); ++linha)
        valores << grade->cells(col, linha);
    return valores;
}
