/*
 * Searches a table by typed description and hands the confirmed row back to the caller's controls
 * or grid. The kind number and the filters are read when a search starts, so they have to be set
 * before that. Enter in the text, or the search button, goes through executarPesquisa to
 * pesquisar, which runs the query of the kind, queues its rows and writes them into the grid in
 * one pass. Enter in the grid, a double click or OK goes to confirmar, which writes the pick and
 * closes. Closing drops the return targets, so a dialog shown again needs them set again.
 */
#include "reference/search/unitFrmPesquisar.h"
#include "ui_unitFrmPesquisar.h"

#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitUnidadeSaude.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/model/codigos/unitGrupoAtendimento.h"
#include "reference/model/codigos/unitSecretariaMunicipal.h"
#include "reference/model/codigos/unitServicoClassificacao.h"
#include "reference/model/codigos/unitTipoLogradouro.h"
#include "reference/model/unitCBO.h"
#include "reference/model/unitCID.h"
#include "reference/model/unitGrupoPrograma.h"
#include "reference/model/unitProcedimento.h"
#include "reference/model/unitProfissional.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

namespace {

// Text made only of spaces counts as blank too.
bool emBranco(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// Qt gives the main Enter key and the keypad one different codes; both count.
bool teclaEnter(const QKeyEvent* tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

// The width of the column each kind of search compares the typed text with.
int larguraDaColuna(int tipo)
{
    switch (tipo) {
    case 3:  // grupo_atendimento.descricao
    case 12: // programa.descricao
        return 300;
    case 4:  // procedimento.nome
    case 13:
        return 250;
    case 8:  // profissional.nome
    case 11: // cid.descricao
    case 16:
    case 17: // voq_servico_classificacao.dsc_classificacao
        return 200;
    case 10: // cbo.descricao
    case 14:
    case 15:
        return 150;
    default: // health units, municipalities, secretariats, establishments, street types
        // Kinds not listed above, 0 included, end here: kind 9 accepts 100 characters, while kind
        // 12 accepts 300.
        return 100;
    }
}

} // namespace

TfrmPesquisar::TfrmPesquisar(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPesquisar>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->btPQProcurar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    TKUVStringGrid* grade = ui->gridListagem;
    // With no fixed column and one fixed row, column 0 holds the codes and the results start at
    // row 1. confirmar relies on this through fixedRows.
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(2);
    grade->setRowCount(2);
    grade->setOptions(grade->options() | TKUVStringGrid::goRowSelect | TKUVStringGrid::goColSizing);
    grade->setOptions(grade->options() & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    grade->columns()[0]->title().setCaption(QStringLiteral("Código"));
    grade->columns()[1]->title().setCaption(QStringLiteral("Descrição"));
    grade->setColWidths(0, 68);
    grade->setColWidths(1, 390);

    // What is typed is searched in lower case.
    connect(ui->edPQNome, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited comes only from the user's typing, so the setText below does not run this
        // handler again. setText moves the cursor to the end, which is why the position is saved
        // and restored: a capital typed in mid-word leaves the cursor where it was.
        const QString minusculo = texto.toLower();
        if (minusculo != texto) {
            const int cursor = ui->edPQNome->cursorPosition();
            ui->edPQNome->setText(minusculo);
            ui->edPQNome->setCursorPosition(cursor);
        }
    });
    ui->edPQNome->installEventFilter(this);
    // Keys arrive at the grid itself and mouse clicks at its viewport, so eventFilter has to watch
    // both.
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    // The button passes false: the grid keeps its third column and the focus stays in the text,
    // ready for another try.
    connect(ui->btPQProcurar, &QToolButton::clicked, this, tratador([this] { executarPesquisa(false); }));
    connect(ui->btPQOK, &QPushButton::clicked, this, tratador([this] { confirmar(); }));
    connect(ui->btPQCancelar, &QPushButton::clicked, this, &QDialog::reject);

    connect(&Timer1, &QTimer::timeout, this, [this] { aguardar(); });
    // Ticks once a second from here until done stops it.
    Timer1.start(1000);
    ui->edPQNome->setFocus(Qt::OtherFocusReason);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares it.
TfrmPesquisar::~TfrmPesquisar() = default;

void TfrmPesquisar::setTipoPesquisa(int tipo)
{
    tipoPesquisa = tipo;
    // Setting the limit also cuts a text already in the edit that is longer than the new width.
    ui->edPQNome->setMaxLength(larguraDaColuna(tipo));
}

// Either control may be null; confirmar tests each one. They are held in QPointers, so a control
// destroyed meanwhile reads as null instead of dangling.
void TfrmPesquisar::setControlesRetorno(QLineEdit* codigo, QWidget* descricao)
{
    controleCodigo = codigo;
    controleDescricao = descricao;
}

void TfrmPesquisar::definirTitulo(const QString& titulo)
{
    setWindowTitle(emBranco(titulo) ? QStringLiteral("Pesquisar...")
                                    : QStringLiteral("Pesquisar por: ") + titulo.toUpper());
}

void TfrmPesquisar::configurarPesquisa(QLineEdit* codigo, QWidget* descricao, const QString& titulo)
{
    setControlesRetorno(codigo, descricao);
    definirTitulo(titulo);
}

// Only the grid and the title are set here. confirmar writes to this grid for kinds 4, 5 and 13;
// the other kinds ignore it.
void TfrmPesquisar::configurarPesquisaGrade(TKUVStringGrid* grade, const QString& titulo)
{
    gradeRetorno = grade;
    definirTitulo(titulo);
}

// May be called again on a grid that already has three columns: the column is added only when
// there are two, while the caption and width are set each time.
void TfrmPesquisar::adicionarTerceiraColuna(int largura, const QString& titulo)
{
    TKUVStringGrid* grade = ui->gridListagem;
    if (grade->colCount() == 2)
        grade->setColCount(3);
    grade->setColumnHidden(2, false);
    grade->columns()[2]->title().setCaption(titulo);
    grade->setColWidths(2, largura);
}

// Takes the largest of the minimum asked, the room the columns need and the present width, so the
// form does not shrink unless the screen forces it. With the starting widths, kind 2 asks for 68 +
// 390 + 180 = 638 pixels plus the margins.
void TfrmPesquisar::ajustarLargura(int minima)
{
    TKUVStringGrid* grade = ui->gridListagem;
    int colunas = 0;
    for (int c = 0; c < grade->colCount(); ++c)
        colunas += grade->colWidths(c);
    // The grid's frame, its scroll bar and the margins of the group and the form.
    const int folga = grade->frameWidth() * 2 + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 48;
    int largura = std::max({minima, colunas + folga, width()});
    // Applied last so that the screen wins over the minimum: 800 asked on a screen 720 wide gives
    // 720.
    if (const QScreen* tela = screen())
        largura = std::min(largura, tela->availableGeometry().width());
    resize(largura, height());
}

void TfrmPesquisar::configurarColunasProfissional()
{
    adicionarTerceiraColuna(350, QStringLiteral("Ocupação"));
    // The whole CNS, its fifteen digits, shows.
    const QFontMetrics medida(ui->gridListagem->font());
    // Measured in the grid's own font, so a larger font widens the column; 12 pixels are added,
    // and the result is not less than 100.
    ui->gridListagem->setColWidths(0, std::max(100, medida.horizontalAdvance(QString(15, QLatin1Char('0'))) + 12));
    ui->gridListagem->setColWidths(1, 310);
    ajustarLargura(800);
}

void TfrmPesquisar::configurarColunasTipoLogradouro()
{
    adicionarTerceiraColuna(120, QStringLiteral("Abreviação"));
    ui->gridListagem->setColWidths(0, 80);
    ui->gridListagem->setColWidths(1, 310);
    ajustarLargura(650);
}

// linha is the grid row, counted from 1, so row 1 goes into entry 0 of the queue.
void TfrmPesquisar::escreverLinha(int linha, const QString& codigo, const QString& descricao,
                                  const QString& complemento)
{
    // Written into the grid once the search is over, the grid sized once.
    if (static_cast<int>(pendentes.size()) < linha)
        pendentes.resize(linha);
    pendentes[linha - 1] = {codigo, descricao, complemento};
}

void TfrmPesquisar::escreverPendentes()
{
    TKUVStringGrid* grade = ui->gridListagem;
    const int linhas = static_cast<int>(pendentes.size());
    // The grid only grows here: 40 results need 41 rows, the title included. With no results it is
    // left as it is.
    if (grade->rowCount() < linhas + 1)
        grade->setRowCount(linhas + 1);
    // The third text is dropped when the grid shows two columns, so a kind that fills it must add
    // the column before this runs.
    const bool terceira = grade->colCount() > 2;
    for (int i = 0; i < linhas; ++i) {
        grade->setCells(0, i + 1, pendentes[i][0]);
        grade->setCells(1, i + 1, pendentes[i][1]);
        if (terceira)
            grade->setCells(2, i + 1, pendentes[i][2]);
    }
    pendentes.clear();
}

void TfrmPesquisar::pesquisar()
{
    TKUVStringGrid* grade = ui->gridListagem;
    const QString texto = ui->edPQNome->text();
    // These kinds have no query here; the method returns before the panel or the grid is touched.
    if (tipoPesquisa < 1 || tipoPesquisa > 18 || tipoPesquisa == 5 || tipoPesquisa == 6)
        return;

    ui->Panel1->show();
    ui->Panel1->raise();
    // repaint draws the panel at once. The query runs before control returns to the event loop, so
    // an ordinary update would show it too late.
    ui->Panel1->repaint();
    // The destructor hides the panel on every way out, also when a query throws and the exception
    // passes on to executarPesquisa.
    struct Esconder {
        QWidget* painel;
        ~Esconder() { painel->hide(); }
    } esconder{ui->Panel1};

    // Kind 2 sets its column up only when it is absent, so widths the user dragged survive a
    // search by the button. Kinds 8 and 18 set their widths again at each search.
    if (tipoPesquisa == 2 && grade->colCount() == 2) {
        adicionarTerceiraColuna(180, QStringLiteral("Estado"));
        ajustarLargura(0);
    } else if (tipoPesquisa == 8) {
        configurarColunasProfissional();
    } else if (tipoPesquisa == 18) {
        configurarColunasTipoLogradouro();
    }
    // Row 1 has to be blank before the query: executarPesquisa reads its code afterwards to tell
    // whether anything was found.
    limparGrade(grade);
    // Column 0 of the title row is not a fixed column here: limparGrade leaves it.
    for (int c = 0; c < grade->colCount(); ++c)
        grade->setCells(c, 1, QString());

    int linha = 0;
    // A search that threw halfway leaves its rows queued; without this they would mix with the new
    // ones.
    pendentes.clear();
    switch (tipoPesquisa) {
    case 1:
        for (const auto& unidade : TUnidadeSaude::buscarUnidadesSaude(QString(), texto))
            escreverLinha(++linha, unidade->getCodCnesDv(), unidade->getNome());
        break;
    case 2:
        for (const auto& item : TMunicipio::buscarMunicipios(QString(), texto))
            escreverLinha(++linha, item->getCodigo(), item->getDescricao(), item->getDescricaoUf());
        break;
    case 3:
        for (const auto& grupo : TGrupoAtendimento::buscarGruposAtendimento(QString(), texto))
            escreverLinha(++linha, grupo->getCodigo(), grupo->getDescricao());
        break;
    case 4:
        for (const auto& item : TProcedimento::buscarTodosProcedimentos(QString(), texto, tipoRequisicao, cbo, sexo, idade))
            escreverLinha(++linha, item->getCodproc(), item->getNome());
        break;
    case 7:
        // The code shown carries the check digit, which edPSNomeKeyUp takes off again after the
        // pick.
        for (const auto& secretaria : TSecretariaMunicipal::buscarTodasSecretariaMunicipal(texto))
            escreverLinha(++linha, secretaria->getMunicipio()->getCodigoDv(), secretaria->getNemp2());
        break;
    case 8:
        for (const auto& profissional : TProfissional::pesquisarProfissionais(estabelecimento, texto))
            // The search puts his occupations at the establishment into the link's CBO field.
            escreverLinha(++linha, profissional->getCns(), profissional->getNome(),
                          profissional->getCnesCbo().getCodCbo());
        break;
    case 9:
        // Both names are joined in the description column, and the joined text is what the
        // caller's control receives.
        for (const auto& item : TEstabelecimento::pesquisarEstabelecimentos(municipio, texto))
            escreverLinha(++linha, item->getCodCnesDv(), item->getRazaoSocial() + QStringLiteral(" -> ") + item->getNome());
        break;
    case 10:
    case 14:
    case 15: {
        // One query serves three kinds, told apart by this argument: "N" for kind 10, "S" for 14
        // and an empty string for 15.
        const QString odonto = tipoPesquisa == 10   ? QStringLiteral("N")
                               : tipoPesquisa == 14 ? QStringLiteral("S")
                                                    : QString();
        for (const auto& ocupacao : TCBO::buscarCBOsDescricao(profissional, estabelecimento, texto, odonto))
            escreverLinha(++linha, ocupacao->getCodigo(), ocupacao->getDescricao());
        break;
    }
    case 11: {
        auto cids = TCID::buscarCIDsPorDescricao(texto, procedimento);
        if (cids.empty()) {
            Mensagem pergunta;
            pergunta.tipo = TipoMensagem::Pergunta;
            pergunta.titulo = QStringLiteral("Confirmação");
            pergunta.texto = QStringLiteral(
                "CIDs associados ao Procedimento não foram encontrados! Deseja listar todos os CIDs?");
            pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
            // Yes lists the CIDs without the typed text or the procedure as filters; any other
            // answer leaves the list empty.
            if (Plataforma::atual().mostrarMensagem(pergunta) == QMessageBox::Yes)
                cids = TCID::buscarTodosCIDs();
        }
        for (const auto& item : cids)
            escreverLinha(++linha, item->getCodigo(), item->getDescricao());
        break;
    }
    case 12:
        for (const auto& programa : TGrupoPrograma::pesquisarProgramas(texto))
            escreverLinha(++linha, programa->getCodPrograma(), programa->getDescricaoPrograma());
        break;
    case 13:
        for (const auto& item : TProcedimento::buscarTodosProcedimentosCID(QString(), texto, cbo, getCID(), sexo, idade))
            escreverLinha(++linha, item->getCodproc(), item->getNome());
        break;
    case 16:
        for (const auto& item : TCID::buscarCIDCBO(texto, cbo, QString()))
            escreverLinha(++linha, item->getCodigo(), item->getDescricao());
        break;
    case 17:
        // Service and classification share the code column with a slash between them, so service
        // 125 with classification 001 shows as 125/001, and the caller's code edit gets that whole
        // text.
        for (const auto& item : TServicoClassificacao::pesquisarServicoClassificacao(texto, procedimento))
            escreverLinha(++linha, item->getCodigoServico() + QLatin1Char('/') + item->getCodigoClassificacao(),
                          item->getDescricao());
        break;
    case 18:
        for (const auto& tipo : TTipoLogradouro::buscarTipoLogradouroPorDescricao(texto))
            escreverLinha(++linha, tipo->getCodigo(), tipo->getDescricao(), tipo->getAbreviacao());
        break;
    default:
        break;
    }
    // Reached only when the query ended normally; after an exception the grid stays cleared.
    escreverPendentes();
    // Selects the first result, so that Enter in the grid can confirm it directly.
    if (linha > 0)
        grade->setRow(1);
}

// Wraps pesquisar so that a failing query ends in a message and the dialog stays usable. completa
// is true for Enter in the text, which also resets the columns first and moves to the results at
// the end.
void TfrmPesquisar::executarPesquisa(bool completa)
{
    TKUVStringGrid* grade = ui->gridListagem;
    // Kinds 2, 8 and 18 put their third column back.
    if (completa && grade->colCount() == 3)
        grade->setColCount(2);
    // Both are switched off during the search. The lines that switch them on again come after the
    // catch, so they run after a failed query as well.
    ui->edPQNome->setEnabled(false);
    ui->btPQProcurar->setEnabled(false);
    try {
        pesquisar();
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("##Erro: ") + QString::fromUtf8(erro.what()));
    }
    ui->edPQNome->setEnabled(true);
    ui->btPQProcurar->setEnabled(true);
    // Disabling the edit took the focus away from it, so it is given back here.
    ui->edPQNome->setFocus(Qt::OtherFocusReason);
    // With a result in row 1 the focus goes on to the grid, so a second Enter confirms; with none
    // it stays in the text.
    if (completa && !emBranco(grade->cells(0, 1)))
        grade->setFocus(Qt::OtherFocusReason);
}

// Writes the selected row into the targets and accepts. A blank row returns without closing, so
// the user can go on searching; a kind outside the accepted ones closes as cancelled.
void TfrmPesquisar::confirmar()
{
    if (tipoPesquisa > 18 || tipoPesquisa == 0 || tipoPesquisa == 6) {
        reject();
        return;
    }
    TKUVStringGrid* grade = ui->gridListagem;
    const int linha = grade->row();
    // On the title row, or with no row current, both texts stay empty and the checks below stop
    // the pick.
    const QString codigo = linha >= grade->fixedRows() ? grade->cells(0, linha) : QString();
    const QString descricao = linha >= grade->fixedRows() ? grade->cells(1, linha) : QString();

    // Here the description decides: a secretariat without a name is not accepted, while the other
    // kinds need only one of the two texts.
    if (tipoPesquisa == 7) {
        if (emBranco(descricao))
            return;
        if (auto* edit = qobject_cast<QLineEdit*>(controleDescricao.data()))
            edit->setText(descricao);
        if (controleCodigo)
            controleCodigo->setText(codigo);
        accept();
        return;
    }
    if (emBranco(codigo) && emBranco(descricao))
        return;
    if (tipoPesquisa == 5) {
        if (gradeRetorno) {
            // Kind 5 fills columns 2 and 3 of the caller's current row, unlike kinds 4 and 13,
            // which use 0 and 1.
            gradeRetorno->setCells(2, gradeRetorno->row(), codigo);
            gradeRetorno->setCells(3, gradeRetorno->row(), descricao);
        }
        accept();
        return;
    }
    // There is no return here: the code and description controls, if any were given, are filled as
    // well.
    if ((tipoPesquisa == 4 || tipoPesquisa == 13) && gradeRetorno) {
        gradeRetorno->setCells(0, gradeRetorno->row(), codigo);
        gradeRetorno->setCells(1, gradeRetorno->row(), descricao);
    }
    if (controleCodigo)
        controleCodigo->setText(codigo);
    if (auto* combo = qobject_cast<QComboBox*>(controleDescricao.data())) {
        // The combo's former items are replaced by the single one picked, which is then selected.
        combo->clear();
        combo->addItem(codigo + QStringLiteral(" - ") + descricao);
        combo->setCurrentIndex(0);
    } else if (auto* edit = qobject_cast<QLineEdit*>(controleDescricao.data())) {
        edit->setText(descricao);
    }
    accept();
}

// Adds a dot at each tick and cuts back to 7 characters on reaching 12. A caption of 7 characters
// thus grows through 8, 9, 10 and 11, then starts over.
void TfrmPesquisar::aguardar()
{
    QString legenda = ui->Label1->text() + QLatin1Char('.');
    if (legenda.size() >= 12)
        legenda = legenda.left(7);
    ui->Label1->setText(legenda);
}

// Returning true keeps the key or click from the widget itself. Escape is tested before the
// object, so it closes from both the text and the grid.
bool TfrmPesquisar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (objeto == ui->edPQNome) {
            if (teclaEnter(tecla)) {
                executarTratador([this] { executarPesquisa(true); });
                return true;
            }
            // Down steps from the text into the grid without running a search.
            if (tecla->key() == Qt::Key_Down && ui->gridListagem->rowCount() > 1) {
                ui->gridListagem->setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (objeto == ui->gridListagem && teclaEnter(tecla)) {
            executarTratador([this] { confirmar(); });
            return true;
        }
    } else if (evento->type() == QEvent::MouseButtonDblClick && objeto == ui->gridListagem->viewport()) {
        // The row under the pointer is the one picked.
        int col = 0;
        int linha = 0;
        // A double click outside the result rows leaves the current row as it is, and confirmar
        // takes that one.
        if (ui->gridListagem->mouseToCell(static_cast<QMouseEvent*>(evento)->position().toPoint(), col, linha)
            && linha >= ui->gridListagem->fixedRows())
            ui->gridListagem->setRow(linha);
        executarTratador([this] { confirmar(); });
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// QDialog would press its default button on Enter, so the key is swallowed here when the focused
// control did not use it.
void TfrmPesquisar::keyPressEvent(QKeyEvent* evento)
{
    // Enter never closes the dialog by itself; Escape closes it.
    if (teclaEnter(evento))
        return;
    QDialog::keyPressEvent(evento);
}

// accept and reject both come through here, so the cleanup stands in one place. The targets are
// dropped at this point, which means confirmar must write the pick before it calls accept.
void TfrmPesquisar::done(int resultado)
{
    Timer1.stop();
    QDialog::done(resultado);
    controleCodigo = nullptr;
    controleDescricao = nullptr;
    gradeRetorno = nullptr;
}
