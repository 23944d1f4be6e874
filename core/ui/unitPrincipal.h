#pragma once

// The main window: the header panel, the five navigation bars on the left, the
// page control of 37 pages and the main menu; the routines that show one page
// and lock the navigation while a page is in use, and the form-wide keyboard
// handling. The pages themselves are built by the subsystems that own them and
// put into their slots with colocarPagina.

#include "core/platform/unitArquivoINI.h"

#include <QChar>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QTabWidget;
class TJvXPBar;
class TJvXPBarItem;
class TLink;

namespace Ui {
class TfrmPrincipal;
}

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    // When the window's own controls (menus, bars, page slots) are built: at
    // once, or, as the program starts, by the creation steps once the login
    // box is on the screen (montarJanela).
    enum class Montagem { Agora, Adiada };
    explicit TfrmPrincipal(QWidget* parent = nullptr, Montagem montagem = Montagem::Agora);
    ~TfrmPrincipal() override;
    // Builds the window's own controls, menus and bars, once.
    void montarJanela();

    // ---------------------------------------------------------------------
    // State read across the program

    std::unique_ptr<TArquivoINI> arquivoINI;
    // The INI held a database path, a host and a port when the window was created.
    bool configurado = false;
    QString loginUsuario;
    int codUsuario = 0;
    int codGrupo = 0;
    // Read by the backup: "S" end the program, "N" tell the user and end, other: go on.
    QString flagSaida;
    // MM/AAAA of the open competence.
    QString competenciaAtual;
    QString modoPaciente;
    // Program-wide values (there is one main window).
    // Folder of the executable, with a trailing separator.
    QString caminhoAplicacao;
    // 'A' open, 'F' closed, null until the home page sets it.
    QChar estadoSistema;
    // The program version was recorded in the version table during this run.
    bool versaoRegistrada = false;
    // A general copy of the production was made during this run (the monthly
    // closing needs one); cleared at start and by the general-copy restore.
    bool copiaGeralRealizada = false;
    // The requisition entry pages (both kinds share them): the edit mode, 1
    // adding or 2 altering, and the index of the list item being altered.
    quint8 getModoEdicao() const { return modoEdicao; }
    void setModoEdicao(quint8 modo) { modoEdicao = modo; }
    int indiceEdicao = 0;

    // ---------------------------------------------------------------------
    // Life of the window

    // The creation steps: the INI, the pages hidden, and with a complete INI
    // the login box, with the window's controls, its pages and the home page
    // (the first database access) done once the box is on the screen. Run
    // once the pages are in their slots or left for later (adiarPaginas).
    void FormCreate();
    // The creation steps from the pages hidden on: the INI read again and,
    // when it is complete, the start-up state set again (no login; the home
    // page is refreshed by the caller). False when the INI is not complete.
    bool iniciarPeloINI();
    // The INI read and, when it is complete, the start-up state set. False
    // when it is not complete.
    bool lerINI();
    // The version in about/about.xml must be the database's; else the program ends.
    void verificarVersaoDoSistema();
    // The old database-server guardian exists only on Windows: nothing to stop here.
    void pararInterBaseGuardian() {}
    void Sair1Click();
    void EfetuarLogoff1Click();
    void AlterarSenhaClick();
    void Sobre1Click();
    void ManutencaodeUsuarioClick();
    // Backs the database up and acts on flagSaida; false when the backup failed.
    bool realizarBackup();
    // SIGINT, SIGTERM or SIGHUP: the program ends as closing this window does
    // (at the login box as its "Sair"), without opening any box.
    void encerrarPorSinal();

    // Home page: the station's state from its parameters, and the version labels.
    void ConfigurarStatusSistema();
    void carregarVersaoSistema();
    // The header's text: the unit's name (and the day, once the station is read).
    void mostrarCabecalho(const QString& texto);

    // ---------------------------------------------------------------------
    // Pages. Index = position in JvgPageControl1 = tag of the bar item that
    // opens it. Each slot is named after its tab sheet ("TabSheet17").

    static constexpr int totalPaginas = 37;
    static constexpr int paginaInicial = 0;

    QTabWidget* JvgPageControl1() const;
    // The slot of the page; nullptr outside 0..36.
    QWidget* pagina(int indice) const;
    // Index of the slot with that tab sheet name; -1 when none has it.
    int indicePagina(const QString& nomeAba) const;
    // Puts the page into its slot (a page placed before is deleted). The slot
    // keeps its name and caption; the window takes ownership of the page.
    void colocarPagina(int indice, QWidget* pagina);
    // Whether a page was put into the slot (else it holds only its placeholder).
    bool paginaConstruida(int indice) const;
    // The pages the start leaves for after the login box, so that the box comes
    // up without waiting for them: completarPaginas builds them, once.
    void adiarPaginas(std::function<void(TfrmPrincipal&)> montar);
    // Builds the pages left for later, if any and unless the program is ending.
    // The rights reach controls of every page: applying them builds them first.
    void completarPaginas();
    // The page put into the slot; nullptr while it holds only its placeholder.
    QWidget* paginaColocada(int indice) const;
    // The page of class T in its slot T::indicePagina; nullptr while it is not there.
    template <class T>
    T* paginaColocada() const
    {
        return qobject_cast<T*>(paginaColocada(T::indicePagina));
    }

    // Hides the tab of the active page, makes the page of that index active and
    // shows its tab; a caption that is not blank becomes the page's caption.
    // Nothing happens without a page control or with an index outside it.
    void exibirAba(int indice, QWidget* controle, const QString& legenda = QString());
    // The same on JvgPageControl1 without a caption, as every caller does.
    void exibirAba(int indice);
    // Only the home page keeps a visible tab; the page lists placed directly on
    // the other pages go back to their first page.
    void ocultarAbas();

    // The page of the first item of the "KORVA" bar; the bars stay as they are.
    void mostrarPaginaInicial();
    // What comes first on the way back to the home page.
    enum class Retorno { paginaAntes, permissoesAntes };
    // The way back of every page: the home page and the user's rights applied
    // again (the reports, the settings page and a saved station apply the
    // rights first).
    void voltarPaginaInicial(Retorno ordem = Retorno::paginaAntes);

    // ---------------------------------------------------------------------
    // Entry fields. Each page whose entry fields limparCamposAtendimento
    // clears registers its own clearing (mode 0 everything, 1 after a save).

    using LimpezaCampos = std::function<void(int modo)>;
    void registrarLimpeza(QWidget* pagina, LimpezaCampos limpar);
    // The clearing of every page registered that is `raiz` or lies under it,
    // in the order they were registered.
    void limparCamposDasPaginas(const QWidget* raiz, int modo) const;

    // ---------------------------------------------------------------------
    // Navigation bars: "barTulpe", "barProducaoMensal", "barCadastro",
    // "barTabelas", "barRelatorio", top to bottom.

    TJvXPBar* barra(const QString& nome) const;
    QList<TJvXPBar*> barras() const;
    // nullptr when the bar or the item does not exist.
    TJvXPBarItem* itemBarra(const QString& nomeBarra, int indice) const;
    // The same from a stored reference such as "barRelatorio.Items[6]".
    TJvXPBarItem* itemBarra(const QString& referencia) const;

    // Every item of the five bars disabled.
    void desabilitarMenus();
    // Items of the bars other than "KORVA" act only while its first item
    // ("Pagina Inicial") is enabled; the version gate disables it.
    bool navegacaoLiberada() const;
    // Shows the item's page, disables every item and enables this one again.
    void abrirPaginaDoItem(TJvXPBarItem* item);
    // The same for an item of the bars below "KORVA": nothing while the
    // navigation is locked (false then).
    bool abrirSeLiberada(const QString& nomeBarra, int indice);
    // The item's click runs abrir while the page lives; after it, what it ran before.
    void ligarItemBarra(const QString& nomeBarra, int indice, QWidget* pagina, std::function<void()> abrir);

    // Applies the logged-in user's rights to the bars and menus. The access
    // rules are installed by the security code; until then nothing is changed.
    void aplicarPermissoesUsuario();
    // Nobody logged in: nothing that changes data is at hand, only "Banco de
    // Dados" (to set the connection right or restore a backup).
    void bloquearSemLogin();
    // Stands in for the rights in tests of pages that do not exercise them.
    std::function<void(TfrmPrincipal&)> aplicadorPermissoes;
    // Whether the version text sorts before the program's (the first five
    // characters of about.xml's version).
    bool versaoBancoMenorQueSistema(const QString& versao) const;
    QString versaoPrograma() const;

    // ---------------------------------------------------------------------
    // Keyboard. `tecla` is the character the key types (13 Enter, 8 backspace,
    // 9 tab, 27 Esc); a handler that sets it to null swallows the key.

    // The window sees every key first: on some pages Enter moves to the next control.
    void FormKeyPress(QWidget* controleAtivo, QChar& tecla);
    // Enter moves the focus to the next control.
    void nextTab(QWidget* controle, QChar& tecla);
    // Lets through backspace, tab, Enter, Esc and the digits; Enter also moves
    // to the next control; every other key is swallowed without a sound.
    void numeros(QWidget* controle, QChar& tecla);
    // Enter gives the focus to `controle`.
    void focarAoTeclarEnter(QWidget* controle, QChar tecla);
    // Makes nextTab / numeros the key-press handler of the field.
    void ligarNextTab(QWidget* campo);
    void ligarNumeros(QWidget* campo);
    // The character a key press types; null for keys that type nothing
    // (arrows, Delete, function keys, modifiers).
    static QChar caractereDaTecla(const QKeyEvent* evento);

    // ---------------------------------------------------------------------
    // Handlers of the bar items: each opens the item's page. The feature that
    // owns a page binds its own, fuller handler to the item with
    // TJvXPBarItem::definirTratador; these stay as the plain opening.

    void barTulpeItems0Click();
    void barTulpeItems1Click();
    void barTulpeItems2Click();
    void barProducaoMensalItems0Click();
    void barProducaoMensalItems1Click();
    void barProducaoMensalItems2Click();
    void barProducaoMensalItems3Click();
    void barCadastroItems0Click();
    void barCadastroItems1Click();
    void barCadastroItems2Click();
    void barCadastroItems3Click();
    void barCadastroItems4Click();
    void barCadastroItems5Click();
    void barApoioAoSistemaItems1Click();
    void barApoioAoSistemaItems2Click();
    void barTabelasItems2Click();
    void barApoioAoSistemaItems5Click();
    void barRelatorioItems12Click();
    void barRelatorioItems13Click();
    void barRelatorioItems15Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montarBarras();
    void montarAparencia();
    // The focus goes from `controle` to the next control of the window.
    void selecionarProximo(QWidget* controle);
    void FormShow();
    void FormActivate();
    // Steps of aplicarPermissoesUsuario.
    void registrarVersaoDoPrograma();
    void aplicarLink(const TLink& link, bool auxiliar);
    void aplicarBloqueioDeVersao(const std::vector<std::unique_ptr<TLink>>& links);
    bool permitido(int codLink) const;
    void habilitarControle(const QString& nome, bool habilitado);
    void habilitarItens(const char* barra, std::initializer_list<int> itens, bool habilitado);
    void habilitarBarra(const char* nomeBarra, bool habilitado);
    void FormClose();

    std::unique_ptr<Ui::TfrmPrincipal> ui;
    quint8 modoEdicao = 0;
    struct PaginaComCampos {
        QPointer<QWidget> pagina;
        LimpezaCampos limpar;
    };
    std::vector<PaginaComCampos> paginasComCampos;
    // FormCreate ran: from then on showing, activating and closing the window run their steps.
    bool criada = false;
    bool montada = false;
    // The backup on the way out runs.
    bool saindo = false;
    std::function<void(TfrmPrincipal&)> paginasAdiadas;
    QObject* filtroNextTab = nullptr;
    QObject* filtroNumeros = nullptr;
};
