/*
 * Builds the main window and runs its life from start-up and login to the backup on closing.
 * Constant tables fill the navigation bars and bind items to handlers; a handler shows the page
 * whose index is the item's tag and disables the other items until the rights are applied again.
 * Page changes go through exibirAba, which keeps the tabs of the other pages hidden. Keys are
 * turned into characters and pass first an application-wide filter, then the filters of single
 * fields, where a character set to null means the key is used up. FormCreate has to run before
 * showing, activation and closing have any effect of their own, and the controls exist only after
 * montarJanela.
 */
#include "core/ui/unitPrincipal.h"

#include "core/db/unitBackup.h"
#include "core/model/unitAtualizarBanco.h"
#include "core/model/unitUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitFrmAlteraSenha.h"
#include "core/ui/unitFrmLogin.h"
#include "core/ui/unitFrmManUsuario.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitSobre.h"
#include "ui_unitPrincipal.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QScreen>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Background of the window, its panels and bars (15066597 of the old form).
const QColor corFundo(0xE5, 0xE5, 0xE5);

// One row per bar item. Its index is its place among the rows of the same bar: "Banco de Dados" is
// the third "barTulpe" row and so "barTulpe.Items[2]".
struct DefinicaoItem {
    // Has to equal the objectName of a bar listed in barras(), because montarBarras relies on
    // finding it.
    const char* barra;
    // Read as UTF-8 because of the accents; the two names are read as Latin-1 and have to stay
    // plain ASCII.
    const char* legenda;
    const char* nome;
    // Index of the page in JvgPageControl1, passed on to exibirAba.
    int tag; // -1: the item opens no page
    bool visivel;
};

// Every item of the bars, in the order of each bar. The stored permission
// links address items by bar name and position, so this order is data.
const DefinicaoItem itensBarras[] = {
    {"barTulpe", "Pagina Inicial", "paginaInicial", 0, true},
    {"barTulpe", "Parâmetros do Sistema", "parametrosDoSistema", 4, true},
    {"barTulpe", "Banco de Dados", "configurarBancoDeDados", 17, true},

    {"barProducaoMensal", "Atendimento Consolidado", "atendimentoConsolidado", 19, false},
    {"barProducaoMensal", "Atendimento Individualizado", "atendimentoIndividualizado", 20, true},
    {"barProducaoMensal", "Mapa de Procedência", "mapaProcedencia", 33, false},
    {"barProducaoMensal", "Mapa de Morbidade", "requisicoesRecebidas", 34, false},
    {"barProducaoMensal", "Distribuir Requisição/Unidade", "distribuirRequisicaoUnidade", -1, false},
    {"barProducaoMensal", "Gerenciar Req. Recebidas", "gerenciarReqRecebidas", -1, false},

    {"barCadastro", "Profissional", "profissional", 23, true},
    {"barCadastro", "Programa", "programa", 21, false},
    {"barCadastro", "Grupo", "grupo", 22, false},
    {"barCadastro", "Tipo de Atendimento", "tipoAtendimento", 28, true},
    {"barCadastro", "Paciente", "paciente", 35, true},
    {"barCadastro", "Estabelecimento de Saúde", "estab_saude", 36, true},

    {"barTabelas", "Procedimento", "procedimento", 24, true},
    {"barTabelas", "CBO", "cbo", 25, true},
    {"barTabelas", "CID", "cid", 26, true},
    {"barTabelas", "Estabelecimento de Saúde", "grupoAtendimento", 27, true},

    {"barRelatorio", "Relação Unidades/Municipios", "relacaoUnidadesMunicipios", -1, false},
    {"barRelatorio", "Conferência", "conferencia", 6, false},
    {"barRelatorio", "Faturamento Apresentado", "faturamentoApresentado", 7, false},
    {"barRelatorio", "Município Atendimento", "municipioAtendimento", -1, false},
    {"barRelatorio", "Fatur. Munic. Atend. x Residência", "faturamentoMunicipioAtendimentoResidencia", 8, false},
    {"barRelatorio", "Resumo de Req. Recebidas", "resumoDeReqRecebidas", -1, false},
    {"barRelatorio", "Requisições Não Utilizadas", "requisicoesNaoUtilizadas", -1, false},
    {"barRelatorio", "Req. por Unidade Distribuída", "reguisicoesPorUnidadedistribuida", 15, false},
    {"barRelatorio", "Emitir Capa de Controle", "emitirCapaDeControle", -1, false},
    {"barRelatorio", "Imprimir Faixas de Requisições", "imprimirFaixasDeRequisicoes", -1, false},
    {"barRelatorio", "Datasus", "datasus", 3, false},
    {"barRelatorio", "Produção por Req. Rec. e Distrib.", "producaoPorReqRecEDistribuidas", -1, false},
    {"barRelatorio", "Arquivos BPA", "arquivoBpa", 29, true},
    {"barRelatorio", "Relatórios Gerais", "estimativaFaturamento", 30, true},
    {"barRelatorio", "Relatório Dinâmico Consolidado", "relatorioDinamicoConsolidado", 31, false},
    {"barRelatorio", "Relatório Dinâmico", "relatorioDinamicoIndividualizado", 32, false},
};

// Items bound to a handler; the others have none.
struct LigacaoItem {
    const char* barra;
    // Position counted over the rows of itensBarras. Inserting a row there shifts the later items
    // of that bar, and the indices here have to follow.
    int indice;
    // A member pointer keeps the table constant; montarBarras joins it to the window.
    void (TfrmPrincipal::*tratador)();
};

