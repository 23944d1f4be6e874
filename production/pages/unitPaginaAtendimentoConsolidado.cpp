/*
 * Keeps the monthly consolidated attendances: lines typed by code, saved, listed, searched and
 * deleted for the competence of the station's parameters. Leaving a code field looks its code up
 * and fills the combo beside it, and saving relies on those combos, refusing a code whose combo is
 * empty. The hidden code field tells the two kinds of saving apart: filled by a click on the grid
 * it means an update, empty it means a new line. Lookups build on one another, from establishment
 * to professional to CBO to procedure, so a change of establishment runs them all again in that
 * order. The competence is also put in the page's tab caption, and cancelling restores the
 * original caption.
 */
#include "production/pages/unitPaginaAtendimentoConsolidado.h"

#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "production/model/unitAtendimentoConsolidado.h"
#include "reference/model/codigos/unitTipoAtendimento.h"
#include "reference/model/unitCBO.h"
#include "reference/model/unitGrupoPrograma.h"
#include "reference/model/unitProcedimento.h"
#include "reference/model/unitProfissional.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitFrmPesquisar.h"
#include "ui_unitPaginaAtendimentoConsolidado.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabWidget>

namespace {

// Titles, widths and the values in mostrarLinhas follow the same order of columns; a new column
// has to be added to all three.
constexpr int colunasGrade = 12;

// A plain message box, titled with the program's name.
void mensagem(const QString& texto)
{
    mensagemCaixa(tituloAplicacao, texto);
}

// True for Yes alone; any other result of the box counts as No, which is what the deletion relies
// on.
bool perguntar(const QString& texto)
{
    Mensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    pergunta.titulo = QStringLiteral("Atenção");
    pergunta.texto = texto;
    pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
    return Plataforma::atual().mostrarMensagem(pergunta) == QMessageBox::Yes;
}

// The text of a combo before its first "-", blanks trimmed.
QString codigoDoCombo(const QComboBox* combo)
{
    // Items are written "code - description", so "02 - TEXT" gives "02". A text without "-" comes
    // back whole, and an empty combo gives an empty string.
    return combo->currentText().section(QLatin1Char('-'), 0, 0).trimmed();
}

} // namespace

