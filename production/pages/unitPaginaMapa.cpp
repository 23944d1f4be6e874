/*
 * Gives the production map pages their common working: opening and closing under the station's
 * competence, code edits tied to a lookup and a search, and a grid whose column 0 identifies each
 * record. The competence comes from the user parameter, asked for again at each use, and feeds the
 * window, the caption and the queries of the derived pages. Checks that fail show a message and
 * leave the handler through abortarSilenciosamente, so a save can list them one after another
 * before it writes.
 */
#include "production/pages/unitPaginaMapa.h"

#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/model/unitCBO.h"
#include "reference/search/unitFrmPesquisar.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString barraProducao = QStringLiteral("barProducaoMensal");

// Without a user parameter the text is empty, which callers treat like a station with no open
// competence.
QString competenciaDaEstacao()
{
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    return parametro ? parametro->getCompetencia() : QString();
}

} // namespace

TPaginaMapa::TPaginaMapa(TfrmPrincipal& janela, int indicePagina, int itemBarra, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , indicePagina(indicePagina)
    , itemBarra(itemBarra)
{
}

// Expects two digits of month followed by four of year: "032024" gives mes 3 and ano 2024. Both
// outputs are written only on success.
bool TPaginaMapa::competencia(int& mes, int& ano)
{
    const QString texto = competenciaDaEstacao();
    // An empty text fails at the latest on the month test, because toInt then gives 0; a month
    // "00" is refused the same way.
    if (!isInteiro(texto.left(2)) || !isInteiro(texto.mid(2, 4)) || texto.left(2).toInt() < 1)
        return false;
    mes = texto.left(2).toInt();
    ano = texto.mid(2, 4).toInt();
    return true;
}

// Callers use mes and ano right after this call, relying on abortarSilenciosamente not returning.
void TPaginaMapa::exigirCompetencia(int& mes, int& ano)
{
    if (!competencia(mes, ano)) {
        mensagem(QStringLiteral("A estação está fechada: sem competência aberta, nada foi gravado."));
        abortarSilenciosamente();
    }
}

bool TPaginaMapa::abrirMapa()
{
    if (!janela.navegacaoLiberada())
        return false;
    const QString texto = competenciaDaEstacao();
    // "032024" becomes "03/2024". A closed station does not stop the opening: only "/" remains
    // here, and it is the save that refuses.
    janela.competenciaAtual = texto.left(2) + QLatin1Char('/') + texto.mid(2, 4);

    Mensagem aviso;
    aviso.tipo = TipoMensagem::Informacao;
    aviso.titulo = QStringLiteral("Competência  ");
    aviso.texto = janela.competenciaAtual;
    Plataforma::atual().mostrarMensagem(aviso);

    // The tab's position is looked up from the page widget, as the slot number need not equal it.
    // The caption is remembered before the competence is appended, for fecharMapa to put back.
    QTabWidget* paginas = janela.JvgPageControl1();
    const int indice = paginas->indexOf(janela.pagina(indicePagina));
    legendaAnterior = paginas->tabText(indice);
    paginas->setTabText(indice, legendaAnterior + QStringLiteral("  (") + janela.competenciaAtual + QLatin1Char(')'));
    janela.abrirPaginaDoItem(janela.itemBarra(barraProducao, itemBarra));
    return true;
}

void TPaginaMapa::fecharMapa()
{
    // An empty legendaAnterior means no opening has stored a caption yet, so the tab text is left
    // alone.
    QTabWidget* paginas = janela.JvgPageControl1();
    if (!legendaAnterior.isEmpty())
        paginas->setTabText(paginas->indexOf(janela.pagina(indicePagina)), legendaAnterior);
    janela.voltarPaginaInicial();
}

// The pair is kept under the edit's address, where eventFilter finds it; wiring the same edit
// again replaces both functions.
void TPaginaMapa::ligarCodigo(QLineEdit* campo, std::function<void()> sair, std::function<void()> pesquisar)
{
    exigirMaiusculas(campo);
    janela.ligarNextTab(campo);
    campo->installEventFilter(this);
    codigos[campo] = {std::move(sair), std::move(pesquisar)};
}

// Nothing is swallowed here: the event still goes on after the handler has run, and objects
// missing from codigos pass straight through.
bool TPaginaMapa::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto codigo = codigos.find(objeto);
    if (codigo != codigos.end()) {
        if (evento->type() == QEvent::FocusOut) {
            // Only a move to another control counts as leaving.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                executarTratador(codigo->second.first);
        } else if (evento->type() == QEvent::KeyRelease
                   && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10) {
            executarTratador(codigo->second.second);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaMapa::pesquisar(QLineEdit* campo, QComboBox* combo, int tipo, const QString& titulo,
                            const std::function<void(TfrmPesquisar&)>& filtros)
{
    TfrmPesquisar dialogo(window());
    dialogo.setTipoPesquisa(tipo);
    // The default filtros is an empty std::function, and calling one throws, hence the test.
    if (filtros)
        filtros(dialogo);
    dialogo.configurarPesquisa(campo, combo, titulo);
    Plataforma::atual().executarDialogo(dialogo);
}

void TPaginaMapa::montarGrade(TKUVStringGrid* grade, const QStringList& titulos, const std::vector<int>& larguras)
{
    // One column more than titles, for the hidden code: eight titles give nine columns, and title
    // 0 goes to column 1. larguras needs at least as many entries as titulos, since nothing checks
    // it.
    const int colunas = int(titulos.size()) + 1;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(colunas);
    grade->setRowCount(2);
    grade->setDefaultRowHeight(20);
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    for (int c = 1; c < colunas; ++c) {
        grade->columns()[c]->title().setCaption(titulos[c - 1]);
        grade->setColWidths(c, larguras[c - 1]);
    }
    // The row's code is kept, not shown.
    grade->columns()[0]->setVisible(false);
}

void TPaginaMapa::mostrarLinhas(TKUVStringGrid* grade, const std::vector<QStringList>& linhas)
{
    limparGrade(grade);
    // Never below two rows: no lines or one line give 2, five lines give 6. The first cell of each
    // line must be the code, as it lands in column 0.
    grade->setRowCount(std::max(2, int(linhas.size()) + 1));
    for (int i = 0; i < int(linhas.size()); ++i)
        for (int c = 0; c < linhas[i].size(); ++c)
            grade->setCells(c, i + 1, linhas[i][c]);
}

QString TPaginaMapa::codigoDaLinha(const TKUVStringGrid* grade)
{
    const QString codigo = grade->cells(0, grade->row());
    if (codigo.isEmpty())
        mensagemInformacao(QStringLiteral("Nenhum Registro selecionado!"));
    return codigo;
}

QString TPaginaMapa::municipioDaEstacao()
{
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    return parametro ? parametro->getMunicipio().getCodigo() : QString();
}

QStringList TPaginaMapa::itensEstabelecimento(const QString& cnes)
{
    QStringList itens;
    for (const auto& e : TEstabelecimento::buscarEstabelecimento(municipioDaEstacao(), cnes))
        itens << e->getCodCnesDv() + QStringLiteral(" - ") + e->getRazaoSocial() + QStringLiteral(" -> ") + e->getNome();
    return itens;
}

QStringList TPaginaMapa::itensCBO(const QString& cbo)
{
    QStringList itens;
    for (const auto& c : TCBO::buscarCBO(QString(), QString(), cbo, QStringLiteral("N")))
        itens << c->getCodigo() + QStringLiteral(" - ") + c->getDescricao();
    return itens;
}

void TPaginaMapa::mensagem(const QString& texto)
{
    mensagemCaixa(tituloAplicacao, texto);
}

// The text is passed apart from the edit, so a combo's text can be checked while the focus goes to
// the edit that fills it. Focus is set before the abort because nothing after it runs.
void TPaginaMapa::exigirTexto(QLineEdit* campo, const QString& texto, const QString& mensagemFalta)
{
    if (!texto.isEmpty())
        return;
    mensagem(mensagemFalta);
    campo->setFocus(Qt::OtherFocusReason);
    abortarSilenciosamente();
}