// The number in a handler's name is not always the position: barTabelas item 0 runs
// barApoioAoSistemaItems1Click. A row has to agree with the index its handler opens.
const LigacaoItem ligacoesItens[] = {
    {"barTulpe", 0, &TfrmPrincipal::barTulpeItems0Click},
    {"barTulpe", 1, &TfrmPrincipal::barTulpeItems1Click},
    {"barTulpe", 2, &TfrmPrincipal::barTulpeItems2Click},
    {"barProducaoMensal", 0, &TfrmPrincipal::barProducaoMensalItems0Click},
    {"barProducaoMensal", 1, &TfrmPrincipal::barProducaoMensalItems1Click},
    {"barProducaoMensal", 2, &TfrmPrincipal::barProducaoMensalItems2Click},
    {"barProducaoMensal", 3, &TfrmPrincipal::barProducaoMensalItems3Click},
    {"barCadastro", 0, &TfrmPrincipal::barCadastroItems0Click},
    {"barCadastro", 1, &TfrmPrincipal::barCadastroItems1Click},
    {"barCadastro", 2, &TfrmPrincipal::barCadastroItems2Click},
    {"barCadastro", 3, &TfrmPrincipal::barCadastroItems3Click},
    {"barCadastro", 4, &TfrmPrincipal::barCadastroItems4Click},
    {"barCadastro", 5, &TfrmPrincipal::barCadastroItems5Click},
    {"barTabelas", 0, &TfrmPrincipal::barApoioAoSistemaItems1Click},
    {"barTabelas", 1, &TfrmPrincipal::barApoioAoSistemaItems2Click},
    {"barTabelas", 2, &TfrmPrincipal::barTabelasItems2Click},
    {"barTabelas", 3, &TfrmPrincipal::barApoioAoSistemaItems5Click},
    {"barRelatorio", 12, &TfrmPrincipal::barRelatorioItems12Click},
    {"barRelatorio", 13, &TfrmPrincipal::barRelatorioItems13Click},
    {"barRelatorio", 15, &TfrmPrincipal::barRelatorioItems15Click},
};

// Pages on which the window itself turns Enter into a move to the next control.
const char* const paginasEnterComoTab[] = {
    "tsParametroSistema", "tsConferencia", "tsFaturamentoApresentado", "tsAtendimentoResidencia",
    "tsCadFaixaRequisicaoRecebida", "tsDistribuirReqUnidade", "tsDatasus", "tsRelatorioRequisicaoDistribuida",
};

// Fields of those pages whose own Enter prints: the window lets it through.
const char* const camposComEnterProprio[] = {"edConferenciaFolha", "edFatPrestador"};

// The requisition entry pages do the same while their page list shows the entry page.
struct PaginaComLista {
    const char* pagina;
    // objectName of the QStackedWidget, which may lie at any depth inside the page.
    const char* lista;
};
const PaginaComLista paginasComLista[] = {
    {"tsMediaComplexidade", "JvPLMediaComplexidade"},
    {"tsAltaComplexidade", "JvPLAltaComplexidade"},
};

// Characters instead of Qt key codes, so that the main Enter and the keypad's Enter are handled as
// one.
constexpr QChar teclaEnter(13);
constexpr QChar teclaRetrocesso(8);
constexpr QChar teclaTab(9);
constexpr QChar teclaEsc(27);

// True for an empty text as well, which lets exibirAba treat an omitted legend like a blank one
// and keep the tab's text.
bool apenasEspacos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The typed grid keeps Enter for its own editing. Checked by class name so the
// window does not depend on the grid's header.
bool dentroDeGrade(const QWidget* controle)
{
    // The focus may be in an editor inside the grid, so the parents are searched too, up to the
    // window. A null control gives false.
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        if (w->inherits("TKUVStringGrid"))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// Compares with '0' to '9' because QChar::isDigit would also take the digits of other scripts. An
// empty text passes.
bool soAlgarismos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Key-press handler of one field: runs nextTab or numeros on every key that
// types a character and swallows the key when the handler cleared it.
class FiltroTecla : public QObject {
public:
    using Tratador = void (TfrmPrincipal::*)(QWidget*, QChar&);

    // The window is the parent and deletes the filter with itself. One filter object serves all
    // fields of its kind, since the field arrives with the event.
    FiltroTecla(TfrmPrincipal* janela, Tratador tratador)
        : QObject(janela)
        , janela(janela)
        , tratador(tratador)
    {
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
            return false;
        const auto* teclaPressionada = static_cast<QKeyEvent*>(evento);
        // The standard editing shortcuts work in every field: select all,
        // copy, cut, undo, redo; a field of digits takes a paste of digits only.
        for (const auto atalho : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                  QKeySequence::Undo, QKeySequence::Redo})
            if (teclaPressionada->matches(atalho))
                return false;
        // Returning true drops the paste. In a field of digits "123" goes in, while "12-3" is
        // refused as a whole; under nextTab all pastes pass.
        if (teclaPressionada->matches(QKeySequence::Paste))
            return tratador == &TfrmPrincipal::numeros && !soAlgarismos(QGuiApplication::clipboard()->text());
        // Passed by reference to the handler, which can clear it. Keys that give no character are
        // left to the field.
        QChar tecla = TfrmPrincipal::caractereDaTecla(teclaPressionada);
        if (tecla.isNull())
            return false;
        (janela->*tratador)(static_cast<QWidget*>(objeto), tecla);
        return tecla.isNull();
    }

private:
    TfrmPrincipal* janela;
    Tratador tratador;
};

} // namespace