// Prepares the grid, hooks the fields to the event filter and ties the buttons and the bar item to
// their handlers. The lookups have no signal of their own: they depend on the filters installed
// here.
TPaginaAtendimentoConsolidado::TPaginaAtendimentoConsolidado(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaAtendimentoConsolidado>())
{
    ui->setupUi(this);

    TKUVStringGrid* grade = ui->gridAtendimentoConsolidado;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(colunasGrade);
    grade->setRowCount(2);
    // Row selection suits the way the grid is used, since a click loads the whole line into the
    // fields. Editing is taken out in the next statement, as a cell changed in place would not
    // reach the database.
    grade->setOptions(grade->options() | TKUVStringGrid::goRowSelect | TKUVStringGrid::goColSizing);
    grade->setOptions(grade->options() & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    const QStringList titulos = {QString(), QStringLiteral("Estab. Saúde (CNES)"), QStringLiteral("Profissional(CNS)"),
                                 QStringLiteral("CBO"), QStringLiteral("Procedimento"),
                                 QStringLiteral("Tipo Atendimento"), QStringLiteral("Programa"),
                                 QStringLiteral("Idade"), QStringLiteral("Quantidade"), QStringLiteral("Mês"),
                                 QStringLiteral("Ano"), QStringLiteral("Município")};
    const int larguras[colunasGrade] = {0, 130, 130, 70, 100, 110, 180, 50, 80, 40, 50, 80};
    for (int c = 0; c < colunasGrade; ++c) {
        grade->columns()[c]->title().setCaption(titulos[c]);
        if (c > 0)
            grade->setColWidths(c, larguras[c]);
    }
    // The line's code is kept, not shown.
    grade->columns()[0]->setVisible(false);

    janela.ligarNumeros(ui->edPSIdade);
    janela.ligarNumeros(ui->edPSQuantidade);
    // A field left out of this list gets neither its lookup on leaving nor the F10 search. The
    // quantity is not in it, having no lookup.
    for (QLineEdit* campo : {ui->edPSCnes, ui->edPSCnsCons, ui->edPSCbo, ui->edPSPrograma, ui->edPSProcedimento,
                             ui->edPSCodigoAtendimentoConsolidado, ui->edPSIdade})
        campo->installEventFilter(this);
    ui->cbTipoAtend->installEventFilter(this);

    connect(ui->btnAcGravar, &QPushButton::clicked, this, tratador([this] { gravarAtendimentoConsolidado(); }));
    connect(ui->btnAcCancelar, &QPushButton::clicked, this, tratador([this] { btnAcCancelarClick(); }));
    connect(ui->JvXPButton4, &QPushButton::clicked, this, tratador([this] { JvXPButton4Click(); }));
    connect(ui->JvXPButton45, &QPushButton::clicked, this, tratador([this] { JvXPButton45Click(); }));
    connect(ui->JvXPButton46, &QPushButton::clicked, this, tratador([this] { JvXPButton46Click(); }));
    connect(grade, &TKUVStringGrid::click, this, tratador([this] { gridAtendimentoConsolidadoClick(); }));

    // The same bar name and index are used in barProducaoMensalItems0Click to open the page, so
    // both have to stay equal.
    janela.ligarItemBarra(QStringLiteral("barProducaoMensal"), 0, this, [this] { barProducaoMensalItems0Click(); });
}

TPaginaAtendimentoConsolidado::~TPaginaAtendimentoConsolidado() = default;

// Serves three purposes: restricting the keys of the attendance type combo, running the lookup of
// a field being left, and opening the search on F10. Returning true swallows the event; the
// combo's key presses are decided here in full, while focus and F10 events still go on to the base
// class.
bool TPaginaAtendimentoConsolidado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->cbTipoAtend && evento->type() == QEvent::KeyPress) {
        QChar tecla = TfrmPrincipal::caractereDaTecla(static_cast<QKeyEvent*>(evento));
        const int codigo = tecla.unicode();
        // Backspace, tab, Enter, Esc and the codes 1 to 9 pass; Enter moves on.
        if (codigo == 13) {
            // Enter is swallowed after moving on, so the combo does not also act on it.
            janela.nextTab(ui->cbTipoAtend, tecla);
            return true;
        }
        // With this test "5" reaches the combo, while "0" and letters are swallowed. A null
        // character, from a key that types nothing, is let through by the return below.
        const bool passa = codigo == 8 || codigo == 9 || codigo == 27
                           || (tecla >= QLatin1Char('1') && tecla <= QLatin1Char('9'));
        // Keys that type nothing (arrows, F keys) keep their usual work.
        return !tecla.isNull() && !passa;
    }
    if (evento->type() == QEvent::FocusOut) {
        // Only a move to another control counts as leaving.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup also sends FocusOut. Without this exit
        // the lookups, with their database reads, would run although the user has not left the
        // field.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return QWidget::eventFilter(objeto, evento);
        // The code and age fields share the CBO handler, so leaving either of them refreshes the
        // CBO combo. The attendance type combo matches no branch and merely loses the focus.
        if (objeto == ui->edPSCnes)
            executarTratador([this] { edPSCnesExit(); });
        else if (objeto == ui->edPSCnsCons)
            executarTratador([this] { edPSCnsConsExit(); });
        else if (objeto == ui->edPSCbo || objeto == ui->edPSCodigoAtendimentoConsolidado || objeto == ui->edPSIdade)
            executarTratador([this] { edPSCboExit(); });
        else if (objeto == ui->edPSPrograma)
            executarTratador([this] { edPSProgramaExit(); });
        else if (objeto == ui->edPSProcedimento)
            executarTratador([this] { edPSProcedimentoExit(); });
    } else if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10) {
        // The attendance type combo has this filter too; the cast gives null for it, so F10 opens
        // no search there.
        if (auto* campo = qobject_cast<QLineEdit*>(objeto))
            executarTratador([this, campo] { abrirPesquisa(campo); });
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------
// Opening and the list

bool TPaginaAtendimentoConsolidado::competencia(int& mes, int& ano) const
{
    // Splits the stored competence, month first: "122024" gives 12 and 2024. Without a parameter
    // record the text is empty.
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    const QString texto = parametro ? parametro->getCompetencia() : QString();
    // Both parts are checked before either output is written, so on false mes and ano keep the
    // caller's values. The callers stop there and leave the grid cleared.
    if (!isInteiro(texto.left(2)) || !isInteiro(texto.mid(2, 4)))
        return false;
    mes = texto.left(2).toInt();
    ano = texto.mid(2, 4).toInt();
    return true;
}

void TPaginaAtendimentoConsolidado::barProducaoMensalItems0Click()
{
    // Nothing happens while the navigation is locked, neither the competence message nor the
    // change of caption.
    if (!janela.navegacaoLiberada())
        return;
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    const QString competencia = parametro ? parametro->getCompetencia() : QString();
    // Built straight from the text, "032024" becoming "03/2024". Unlike competencia(), this does
    // not check the digits: with no parameter the message and the caption show just "/".
    const QString mesAno = competencia.left(2) + QLatin1Char('/') + competencia.mid(2, 4);

    Mensagem aviso;
    aviso.tipo = TipoMensagem::Informacao;
    aviso.titulo = QStringLiteral("Competência  ");
    aviso.texto = mesAno;
    Plataforma::atual().mostrarMensagem(aviso);

    // The caption as it was before the first opening: opening again never
    // adds a second competence to it.
    QTabWidget* paginas = janela.JvgPageControl1();
    // The tab is found through the page itself and not by a fixed position, since indexOf gives
    // where the page stands in the control now.
    const int indice = paginas->indexOf(janela.pagina(indicePagina));
    if (!legendaGuardada) {
        legendaOriginal = paginas->tabText(indice);
        legendaGuardada = true;
    }
    paginas->setTabText(indice, legendaOriginal + QStringLiteral("  (") + mesAno + QLatin1Char(')'));

    janela.abrirPaginaDoItem(janela.itemBarra(QStringLiteral("barProducaoMensal"), 0));
    ui->edPSCnes->setFocus(Qt::OtherFocusReason);
    // The list is read at each opening, so it follows a competence changed since the last one.
    preencherGridAtendimentoConsolidado();
    carregarComboTipoAtendimento(this);
}

// Writes the lines from row 1 down and leaves clearing to the callers: with an empty list no cell
// is written, and old text would stay. Both callers run limparGrade beforehand.
void TPaginaAtendimentoConsolidado::mostrarLinhas(const Lista<TAtendimentoConsolidado>& linhas)
{
    TKUVStringGrid* grade = ui->gridAtendimentoConsolidado;
    // The title row plus the lines, but no fewer than two rows: 0 lines give 2, 3 lines give 4.
    grade->setRowCount(std::max(2, int(linhas.size()) + 1));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const TAtendimentoConsolidado& l = *linhas[i];
        // The code goes into hidden column 0, where gridAtendimentoConsolidadoClick reads it back
        // to know which line was clicked.
        const QStringList valores = {l.getCodigo(),    l.getCnes(),     l.getCnsProfissional(), l.getCbo(),
                                     l.getProcedimento(), l.getCodTipoAtendimento(), l.getPrograma(), l.getIdade(),
                                     l.getQuantidade(), l.getMes(),      l.getAno(),             l.getCodMunicipio()};
        for (int c = 0; c < colunasGrade && c < valores.size(); ++c)
            grade->setCells(c, i + 1, valores[c]);
    }
}

