/*
 * Drives a real main window with simulated keys and clicks, and reads its grids, pages and
 * messages back for checks. The free functions find a widget by name below a given root and act on
 * it; the fixture's versions pass the main window as that root. The database is set up before the
 * window, and the window is destroyed before the database is torn down. A fatal assertion returns
 * only from the helper it stands in, so steps that depend on another helper wrap it in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/support/TesteComJanela.h"

#include "app/paginas.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitFrmPesquisar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Serves the failure texts: focusWidget() is null while no widget of the program has the focus.
std::string nomeDoFoco()
{
    const QWidget* foco = QApplication::focusWidget();
    return foco ? foco->objectName().toStdString() : std::string("nothing");
}

// The focus given to the widget, its window made the active one first.
// Leaving the field before may send the focus on by itself (a lookup moves to
// the next field): the user clicks again.
void focar(QWidget& alvo, const QString& nome)
{
    QWidget* janela = alvo.window();
    // A widget in an inactive window does not become the application's focus widget, so the check
    // at the end would fail without this wait.
    if (!janela->isActiveWindow()) {
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela)) << nome.toStdString();
    }
    alvo.setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != &alvo)
        alvo.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &alvo) << nome.toStdString() << " has no focus; it is on " << nomeDoFoco();
}

void teclar(QWidget& alvo, QChar caractere)
{
    // The char form of keyClick works out the key from an ASCII character. A letter such as U+00E7
    // goes as an unknown key carrying its own text, which is what a line edit inserts.
    if (caractere.unicode() < 0x80)
        QTest::keyClick(&alvo, caractere.toLatin1());
    else
        QTest::sendKeyEvent(QTest::Click, &alvo, Qt::Key_unknown, QString(caractere), Qt::NoModifier);
}

// The literal characters of an empty masked field: what it shows apart from its blanks.
QString separadoresDaMascara(const QLineEdit& campo)
{
    // A Qt mask may end in a semicolon and the character that shows blanks: "99/9999;_" gives "_"
    // here. Without that part Qt shows a space.
    const QString branco = campo.inputMask().section(QLatin1Char(';'), 1, 1);
    const QChar vazio = branco.isEmpty() ? QLatin1Char(' ') : branco.at(0);
    // The field must be empty by now, or its old digits would count as separators. "__/____"
    // leaves "/".
    QString separadores = campo.displayText();
    separadores.remove(vazio);
    return separadores;
}

// The cursor moved with the Right key until it is past the separator.
void passarSeparador(QWidget& alvo, const QLineEdit& campo, QChar separador)
{
    for (;;) {
        // After the 1 of "1/2010" in a 99/9999 field the cursor is at 1, and Right takes it over
        // the slash to 3. After "12" it has already jumped to 3, so no key is sent.
        const int posicao = campo.cursorPosition();
        if (posicao > 0 && campo.displayText().at(posicao - 1) == separador)
            return;
        QTest::keyClick(&alvo, Qt::Key_Right);
        // Right no longer moves the cursor at the end of the field; without this return a
        // separator that is not ahead would loop for ever.
        if (campo.cursorPosition() == posicao)
            return;
    }
}

} // namespace

void digitar(QWidget& raiz, const QString& nome, const QString& texto, Saida saida)
{
    auto* alvo = controle(raiz, nome);
    ASSERT_TRUE(alvo);
    auto* caixa = qobject_cast<QComboBox*>(alvo);
    // Keys go to the combo, but text, mask and cursor belong to its line edit. A combo that is not
    // editable has none and fails the next check.
    QLineEdit* campo = caixa ? caixa->lineEdit() : qobject_cast<QLineEdit*>(alvo);
    ASSERT_TRUE(campo) << nome.toStdString() << " takes no text";
    // Before the focus, because a field on a page that is not in front cannot take it.
    ASSERT_NO_FATAL_FAILURE(mostrarAbasDe(*alvo));
    ASSERT_TRUE(alvo->isEnabled()) << nome.toStdString();
    ASSERT_NO_FATAL_FAILURE(focar(*alvo, nome));
    campo->selectAll();
    QTest::keyClick(alvo, Qt::Key_Delete);
    // Read after the deletion, while the display holds nothing but blanks and separators. Without
    // a mask this stays empty, so a "/" in the text is typed like any other character.
    const QString separadores = campo->inputMask().isEmpty() ? QString() : separadoresDaMascara(*campo);
    for (const QChar caractere : texto) {
        if (separadores.contains(caractere))
            passarSeparador(*alvo, *campo, caractere);
        else
            teclar(*alvo, caractere);
    }
    // Saida::Fica matches neither branch: what runs on leaving the field has not run when this
    // returns.
    if (saida == Saida::Tab)
        QTest::keyClick(alvo, Qt::Key_Tab);
    else if (saida == Saida::Enter)
        QTest::keyClick(alvo, Qt::Key_Return);
}

void clicar(QWidget& raiz, const QString& nome)
{
    auto* botao = controle<QAbstractButton>(raiz, nome);
    // Tabs are not brought to the front here, so a button on a page behind another one fails this
    // check.
    ASSERT_TRUE(botao && botao->isVisible() && botao->isEnabled()) << nome.toStdString();
    QTest::mouseClick(botao, Qt::LeftButton);
}

void escolher(QWidget& raiz, const QString& nome, const QString& inicio)
{
    auto* lista = controle<QComboBox>(raiz, nome);
    ASSERT_TRUE(lista);
    ASSERT_NO_FATAL_FAILURE(mostrarAbasDe(*lista));
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->itemText(i).startsWith(inicio)) {
            // Set by index, not through the popup: currentIndexChanged is emitted if the index
            // changes, activated is not.
            lista->setCurrentIndex(i);
            return;
        }
    }
    FAIL() << nome.toStdString() << " has no item beginning with " << inicio.toStdString();
}

QString escolherNaPesquisa(QWidget& dialogo, const QString& codigo)
{
    auto* listagem = controle<TKUVStringGrid>(dialogo, QStringLiteral("gridListagem"));
    // A missing grid skips the loop and ends in the failure below; a function that returns a value
    // cannot use the ASSERT macros.
    for (int linha = listagem ? listagem->fixedRows() : 0; listagem && linha < listagem->rowCount(); ++linha) {
        if (listagem->cells(0, linha) == codigo) {
            // Read before the double click, which acts on the dialog and may change what the grid
            // holds.
            const QString descricao = listagem->cells(1, linha);
            QTest::mouseDClick(listagem->viewport(), Qt::LeftButton, {}, listagem->cellRect(1, linha).center());
            return descricao;
        }
    }
    ADD_FAILURE() << "the search lists no row " << codigo.toStdString();
    return QString();
}

void mostrarAbasDe(QWidget& controle)
{
    // Goes from the innermost tab control outwards. An inner one whose outer page is still hidden
    // has no visible bar, so it is switched by index instead of by a click.
    for (QWidget* pai = controle.parentWidget(); pai; pai = pai->parentWidget()) {
        auto* abas = qobject_cast<QTabWidget*>(pai);
        // The window's page control shows a page only through its bar items.
        if (!abas || abas->objectName() == QLatin1String("JvgPageControl1"))
            continue;
        for (int i = 0; i < abas->count(); ++i) {
            if (i == abas->currentIndex() || !abas->widget(i)->isAncestorOf(&controle))
                continue;
            if (abas->tabBar()->isVisible())
                QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
            else
                abas->setCurrentIndex(i);
            // Catches a click that switched nothing, as on a disabled tab.
            ASSERT_EQ(abas->currentIndex(), i) << abas->objectName().toStdString();
        }
    }
}

void entrarNoLogin(QWidget& login, const QString& usuario, const QString& senha)
{
    // No Tab or Enter is sent, yet this field still loses the focus once the password field takes
    // it.
    digitar(login, QStringLiteral("edtUsuario"), usuario, Saida::Fica);
    digitar(login, QStringLiteral("edtSenha"), senha, Saida::Fica);
    clicar(login, QStringLiteral("SpeedButton16"));
}

std::vector<QStringList> celulas(const TKUVStringGrid* grade)
{
    std::vector<QStringList> resultado;
    for (int l = grade->fixedRows(); l < grade->rowCount(); ++l) {
        QStringList textos;
        for (int c = 0; c < grade->colCount(); ++c)
            textos << grade->cells(c, l);
        // Blank rows are dropped, so a position in the result is not a grid row: with one fixed
        // row and row 1 blank, row 2 comes out at index 0.
        if (!textos.join(QString()).isEmpty())
            resultado.push_back(textos);
    }
    return resultado;
}

void TesteComJanela::SetUp()
{
    TesteComBanco::SetUp();
    iniciarJanela();
}

void TesteComJanela::TearDown()
{
    janela.reset();
    TesteComBanco::TearDown();
}

void TesteComJanela::iniciarJanela()
{
    montarJanela();
    mostrarJanela();
}

void TesteComJanela::montarJanela()
{
    janela = std::make_unique<TfrmPrincipal>();
    montarPaginas(*janela);
    ocultarItensSemPagina(*janela);
    if (direitos == Direitos::DoUsuario)
        return;
    // As the window's creation sets it: the program folder, with a trailing separator.
    janela->caminhoAplicacao = QDir(Plataforma::atual().caminhoAplicacao()).absolutePath() + QLatin1Char('/');
    janela->loginUsuario = QStringLiteral("TESTE");
    janela->aplicadorPermissoes = [this](TfrmPrincipal& principal) {
        ++permissoesAplicadas;
        for (TJvXPBar* barra : principal.barras()) {
            const bool doKorva = barra->objectName() == QLatin1String("barTulpe");
            // Items are enabled here but not disabled: under ItensDoKorva those of other bars keep
            // the state the pages gave them, and Nenhum matches neither test.
            if (direitos == Direitos::TodosOsItens || (direitos == Direitos::ItensDoKorva && doKorva))
                for (TJvXPBarItem* item : barra->items())
                    item->setEnabled(true);
        }
    };
    janela->aplicarPermissoesUsuario();
    // The run just made has counted itself as 1.
    permissoesAplicadas = 0;
}

void TesteComJanela::mostrarJanela()
{
    janela->resize(1024, 768);
    janela->show();
    janela->activateWindow();
    // When this fails during SetUp, GoogleTest does not run the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

QLineEdit* TesteComJanela::edit(const QString& nome) const
{
    return controle<QLineEdit>(nome);
}

QComboBox* TesteComJanela::combo(const QString& nome) const
{
    return controle<QComboBox>(nome);
}

TKUVStringGrid* TesteComJanela::grade(const QString& nome) const
{
    return controle<TKUVStringGrid>(nome);
}

void TesteComJanela::abrirItem(const QString& barra, int indice)
{
    TJvXPBar* dona = janela->barra(barra);
    ASSERT_TRUE(dona) << barra.toStdString();
    // Unfolding comes before the item is checked, since that check wants it visible.
    if (dona->collapsed())
        QTest::mouseClick(dona->cabecalho(), Qt::LeftButton);
    TJvXPBarItem* item = janela->itemBarra(barra, indice);
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << barra.toStdString() << " " << indice;
    QTest::mouseClick(item, Qt::LeftButton);
}

QString TesteComJanela::abaAtual() const
{
    // The page's object name, which stays the same when the tab's caption changes.
    return janela->JvgPageControl1()->currentWidget()->objectName();
}

// The body needs the leading :: because the plain name would find this member instead of the free
// function. The same holds for clicar and escolher.
void TesteComJanela::digitar(const QString& nome, const QString& texto, Saida saida)
{
    ::digitar(*janela, nome, texto, saida);
}

void TesteComJanela::clicar(const QString& nome)
{
    ::clicar(*janela, nome);
}

void TesteComJanela::escolher(const QString& nome, const QString& inicio)
{
    ::escolher(*janela, nome, inicio);
}

void TesteComJanela::clicarLinha(const QString& nomeGrade, int linha)
{
    TKUVStringGrid* alvo = grade(nomeGrade);
    ASSERT_TRUE(alvo && linha < alvo->rowCount());
    int coluna = 0;
    // A hidden column has no area to click; with columns 0 and 1 hidden this stops at 2. At least
    // one column must be shown.
    while (alvo->isColumnHidden(coluna))
        ++coluna;
    alvo->scrollTo(alvo->model()->index(linha, coluna));
    // Rows written a moment ago are laid out once the events so far are handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alvo->cellRect(coluna, linha).isEmpty(); }));
    QTest::mouseClick(alvo->viewport(), Qt::LeftButton, {}, alvo->cellRect(coluna, linha).center());
}

QStringList TesteComJanela::linhas(const QString& nomeGrade) const
{
    QStringList resultado;
    // An empty cell keeps its place: "A", "" and "B" give "A||B".
    for (const QStringList& textos : celulas(grade(nomeGrade)))
        resultado << textos.join(QLatin1Char('|'));
    return resultado;
}

QStringList TesteComJanela::coluna(const QString& nomeGrade, int col) const
{
    const TKUVStringGrid* alvo = grade(nomeGrade);
    QStringList textos;
    // Blank rows stay, so entry i is grid row fixedRows() + i, unlike in linhas().
    for (int l = alvo->fixedRows(); l < alvo->rowCount(); ++l)
        textos << alvo->cells(col, l);
    return textos;
}

std::shared_ptr<TesteComJanela::PesquisaFeita> TesteComJanela::escolherNaProximaPesquisa(const QString& texto,
                                                                                         const QString& codigo)
{
    // Shared by the handler and the caller, because the handler fills it later, when the dialog
    // opens. Until then tipo is -1 and the texts are empty.
    auto feita = std::make_shared<PesquisaFeita>();
    plataforma().aoAbrirDialogo([feita, texto, codigo](QDialog& dialogo) {
        auto* pesquisa = qobject_cast<TfrmPesquisar*>(&dialogo);
        EXPECT_TRUE(pesquisa) << "not the search dialog: " << dialogo.metaObject()->className();
        feita->tipo = pesquisa ? pesquisa->getTipoPesquisa() : -1;
        feita->titulo = dialogo.windowTitle();
        ::digitar(dialogo, QStringLiteral("edPQNome"), texto, Saida::Enter);
        feita->descricao = escolherNaPesquisa(dialogo, codigo);
        // The handler sets no result itself; it passes on what the dialog holds after the double
        // click.
        return dialogo.result();
    });
    return feita;
}

QStringList TesteComJanela::mensagensNovas()
{
    const QStringList todas = plataforma().textosMostrados();
    // With 3 texts seen and 5 in the list, the last 2 are returned. The count holds only while
    // that list keeps growing.
    const QStringList novas = todas.mid(mensagensVistas);
    mensagensVistas = todas.size();
    return novas;
}

QString TesteComJanela::linha(const QString& sql, const QVariantList& valores)
{
    // No row gives an empty string.
    return ambiente->linhas(sql, valores).value(0);
}

int TesteComJanela::contar(const QString& sql, const QVariantList& valores)
{
    return ambiente->consultar(sql, valores).toInt();
}

void TesteComJanela::definirEstacao(const QString& codMunicipio, const QString& centralizadora)
{
    // Emptied first, so one row remains however often a test calls this.
    ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
    ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, "
                                      "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', ?, ?)"),
                       {codMunicipio, centralizadora});
}