TfrmPrincipal::TfrmPrincipal(QWidget* parent, Montagem montagem)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TfrmPrincipal>())
{
    // Without Montagem::Agora the controls do not exist yet, and the ui pointers may not be used
    // until montarJanela has run.
    if (montagem == Montagem::Agora)
        montarJanela();
}

void TfrmPrincipal::montarJanela()
{
    // The flag is set by the first call and makes later ones do nothing, so FormCreate can call
    // this on each of its paths.
    if (std::exchange(montada, true))
        return;
    ui->setupUi(this);
    // The steps below use the controls created by setupUi, so they have to follow it.
    montarAparencia();
    montarBarras();
    ocultarAbas();

    // Created here because ligarNextTab and ligarNumeros install these objects as they find them:
    // fields can be bound only after this point.
    filtroNextTab = new FiltroTecla(this, &TfrmPrincipal::nextTab);
    filtroNumeros = new FiltroTecla(this, &TfrmPrincipal::numeros);
    // The window sees every key of its controls before they do.
    qApp->installEventFilter(this);
    // Pages change only through exibirAba: the wheel over the tab does not turn them.
    ui->JvgPageControl1->tabBar()->installEventFilter(this);

    connect(ui->Sair1, &QAction::triggered, this, tratador([this] { Sair1Click(); }));
    connect(ui->EfetuarLogoff1, &QAction::triggered, this, tratador([this] { EfetuarLogoff1Click(); }));
    connect(ui->AlterarSenha, &QAction::triggered, this, tratador([this] { AlterarSenhaClick(); }));
    connect(ui->Sobre1, &QAction::triggered, this, tratador([this] { Sobre1Click(); }));
    connect(ui->ManutencaodeUsuario, &QAction::triggered, this, tratador([this] { ManutencaodeUsuarioClick(); }));

    // Ctrl+F10 opens the Sistema1 menu from the keyboard.
    auto* atalhoSistema = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), this);
    connect(atalhoSistema, &QShortcut::activated, this,
            tratador([this] { ui->MainMenu1->setActiveAction(ui->Sistema1->menuAction()); }));
}

TfrmPrincipal::~TfrmPrincipal()
{
    // Taken out while the members still exist, because eventFilter uses ui and the application
    // goes on delivering events.
    qApp->removeEventFilter(this);
}

void TfrmPrincipal::montarAparencia()
{
    // Verdana 8 of the old form; systems without it get a close sans-serif face.
    QFont fonte(QStringLiteral("Verdana"), 8);
    // Qt takes the first family of this list that the system has; the style hint covers the case
    // that none is there.
    fonte.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans"),
                       QStringLiteral("Tahoma"), QStringLiteral("Arial")});
    fonte.setStyleHint(QFont::SansSerif);
    setFont(fonte);

    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, corFundo);
    setPalette(paleta);
    // The scroll area's viewport and the container are painted with the Window role, so that they
    // show the colour just set in the palette.
    ui->sbxWinXPBar->viewport()->setBackgroundRole(QPalette::Window);
    ui->JvXPContainer1->setBackgroundRole(QPalette::Window);
    ui->JvXPContainer1->setAutoFillBackground(true);
}

void TfrmPrincipal::montarBarras()
{
    ui->barTulpe->setGrupoRadio(true);
    // All items are created before the second loop binds handlers, since that loop finds them by
    // position.
    for (const DefinicaoItem& definicao : itensBarras) {
        TJvXPBar* dona = barra(QString::fromLatin1(definicao.barra));
        dona->adicionarItem(QString::fromUtf8(definicao.legenda), QString::fromLatin1(definicao.nome), definicao.tag,
                            definicao.visivel);
    }
    for (const LigacaoItem& ligacao : ligacoesItens) {
        const auto metodo = ligacao.tratador;
        itemBarra(QString::fromLatin1(ligacao.barra), ligacao.indice)->definirTratador([this, metodo] {
            (this->*metodo)();
        });
    }
}

// ---------------------------------------------------------------------------
// Pages

QTabWidget* TfrmPrincipal::JvgPageControl1() const
{
    return ui->JvgPageControl1;
}

// QTabWidget gives null for an index out of range, and the callers here test for that.
QWidget* TfrmPrincipal::pagina(int indice) const
{
    return ui->JvgPageControl1->widget(indice);
}

// Goes by the page's objectName and not by the tab's text, which exibirAba can change. Gives -1
// when no page has that name.
int TfrmPrincipal::indicePagina(const QString& nomeAba) const
{
    for (int i = 0; i < ui->JvgPageControl1->count(); ++i) {
        if (ui->JvgPageControl1->widget(i)->objectName() == nomeAba)
            return i;
    }
    return -1;
}