void TPaginaAtendimentoConsolidado::preencherGridAtendimentoConsolidado()
{
    // Cleared ahead of the competence check, so that without a valid competence the grid is empty
    // instead of showing the lines of an earlier one.
    limparGrade(ui->gridAtendimentoConsolidado);
    int mes = 0;
    int ano = 0;
    if (!competencia(mes, ano))
        return;
    // The BPA files page makes the same call with true to count the aggregated lines of its file;
    // here the list must give lines whose codes can be loaded again.
    mostrarLinhas(TAtendimentoConsolidado::buscarAtendimentosConsolidados(mes, ano, false));
}

void TPaginaAtendimentoConsolidado::gridAtendimentoConsolidadoClick()
{
    TKUVStringGrid* grade = ui->gridAtendimentoConsolidado;
    // The blank row kept in an empty grid has no code, and a click on it ends in the message
    // below.
    const QString codigo = grade->cells(0, grade->row());
    if (codigo.isEmpty()) {
        mensagemInformacao(QStringLiteral("Nenhum Registro selecionado!"));
        return;
    }
    // The line is read again by its code instead of being copied from the cells, so the fields get
    // what is stored now. If it is no longer found, the fields stay as they were.
    const auto l = TAtendimentoConsolidado::buscarAtendimentoConsolidado(codigo);
    if (!l)
        return;
    // Filling this field is what turns the next save into an update and allows the deletion.
    ui->edPSCodigoAtendimentoConsolidado->setText(l->getCodigo());
    ui->edPSCnes->setText(l->getCnes());
    ui->edPSCnsCons->setText(l->getCnsProfissional());
    ui->edPSCbo->setText(l->getCbo());
    ui->edPSPrograma->setText(l->getPrograma());
    ui->edPSProcedimento->setText(l->getProcedimento());
    // Deselected first, so a stored type that matches no item leaves the combo empty, and saving
    // then asks for it, instead of keeping the type of the line before.
    ui->cbTipoAtend->setCurrentIndex(-1);
    for (int i = 0; i < ui->cbTipoAtend->count(); ++i)
        if (ui->cbTipoAtend->itemText(i).section(QLatin1Char('-'), 0, 0).trimmed() == l->getCodTipoAtendimento())
            ui->cbTipoAtend->setCurrentIndex(i);
    ui->edPSIdade->setText(l->getIdade());
    ui->edPSQuantidade->setText(l->getQuantidade());
    // The descriptions of the loaded codes, not those of the line typed before.
    edPSCnesExit();
    ui->edPSCnes->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Saving

void TPaginaAtendimentoConsolidado::gravarAtendimentoConsolidado()
{
    // Saving goes through the checks, builds the line from the fields and then updates or inserts
    // it. The competence is read from the parameters at this moment, so the line is dated by them
    // and not by the caption of the tab; an updated line is given that month and year as well.
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    const QString competencia = parametro ? parametro->getCompetencia() : QString();
    const auto municipio = parametro ? TMunicipio::buscarMunicipio(parametro->getMunicipio().getCodigo()) : nullptr;

    // Tells the reason, puts the focus on the field and ends the handler through
    // abortarSilenciosamente. The checks below have no return of their own and count on that: past
    // a refusal nothing more may run.
    const auto recusar = [](QWidget* campo, const QString& texto) {
        mensagem(texto);
        campo->setFocus(Qt::OtherFocusReason);
        abortarSilenciosamente();
    };
    if (ui->edPSCnes->text().isEmpty())
        recusar(ui->edPSCnes, QStringLiteral("Informe CNES!"));
    // The field has text but its combo is empty: the code typed was not resolved by the lookup.
    // The same pair of checks follows for the professional and the procedure.
    if (ui->cbCnes->currentText().isEmpty())
        recusar(ui->edPSCnes, QStringLiteral("Verifique CNES!"));
    if (ui->edPSCnsCons->text().isEmpty())
        recusar(ui->edPSCnsCons, QStringLiteral("Informe CNS do Profissional!"));
    if (ui->cbCnsCons->currentText().isEmpty())
        recusar(ui->edPSCnsCons, QStringLiteral("Verifique CNS do Profissional!"));
    if (ui->edPSProcedimento->text().isEmpty())
        recusar(ui->edPSProcedimento, QStringLiteral("Informe Procedimento!"));
    if (ui->cbProcedimento->currentText().isEmpty())
        recusar(ui->edPSProcedimento, QStringLiteral("Procedimento inválido ou incompatível com CBO informado!"));
    if (ui->cbTipoAtend->currentText().isEmpty())
        recusar(ui->cbTipoAtend, QStringLiteral("Informe o Tipo de Atendimento!"));
    const QString codTipoAtendimento = codigoDoCombo(ui->cbTipoAtend);
    // The code is tested as a number before it is looked up; the || skips the search for a text
    // that is not one.
    if (!isInteiro(codTipoAtendimento) || !TTipoAtendimento::buscarTipoAtendimento(codTipoAtendimento))
        recusar(ui->cbTipoAtend, QStringLiteral("Tipo de Atendimento Inválido!"));
    // The combo alone is checked here, which covers both a program not typed and one whose lookup
    // brought nothing.
    if (ui->cbPrograma->currentText().isEmpty())
        recusar(ui->edPSPrograma, QStringLiteral("Informe Programa!"));
    if (ui->edPSQuantidade->text().isEmpty())
        recusar(ui->edPSQuantidade, QStringLiteral("Informe Quantidade!"));

    TAtendimentoConsolidado linha;
    linha.setCnes(ui->edPSCnes->text());
    linha.setCnsProfissional(ui->edPSCnsCons->text());
    linha.setCbo(ui->edPSCbo->text());
    linha.setProcedimento(ui->edPSProcedimento->text());
    linha.setPrograma(ui->edPSPrograma->text());
    linha.setCodTipoAtendimento(codTipoAtendimento);
    const QString idade = ui->edPSIdade->text();
    // Normalizes the age, "007" becoming "7". It is optional: an empty or non-numeric text is
    // stored as empty, not as 0.
    linha.setIdade(isInteiro(idade) ? QString::number(idade.toInt()) : QString());
    linha.setQuantidade(ui->edPSQuantidade->text());
    // Month and year are taken as text, so "032024" stores "03" with its leading zero, and "2024".
    linha.setMes(competencia.left(2));
    linha.setAno(competencia.mid(2, 4));
    // With no parameter record, or a municipality that is not found, the line gets an empty
    // municipality code instead of a null pointer being read.
    linha.setCodMunicipio(municipio ? municipio->getCodigo() : QString());

    // Decides between the two ways of saving: a code put here by a click on the grid updates that
    // line, an empty field inserts a new one.
    const QString codigoCarregado = ui->edPSCodigoAtendimentoConsolidado->text();
    if (!codigoCarregado.isEmpty()) {
        linha.setCodigo(codigoCarregado);
        // A line that was not written keeps its fields for another try.
        if (TAtendimentoConsolidado::atualizarAtendimentoConsolidado(&linha) > 0)
            limparCamposAtendimento(this, 0);
    } else {
        // The new code is the highest one plus 1, so 41 gives 42. A negative result stops the save
        // with the fields untouched, since adding 1 to -1 would give the code 0.
        const int maximo = TAtendimentoConsolidado::getMaxCodigo();
        if (maximo < 0)
            return;
        linha.setCodigo(QString::number(maximo + 1));
        if (TAtendimentoConsolidado::inserirAtendimentoConsolidado(&linha) > 0) {
            // Asked only after a line was really inserted. Yes clears with mode 1 and resumes at
            // the procedure, for a further line much like this one; No clears with mode 0 and
            // starts again at the CNES.
            if (perguntar(QStringLiteral("Deseja alterar apenas Informações adicionais?"))) {
                limparCamposAtendimento(this, 1);
                ui->edPSProcedimento->setFocus(Qt::OtherFocusReason);
            } else {
                limparCamposAtendimento(this, 0);
                ui->edPSCnes->setFocus(Qt::OtherFocusReason);
            }
        }
    }
    // Reached whether or not a row was written, so the grid shows what is stored and not what was
    // attempted.
    preencherGridAtendimentoConsolidado();
}

void TPaginaAtendimentoConsolidado::btnAcCancelarClick()
{
    limparCamposAtendimento(this, 0);
    // The caption is put back if an opening has changed it. legendaGuardada stays true, so the
    // next opening builds on the same original text.
    if (legendaGuardada) {
        QTabWidget* paginas = janela.JvgPageControl1();
        paginas->setTabText(paginas->indexOf(janela.pagina(indicePagina)), legendaOriginal);
    }
    janela.voltarPaginaInicial();
}

// The code, the age and the quantity go in any mode; emptying the code makes the next save an
// insertion. Mode 0 also empties the professional, CBO, program, procedure and attendance type.
// The CNES and its combo are left alone in both, so the establishment remains for the next line.
void TPaginaAtendimentoConsolidado::limparCampos(int modo)
{
    for (QLineEdit* campo : {ui->edPSCodigoAtendimentoConsolidado, ui->edPSIdade, ui->edPSQuantidade})
        campo->clear();
    if (modo != 0)
        return;
    for (QLineEdit* campo : {ui->edPSCnsCons, ui->edPSCbo, ui->edPSPrograma, ui->edPSProcedimento})
        campo->clear();
    for (QComboBox* combo : {ui->cbCnsCons, ui->cbCbo, ui->cbPrograma, ui->cbProcedimento, ui->cbTipoAtend})
        combo->clear();
    // clear() removed the items themselves and not just the choice; without loading them again no
    // attendance type could be picked, nor matched when a line is loaded.
    carregarComboTipoAtendimento(this);
}

// ---------------------------------------------------------------------------
// Delete and consults

void TPaginaAtendimentoConsolidado::JvXPButton4Click()
{
    // Deletion works on the line loaded into the fields, not on the row highlighted in the grid;
    // the code field is what identifies it.
    if (ui->edPSCodigoAtendimentoConsolidado->text().isEmpty()) {
        mensagem(QStringLiteral("Por Favor, selecione um registro para exclusão!"));
        return;
    }
    if (!perguntar(QStringLiteral("Deseja realmente excluir o registro?")))
        return;
    // Carries nothing but the code, so changes typed in the other fields have no part in the
    // deletion.
    TAtendimentoConsolidado linha;
    linha.setCodigo(ui->edPSCodigoAtendimentoConsolidado->text());
    // Negative means failure. A result of 0, for a line already gone, still clears the fields, as
    // there is nothing left to keep.
    const int excluidas = TAtendimentoConsolidado::excluirAtendimentoConsolidado(&linha);
    preencherGridAtendimentoConsolidado();
    // After a failure the loaded line stays in the fields.
    if (excluidas >= 0)
        limparCamposAtendimento(this, 0);
}

void TPaginaAtendimentoConsolidado::JvXPButton45Click()
{
    // The program is filtered by the code in its combo, "12 - TEXT" giving "12", while the other
    // three filters come from the edits. A program typed but not resolved therefore does not count
    // as a filter.
    const QString programa = codigoDoCombo(ui->cbPrograma);
    if (ui->edPSCnes->text().isEmpty() && ui->edPSCbo->text().isEmpty() && ui->edPSProcedimento->text().isEmpty()
        && ui->cbPrograma->currentText().isEmpty()) {
        mensagem(QStringLiteral("Um dos seguintes parâmetros deve ser informado: CNES, CBO, PROCEDIMENTO ou PROGRAMA."));
        return;
    }
    // Fields left blank go in as empty strings, and one filled field is enough to search. The
    // professional, age, quantity and attendance type are not passed on.
    TAtendimentoConsolidado filtro;
    filtro.setCnes(ui->edPSCnes->text());
    filtro.setCbo(ui->edPSCbo->text());
    filtro.setProcedimento(ui->edPSProcedimento->text());
    filtro.setPrograma(programa);
    int mes = 0;
    int ano = 0;
    // Emptied before the search, so a consult that finds nothing shows an empty grid and not the
    // previous result.
    limparGrade(ui->gridAtendimentoConsolidado);
    if (!competencia(mes, ano))
        return;
    mostrarLinhas(TAtendimentoConsolidado::consultarAtendimentosConsolidados(mes, ano, filtro));
}

void TPaginaAtendimentoConsolidado::JvXPButton46Click()
{
    // Brings back the full list of the competence after a consult has narrowed it.
    preencherGridAtendimentoConsolidado();
}

// ---------------------------------------------------------------------------
// Code fields

void TPaginaAtendimentoConsolidado::edPSCnesExit()
{
    // Looks the establishment up and, when it is found, repeats the lookups that hang on it.
    // gridAtendimentoConsolidadoClick uses this one call to refresh the descriptions of a loaded
    // line.
    QStringList itens;
    const QString cnes = ui->edPSCnes->text();
    Lista<TEstabelecimento> encontrados;
    if (!cnes.isEmpty()) {
        const auto parametro = TParametroUsuario::buscarParametroUsuario();
        // The search is limited to the station's municipality, so a CNES of another one does not
        // come up here.
        const QString municipio = parametro ? parametro->getMunicipio().getCodigo() : QString();
        encontrados = TEstabelecimento::buscarEstabelecimento(municipio, cnes);
        for (const auto& e : encontrados)
            itens << e->getCodCnesDv() + QStringLiteral(" - ") + e->getRazaoSocial() + QStringLiteral(" -> ")
                         + e->getNome();
    }
    // Also called with an empty list, for an empty or unknown CNES, so that the combo is dealt
    // with in those cases too.
    preencherComboCodigo(ui->cbCnes, ui->edPSCnes, itens);
    if (encontrados.empty())
        return;
    // The order matters: the professional is searched by the CNES, the CBO by the professional and
    // the CNES, and the procedure by the CBO. Running them the other way round would search with
    // codes not yet checked. With no establishment found, none of them runs.
    edPSCnsConsExit();
    edPSCboExit();
    edPSProgramaExit();
    edPSProcedimentoExit();
}

void TPaginaAtendimentoConsolidado::edPSCnsConsExit()
{
    // Looks for the professional within the establishment typed, so the same CNS can be found for
    // one CNES and not for another.
    QStringList itens;
    if (!ui->edPSCnsCons->text().isEmpty())
        for (const auto& p : TProfissional::buscarProfissionais(ui->edPSCnes->text(), ui->edPSCnsCons->text()))
            itens << p->getCns() + QStringLiteral(" - ") + p->getNome();
    preencherComboCodigo(ui->cbCnsCons, ui->edPSCnsCons, itens);
}

void TPaginaAtendimentoConsolidado::edPSCboExit()
{
    // Reads the professional and the CNES as they stand now. A CBO typed before them is looked up
    // again when the CNES is left, but not when the professional alone is changed.
    QStringList itens;
    if (!ui->edPSCbo->text().isEmpty())
        for (const auto& c : TCBO::buscarCBO(ui->edPSCnsCons->text(), ui->edPSCnes->text(), ui->edPSCbo->text(),
                                             QStringLiteral("N")))
            itens << c->getCodigo() + QStringLiteral(" - ") + c->getDescricao();
    preencherComboCodigo(ui->cbCbo, ui->edPSCbo, itens);
}

void TPaginaAtendimentoConsolidado::edPSProgramaExit()
{
    // Depends on the program code alone; it is part of the chain run by edPSCnesExit all the same,
    // which fills its combo when a line is loaded.
    QStringList itens;
    if (!ui->edPSPrograma->text().isEmpty())
        for (const auto& p : TGrupoPrograma::carregarProgramasGrupo(ui->edPSPrograma->text()))
            itens << p->getCodPrograma() + QStringLiteral(" - ") + p->getDescricaoPrograma();
    preencherComboCodigo(ui->cbPrograma, ui->edPSPrograma, itens);
}

void TPaginaAtendimentoConsolidado::edPSProcedimentoExit()
{
    // The CBO typed narrows the search, so a procedure that exists can still bring no item. Saving
    // then refuses it with the message about a procedure incompatible with the CBO.
    QStringList itens;
    // A consolidated line has no patient: no sex or age narrows the procedures.
    if (!ui->edPSProcedimento->text().isEmpty())
        for (const auto& p : TProcedimento::buscarProcedimentos(ui->edPSProcedimento->text(), ui->edPSCbo->text(),
                                                                QString(), QString()))
            itens << p->getCodproc() + QStringLiteral(" - ") + p->getNome();
    preencherComboCodigo(ui->cbProcedimento, ui->edPSProcedimento, itens);
}

void TPaginaAtendimentoConsolidado::abrirPesquisa(QLineEdit* campo)
{
    // Shared by all the searches: creates the dialog over the page's window, sets the type and the
    // filters, and just then configures and runs it. The filters are applied before
    // configurarPesquisa so that they are in place when the search is set up.
    const auto abrir = [this, campo](int tipo, QComboBox* combo, const QString& titulo,
                                     const std::function<void(TfrmPesquisar&)>& filtros) {
        TfrmPesquisar dialogo(window());
        dialogo.setTipoPesquisa(tipo);
        filtros(dialogo);
        dialogo.configurarPesquisa(campo, combo, titulo);
        Plataforma::atual().executarDialogo(dialogo);
    };
    // The type number, the combo and the title of a call belong together. Professional and
    // establishment filter each other, so either can be typed first and used to find the other.
    // The code and age fields also send F10 here but match no branch, and nothing opens.
    if (campo == ui->edPSCnsCons) {
        abrir(8, ui->cbCnsCons, QStringLiteral("Profissional"),
              [this](TfrmPesquisar& d) { d.setEstabelecimento(ui->edPSCnes->text()); });
    } else if (campo == ui->edPSProcedimento) {
        abrir(4, ui->cbProcedimento, QStringLiteral("Procedimento"), [this](TfrmPesquisar& d) {
            d.setCodigoRegistro(QStringLiteral("01"));
            d.setCBO(ui->edPSCbo->text());
        });
    } else if (campo == ui->edPSCnes) {
        abrir(9, ui->cbCnes, QStringLiteral("Estabelecimento de Saúde"), [this](TfrmPesquisar& d) {
            d.setProfissional(ui->edPSCnsCons->text());
            const auto parametro = TParametroUsuario::buscarParametroUsuario();
            d.setMunicipio(parametro ? parametro->getMunicipio().getCodigo() : QString());
        });
    } else if (campo == ui->edPSCbo) {
        // Narrowed by both the professional and the establishment, the same two values edPSCboExit
        // searches with, so that what is picked here is looked up under the same conditions.
        abrir(10, ui->cbCbo, QStringLiteral("CBO"), [this](TfrmPesquisar& d) {
            d.setProfissional(ui->edPSCnsCons->text());
            d.setEstabelecimento(ui->edPSCnes->text());
        });
    } else if (campo == ui->edPSPrograma) {
        abrir(12, ui->cbPrograma, QStringLiteral("PROGRAMA"), [](TfrmPesquisar&) {});
    }
}
