/*
 * Drives one form for two kinds of requisition: tipo picks the object names, the title, the page
 * index and the type letter. The form is a stack with the list at 0 and the entry at 1; the
 * buttons switch between them and keep the edit mode and the edited item's index in the main
 * window. In the entry, the code fields fill their description combos on exit or through the F10
 * search, while eventFilter turns the exam grid's keys, focus changes and resizes into calls to
 * the grid handlers.
 */
#include "requisitions/pages/unitPaginaComplexidade.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/pages/unitRetornoPaginas.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "requisitions/pages/unitCamposRequisicao.h"
#include "ui_unitPaginaComplexidade.h"

#include <QApplication>
#include <QChildEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <utility>
#include <QPushButton>

namespace {

// The high-complexity page's names of the controls that are not named by kind.
const std::pair<const char*, const char*> nomesAlta[] = {
    {"JvPLMediaComplexidade", "JvPLAltaComplexidade"},
    {"JvXPButton37", "JvXPButton41"},
    {"JvXPButton22", "JvXPButton24"},
    {"JvXPButton23", "JvXPButton25"},
};

// Grid columns by position; the titles and widths in prepararGradeExames follow this same order.
constexpr int colunaCodigo = 0;
constexpr int colunaDescricao = 1;
constexpr int colunaExcluir = 2;

bool teclaPermitidaNaGrade(QChar tecla)
{
    // Digits plus backspace (8), tab (9) and escape (27). Enter (13) is absent because eventFilter
    // deals with it before asking here.
    return tecla.isDigit() || tecla == QChar(8) || tecla == QChar(9) || tecla == QChar(27);
}

} // namespace

QString calcularIdadeExtenso(const QDate& nascimento, const QDate& referencia)
{
    int anos = 0;
    int meses = 0;
    int dias = 0;
    calcularDiferencaDatas(nascimento, referencia, anos, meses, dias);
    // A difference of 30 years, 2 months and 5 days gives " - 30 ANOS, 2 MESES E 5 DIAS".
    // edNascimentoChange relies on the leading dash to cut the text.
    return QStringLiteral(" - %1 ANOS, %2 MESES E %3 DIAS").arg(anos).arg(meses).arg(dias);
}