// Fills the slot of a tab and deletes what was in it. The slot widget itself stays, so page
// indices and tab texts do not move.
void TfrmPrincipal::colocarPagina(int indice, QWidget* novaPagina)
{
    QWidget* vaga = pagina(indice);
    if (!vaga || !novaPagina)
        return;
    auto* layout = vaga->layout();
    if (!layout) {
        layout = new QVBoxLayout(vaga);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // takeAt only detaches the item, so the widget and its layout item are deleted separately.
    // Pointers to the former page are invalid after this.
    while (QLayoutItem* anterior = layout->takeAt(0)) {
        delete anterior->widget();
        delete anterior;
    }
    // The layout gives the page to the slot as its parent, so the window owns it from here on.
    layout->addWidget(novaPagina);
}

bool TfrmPrincipal::paginaConstruida(int indice) const
{
    return paginaColocada(indice) != nullptr;
}

// Keeps the function that builds the remaining pages until completarPaginas runs it. A second call
// replaces one still waiting.
void TfrmPrincipal::adiarPaginas(std::function<void(TfrmPrincipal&)> montar)
{
    paginasAdiadas = std::move(montar);
}

void TfrmPrincipal::completarPaginas()
{
    // Nothing is built when no function waits, or when the program is already ending.
    if (!paginasAdiadas || Plataforma::atual().encerrando())
        return;
    // The member is emptied before the function runs. If building a page leads back here, for
    // instance through aplicarPermissoesUsuario, that inner call finds nothing to do instead of
    // building the pages twice.
    std::exchange(paginasAdiadas, nullptr)(*this);
}

QWidget* TfrmPrincipal::paginaColocada(int indice) const
{
    // An index out of range, a slot without a layout and an empty layout all end in null.
    const QWidget* vaga = pagina(indice);
    const QLayoutItem* item = vaga && vaga->layout() ? vaga->layout()->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

void TfrmPrincipal::exibirAba(int indice, QWidget* controle, const QString& legenda)
{
    auto* paginas = qobject_cast<QTabWidget*>(controle);
    // An index with no page, such as the -1 of items that open none, leaves the current page on
    // show.
    if (!paginas || indice < 0 || indice >= paginas->count())
        return;
    const int anterior = paginas->currentIndex();
    // The new tab is shown before the old one is hidden: a hidden current tab
    // would make the tab bar pick a page of its own.
    paginas->setTabVisible(indice, true);
    paginas->setCurrentIndex(indice);
    // Showing the page already current hides nothing; without this test its own tab would
    // disappear.
    if (anterior >= 0 && anterior != indice)
        paginas->setTabVisible(anterior, false);
    if (!apenasEspacos(legenda))
        paginas->setTabText(indice, legenda);
}

void TfrmPrincipal::exibirAba(int indice)
{
    exibirAba(indice, ui->JvgPageControl1);
}

void TfrmPrincipal::ocultarAbas()
{
    // The home tab is made visible before the loop, so there is a page to fall back on when the
    // current one is hidden.
    QTabWidget* paginas = ui->JvgPageControl1;
    paginas->setTabVisible(paginaInicial, true);
    for (int i = 0; i < paginas->count(); ++i) {
        if (i == paginaInicial)
            continue;
        // A page whose tab is hidden while on show gives way to the home page.
        paginas->setTabVisible(i, false);
        // Page lists placed on the page itself, or on the page put into the slot.
        QWidget* vaga = paginas->widget(i);
        // Direct children only: a stack lying deeper inside a page keeps the position it has.
        QList<QStackedWidget*> listas = vaga->findChildren<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* conteudo : vaga->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            listas += conteudo->findChildren<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Page lists return to their first page, so a page opened later starts there.
        for (QStackedWidget* lista : listas) {
            if (lista->count() > 0)
                lista->setCurrentIndex(0);
        }
    }
}

void TfrmPrincipal::mostrarPaginaInicial()
{
    exibirAba(ui->barTulpe->item(0)->tag());
}

// The caller chooses the order because applying the rights can bring up the version warning: with
// paginaAntes the home page is already on show behind it, with permissoesAntes the former page
// still is.
void TfrmPrincipal::voltarPaginaInicial(Retorno ordem)
{
    if (ordem == Retorno::permissoesAntes)
        aplicarPermissoesUsuario();
    mostrarPaginaInicial();
    if (ordem == Retorno::paginaAntes)
        aplicarPermissoesUsuario();
}

// ---------------------------------------------------------------------------
// Entry fields

void TfrmPrincipal::registrarLimpeza(QWidget* paginaComCampos, LimpezaCampos limpar)
{
    paginasComCampos.push_back({paginaComCampos, std::move(limpar)});
}

void TfrmPrincipal::limparCamposDasPaginas(const QWidget* raiz, int modo) const
{
    for (const PaginaComCampos& registrada : paginasComCampos) {
        // A page that is null is passed over. The clearing runs for raiz itself and for registered
        // pages anywhere below it, in the order of registration.
        const QWidget* alvo = registrada.pagina;
        if (alvo && (alvo == raiz || raiz->isAncestorOf(alvo)))
            registrada.limpar(modo);
    }
}

// ---------------------------------------------------------------------------
// Bars

TJvXPBar* TfrmPrincipal::barra(const QString& nome) const
{
    for (TJvXPBar* candidata : barras()) {
        if (candidata->objectName() == nome)
            return candidata;
    }
    return nullptr;
}

QList<TJvXPBar*> TfrmPrincipal::barras() const
{
    // barra() searches this list only, so a bar left out here could not be reached by name, nor by
    // a stored link.
    return {ui->barTulpe, ui->barProducaoMensal, ui->barCadastro, ui->barTabelas, ui->barRelatorio};
}

TJvXPBarItem* TfrmPrincipal::itemBarra(const QString& nomeBarra, int indice) const
{
    const TJvXPBar* dona = barra(nomeBarra);
    return dona ? dona->item(indice) : nullptr;
}

TJvXPBarItem* TfrmPrincipal::itemBarra(const QString& referencia) const
{
    // Splits "barRelatorio.Items[13]" into "barRelatorio" and 13. Spaces around the text are
    // allowed; any other form gives null. Being static, the expression is compiled once.
    static const QRegularExpression formato(QStringLiteral("^(\\w+)\\.Items\\[(\\d+)\\]$"));
    const QRegularExpressionMatch partes = formato.match(referencia.trimmed());
    if (!partes.hasMatch())
        return nullptr;
    return itemBarra(partes.captured(1), partes.captured(2).toInt());
}

// Nothing here remembers the former states: to open the bars again the rights have to be applied
// anew.
void TfrmPrincipal::desabilitarMenus()
{
    for (TJvXPBar* dona : {ui->barTulpe, ui->barTabelas, ui->barProducaoMensal, ui->barRelatorio, ui->barCadastro}) {
        for (TJvXPBarItem* item : dona->items())
            item->setEnabled(false);
    }
}

bool TfrmPrincipal::navegacaoLiberada() const
{
    // The home item serves as the flag: desabilitarMenus turns it off when a page opens, and
    // aplicarLink turns it on again.
    return ui->barTulpe->item(0)->isEnabled();
}

void TfrmPrincipal::abrirPaginaDoItem(TJvXPBarItem* item)
{
    if (!item)
        return;
    // Shows the page, then disables the bars, then enables this one item; enabling it earlier
    // would be undone by desabilitarMenus.
    exibirAba(item->tag());
    desabilitarMenus();
    item->setEnabled(true);
}

// The result tells whether navigation was free, not whether a page opened: an item that does not
// exist also gives true.
bool TfrmPrincipal::abrirSeLiberada(const QString& nomeBarra, int indice)
{
    if (!navegacaoLiberada())
        return false;
    abrirPaginaDoItem(itemBarra(nomeBarra, indice));
    return true;
}

// Lets a page put its own opening routine on an item in place of the handler set by montarBarras.
void TfrmPrincipal::ligarItemBarra(const QString& nomeBarra, int indice, QWidget* pagina,
                                   std::function<void()> abrir)
{
    TJvXPBarItem* item = itemBarra(nomeBarra, indice);
    if (!item)
        return;
    // The QPointer turns null when the page is destroyed, and the item then falls back to the
    // handler it had before. Binding the same item again builds a chain, each link guarding its
    // own page.
    item->definirTratador(
        [vigia = QPointer<QWidget>(pagina), abrir = std::move(abrir), anterior = item->tratador()] {
            if (vigia)
                abrir();
            else if (anterior)
                anterior();
        });
}


// ---------------------------------------------------------------------------
// Item handlers

void TfrmPrincipal::barTulpeItems0Click()
{
    // Changes the page alone; items disabled before stay so until the rights are applied.
    mostrarPaginaInicial();
}

void TfrmPrincipal::barTulpeItems1Click()
{
    abrirPaginaDoItem(ui->barTulpe->item(1));
}

void TfrmPrincipal::barTulpeItems2Click()
{
    // Opens without asking navegacaoLiberada, because this item has to work while the home item is
    // disabled: with nobody logged in, or after the version gate.
    abrirPaginaDoItem(ui->barTulpe->item(2));
}

void TfrmPrincipal::barProducaoMensalItems0Click()
{
    // With another page open the click does nothing, so that page is not left without its own save
    // or cancel. The handlers below work alike.
    abrirSeLiberada(QStringLiteral("barProducaoMensal"), 0);
}

void TfrmPrincipal::barProducaoMensalItems1Click()
{
    abrirSeLiberada(QStringLiteral("barProducaoMensal"), 1);
}

void TfrmPrincipal::barProducaoMensalItems2Click()
{
    abrirSeLiberada(QStringLiteral("barProducaoMensal"), 2);
}

void TfrmPrincipal::barProducaoMensalItems3Click()
{
    abrirSeLiberada(QStringLiteral("barProducaoMensal"), 3);
}

void TfrmPrincipal::barCadastroItems0Click()
{
    abrirSeLiberada(QStringLiteral("barCadastro"), 0);
}

void TfrmPrincipal::barCadastroItems1Click()
{
    abrirSeLiberada(QStringLiteral("barCadastro"), 1);
}

void TfrmPrincipal::barCadastroItems2Click()
{
    abrirSeLiberada(QStringLiteral("barCadastro"), 2);
}

void TfrmPrincipal::barCadastroItems3Click()
{
    abrirSeLiberada(QStringLiteral("barCadastro"), 3);
}

void TfrmPrincipal::barCadastroItems4Click()
{
    abrirSeLiberada(QStringLiteral("barCadastro"), 4);
}

void TfrmPrincipal::barCadastroItems5Click()
{
    abrirSeLiberada(QStringLiteral("barCadastro"), 5);
}

void TfrmPrincipal::barApoioAoSistemaItems1Click()
{
    // Opens position 0 of barTabelas, whatever number the name carries; the next handler opens
    // position 1.
    abrirSeLiberada(QStringLiteral("barTabelas"), 0);
}

void TfrmPrincipal::barApoioAoSistemaItems2Click()
{
    abrirSeLiberada(QStringLiteral("barTabelas"), 1);
}

void TfrmPrincipal::barTabelasItems2Click()
{
    abrirSeLiberada(QStringLiteral("barTabelas"), 2);
}

void TfrmPrincipal::barApoioAoSistemaItems5Click()
{
    // Position 3 of barTabelas, in agreement with its row in ligacoesItens.
    abrirSeLiberada(QStringLiteral("barTabelas"), 3);
}

void TfrmPrincipal::barRelatorioItems12Click()
{
    abrirSeLiberada(QStringLiteral("barRelatorio"), 12);
}

void TfrmPrincipal::barRelatorioItems13Click()
{
    abrirSeLiberada(QStringLiteral("barRelatorio"), 13);
}

void TfrmPrincipal::barRelatorioItems15Click()
{
    abrirSeLiberada(QStringLiteral("barRelatorio"), 15);
}

// ---------------------------------------------------------------------------
// Keyboard

QChar TfrmPrincipal::caractereDaTecla(const QKeyEvent* evento)
{
    // Gives the character the key types, or a null QChar for keys such as arrows and function
    // keys, which the handlers then leave alone.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return teclaEnter;
    case Qt::Key_Backspace:
        return teclaRetrocesso;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return teclaTab;
    case Qt::Key_Escape:
        return teclaEsc;
    case Qt::Key_Delete:
        // Delete counts as typing nothing, so it keeps working even in a field restricted to
        // digits.
        return {};
    default:
        break;
    }
    // Ctrl with a letter types its control character, as on the old system
    // (so a numeric field refuses Ctrl+V like any other key).
    const int tecla = evento->key();
    // Ctrl+A gives 1 and Ctrl+V gives 21 + 1 = 22. Ctrl+M gives 13 and is therefore handled as
    // Enter.
    if ((evento->modifiers() & Qt::ControlModifier) && tecla >= Qt::Key_A && tecla <= Qt::Key_Z)
        return QChar(tecla - Qt::Key_A + 1);
    const QString texto = evento->text();
    if (texto.isEmpty() || texto.at(0) == QChar(0x7F))
        return {};
    return texto.at(0);
}

// Turns Enter into a move to the next control on the listed pages. Clearing tecla tells
// eventFilter to withhold the key from the control; each early return leaves the key as it is.
void TfrmPrincipal::FormKeyPress(QWidget* controleAtivo, QChar& tecla)
{
    if (tecla != teclaEnter || dentroDeGrade(controleAtivo))
        return;
    if (controleAtivo
        && std::any_of(std::begin(camposComEnterProprio), std::end(camposComEnterProprio),
                       [&](const char* campo) { return controleAtivo->objectName() == QLatin1String(campo); }))
        return;
    const QWidget* atual = ui->JvgPageControl1->currentWidget();
    if (!atual)
        return;
    // The objectName of the slot in the tab control, not that of the page placed inside it.
    const QString nome = atual->objectName();
    bool mover = std::any_of(std::begin(paginasEnterComoTab), std::end(paginasEnterComoTab),
                             [&](const char* pagina) { return nome == QLatin1String(pagina); });
    for (const PaginaComLista& paginaComLista : paginasComLista) {
        if (nome != QLatin1String(paginaComLista.pagina))
            continue;
        const auto* lista = atual->findChild<QStackedWidget*>(QLatin1String(paginaComLista.lista));
        // Index 1 is the entry page of the list; on its other pages, or if the list is not found,
        // Enter stays with the control.
        mover = lista && lista->currentIndex() == 1;
    }
    if (!mover)
        return;
    tecla = QChar();
    selecionarProximo(controleAtivo);
}

void TfrmPrincipal::nextTab(QWidget* controle, QChar& tecla)
{
    if (tecla != teclaEnter)
        return;
    // Cleared so that the field does not also receive the Enter that moves the focus.
    tecla = QChar();
    selecionarProximo(controle);
}

void TfrmPrincipal::numeros(QWidget* controle, QChar& tecla)
{
    // The four control characters stay allowed so that the field can still be corrected and left.
    const bool permitida = tecla == teclaRetrocesso || tecla == teclaTab || tecla == teclaEnter || tecla == teclaEsc
                           || (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9'));
    if (!permitida) {
        tecla = QChar();
        return;
    }
    // Unlike in nextTab, the character is not cleared, so the field still receives the Enter after
    // the focus has moved.
    if (tecla == teclaEnter)
        selecionarProximo(controle);
}

// tecla comes by value: the focus moves, but the key cannot be withheld from here.
void TfrmPrincipal::focarAoTeclarEnter(QWidget* controle, QChar tecla)
{
    if (tecla == teclaEnter && controle)
        controle->setFocus(Qt::OtherFocusReason);
}

void TfrmPrincipal::ligarNextTab(QWidget* campo)
{
    if (campo)
        campo->installEventFilter(filtroNextTab);
}

void TfrmPrincipal::ligarNumeros(QWidget* campo)
{
    if (campo)
        campo->installEventFilter(filtroNumeros);
}

void TfrmPrincipal::selecionarProximo(QWidget* controle)
{
    // The move starts from the window's focus widget, so the given control takes the focus first.
    // Controls of another window are left out.
    if (controle && controle->window() == this && focusWidget() != controle)
        controle->setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(true);
}

bool TfrmPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true stops the wheel at the tab bar; inside the pages it works as usual.
    if (evento->type() == QEvent::Wheel && objeto == ui->JvgPageControl1->tabBar())
        return true;
    // Being installed on the application, the filter meets the events of all objects, and
    // everything but key presses on widgets goes straight on.
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return QMainWindow::eventFilter(objeto, evento);
    auto* receptor = static_cast<QWidget*>(objeto);
    // Dialogs and other windows handle their own keys.
    if (receptor->window() != this)
        return false;
    auto* teclaPressionada = static_cast<QKeyEvent*>(evento);
    // Ctrl+Tab and Ctrl+PgUp/PgDn would walk through the pages whose tab is hidden.
    if (objeto == ui->JvgPageControl1 && (teclaPressionada->modifiers() & Qt::ControlModifier)
        && (teclaPressionada->key() == Qt::Key_Tab || teclaPressionada->key() == Qt::Key_Backtab
            || teclaPressionada->key() == Qt::Key_PageUp || teclaPressionada->key() == Qt::Key_PageDown))
        return true;
    // A key travels up to the parents when its control leaves it; it is judged
    // once, by the control that has the focus.
    QWidget* ativo = focusWidget() ? focusWidget() : receptor;
    if (receptor != ativo)
        return false;
    QChar tecla = caractereDaTecla(teclaPressionada);
    if (tecla.isNull())
        return false;
    // Application filters run before those of the single object, so an Enter cleared here does not
    // reach the field's FiltroTecla and the focus moves once.
    executarTratador([&] { FormKeyPress(ativo, tecla); });
    return tecla.isNull();
}

// ---------------------------------------------------------------------------
// Life of the window

void TfrmPrincipal::FormCreate()
{
    // From here on showEvent, changeEvent and closeEvent run their handlers; a window that did not
    // pass through FormCreate can be shown and closed without checks or backup.
    criada = true;
    // Without a window manager to maximize it, the window still covers the screen.
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    arquivoINI = std::make_unique<TArquivoINI>();
    // The window's controls with every tab but the home page's hidden, and
    // every page.
    const auto prepararJanela = [this] {
        montarJanela();
        ocultarAbas();
        completarPaginas();
    };
    try {
        // Without a usable configuration there is no login. FormActivate opens "Banco de Dados",
        // and bloquearSemLogin then leaves that item as the one enabled.
        if (!lerINI()) {
            // The user stays on "Banco de Dados" (also before the window is first activated).
            prepararJanela();
            FormActivate();
            bloquearSemLogin();
            return;
        }
        // The window's controls and pages and the home page's first database
        // access wait for the login box to be on the screen: the user meets
        // the box first, and types while they are done.
        const auto preparar = [this, prepararJanela] {
            prepararJanela();
            ui->JvgPageControl1->setCurrentIndex(paginaInicial);
            carregarVersaoSistema();
        };
        // When a user is already known the box is skipped, and the same preparation runs at once.
        if (loginUsuario.isEmpty())
            exibirLogin(*this, preparar);
        else
            preparar();
    } catch (const EAbortoSilencioso&) {
        // Passed on without a message. This handler has to stand before the general one, which
        // could otherwise catch it and show the error box.
        throw;
    } catch (const std::exception&) {
        mensagemCaixa(QString(), QStringLiteral("Nenhuma configuração de conexão com o banco foi encontrada."));
        exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("FormCreate"), QString());
        // The failure may have come before the controls were built, and the item used next needs
        // them. Whatever is already built is not built again.
        prepararJanela();
        itemBarra(QStringLiteral("barTulpe"), 2)->acionar();
    }
    // Has no effect after a successful login, since it returns when there is a user.
    bloquearSemLogin();
}

