/*
 * Opens the main window with its pages over a test database and acts on it as a user would, from
 * the navigation bars down to single grid rows. Controls are looked up by object name and checked
 * before each event is sent. Results are read back by three routes: grid contents through linhas,
 * message boxes through mensagensNovas, and stored data through linha and contar, which query the
 * database directly. definirEstacao sets the station's row that a scenario starts from.
 */
#include "tests/support/JanelaComPaginas.h"

#include "app/paginas.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/ui/unitBarraNavegacao.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

void JanelaComPaginas::SetUp()
{
    TesteComBanco::SetUp();
    montarJanela();
}

void JanelaComPaginas::montarJanela()
{
    // If called while a window exists, the new one is constructed first and the old one is
    // destroyed by the assignment.
    janela = std::make_unique<TfrmPrincipal>();
    janela->loginUsuario = QStringLiteral("TESTE");
    // As the window's creation sets it: the program folder, with a trailing separator.
    janela->caminhoAplicacao = QDir(Plataforma::atual().caminhoAplicacao()).absolutePath() + QLatin1Char('/');
    // Stands in for the rights: counted, and every item enabled again.
    janela->aplicadorPermissoes = [this](TfrmPrincipal& principal) {
        ++permissoesAplicadas;
        for (TJvXPBar* barra : principal.barras())
            for (TJvXPBarItem* item : barra->items())
                item->setEnabled(true);
    };
    montarPaginas(*janela);
    janela->aplicarPermissoesUsuario();
    // The run made during set-up is not counted; tests see only later ones.
    permissoesAplicadas = 0;
    janela->resize(1024, 768);
    janela->show();
    janela->activateWindow();
    // Without an active window the focus check in digitar would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

void JanelaComPaginas::TearDown()
{
    // The window must go first, while the database environment it uses still exists.
    janela.reset();
    TesteComBanco::TearDown();
}

QLineEdit* JanelaComPaginas::edit(const QString& nome)
{
    return controle<QLineEdit>(nome);
}

QComboBox* JanelaComPaginas::combo(const QString& nome)
{
    return controle<QComboBox>(nome);
}

TKUVStringGrid* JanelaComPaginas::grade(const QString& nome)
{
    return controle<TKUVStringGrid>(nome);
}

void JanelaComPaginas::abrirItem(const QString& barra, int indice)
{
    // A folded bar is unfolded by a click on its header first.
    TJvXPBar* dona = janela->barra(barra);
    ASSERT_TRUE(dona) << barra.toStdString();
    // Items of a folded bar are not visible, and the check on the item below demands that they
    // are.
    if (dona->collapsed()) {
        auto* cabecalho = dona->findChild<QAbstractButton*>(QStringLiteral("cabecalho"));
        ASSERT_TRUE(cabecalho);
        QTest::mouseClick(cabecalho, Qt::LeftButton);
    }
    TJvXPBarItem* item = janela->itemBarra(barra, indice);
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << barra.toStdString() << indice;
    QTest::mouseClick(item, Qt::LeftButton);
}

QString JanelaComPaginas::abaAtual() const
{
    return janela->JvgPageControl1()->currentWidget()->objectName();
}

void JanelaComPaginas::digitar(const QString& nome, const QString& texto)
{
    QLineEdit* campo = edit(nome);
    ASSERT_TRUE(campo);
    campo->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(campo->hasFocus()) << nome.toStdString();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    // A mask keeps its fixed characters after the deletion, so the cursor is put back at the
    // start, without selecting, for the text to fill the mask from its first position.
    if (!campo->inputMask().isEmpty())
        campo->home(false);
    for (const QChar caractere : texto) {
        // keyClick with a char covers ASCII only. A letter such as "ç" (U+00E7) is therefore sent
        // as an event that carries the text itself with an unknown key.
        if (caractere.unicode() < 0x80)
            QTest::keyClick(campo, caractere.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(caractere), Qt::NoModifier);
    }
    // Leaving the field triggers whatever the page does when an edit is finished.
    QTest::keyClick(campo, Qt::Key_Tab);
}

void JanelaComPaginas::clicar(const QString& nome)
{
    auto* botao = controle<QPushButton>(nome);
    ASSERT_TRUE(botao && botao->isVisible() && botao->isEnabled()) << nome.toStdString();
    QTest::mouseClick(botao, Qt::LeftButton);
}

void JanelaComPaginas::clicarLinha(const QString& nomeGrade, int linha)
{
    TKUVStringGrid* alvo = grade(nomeGrade);
    // linha counts from the top of the grid, fixed rows included, so with one heading row the
    // first data row is 1.
    ASSERT_TRUE(alvo && linha < alvo->rowCount());
    int coluna = 0;
    // A hidden column has no area to click, so the first visible one is used; at least one column
    // must be visible.
    while (alvo->isColumnHidden(coluna))
        ++coluna;
    // The click goes to a point of the viewport, so the row has to be scrolled into it first.
    alvo->scrollTo(alvo->model()->index(linha, coluna));
    // Rows written a moment ago are laid out once the events so far are handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alvo->cellRect(coluna, linha).isEmpty(); }));
    const QRect celula = alvo->cellRect(coluna, linha);
    QTest::mouseClick(alvo->viewport(), Qt::LeftButton, {}, celula.center());
}

QStringList JanelaComPaginas::linhas(const QString& nomeGrade)
{
    QStringList resultado;
    TKUVStringGrid* alvo = grade(nomeGrade);
    for (int l = alvo->fixedRows(); l < alvo->rowCount(); ++l) {
        QStringList celulas;
        // Rows whose cells are all empty are dropped, so positions in the result need not match
        // grid rows. A partly filled row keeps its gaps: "1", "" and "X" give "1||X".
        bool vazia = true;
        for (int c = 0; c < alvo->colCount(); ++c) {
            celulas << alvo->cells(c, l);
            vazia = vazia && alvo->cells(c, l).isEmpty();
        }
        if (!vazia)
            resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

QStringList JanelaComPaginas::mensagensNovas()
{
    const QStringList todas = plataforma().textosMostrados();
    // mensagensVistas remembers how many texts earlier calls returned: with 3 seen and 5 now
    // shown, the last two come back and the mark moves to 5. This relies on the platform's list
    // only growing between calls.
    const QStringList novas = todas.mid(mensagensVistas);
    mensagensVistas = todas.size();
    return novas;
}

QString JanelaComPaginas::linha(const QString& sql, const QVariantList& valores)
{
    QSqlQuery consulta(ambiente->verificacao());
    consulta.prepare(sql);
    // Values fill the placeholders in the order given.
    for (const QVariant& valor : valores)
        consulta.addBindValue(valor);
    EXPECT_TRUE(consulta.exec()) << sql.toStdString();
    // Only the first row is read, so a query that can match several needs its own ORDER BY. No row
    // gives a null string.
    if (!consulta.next())
        return QString();
    QStringList colunas;
    // A null column becomes "-", which keeps it apart from empty text: 7, null and "A" give
    // "7|-|A".
    for (int c = 0; c < consulta.record().count(); ++c)
        colunas << (consulta.value(c).isNull() ? QStringLiteral("-") : consulta.value(c).toString());
    return colunas.join(QLatin1Char('|'));
}

int JanelaComPaginas::contar(const QString& sql, const QVariantList& valores)
{
    // A null or non-numeric result converts to 0, the same as a true count of zero.
    return ambiente->consultar(sql, valores).toInt();
}

void JanelaComPaginas::definirEstacao(const QString& codMunicipio, const QString& centralizadora)
{
    // Emptying the table first leaves exactly one row, so repeated calls replace the station
    // instead of adding another.
    ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
    ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, "
                                      "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', ?, ?)"),
                       {codMunicipio, centralizadora});
}
