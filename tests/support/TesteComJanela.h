#pragma once

// The main window as the program's entry puts it together, every page in its
// slot, over a test database of its own; and the one way the tests drive
// widgets as the user does: a field typed into and left, a button clicked, an
// item of a combo picked, a bar item clicked, a grid row clicked. The free
// functions drive any window (a dialog as well); the fixture's own drive its
// main window.

#include "core/ui/unitPrincipal.h"
#include "tests/support/AmbienteTeste.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>
#include <vector>

class QComboBox;
class QLineEdit;
class TKUVStringGrid;

// Texts in the failures of these tests as the user reads them.
inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList& textos, std::ostream* saida)
{
    *saida << '{';
    for (const QString& texto : textos)
        *saida << " \"" << texto.toStdString() << '"';
    *saida << " }";
}

// The widget of that name and kind below `raiz`; the test fails, naming it,
// when there is none.
template <class T = QWidget>
T* controle(const QWidget& raiz, const QString& nome)
{
    T* encontrado = raiz.findChild<T*>(nome);
    EXPECT_NE(encontrado, nullptr) << "no " << T::staticMetaObject.className() << " named " << nome.toStdString();
    return encontrado;
}

// How a field is left once typed.
enum class Saida {
    Tab,    // with Tab, as the user goes on to the next field: what runs on leaving it runs
    Enter,  // with Enter
    Fica,   // not at all: the focus stays in it
};

// Types into the field named (a line edit, masked or not, or an editable
// combo) as the user does: the tabs that hold it brought to the front, its
// window made the active one, the field (which must be enabled) focused, its
// text selected and deleted, the text typed key by key (letters beyond ASCII
// as keys of their own text), the field left as asked.
// In a masked field the mask's separators are not typed: one in the text
// moves the cursor past the mask's next one with the Right key, as in a field
// that takes digits only, so "1/2010" leaves the month's second place blank.
void digitar(QWidget& raiz, const QString& nome, const QString& texto, Saida saida = Saida::Tab);
// Clicks the button named, which must be shown and enabled.
void clicar(QWidget& raiz, const QString& nome);
// Picks the first item of the combo named that begins with the text.
void escolher(QWidget& raiz, const QString& nome, const QString& inicio);
// In the search dialog: double-clicks the listed row whose code is that;
// returns the row's description (empty when no row has that code).
QString escolherNaPesquisa(QWidget& dialogo, const QString& codigo);
// Brings to the front the tabs that hold the widget: the user clicks a tab
// whose bar shows; a tab control whose bar is hidden is switched as its page does.
void mostrarAbasDe(QWidget& controle);
// Logs in at the login box: user and password typed, "Entrar" clicked.
void entrarNoLogin(QWidget& login, const QString& usuario, const QString& senha);

// The cells of the grid's data rows that are not empty.
std::vector<QStringList> celulas(const TKUVStringGrid* grade);

class TesteComJanela : public TesteComBanco {
protected:
    // Who the window starts with. With a stand-in for the user's rights, the
    // window is as after its creation steps and a login: the program folder
    // set, the user TESTE logged in, the stand-in run once; every later run is
    // counted in permissoesAplicadas.
    enum class Direitos {
        TodosOsItens,  // the stand-in enables every item of every bar
        ItensDoKorva,  // the stand-in enables the items of the "KORVA" bar
        Nenhum,        // the stand-in changes nothing: the items are as the pages left them
        DoUsuario,     // no stand-in: the window as before its creation steps (FormCreate),
                       // nobody logged in; the user's own rights apply once one is
    };

    // The database, then iniciarJanela().
    void SetUp() override;
    void TearDown() override;
    // The window a test begins with: built and shown. A test overrides it for
    // rows the pages must find when they are built (it puts them in first),
    // or for a start of its own (the start-up run before the window shows).
    virtual void iniciarJanela();
    // A new window, every page in its slot and the items of pages not built
    // yet hidden, as the program's entry does; then as `direitos` says.
    void montarJanela();
    // The window at 1024 x 768, shown and active.
    void mostrarJanela();

    QLineEdit* edit(const QString& nome) const;
    QComboBox* combo(const QString& nome) const;
    TKUVStringGrid* grade(const QString& nome) const;
    template <class T>
    T* controle(const QString& nome) const
    {
        return ::controle<T>(*janela, nome);
    }

    // Clicks the bar item, which must be shown and enabled; a folded bar is
    // unfolded first by a click on its header.
    void abrirItem(const QString& barra, int indice);
    QString abaAtual() const;
    void digitar(const QString& nome, const QString& texto, Saida saida = Saida::Tab);
    void clicar(const QString& nome);
    void escolher(const QString& nome, const QString& inicio);
    // Clicks a cell of the data row (1 = first) in its first column shown.
    void clicarLinha(const QString& nomeGrade, int linha);
    // The non-empty rows of the grid, their cells joined by "|".
    QStringList linhas(const QString& nomeGrade) const;
    // The texts of every data row of the grid in that column, empty rows too.
    QStringList coluna(const QString& nomeGrade, int col) const;
    // The texts shown since the last call.
    QStringList mensagensNovas();
    // What the next search dialog was opened for, and the description of the row picked there.
    struct PesquisaFeita {
        int tipo = -1;
        QString titulo;
        QString descricao;
    };
    // Scripts the next search dialog: the text searched with Enter, the row
    // of that code picked. What it saw is filled in once it has opened.
    std::shared_ptr<PesquisaFeita> escolherNaProximaPesquisa(const QString& texto, const QString& codigo);
    // One row of a query, its columns joined by "|" (nulls as "-").
    QString linha(const QString& sql, const QVariantList& valores = {});
    int contar(const QString& sql, const QVariantList& valores = {});
    // The station's parameters: municipality (code without check digit) and role.
    void definirEstacao(const QString& codMunicipio, const QString& centralizadora);

    Direitos direitos = Direitos::TodosOsItens;
    std::unique_ptr<TfrmPrincipal> janela;
    int permissoesAplicadas = 0;

private:
    qsizetype mensagensVistas = 0;
};