// Needs the controls to exist already. Returns false, with the tabs hidden, when the connection is
// not configured.
bool TfrmPrincipal::iniciarPeloINI()
{
    ocultarAbas();
    if (!lerINI())
        return false;
    ui->JvgPageControl1->setCurrentIndex(paginaInicial);
    return true;
}

bool TfrmPrincipal::lerINI()
{
    if (!arquivoINI)
        arquivoINI = std::make_unique<TArquivoINI>();
    arquivoINI->carregarConfiguracao();
    // Leaves before any state changes, so configurado keeps its value and FormActivate goes on
    // leading to "Banco de Dados".
    if (!arquivoINI->isConfigurado())
        return false;
    configurado = true;
    pararInterBaseGuardian();
    // Ends in a slash, so a file name can be appended directly.
    caminhoAplicacao = QDir(Plataforma::atual().caminhoAplicacao()).absolutePath() + QLatin1Char('/');
    // A null state is not 'F', so until another value is set aplicarLink follows its role
    // branches.
    estadoSistema = QChar();
    copiaGeralRealizada = false;
    return true;
}

void TfrmPrincipal::bloquearSemLogin()
{
    if (!loginUsuario.isEmpty())
        return;
    // Pages built later would miss the disabling by name, so they are completed first.
    completarPaginas();
    for (const char* menu : {"ManutencaodeUsuario", "AlterarSenha"})
        habilitarControle(QLatin1String(menu), false);
    desabilitarMenus();
    // Has to follow desabilitarMenus, which turns this item off with all the others.
    habilitarItens("barTulpe", {2}, true);
}