TPaginaComplexidade::TPaginaComplexidade(TfrmPrincipal& janela, Tipo tipo, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , tipo(tipo)
    , ui(std::make_unique<Ui::TPaginaComplexidade>())
{
    ui->setupUi(this);
    // The ui pointers stay valid after the renaming, so the rest of the class uses the
    // medium-complexity names for both kinds.
    nomearControles();
    prepararGradeExames();
    exigirMaiusculas(ui->edMEPesquisar);
    // Both dates start at the platform's current day. This happens before dateChanged is
    // connected, hence the explicit edNascimentoChange at the end of the constructor.
    ui->edMENascimento->setDate(Plataforma::atual().agora().date());
    ui->edMEDataSolicitacao->setDate(Plataforma::atual().agora().date());

    connect(ui->btMEAdicionar, &QPushButton::clicked, this, tratador([this] { btAdicionarClick(); }));
    connect(ui->btMEAlterar, &QPushButton::clicked, this, tratador([this] { btAlterarClick(); }));
    // A double click on an item does the same as the change button.
    connect(ui->gridMEListagemRequisicao, &QTreeWidget::itemDoubleClicked, this, tratador([this] { btAlterarClick(); }));
    connect(ui->edMETipoPesq, &QComboBox::activated, this, tratador([this] { edTipoPesqChange(); }));
    connect(ui->JvXPButton37, &QPushButton::clicked, this, tratador([this] { btCancelarListaClick(); }));
    connect(ui->btMEGravar, &QPushButton::clicked, this, tratador([this] { btGravarClick(); }));
    connect(ui->btMECancelar, &QPushButton::clicked, this, tratador([this] { btCancelarClick(); }));
    connect(ui->JvXPButton23, &QPushButton::clicked, this, tratador([this] { btAnteriorClick(); }));
    connect(ui->JvXPButton22, &QPushButton::clicked, this, tratador([this] { btProximoClick(); }));
    connect(ui->edMENascimento, &QDateEdit::dateChanged, this, tratador([this] { edNascimentoChange(); }));

    for (QLineEdit* campo : {ui->edMEProntuario, ui->edMEFolha, ui->edMEUnidadeSaude, ui->edMEMunicipioResidencia,
                             ui->edMEMunicipioAtendimento})
        janela.ligarNumeros(campo);
    aoSairDoCampo(ui->edMEUnidadeSaude, ui->btMECancelar, [this] { edUnidadeSaudeExit(); });
    aoSairDoCampo(ui->edMEMunicipioResidencia, ui->btMECancelar, [this] { edMunicipioResidenciaExit(); });
    aoSairDoCampo(ui->edMEMunicipioAtendimento, ui->btMECancelar, [this] { edMunicipioAtendimentoExit(); });
    aoTeclarF10(ui->edMEUnidadeSaude, [this] { edUnidadeSaudeKeyUp(teclaF10); });
    aoTeclarF10(ui->edMEMunicipioResidencia, [this] { edMunicipioResidenciaKeyUp(teclaF10); });
    aoTeclarF10(ui->edMEMunicipioAtendimento, [this] { edMunicipioAtendimentoKeyUp(teclaF10); });
    ligarComboAoCampo(ui->edMEDescricaoUnidadeSaude, ui->edMEUnidadeSaude);
    ligarComboAoCampo(ui->edMEDescricaoMunicipioResidencia, ui->edMEMunicipioResidencia);
    ligarComboAoCampo(ui->edMEDescricaoMunicipioAtendimento, ui->edMEMunicipioAtendimento);
    // Fills the age text for the initial date, which raised no handler.
    edNascimentoChange();
}

TPaginaComplexidade::~TPaginaComplexidade() = default;

int TPaginaComplexidade::indicePagina() const
{
    return tipo == Tipo::Media ? indiceMedia : indiceAlta;
}

QString TPaginaComplexidade::tipoRequisicao() const
{
    return tipo == Tipo::Media ? QStringLiteral("M") : QStringLiteral("A");
}

void TPaginaComplexidade::nomearControles()
{
    // The form already carries the medium-complexity names and title, so there is nothing to
    // change for that kind.
    if (tipo == Tipo::Media)
        return;
    ui->lbMETitulo->setText(QStringLiteral("ALTA COMPLEXIDADE"));
    for (QObject* objeto : findChildren<QObject*>()) {
        QString nome = objeto->objectName();
        bool trocado = false;
        // No name on the right of the table also stands on the left, so running through all the
        // pairs changes a name at most once.
        for (const auto& [media, alta] : nomesAlta) {
            if (nome == QLatin1String(media)) {
                nome = QLatin1String(alta);
                trocado = true;
            }
        }
        // Replaces the first "ME" only, in upper case and not at the start of the name: edMEFolha
        // becomes edALFolha. Names already taken from the table are left alone.
        const qsizetype posicao = nome.indexOf(QLatin1String("ME"));
        if (!trocado && posicao > 0)
            nome.replace(posicao, 2, QStringLiteral("AL"));
        objeto->setObjectName(nome);
    }
}

void TPaginaComplexidade::prepararGradeExames()
{
    TKUVStringGrid* grade = ui->gridMEExames;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(3);
    // One title row and one blank data row, the state that the handlers below count as a single
    // exam row.
    grade->setRowCount(2);
    grade->setOptions(grade->options() | TKUVStringGrid::goEditing);
    const char* titulos[] = {"Código", "Procedimento", ""};
    // The code column shows a whole procedure code, whatever the desktop's font.
    const int larguraCodigo = QFontMetrics(grade->columns()[colunaCodigo]->font())
                                  .horizontalAdvance(QStringLiteral("0000000000"))
                              + 8;
    // If ten zeros measure 75 pixels, the code column gets 83; if they measure 55, the sum is 63
    // and the minimum of 68 applies. The 431 of the description is only a start, as
    // ajustarColunaDescricao recomputes it on resize.
    const int larguras[] = {std::max(68, larguraCodigo), 431, 31};
    for (int col = 0; col < 3; ++col) {
        grade->columns()[col]->title().setCaption(QString::fromUtf8(titulos[col]));
        grade->setColWidths(col, larguras[col]);
    }
    TColumn* excluir = grade->columns()[colunaExcluir];
    // Makes each cell of this column a button; its click arrives as cellButton and leads to the
    // row's deletion.
    excluir->setButtonStyle(TColumnButtonStyle::cbsButton);
    excluir->setCaptionButton(QStringLiteral("X"));
    excluir->setAlignment(Qt::AlignCenter);
    excluir->setFontColor(Qt::red);
    QFont negrito = excluir->font();
    negrito.setBold(true);
    excluir->setFont(negrito);
    grade->installEventFilter(this);
    // The grid's own resize comes before its viewport's: the width is read on the viewport's.
    grade->viewport()->installEventFilter(this);
    connect(grade, &TKUVStringGrid::cellButton, this,
            [this](int col, int row) { executarTratador([this, col, row] { gridExamesCellButton(col, row); }); });
    connect(grade, &TKUVStringGrid::cellExit, this,
            [this](int col, int row) { executarTratador([this, col, row] { gridExamesCellExit(col, row); }); });
}

void TPaginaComplexidade::ajustarColunaDescricao()
{
    TKUVStringGrid* grade = ui->gridMEExames;
    // The description takes what the two other columns leave, less 10 pixels: a viewport of 600
    // with columns of 83 and 31 gives 476. When nothing is left, the column keeps its former
    // width.
    const int largura = grade->viewport()->width() - grade->colWidths(colunaCodigo) - grade->colWidths(colunaExcluir)
                        - 10;
    if (largura > 0)
        grade->setColWidths(colunaDescricao, largura);
}

// Receives the events of the grid, of its viewport and of its cell editors. Returning true
// swallows an event; the cases that break let it go on to the base class.
bool TPaginaComplexidade::eventFilter(QObject* objeto, QEvent* evento)
{
    TKUVStringGrid* grade = ui->gridMEExames;
    if (objeto == grade->viewport()) {
        if (evento->type() == QEvent::Resize)
            ajustarColunaDescricao();
        // A cell editor, once made and ready: its keys act as the grid's. This
        // filter then comes before the one that makes Enter close the editor.
        if (evento->type() == QEvent::ChildPolished)
            if (auto* editor = qobject_cast<TKUVStringGridInplaceEdit*>(static_cast<QChildEvent*>(evento)->child()))
                editor->installEventFilter(this);
    }
    // The filter sits only on this grid's editors; one being destroyed is
    // no longer an editor, and is not looked at as one.
    const bool doEditor = qobject_cast<TKUVStringGridInplaceEdit*>(objeto) != nullptr;
    // The viewport's events end here too, after the handling above; what follows concerns the grid
    // and its editors alone.
    if (objeto != grade && !doEditor)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusOut:
        // Qt has already moved the focus when FocusOut arrives, so this sees whether the grid
        // itself is the next holder. The flag waits for the grid's FocusIn.
        if (doEditor && QApplication::focusWidget() == grade)
            focoVoltaDoEditor = true;
        break;
    // The flag is read and cleared in one step, so it excuses a single return from the editor.
    // Regaining the focus because the window became active keeps the current column as well.
    case QEvent::FocusIn:
        // Entering the grid, not coming back to it from its own cell editor.
        if (!doEditor && !std::exchange(focoVoltaDoEditor, false)
            && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
            grade->setCol(colunaCodigo);
        break;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10) {
            // The search writes into the cells: the editor closes first.
            if (doEditor)
                grade->hideEditor();
            executarTratador([this] { gridExamesKeyUp(teclaF10); });
        }
        break;
    case QEvent::KeyPress: {
        // A key press that reaches the grid while another widget has the focus is not the grid's
        // to filter.
        if (!doEditor && QApplication::focusWidget() != grade)
            break;
        const QChar tecla = TfrmPrincipal::caractereDaTecla(static_cast<QKeyEvent*>(evento));
        // Keys that produce no character skip the digit filter and keep their normal effect.
        if (tecla.isNull())
            break;
        if (tecla == QChar(13)) {
            // The "X" cell takes Enter as its click.
            if (grade->col() == colunaExcluir)
                break;
            // The editor is closed before gridExamesEnter reads the cells and moves the column.
            if (doEditor)
                grade->hideEditor();
            executarTratador([this] { gridExamesEnter(); });
            return true;
        }
        // Applies to the description column as well as the code: 7 passes on to the widget, while
        // A is swallowed.
        return !teclaPermitidaNaGrade(tecla);
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------
// List page

void TPaginaComplexidade::mostrarLista()
{
    ui->JvPLMediaComplexidade->setCurrentIndex(0);
}

void TPaginaComplexidade::mostrarCadastro()
{
    ui->JvPLMediaComplexidade->setCurrentIndex(1);
}

void TPaginaComplexidade::btAdicionarClick()
{
    // Mode 1 is a new requisition and mode 2 a change to an existing one; the window holds it for
    // the whole page.
    janela.setModoEdicao(1);
    ui->edMEProcessamento->setText(janela.competenciaAtual);
    mostrarCadastro();
    ui->edMERequisicao->setFocus(Qt::OtherFocusReason);
}

void TPaginaComplexidade::btAlterarClick()
{
    QTreeWidgetItem* item = ui->gridMEListagemRequisicao->currentItem();
    // Reached by button or double click, so it needs a current item that is also selected and has
    // text in its first column.
    if (!item || !item->isSelected() || item->text(0).isEmpty())
        return;
    // The number of an existing requisition cannot be edited. btGravarClick and btCancelarClick
    // enable the field again.
    ui->edMERequisicao->setEnabled(false);
    janela.setModoEdicao(2);
    mostrarCadastro();
    ui->edMEFolha->setFocus(Qt::OtherFocusReason);
    // moverItem steps from this index when the previous and next buttons are used.
    janela.indiceEdicao = ui->gridMEListagemRequisicao->indexOfTopLevelItem(item);
}

void TPaginaComplexidade::edTipoPesqChange()
{
    ui->edMEPesquisar->setFocus(Qt::OtherFocusReason);
}

void TPaginaComplexidade::btCancelarListaClick()
{
    JvXPButton12Click(janela);
}

// ---------------------------------------------------------------------------
// Entry page

void TPaginaComplexidade::btGravarClick()
{
    if (janela.getModoEdicao() == 2) {
        mensagemInformacao(QStringLiteral("Nada foi gravado: esta página ainda não grava alterações de requisições."));
        mostrarLista();
        janela.aplicarPermissoesUsuario();
    } else {
        const bool novoPaciente = mensagemConfirmacao(
            QStringLiteral("Confirmação"),
            QStringLiteral("Nada foi gravado: esta página ainda não grava requisições.\r\n"
                           "A próxima requisição é de um novo paciente?"));
        if (!novoPaciente) {
            janela.setModoEdicao(1);
            ui->edMERequisicao->clear();
            limparGrade(ui->gridMEExames);
        }
        ui->edMERequisicao->setFocus(Qt::OtherFocusReason);
    }
    ui->edMERequisicao->setEnabled(true);
}

void TPaginaComplexidade::btCancelarClick()
{
    mostrarLista();
    // Undoes the lock set by btAlterarClick; without it the next new requisition could not receive
    // a number.
    ui->edMERequisicao->setEnabled(true);
}

void TPaginaComplexidade::moverItem(int passo)
{
    const QTreeWidget* lista = ui->gridMEListagemRequisicao;
    const int ultimo = lista->topLevelItemCount() - 1;
    // With an empty list ultimo is -1, so an index of 0 already stops here.
    if (janela.indiceEdicao > ultimo)
        return;
    // With five items the index stays within 0 and 4: stepping forward from 4 gives 5, cut back to
    // 4. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    janela.indiceEdicao = std::clamp(janela.indiceEdicao + passo, 0, std::max(ultimo, 0));
    // Still needed for an empty list with an index of -1, which passes the first test and is
    // clamped to 0, where no item exists.
    if (!lista->topLevelItem(janela.indiceEdicao))
        return;
    janela.setModoEdicao(2);
    ui->edMEFolha->setFocus(Qt::OtherFocusReason);
}

void TPaginaComplexidade::btAnteriorClick()
{
    moverItem(-1);
}

void TPaginaComplexidade::btProximoClick()
{
    moverItem(1);
}

void TPaginaComplexidade::edUnidadeSaudeExit()
{
    // Runs when the code field is left and hands over both controls, the code and the combo that
    // describes it.
    carregarUnidadesSaudeCodigo(ui->edMEUnidadeSaude, ui->edMEDescricaoUnidadeSaude);
}

void TPaginaComplexidade::edMunicipioResidenciaExit()
{
    carregarMunicipiosCodigo(ui->edMEMunicipioResidencia, ui->edMEDescricaoMunicipioResidencia);
}

void TPaginaComplexidade::edMunicipioAtendimentoExit()
{
    carregarMunicipiosCodigo(ui->edMEMunicipioAtendimento, ui->edMEDescricaoMunicipioAtendimento);
}

void TPaginaComplexidade::edUnidadeSaudeKeyUp(int tecla)
{
    abrirPesquisaUnidadeSaude(ui->edMEUnidadeSaude, ui->edMEDescricaoUnidadeSaude, tecla);
}

void TPaginaComplexidade::edMunicipioResidenciaKeyUp(int tecla)
{
    abrirPesquisaMunicipio(ui->edMEMunicipioResidencia, ui->edMEDescricaoMunicipioResidencia, tecla, 2,
                           QStringLiteral("Município de Residência"));
}

void TPaginaComplexidade::edMunicipioAtendimentoKeyUp(int tecla)
{
    abrirPesquisaMunicipio(ui->edMEMunicipioAtendimento, ui->edMEDescricaoMunicipioAtendimento, tecla, 2,
                           QStringLiteral("Município de Atendimento"));
}

void TPaginaComplexidade::edNascimentoChange()
{
    const QString extenso = calcularIdadeExtenso(ui->edMENascimento->date(), Plataforma::atual().agora().date());
    // The first dash of the text is at position 1, so the cut starts at 2 and leaves " 30 ANOS,
    // ..." with its leading space.
    ui->edMEDescricaoNascimento->setText(extenso.mid(extenso.indexOf(QLatin1Char('-')) + 1));
}

// ---------------------------------------------------------------------------
// Exam grid

void TPaginaComplexidade::gridExamesKeyUp(int tecla)
{
    if (tecla != teclaF10)
        return;
    TKUVStringGrid* grade = ui->gridMEExames;
    // The title row is not an exam, hence the minus one. A grid that already has two or more data
    // rows gets the warning instead of the search.
    if (grade->rowCount() - 1 > 1) {
        mensagemAviso(QStringLiteral("Só é permitido 1(um) procedimento por requisição do tipo %1!")
                          .arg(tipo == Tipo::Media ? QStringLiteral("Média Complexidade")
                                                   : QStringLiteral("Alta Complexidade")));
        return;
    }
    // The search gets the type letter, M or A, of this page. On the delete column F10 does
    // nothing.
    if (grade->col() == colunaCodigo || grade->col() == colunaDescricao)
        abrirPesquisaProcedimentoRequisicao(grade, tipoRequisicao());
}

void TPaginaComplexidade::gridExamesEnter()
{
    // Enter walks a row from the code to the description, and from there the content decides the
    // next stop. The delete column is left out because eventFilter does not send its Enter here.
    TKUVStringGrid* grade = ui->gridMEExames;
    const int linha = grade->row();
    if (grade->col() == colunaCodigo) {
        grade->setCol(colunaDescricao);
        return;
    }
    if (grade->col() != colunaDescricao)
        return;
    // A row count of 2, title included, means one exam row.
    const bool umaLinha = grade->rowCount() - 1 == 1;
    const bool semCodigo = isVazio(grade->cells(colunaCodigo, linha));
    const bool semDescricao = isVazio(grade->cells(colunaDescricao, linha));
    // A code without a description sends the user back to the code, however many rows there are.
    if (!semCodigo && semDescricao) {
        mensagemAviso(QStringLiteral("Procedimento não preechido corretamente"));
        grade->setCol(colunaCodigo);
    } else if (umaLinha && semCodigo && semDescricao) {
        mensagemAviso(QStringLiteral("Não existe nenhum procedimento inserido.\r\n"
                                     "Por favor, insira pelo menos uma procedimento válido!"));
        grade->setCol(colunaCodigo);
        grade->setFocus(Qt::OtherFocusReason);
    } else if (umaLinha) {
        // The single row passed the checks above, so Enter leaves the grid for the save button.
        ui->btMEGravar->setFocus(Qt::OtherFocusReason);
    } else {
        // With several rows Enter stops at the delete button, from where the extra ones can be
        // removed.
        grade->setCol(colunaExcluir);
    }
}

void TPaginaComplexidade::gridExamesCellButton(int col, int row)
{
    if (col != colunaExcluir)
        return;
    TKUVStringGrid* grade = ui->gridMEExames;
    const QString codigo = grade->cells(colunaCodigo, row);
    const QString descricao = grade->cells(colunaDescricao, row);
    // The lone blank row is the grid's empty state, so it is not offered for deletion. A blank row
    // among others still is.
    if (grade->rowCount() - 1 == 1 && isVazio(codigo) && isVazio(descricao)) {
        mensagemInformacao(QStringLiteral("Não há procedimento para excluir."));
        return;
    }
    if (!mensagemConfirmacao(QStringLiteral("Confirmação"), QStringLiteral("Deseja realmente excluir o procedimento: "
                                                                            "\r\n\"")
                                                                 + codigo + QStringLiteral(" - ") + descricao
                                                                 + QLatin1Char('"')))
        return;
    // Reached only after the confirmation; codigo and descricao were read earlier to name the exam
    // in the question.
    grade->deleteRow(row);
    // The choices belong to the column and not to the row, so those gathered for the deleted exam
    // would otherwise show up in other rows.
    grade->columns()[colunaDescricao]->pickList().clear();
}

void TPaginaComplexidade::gridExamesCellExit(int col, int row)
{
    if (col != colunaCodigo)
        return;
    // Leaving the code cell drops the row's description and the column's choices, whether or not
    // the code changed, so neither can remain from a previous code.
    ui->gridMEExames->setCells(colunaDescricao, row, QString());
    ui->gridMEExames->columns()[colunaDescricao]->pickList().clear();
}