void TfrmPrincipal::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // Spontaneous events come from the window system, such as a restore after minimizing, and do
    // not repeat the version check.
    if (criada && !evento->spontaneous())
        executarTratador([this] { FormShow(); });
}

void TfrmPrincipal::FormShow()
{
    verificarVersaoDoSistema();
}

void TfrmPrincipal::verificarVersaoDoSistema()
{
    QString versaoArquivo;
    lerElementoXML(QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("about/about.xml")),
                   QStringLiteral("versao"), versaoArquivo);
    // Both texts have to be identical: a database newer or older than the program ends it alike,
    // after two messages.
    const QString versaoBanco = TAtualizarBanco::getVersaoAtual();
    if (versaoArquivo == versaoBanco)
        return;
    mensagemAviso(QStringLiteral("Não é possível utilizar a versão ") + versaoArquivo
                  + QStringLiteral(" do KORVA. Favor instalar a versão ") + versaoBanco);
    mensagemAviso(QStringLiteral("O sistema será encerrado."));
    Plataforma::atual().encerrarAplicacao();
}

void TfrmPrincipal::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // The event also comes when the window loses activation, hence the test of isActiveWindow.
    if (criada && evento->type() == QEvent::ActivationChange && isActiveWindow())
        executarTratador([this] { FormActivate(); });
}

void TfrmPrincipal::FormActivate()
{
    // Until the settings are saved the user stays on "Banco de Dados".
    if (configurado)
        return;
    // The page may not be placed yet; the item is then triggered without this step.
    if (auto* bancoDeDados = paginaColocada<TPaginaConfiguracoes>())
        bancoDeDados->bloquearCancelar();
    itemBarra(QStringLiteral("barTulpe"), 2)->acionar();
}

void TfrmPrincipal::closeEvent(QCloseEvent* evento)
{
    // Only the user leaving through the window backs up: a window closed
    // because the program already ends (the login's "Sair", a saved setting, a
    // restore, a backup of its own) does not.
    if (criada && !Plataforma::atual().encerrando()) {
        // A second attempt to close can arrive while FormClose is at work; ignoring it keeps the
        // window open and starts no second backup.
        if (saindo) {
            // the backup on the way out is still running
            evento->ignore();
            return;
        }
        saindo = true;
        executarTratador([this] { FormClose(); });
        saindo = false;
    }
    QMainWindow::closeEvent(evento);
}

void TfrmPrincipal::FormClose()
{
    // Set before the backup starts, so that it already holds "S" while the backup runs.
    flagSaida = QStringLiteral("S");
    realizarBackup();
}

void TfrmPrincipal::encerrarPorSinal()
{
    Plataforma& plataforma = Plataforma::atual();
    // Nobody answers a box any more: what it would say goes to erro.log.
    plataforma.silenciar();
    // If a close is already under way, it finishes on its own and nothing is added here.
    if (plataforma.encerrando() || saindo)
        return;
    // gbak at work is let finish first (a backup or a restore cut short helps nobody).
    if (TBackup::emAndamento()) {
        // Asks again every 200 ms until gbak is done. The timer is tied to the window and does not
        // fire once that is destroyed.
        QTimer::singleShot(200, this, [this] { encerrarPorSinal(); });
        return;
    }
    // In the window the user's session ends as closing it does; at the login box
    // (or before the window is up) as the login's "Sair", without a backup.
    const bool naLogin = findChild<TFrmLogin*>() != nullptr;
    if (criada && isVisible() && !naLogin) {
        // Marks the exit as running, so that a close event arriving meanwhile is ignored and no
        // second backup begins.
        saindo = true;
        executarTratador([this] { FormClose(); });
        saindo = false;
    }
    plataforma.encerrarAplicacao();
    // Forms open before the event loop runs (the login at start) are left at once.
    for (QWidget* janelaAberta : QApplication::topLevelWidgets())
        if (auto* dialogo = qobject_cast<QDialog*>(janelaAberta); dialogo && dialogo->isVisible())
            dialogo->reject();
}

void TfrmPrincipal::Sair1Click()
{
    // Goes through closeEvent, so leaving by the menu backs up just as closing the window does.
    close();
}

void TfrmPrincipal::EfetuarLogoff1Click()
{
    exibirLogin(*this);
}

void TfrmPrincipal::AlterarSenhaClick()
{
    if (loginUsuario.isEmpty())
        return;
    const std::unique_ptr<TUsuario> usuario = TUsuario::buscarUsuario(codUsuario);
    // A user no longer in the database skips the password box, but the login still follows.
    if (usuario) {
        TFrmAlteraSenha alteracao(usuario.get(), true, this);
        Plataforma::atual().executarDialogo(alteracao);
    }
    // The login box comes up again whatever the outcome of the password box.
    exibirLogin(*this);
}

void TfrmPrincipal::ManutencaodeUsuarioClick()
{
    if (loginUsuario.isEmpty())
        return;
    exibirManutencaoUsuarios(this, loginUsuario);
}

void TfrmPrincipal::mostrarCabecalho(const QString& texto)
{
    ui->lbCabecalhoDescricaoUnidade->setText(texto);
}

void TfrmPrincipal::Sobre1Click()
{
    TfrmSobre::exibir(this);
}

bool TfrmPrincipal::realizarBackup()
{
    // The leading :: calls the free function; without it the lookup would stop at this member,
    // which takes no argument.
    return ::realizarBackup(*this);
}
