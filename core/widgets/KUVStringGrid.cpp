/*
 * A string grid with typed columns on top of QTableView. The model keeps the cell texts and check
 * marks, with the titles in row 0, so grid row r is view row r - 1. Column objects hold looks and
 * editing rules and tell the grid when their look changes; the delegate paints through
 * desenharCelula and makes the in-place editor. Typed text goes through textoDoEditor into the
 * model at once; closing the editor then formats the cell or, on Esc, puts the old text back.
 * Model and column list must keep the same column count, which setColCount sees to.
 */
#include "core/widgets/KUVStringGrid.h"

#include "core/platform/unitPlataforma.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Cell storage: every cell of the grid, fixed ones included, row by row. The
// view shows rows 1.. of it; row 0 is the title row, shown by the header.

class TKUVStringGridModel : public QAbstractTableModel {
public:
    explicit TKUVStringGridModel(TKUVStringGrid* grade)
        : QAbstractTableModel(grade), m_grade(grade)
    {
        // Texts and marks are parallel arrays: after any resize both must hold m_linhas *
        // m_colunas entries.
        m_textos.resize(static_cast<size_t>(m_linhas * m_colunas));
        m_marcas.resize(m_textos.size(), 0);
    }

    int linhas() const { return m_linhas; }
    int colunas() const { return m_colunas; }

    // Row-major index: with 5 columns, column 2 of row 3 is at 3 * 5 + 2 = 17. There is no range
    // check, so col and row must already be valid.
    size_t posicao(int col, int row) const { return static_cast<size_t>(row) * m_colunas + col; }
    bool valida(int col, int row) const { return col >= 0 && col < m_colunas && row >= 0 && row < m_linhas; }

    const QString& texto(int col, int row) const { return m_textos[posicao(col, row)]; }
    void escrever(int col, int row, const QString& texto) { m_textos[posicao(col, row)] = texto; }
    bool marcado(int col, int row) const { return m_marcas[posicao(col, row)] != 0; }
    void marcar(int col, int row, bool marcado) { m_marcas[posicao(col, row)] = marcado ? 1 : 0; }

    // linhas counts the title row and must be at least 1. Storage runs row by row, so rows come
    // and go at the end of the arrays without moving another cell.
    void redimensionarLinhas(int linhas)
    {
        if (linhas > m_linhas) {
            // The view has one row less than the grid: going from 5 to 7 grid rows inserts view
            // rows 4 to 5.
            beginInsertRows({}, m_linhas - 1, linhas - 2);
            m_linhas = linhas;
            m_textos.resize(static_cast<size_t>(m_linhas * m_colunas));
            m_marcas.resize(m_textos.size(), 0);
            endInsertRows();
        } else if (linhas < m_linhas) {
            // The reverse case: going from 7 to 5 grid rows removes view rows 4 to 5.
            beginRemoveRows({}, linhas - 1, m_linhas - 2);
            m_linhas = linhas;
            m_textos.resize(static_cast<size_t>(m_linhas * m_colunas));
            m_marcas.resize(m_textos.size());
            endRemoveRows();
        }
    }

    void redimensionarColunas(int colunas)
    {
        if (colunas == m_colunas)
            return;
        const bool mais = colunas > m_colunas;
        if (mais)
            beginInsertColumns({}, m_colunas, colunas - 1);
        else
            beginRemoveColumns({}, colunas, m_colunas - 1);
        // Another row length shifts the position of each row after the first, so the cells move
        // into new arrays. From 3 to 4 columns, column 1 of row 2 goes from index 7 to index 9.
        std::vector<QString> textos(static_cast<size_t>(m_linhas * colunas));
        std::vector<quint8> marcas(textos.size(), 0);
        const int comuns = std::min(colunas, m_colunas);
        for (int r = 0; r < m_linhas; ++r) {
            for (int c = 0; c < comuns; ++c) {
                textos[static_cast<size_t>(r) * colunas + c] = std::move(m_textos[posicao(c, r)]);
                marcas[static_cast<size_t>(r) * colunas + c] = m_marcas[posicao(c, r)];
            }
        }
        // Set only now: posicao reads m_colunas, and the loop above needed the old row length to
        // find its source cells.
        m_colunas = colunas;
        m_textos = std::move(textos);
        m_marcas = std::move(marcas);
        if (mais)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    // Moves the rows below `row` up by one and empties the last row.
    void subirLinhas(int row)
    {
        const auto inicio = m_textos.begin() + static_cast<std::ptrdiff_t>(posicao(0, row));
        // A forward move suits overlapping ranges whose target lies before the source. The row
        // count stays as it is; deleteRow drops the emptied last row afterwards.
        std::move(inicio + m_colunas, m_textos.end(), inicio);
        const auto inicioMarcas = m_marcas.begin() + static_cast<std::ptrdiff_t>(posicao(0, row));
        std::move(inicioMarcas + m_colunas, m_marcas.end(), inicioMarcas);
        for (int c = 0; c < m_colunas; ++c) {
            escrever(c, m_linhas - 1, QString());
            marcar(c, m_linhas - 1, false);
        }
    }

    void tituloAlterado(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : m_linhas - 1; }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : m_colunas; }

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (!indice.isValid())
            return {};
        // Only text leaves through the model. The colours, fonts and alignment of cells are read
        // from the columns when desenharCelula paints.
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return texto(indice.column(), indice.row() + 1);
        return {};
    }

    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override
    {
        if (!indice.isValid() || papel != Qt::EditRole)
            return false;
        // Goes through the grid, not straight to the array, so that an open editor follows and the
        // modified flag is set.
        m_grade->setCellText(indice.column(), indice.row() + 1, valor.toString());
        return true;
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas)
            return QAbstractTableModel::headerData(secao, orientacao, papel);
        const TColumn* coluna = m_grade->columns().getColumn(secao);
        switch (papel) {
        case Qt::DisplayRole:
            // A caption set on the column wins over the text of row 0, which shows only while that
            // caption is empty.
            if (coluna && !coluna->title().caption().isEmpty())
                return coluna->title().caption();
            return texto(secao, 0);
        case Qt::TextAlignmentRole:
            return int((coluna ? coluna->title().alignment() : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::FontRole:
            return coluna ? coluna->title().font() : m_grade->font();
        case Qt::ForegroundRole:
            return coluna ? QVariant(QBrush(coluna->title().fontColor())) : QVariant();
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        if (!indice.isValid())
            return Qt::NoItemFlags;
        const int col = indice.column();
        const int row = indice.row() + 1;
        if (m_grade->celulaFixa(col, row))
            return Qt::ItemIsEnabled;
        Qt::ItemFlags resultado = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Button and check cells get no editor, since clicks, Enter and Space act on them instead.
        // The column's readOnly is not asked here: the editor still opens and makes itself
        // read-only.
        const TColumnButtonStyle estilo = m_grade->estilo(col);
        if ((m_grade->options() & TKUVStringGrid::goEditing) && estilo != TColumnButtonStyle::cbsButton
            && estilo != TColumnButtonStyle::cbsCheck)
            resultado |= Qt::ItemIsEditable;
        return resultado;
    }

private:
    TKUVStringGrid* m_grade;
    int m_linhas = 5;
    int m_colunas = 5;
    std::vector<QString> m_textos;
    std::vector<quint8> m_marcas;
};

// ---------------------------------------------------------------------------
// Draws the cells through the grid and makes its editors.

class TKUVStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TKUVStringGridDelegate(TKUVStringGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        m_grade->desenharCelula(painter, opcao, indice.column(), indice.row() + 1);
    }

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const override
    {
        auto* editor = new TKUVStringGridInplaceEdit(m_grade, indice.column(), indice.row() + 1, pai);
        // The grid keeps hold of the open editor so that setCells can update it and hideEditor and
        // descartarEditor can close it.
        m_grade->m_editor = editor;
        return editor;
    }

    // The editor takes the cell's text when it is made and writes it back as it changes.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcao, const QModelIndex&) const override
    {
        editor->setGeometry(opcao.rect);
    }

protected:
    // Sees the editor's keys before the line edit does. Ctrl+Enter stands for the ellipsis button,
    // Alt+Up and Alt+Down open or close the pick list, and plain Enter ends the edit. Other keys
    // go to the base class, which gives Tab and Esc their usual effect.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* editor = qobject_cast<TKUVStringGridInplaceEdit*>(objeto);
        if (editor && evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
            // Enter on the numeric keypad carries KeypadModifier; left in, it would never equal
            // NoModifier.
            const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
            if (enter && modificadores == Qt::ControlModifier
                && editor->editStyle() == TKUVStringGridInplaceEdit::esEllipsis) {
                emit m_grade->editButtonClick();
                return true;
            }
            if ((tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) && (modificadores & Qt::AltModifier)
                && editor->editStyle() == TKUVStringGridInplaceEdit::esPickList) {
                if (editor->listVisible())
                    editor->closeUp(true);
                else
                    editor->dropDown();
                return true;
            }
            if (enter && modificadores == Qt::NoModifier) {
                if (m_grade->options() & TKUVStringGrid::goAlwaysShowEditor) {
                    // The editor stays: Enter only toggles the selection of its text.
                    if (editor->hasSelectedText() && editor->selectedText() == editor->text())
                        editor->deselect();
                    else
                        editor->selectAll();
                } else {
                    // commitData only leads to the empty setModelData, as the text is already in
                    // the model. It is closeEditor that formats the cell and reports that it was
                    // left.
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                }
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    TKUVStringGrid* m_grade;
};

// ---------------------------------------------------------------------------
// TColumnTitle

TColumnTitle::TColumnTitle(TColumn* coluna) : m_coluna(coluna) {}

void TColumnTitle::setCaption(const QString& caption)
{
    m_caption = caption;
    m_coluna->alterada();
}

void TColumnTitle::setAlignment(Qt::Alignment alinhamento)
{
    // Only the horizontal part is kept; headerData adds the vertical centring.
    m_alinhamento = alinhamento & Qt::AlignHorizontal_Mask;
    m_coluna->alterada();
}

QFont TColumnTitle::font() const
{
    // Without a font of its own the title asks the grid on each call, so it follows later changes
    // of the grid's font.
    if (m_fonte)
        return *m_fonte;
    return m_coluna->grid() ? m_coluna->grid()->font() : QFont();
}

void TColumnTitle::setFont(const QFont& fonte)
{
    m_fonte = fonte;
    m_coluna->alterada();
}

QColor TColumnTitle::fontColor() const
{
    if (m_corFonte)
        return *m_corFonte;
    return m_coluna->grid() ? m_coluna->grid()->palette().color(QPalette::ButtonText) : QColor(Qt::black);
}

void TColumnTitle::setFontColor(const QColor& cor)
{
    m_corFonte = cor;
    m_coluna->alterada();
}

// Does not notify the grid; TColumn::assign, which calls it, does so once at its end.
void TColumnTitle::assign(const TColumnTitle& outro)
{
    m_caption = outro.m_caption;
    m_alinhamento = outro.m_alinhamento;
    m_fonte = outro.m_fonte;
    m_corFonte = outro.m_corFonte;
}

// ---------------------------------------------------------------------------
// TColumn

TColumn::TColumn(TKUVStringGrid* grade, int internalCol)
    : m_grade(grade), m_internalCol(internalCol), m_titulo(this)
{
}

// Common end of the setters that change the column's look. A column without a grid is only a set
// of values, to be copied into a real one with assign, so nothing happens for it.
void TColumn::alterada()
{
    if (m_grade)
        m_grade->colunaAlterada(m_internalCol);
}

void TColumn::setAlignment(Qt::Alignment alinhamento)
{
    m_alinhamento = alinhamento & Qt::AlignHorizontal_Mask;
    alterada();
}

void TColumn::setButtonStyle(TColumnButtonStyle estilo)
{
    if (estilo == m_estiloBotao)
        return;
    // Fixed cells do not react to clicks, so a button or check style is refused there, and for the
    // sole column of a grid. The call then returns with the old style kept.
    if ((estilo == TColumnButtonStyle::cbsButton || estilo == TColumnButtonStyle::cbsCheck) && m_grade
        && ((m_grade->colCount() == 1 && m_internalCol == 0) || m_internalCol < m_grade->fixedCols()))
        return;
    const TColumnButtonStyle anterior = m_estiloBotao;
    // The new style must be stored before the calls below, because escreverLegendasBotoes picks
    // its columns by buttonStyle().
    m_estiloBotao = estilo;
    if (!m_grade)
        return;
    // Marks left behind would show up again if the column later became a check column once more.
    if (anterior == TColumnButtonStyle::cbsCheck)
        m_grade->limparMarcas(m_internalCol);
    if (estilo == TColumnButtonStyle::cbsButton)
        m_grade->escreverLegendasBotoes();
    alterada();
}

QColor TColumn::color() const
{
    if (m_cor)
        return *m_cor;
    return m_grade ? m_grade->palette().color(QPalette::Base) : QColor(Qt::white);
}

void TColumn::setColor(const QColor& cor)
{
    m_cor = cor;
    alterada();
}

QFont TColumn::font() const
{
    if (m_fonte)
        return *m_fonte;
    return m_grade ? m_grade->font() : QFont();
}

void TColumn::setFont(const QFont& fonte)
{
    m_fonte = fonte;
    alterada();
}

QColor TColumn::fontColor() const
{
    if (m_corFonte)
        return *m_corFonte;
    return m_grade ? m_grade->palette().color(QPalette::Text) : QColor(Qt::black);
}

void TColumn::setFontColor(const QColor& cor)
{
    m_corFonte = cor;
    alterada();
}

void TColumn::setDropDownRows(int linhas)
{
    // At least one row, since dropDown multiplies this by the row height to size the list.
    m_linhasLista = linhas < 1 ? 1 : linhas;
}

bool TColumn::readOnly() const
{
    // There are three states: set to true, set to false, or never set. In the last case the column
    // follows the grid's goEditing option.
    if (m_somenteLeitura)
        return *m_somenteLeitura;
    return m_grade ? !(m_grade->options() & TKUVStringGrid::goEditing) : false;
}

int TColumn::width() const
{
    // -1 means a hidden column, the same value colWidths gives for one.
    if (!m_grade)
        return m_visivel ? m_largura : -1;
    return m_grade->colWidths(m_internalCol);
}

void TColumn::setWidth(int largura)
{
    if (m_visivel && largura < 5)
        return;
    m_largura = largura;
    // A hidden column only stores the width: handing it to setColWidths would make the column
    // visible again.
    if (m_grade && m_visivel)
        m_grade->setColWidths(m_internalCol, largura);
}

void TColumn::setVisible(bool visivel)
{
    if (visivel == m_visivel)
        return;
    m_visivel = visivel;
    if (!m_grade)
        return;
    if (visivel) {
        // A column shown again starts at the default width; the width it had before it was hidden
        // is not brought back.
        m_grade->setColWidths(m_internalCol, m_grade->defaultColWidth());
        m_largura = m_grade->defaultColWidth();
    } else {
        m_grade->setColWidths(m_internalCol, -1);
    }
}

void TColumn::setCaptionButton(const QString& legenda)
{
    m_legendaBotao = legenda;
    if (m_grade && m_estiloBotao == TColumnButtonStyle::cbsButton)
        m_grade->escreverLegendasBotoes();
    alterada();
}

void TColumn::assign(const TColumn& outra)
{
    m_titulo.assign(outra.m_titulo);
    m_alinhamento = outra.m_alinhamento;
    m_cor = outra.m_cor;
    m_fonte = outra.m_fonte;
    m_corFonte = outra.m_corFonte;
    m_linhasLista = outra.m_linhasLista;
    m_listaEscolha = outra.m_listaEscolha;
    m_limitarALista = outra.m_limitarALista;
    m_tamanhoMaximo = outra.m_tamanhoMaximo;
    m_somenteLeitura = outra.m_somenteLeitura;
    m_menu = outra.m_menu;
    m_mascara = outra.m_mascara;
    m_padraoNumero = outra.m_padraoNumero;
    m_formato = outra.m_formato;
    m_legendaBotao = outra.m_legendaBotao;
    // The caption was copied above, so a switch to the button style writes the right text into the
    // cells. Style, visibility and width go through their setters because they also act on the
    // grid.
    setButtonStyle(outra.m_estiloBotao);
    if (!outra.m_visivel) {
        setVisible(false);
    } else {
        setVisible(true);
        // Comes after setVisible(true), which resets the width to the default. A source without a
        // grid and with width 10 does not pass its width on; a source in a grid passes the width
        // it has there.
        if (outra.m_grade || outra.m_largura != 10)
            setWidth(outra.width());
    }
    alterada();
}

// ---------------------------------------------------------------------------
// TKUVStringGridColumns

TKUVStringGridColumns::TKUVStringGridColumns(TKUVStringGrid* grade) : m_grade(grade) {}

TColumn* TKUVStringGridColumns::addColumn()
{
    // setColCount resizes the model and then calls redimensionar on this list. Adding an item here
    // directly would leave the two counts apart.
    if (m_grade)
        m_grade->setColCount(m_grade->colCount() + 1);
    else
        redimensionar(count() + 1);
    return m_itens.back().get();
}

TColumn* TKUVStringGridColumns::getColumn(int indice) const
{
    // An index out of range gives null, which callers test for before they use the column.
    if (indice < 0 || indice >= count())
        return nullptr;
    return m_itens[static_cast<size_t>(indice)].get();
}

void TKUVStringGridColumns::assign(const TKUVStringGridColumns& outras)
{
    if (&outras == this)
        return;
    // setColCount takes no fewer than two columns. A shorter source therefore leaves the count
    // alone, and only the columns both sides have are copied.
    if (m_grade && outras.count() >= 2)
        m_grade->setColCount(outras.count());
    else if (!m_grade)
        redimensionar(outras.count());
    const int comuns = std::min(count(), outras.count());
    for (int i = 0; i < comuns; ++i)
        m_itens[static_cast<size_t>(i)]->assign(*outras.m_itens[static_cast<size_t>(i)]);
}

void TKUVStringGridColumns::redimensionar(int quantidade)
{
    // Each new column gets its position as its number. The number stays right because columns are
    // added and dropped only at the end.
    while (count() < quantidade)
        m_itens.push_back(std::make_unique<TColumn>(m_grade, count()));
    while (count() > quantidade)
        m_itens.pop_back();
}

// ---------------------------------------------------------------------------
// TPopupListbox

TPopupListbox::TPopupListbox(QWidget* editor) : QListWidget(editor)
{
    setWindowFlags(Qt::Popup);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // dropDown relies on equal row heights too: it multiplies the height of row 0 by the number of
    // rows.
    setUniformItemSizes(true);
}

void TPopupListbox::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentItem()) {
            // Read before hiding: hide emits fechado, and its slots run before aceito goes out.
            const QString valor = currentItem()->text();
            hide();
            emit aceito(valor);
        }
        return;
    case Qt::Key_Escape:
        m_busca.clear();
        hide();
        return;
    case Qt::Key_Backspace:
        m_busca.clear();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt with an arrow closes the list and takes the current item, the counterpart of how the
        // editor opens it. Without Alt the arrows move through the list.
        if (evento->modifiers() & Qt::AltModifier) {
            if (currentItem()) {
                const QString valor = currentItem()->text();
                hide();
                emit aceito(valor);
            } else {
                hide();
            }
            return;
        }
        break;
    default: {
        const QString texto = evento->text();
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            buscar(texto);
            return;
        }
    }
    }
    QListWidget::keyPressEvent(evento);
}

// The typed characters add up (to 32) while they come within 2 seconds of each other.
void TPopupListbox::buscar(const QString& texto)
{
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // Typing "a" and then "b" 500 ms later looks for "ab"; after 2500 ms it looks for "b" alone.
    if (agora - m_ultimaTecla > 2000)
        m_busca.clear();
    m_ultimaTecla = agora;
    if (m_busca.size() + texto.size() <= 32)
        m_busca += texto;
    // The first match in list order wins. With no match the current row stays where it was.
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(m_busca, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
    }
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* evento)
{
    // The choice falls on release, not on press, and only when the pointer is over an item;
    // otherwise the base class handles the event.
    if (QListWidgetItem* escolhido = itemAt(evento->position().toPoint())) {
        const QString valor = escolhido->text();
        hide();
        emit aceito(valor);
        return;
    }
    QListWidget::mouseReleaseEvent(evento);
}

// Runs however the list closes, including a click outside it, which closes a popup window by
// itself. The next opening thus begins with an empty search, and fechado lets the editor take the
// focus back.
void TPopupListbox::hideEvent(QHideEvent* evento)
{
    m_busca.clear();
    QListWidget::hideEvent(evento);
    emit fechado();
}

// ---------------------------------------------------------------------------
// TKUVStringGridInplaceEdit

TKUVStringGridInplaceEdit::TKUVStringGridInplaceEdit(TKUVStringGrid* grade, int col, int row, QWidget* pai)
    : QLineEdit(pai), m_grade(grade), m_col(col), m_row(row)
{
    setFrame(false);
    const TColumn* coluna = grade->columns().getColumn(col);
    bool somenteLeitura = false;
    if (coluna) {
        // The ellipsis style wins over a pick list. A list button needs the automatic style, at
        // least one value and a column that may be changed.
        if (coluna->buttonStyle() == TColumnButtonStyle::cbsEllipsis)
            m_estilo = esEllipsis;
        else if (coluna->buttonStyle() == TColumnButtonStyle::cbsAuto && !coluna->pickList().isEmpty()
                 && !coluna->readOnly())
            m_estilo = esPickList;
        // With limitToList the text field takes no free typing, so the values come from the list.
        somenteLeitura = coluna->readOnly() || (!coluna->pickList().isEmpty() && coluna->limitToList());
        if (coluna->maxLength() > 0)
            setMaxLength(coluna->maxLength());
        // Masks apply to date and time columns only. The mask is set before the text so that the
        // text is fitted into it.
        if ((coluna->formatType() == TFormatValue::ftDate || coluna->formatType() == TFormatValue::ftTimer)
            && !coluna->editMask().isEmpty())
            setInputMask(coluna->editMask());
        setFont(coluna->font());
        setAlignment(coluna->alignment() | Qt::AlignVCenter);
    }
    setReadOnly(somenteLeitura);
    {
        const QSignalBlocker bloqueio(this);
        setText(grade->cells(col, row));
    }
    // Taken from the cell and not from the field, as a mask or a maximum length may have altered
    // the text there. Esc restores it, and closing compares against it to tell whether the cell
    // was edited.
    m_textoOriginal = grade->cells(col, row);

    if (m_estilo != esSimple) {
        m_botao = new QToolButton(this);
        // The button must not take the focus: the editor losing it would count as leaving the cell
        // and close it.
        m_botao->setFocusPolicy(Qt::NoFocus);
        m_botao->setCursor(Qt::ArrowCursor);
        if (m_estilo == esEllipsis)
            m_botao->setText(QStringLiteral("..."));
        else
            m_botao->setArrowType(Qt::DownArrow);
        connect(m_botao, &QToolButton::clicked, this, [this] { botaoClicado(); });
        const int largura = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Keeps the text clear of the button, which resizeEvent lays over the same width.
        setTextMargins(0, 0, largura, 0);
    }
    // Connected only after the first text is in, so that opening an editor is not taken for a
    // change.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) { m_grade->textoDoEditor(this, texto); });
}

bool TKUVStringGridInplaceEdit::listVisible() const
{
    return m_lista && m_lista->isVisible();
}

void TKUVStringGridInplaceEdit::dropDown()
{
    const TColumn* coluna = m_grade->columns().getColumn(m_col);
    // Does nothing without values or while the list is already open. The list widget is made once
    // and refilled at each opening, so a changed pickList is seen the next time.
    if (!coluna || coluna->pickList().isEmpty() || listVisible())
        return;
    if (!m_lista) {
        m_lista = new TPopupListbox(this);
        connect(m_lista, &TPopupListbox::aceito, this, [this](const QString& valor) {
            setFocus();
            // Setting an equal text emits no textChanged. cellChange is therefore sent by hand, so
            // that choosing the value already there is reported too.
            if (text() == valor)
                emit m_grade->cellChange(m_col, m_row);
            else
                setText(valor);
            setModified(true);
            m_grade->m_modificado = true;
            selectAll();
        });
        connect(m_lista, &TPopupListbox::fechado, this, [this] {
            // The list may also close because the editor is going away; a hidden editor must not
            // ask for the focus.
            if (isVisible())
                setFocus();
        });
    }
    m_lista->clear();
    m_lista->addItems(coluna->pickList());
    // Opens on the value the field holds; a text that is not in the list opens on the first item.
    const int atual = coluna->pickList().indexOf(text());
    m_lista->setCurrentRow(atual >= 0 ? atual : 0);

    // With dropDownRows at 8, three values give a list of 3 rows; twenty give 8 rows, and the
    // width of a scroll bar is added below.
    const int linhas = std::min<int>(static_cast<int>(coluna->pickList().size()), coluna->dropDownRows());
    const int moldura = m_lista->frameWidth() * 2;
    const int altura = linhas * m_lista->sizeHintForRow(0) + moldura;
    int largura = std::max(width(), m_lista->sizeHintForColumn(0) + moldura);
    if (coluna->pickList().size() > linhas)
        largura += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_lista);

    // Below the cell, or above it when the list would leave the screen.
    QPoint posicao = mapToGlobal(QPoint(0, height()));
    if (const QScreen* tela = screen()) {
        if (posicao.y() + altura > tela->availableGeometry().bottom())
            posicao.setY(mapToGlobal(QPoint(0, 0)).y() - altura);
    }
    m_lista->setGeometry(QRect(posicao, QSize(largura, altura)));
    m_lista->show();
    m_lista->setFocus(Qt::PopupFocusReason);
}

void TKUVStringGridInplaceEdit::closeUp(bool aceitar)
{
    if (!listVisible())
        return;
    if (aceitar && m_lista->currentItem()) {
        const QString valor = m_lista->currentItem()->text();
        // Hides first and emits afterwards, the same order the list uses when it takes a choice
        // itself.
        m_lista->hide();
        emit m_lista->aceito(valor);
    } else {
        m_lista->hide();
    }
}

void TKUVStringGridInplaceEdit::botaoClicado()
{
    if (m_estilo == esEllipsis)
        emit m_grade->editButtonClick();
    else if (m_estilo == esPickList) {
        if (listVisible())
            closeUp(false);
        else
            dropDown();
    }
}

// Date and time columns take digits only; number columns also + , - . /
bool TKUVStringGridInplaceEdit::teclaAceita(const QKeyEvent* evento) const
{
    const QString texto = evento->text();
    // Arrows, Backspace and shortcuts such as Ctrl+C carry no printable first character, so they
    // pass whatever the column type.
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return true;
    const TColumn* coluna = m_grade->columns().getColumn(m_col);
    if (!coluna)
        return true;
    const QChar caractere = texto.at(0);
    switch (coluna->formatType()) {
    case TFormatValue::ftDate:
    case TFormatValue::ftTimer:
        // A space passes as well, here and in the number columns.
        return caractere.isDigit() || caractere == u' ';
    case TFormatValue::ftNumber:
    case TFormatValue::ftCurrency:
        return caractere.isDigit() || caractere == u' ' || QStringView(u"+,-./").contains(caractere);
    default:
        return true;
    }
}

void TKUVStringGridInplaceEdit::keyPressEvent(QKeyEvent* evento)
{
    if (!teclaAceita(evento)) {
        evento->accept();
        return;
    }
    const QString texto = evento->text();
    if (isReadOnly() && !texto.isEmpty() && texto.at(0).isPrint()
        && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A read-only pick list: the first value that begins with the typed character.
        const TColumn* coluna = m_grade->columns().getColumn(m_col);
        if (coluna && !coluna->pickList().isEmpty()) {
            for (const QString& valor : coluna->pickList()) {
                // The search starts at the top each time: with Ana, Bia and Bob, typing b twice
                // stays on Bia.
                if (valor.startsWith(texto.at(0), Qt::CaseInsensitive)) {
                    setText(valor);
                    setModified(true);
                    m_grade->m_modificado = true;
                    selectAll();
                    break;
                }
            }
        }
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void TKUVStringGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const TColumn* coluna = m_grade->columns().getColumn(m_col);
    if (isReadOnly() && coluna && !coluna->pickList().isEmpty()) {
        dropDown();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(evento);
}

void TKUVStringGridInplaceEdit::resizeEvent(QResizeEvent* evento)
{
    QLineEdit::resizeEvent(evento);
    if (m_botao) {
        const int largura = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        m_botao->setGeometry(width() - largura, 0, largura, height());
    }
}

// ---------------------------------------------------------------------------
// TKUVStringGrid

TKUVStringGrid::TKUVStringGrid(QWidget* pai)
    : QTableView(pai), m_colunas(this)
{
    m_modelo = new TKUVStringGridModel(this);
    m_delegado = new TKUVStringGridDelegate(this);
    // The columns are brought to the model's count before setModel, because from then on the view
    // asks headerData for titles, which reads the column objects.
    m_colunas.redimensionar(m_modelo->colunas());
    setModel(m_modelo);
    setItemDelegate(m_delegado);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(m_larguraPadrao);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    m_opcoes = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing;
    aplicarOpcoes();
    // The current cell begins at the first data cell, past the fixed ones.
    setCurrentIndex(indice(m_colunasFixas, m_linhasFixas));
}

TKUVStringGrid::~TKUVStringGrid() = default;

// Turns grid coordinates into a view index: grid row 1 is view row 0. The title row belongs to the
// header and has no index, so it gives an invalid one.
QModelIndex TKUVStringGrid::indice(int col, int row) const
{
    if (row < 1)
        return {};
    return m_modelo->index(row - 1, col);
}

bool TKUVStringGrid::celulaFixa(int col, int row) const
{
    // The title row counts as a fixed row, which is why setFixedRows takes no value below 1.
    return row < m_linhasFixas || col < m_colunasFixas;
}

bool TKUVStringGrid::celulaDeDados(int col, int row) const
{
    return m_modelo->valida(col, row) && !celulaFixa(col, row);
}

bool TKUVStringGrid::podeSelecionar(int col, int row) const
{
    if (!celulaDeDados(col, row))
        return false;
    // Without a callback each data cell may be selected; with one, the page decides cell by cell.
    return !m_aoSelecionar || m_aoSelecionar(col, row);
}

TColumnButtonStyle TKUVStringGrid::estilo(int col) const
{
    const TColumn* coluna = m_colunas.getColumn(col);
    return coluna ? coluna->buttonStyle() : TColumnButtonStyle::cbsAuto;
}

QString TKUVStringGrid::cells(int col, int row) const
{
    if (!m_modelo->valida(col, row))
        return {};
    return m_modelo->texto(col, row);
}

// Unlike setCellText this leaves the modified flag alone. Coordinates outside the grid are
// ignored.
void TKUVStringGrid::setCells(int col, int row, const QString& texto)
{
    if (!m_modelo->valida(col, row))
        return;
    m_modelo->escrever(col, row, texto);
    if (row == 0) {
        m_modelo->tituloAlterado(col);
        return;
    }
    if (m_editor && !m_editor->m_fechado && m_editor->col() == col && m_editor->row() == row
        && m_editor->text() != texto) {
        // Without the blocker the new text would come back through textoDoEditor as if typed,
        // setting the modified flag and sending cellChange.
        const QSignalBlocker bloqueio(m_editor.data());
        m_editor->setText(texto);
    }
    repintar();
}

void TKUVStringGrid::setCellText(int col, int row, const QString& texto)
{
    setCells(col, row, texto);
    m_modificado = true;
}

int TKUVStringGrid::rowCount() const
{
    return m_modelo->linhas();
}

int TKUVStringGrid::colCount() const
{
    return m_modelo->colunas();
}

void TKUVStringGrid::setRowCount(int linhas)
{
    // The smallest grid is the title row and one more; a smaller number is ignored.
    if (linhas < 2 || linhas == rowCount())
        return;
    const int anteriores = rowCount();
    m_modelo->redimensionarLinhas(linhas);
    // At least one row must stay outside the fixed ones: shrinking to 3 rows with 4 fixed leaves 2
    // fixed.
    if (m_linhasFixas >= linhas)
        m_linhasFixas = linhas - 1;
    m_modificado = true;
    // New rows come in empty, so their button cells still lack the caption.
    if (linhas > anteriores)
        escreverLegendasBotoes();
    // Removed rows may have taken the current cell with them. It is put back on a data cell,
    // because a fixed one cannot be the current cell.
    if (!currentIndex().isValid() || celulaFixa(col(), row()))
        setCurrentIndex(indice(std::max(col(), m_colunasFixas), std::max(row(), m_linhasFixas)));
}

void TKUVStringGrid::setColCount(int colunas)
{
    if (colunas < 2 || colunas == colCount())
        return;
    // Closed before the columns change, while the cell it belongs to still exists.
    descartarEditor();
    const int anteriores = colCount();
    m_modelo->redimensionarColunas(colunas);
    // Between the model's change and this call a new column has no column object yet. getColumn
    // then gives null, for which headerData has its own defaults.
    m_colunas.redimensionar(colunas);
    if (m_colunasFixas >= colunas)
        m_colunasFixas = colunas - 1;
    for (int c = anteriores; c < colunas; ++c)
        setColumnWidth(c, m_larguraPadrao);
    if (!currentIndex().isValid() || celulaFixa(col(), row()))
        setCurrentIndex(indice(std::max(col(), m_colunasFixas), std::max(row(), m_linhasFixas)));
    viewport()->update();
}

void TKUVStringGrid::setFixedRows(int linhas)
{
    // The title row stays fixed and at least one data row must remain; other values are ignored.
    if (linhas < 1 || linhas >= rowCount() || linhas == m_linhasFixas)
        return;
    m_linhasFixas = linhas;
    clearSelection();
    if (celulaFixa(col(), row()))
        setCurrentIndex(indice(col(), m_linhasFixas));
    viewport()->update();
}

void TKUVStringGrid::setFixedCols(int colunas)
{
    // Unlike rows, columns may have no fixed one at all, but one data column must remain.
    if (colunas < 0 || colunas >= colCount() || colunas == m_colunasFixas)
        return;
    m_colunasFixas = colunas;
    clearSelection();
    if (celulaFixa(col(), row()))
        setCurrentIndex(indice(m_colunasFixas, row()));
    viewport()->update();
}

int TKUVStringGrid::row() const
{
    const QModelIndex atual = currentIndex();
    // With no current cell the first data row is given, so callers get a usable number.
    return atual.isValid() ? atual.row() + 1 : m_linhasFixas;
}

void TKUVStringGrid::setRow(int linha)
{
    // podeSelecionar also checks the range, so a row outside the grid or one the page refuses
    // leaves the current cell alone.
    if (linha == row() || !podeSelecionar(col(), linha))
        return;
    setCurrentIndex(indice(col(), linha));
}

int TKUVStringGrid::col() const
{
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.column() : m_colunasFixas;
}

void TKUVStringGrid::setCol(int coluna)
{
    if (coluna == col() || !podeSelecionar(coluna, row()))
        return;
    setCurrentIndex(indice(coluna, row()));
}

TKUVStringGrid::TGridRect TKUVStringGrid::gridSelection() const
{
    const QItemSelection selecao = selectionModel()->selection();
    if (selecao.isEmpty())
        return {col(), row(), col(), row()};
    // Begins inside out, so the first range sets all four sides. Cell (1,2) selected together with
    // cells (3,4) to (3,5) gives Left 1, Top 2, Right 3, Bottom 5: the smallest rectangle around
    // them.
    TGridRect retangulo{colCount(), rowCount(), -1, -1};
    for (const QItemSelectionRange& faixa : selecao) {
        retangulo.Left = std::min(retangulo.Left, faixa.left());
        retangulo.Top = std::min(retangulo.Top, faixa.top() + 1);
        retangulo.Right = std::max(retangulo.Right, faixa.right());
        retangulo.Bottom = std::max(retangulo.Bottom, faixa.bottom() + 1);
    }
    // A range may reach into the fixed cells; they are cut off, as they are not data.
    retangulo.Left = std::max(retangulo.Left, m_colunasFixas);
    retangulo.Top = std::max(retangulo.Top, m_linhasFixas);
    return retangulo;
}

void TKUVStringGrid::setGridSelection(const TGridRect& selecao)
{
    const int esquerda = std::clamp(selecao.Left, m_colunasFixas, colCount() - 1);
    // The far side is clamped against the near one, so the rectangle cannot turn inside out: in a
    // grid of 5 columns, Left 4 with Right 2 becomes 4 to 4.
    const int direita = std::clamp(selecao.Right, esquerda, colCount() - 1);
    const int topo = std::clamp(selecao.Top, m_linhasFixas, rowCount() - 1);
    const int base = std::clamp(selecao.Bottom, topo, rowCount() - 1);
    // Moves the current cell without touching the selection; the next call then replaces the whole
    // selection in one step.
    selectionModel()->setCurrentIndex(indice(esquerda, topo), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(indice(esquerda, topo), indice(direita, base)),
                             QItemSelectionModel::ClearAndSelect);
}

void TKUVStringGrid::setOptions(TGridOptions opcoes)
{
    m_opcoes = opcoes;
    aplicarOpcoes();
}

void TKUVStringGrid::aplicarOpcoes()
{
    // QTableView has one switch for its lines, so either option shows both the vertical and the
    // horizontal ones.
    setShowGrid(m_opcoes & (goVertLine | goHorzLine));
    horizontalHeader()->setSectionResizeMode(m_opcoes & goColSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    setSelectionBehavior(m_opcoes & goRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(m_opcoes & goRangeSelect ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    setTabKeyNavigation(m_opcoes & goTabs);
    viewport()->update();
}

void TKUVStringGrid::setDefaultColWidth(int largura)
{
    if (largura < 1)
        return;
    m_larguraPadrao = largura;
    horizontalHeader()->setDefaultSectionSize(largura);
}

int TKUVStringGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TKUVStringGrid::setDefaultRowHeight(int altura)
{
    if (altura < 1)
        return;
    verticalHeader()->setDefaultSectionSize(altura);
}

int TKUVStringGrid::colWidths(int col) const
{
    if (col < 0 || col >= colCount())
        return 0;
    // -1 for a hidden column and 0 for one that does not exist. Giving the -1 back to setColWidths
    // hides the column again.
    return isColumnHidden(col) ? -1 : columnWidth(col);
}

void TKUVStringGrid::setColWidths(int col, int largura)
{
    if (col < 0 || col >= colCount())
        return;
    if (largura < 0) {
        setColumnHidden(col, true);
        return;
    }
    // Any width from 0 up also brings back a hidden column; only a negative one hides it.
    setColumnHidden(col, false);
    setColumnWidth(col, largura);
}

QRect TKUVStringGrid::cellRect(int col, int row) const
{
    // The title row is drawn by the header, so it has no rectangle among the cells and gives an
    // empty one.
    if (!m_modelo->valida(col, row) || row < 1)
        return {};
    return visualRect(indice(col, row));
}

bool TKUVStringGrid::mouseToCell(const QPoint& ponto, int& col, int& row) const
{
    const QModelIndex alvo = indexAt(ponto);
    // On a miss col and row keep the values the caller gave them, so the result must be tested
    // first.
    if (!alvo.isValid())
        return false;
    col = alvo.column();
    row = alvo.row() + 1;
    return true;
}

void TKUVStringGrid::setColumns(const TKUVStringGridColumns& colunas)
{
    m_colunas.assign(colunas);
    viewport()->update();
}

void TKUVStringGrid::insertRow()
{
    // Goes out while the grid still has its old row count.
    emit beforeInsert();
    // Read before the resize, which may move the current cell. The new row comes last, and the
    // same column stays current in it.
    const int coluna = col();
    setRowCount(rowCount() + 1);
    selecionarSemRolar(indice(coluna, rowCount() - 1));
    m_modificado = true;
    escreverLegendasBotoes();
}

// Pages fill the grid a row at a time with insertRow: the view is told of the
// new current cell once, after the filling, instead of once a row.
void TKUVStringGrid::selecionarSemRolar(const QModelIndex& atual)
{
    // During an edit the view has to hear of the change, since that is how it closes the editor
    // and leaves the cell.
    if (state() == QAbstractItemView::EditingState || !isVisible()) {
        setCurrentIndex(atual);
        return;
    }
    {
        // With these signals blocked the view neither scrolls nor repaints for this row; the
        // queued call below does both.
        const QSignalBlocker bloqueio(selectionModel());
        selectionModel()->setCurrentIndex(atual, QItemSelectionModel::ClearAndSelect);
    }
    // One queued call serves all rows added before the event loop runs again: 500 calls of
    // insertRow in one handler scroll once.
    if (m_rolagemAgendada)
        return;
    m_rolagemAgendada = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rolagemAgendada = false;
            if (currentIndex().isValid())
                scrollTo(currentIndex());
            viewport()->update();
        },
        Qt::QueuedConnection);
}

void TKUVStringGrid::deleteRow(int linha)
{
    // Tested before beforeDelete goes out, so a refused row sends no signal.
    if (linha < m_linhasFixas || linha >= rowCount())
        return;
    emit beforeDelete();
    // The editor knows its cell only by number. Left open, it would write into the row that moves
    // up into that place.
    descartarEditor();
    // The last remaining data row is emptied, not removed, since the grid must keep one. Its fixed
    // cells keep their text.
    if (rowCount() - m_linhasFixas > 1) {
        // The texts move up first and then the last row is dropped, so the view is told only of a
        // row gone at the end. The update below redraws the moved texts.
        m_modelo->subirLinhas(linha);
        m_modelo->redimensionarLinhas(rowCount() - 1);
    } else {
        for (int c = m_colunasFixas; c < colCount(); ++c) {
            m_modelo->escrever(c, linha, QString());
            m_modelo->marcar(c, linha, false);
        }
    }
    m_modificado = true;
    escreverLegendasBotoes();
    viewport()->update();
}

bool TKUVStringGrid::isCellChecked(int col, int row) const
{
    // A mark counts only while the column has the check style and the cell is a data cell;
    // otherwise the answer is false.
    return celulaDeDados(col, row) && estilo(col) == TColumnButtonStyle::cbsCheck && m_modelo->marcado(col, row);
}

void TKUVStringGrid::setCellChecked(int col, int row, bool marcado)
{
    if (celulaDeDados(col, row) && estilo(col) == TColumnButtonStyle::cbsCheck)
        m_modelo->marcar(col, row, marcado);
    viewport()->update();
}

std::optional<TCheckListItens> TKUVStringGrid::checkItem(int col, int row) const
{
    if (!celulaDeDados(col, row) || estilo(col) != TColumnButtonStyle::cbsCheck)
        return std::nullopt;
    // The row comes first in this struct, the other way round from the arguments.
    return TCheckListItens{row, col, m_modelo->marcado(col, row)};
}

// Writes each button column's caption into its data cells.
void TKUVStringGrid::escreverLegendasBotoes()
{
    for (int c = m_colunasFixas; c < colCount(); ++c) {
        const TColumn* coluna = m_colunas.getColumn(c);
        if (!coluna || coluna->buttonStyle() != TColumnButtonStyle::cbsButton)
            continue;
        // A button's caption is kept as the text of its cells, so whatever text was there is
        // replaced.
        const QString legenda = coluna->captionButton();
        for (int r = m_linhasFixas; r < rowCount(); ++r)
            m_modelo->escrever(c, r, legenda);
    }
    repintar();
}

void TKUVStringGrid::limparMarcas(int col)
{
    for (int r = 0; r < rowCount(); ++r)
        m_modelo->marcar(col, r, false);
    repintar();
}

void TKUVStringGrid::colunaAlterada(int col)
{
    m_modelo->tituloAlterado(col);
    repintar();
}

// Many writes in a row ask for one repaint.
void TKUVStringGrid::repintar()
{
    // A hidden grid needs no request, because showing it paints it whole.
    if (m_repinturaAgendada || !isVisible())
        return;
    m_repinturaAgendada = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_repinturaAgendada = false;
            viewport()->update();
        },
        Qt::QueuedConnection);
}

// A click on a button cell fires its event; on a check cell it toggles the check.
bool TKUVStringGrid::acionarCelula(int col, int row)
{
    if (!celulaDeDados(col, row))
        return false;
    switch (estilo(col)) {
    case TColumnButtonStyle::cbsButton:
        // Set before the signal, so that a slot which clears the flag has the last word.
        m_modificado = true;
        emit cellButton(col, row);
        return true;
    case TColumnButtonStyle::cbsCheck:
        m_modelo->marcar(col, row, !m_modelo->marcado(col, row));
        viewport()->update(cellRect(col, row));
        return true;
    default:
        return false;
    }
}

void TKUVStringGrid::keyPressEvent(QKeyEvent* evento)
{
    // While an edit is on, the delegate's event filter deals with the editor's keys, so the grid's
    // own shortcuts stand back.
    if (state() != QAbstractItemView::EditingState) {
        const int c = col();
        const int r = row();
        const int tecla = evento->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const Qt::KeyboardModifiers modificadores = evento->modifiers() & ~Qt::KeypadModifier;
        const TColumnButtonStyle es = estilo(c);
        if ((enter || tecla == Qt::Key_Space) && modificadores == Qt::NoModifier && celulaDeDados(c, r)
            && (es == TColumnButtonStyle::cbsButton || es == TColumnButtonStyle::cbsCheck)) {
            acionarCelula(c, r);
            evento->accept();
            return;
        }
        // Enter opens the editor here, and in eventFilter it closes it again. The model's flags
        // decide, so fixed, button and check cells are left out.
        if (enter && modificadores == Qt::NoModifier && (m_modelo->flags(currentIndex()) & Qt::ItemIsEditable)) {
            edit(currentIndex());
            evento->accept();
            return;
        }
    }
    const QModelIndex anterior = currentIndex();
    QTableView::keyPressEvent(evento);
    // click also reports moves made with the keyboard, but only when the current cell really
    // changed.
    if (currentIndex() != anterior)
        emit click();
}

void TKUVStringGrid::mousePressEvent(QMouseEvent* evento)
{
    const QModelIndex alvo = indexAt(evento->position().toPoint());
    if (!alvo.isValid()) {
        QTableView::mousePressEvent(evento);
        return;
    }
    const int c = alvo.column();
    const int r = alvo.row() + 1;
    // A refused cell does not become current, yet mouseDown still goes out for it; click does not.
    if (!podeSelecionar(c, r)) {
        evento->accept();
        emit mouseDown(c, r);
        return;
    }
    // The base class comes first so that the cell is already current when cellButton goes out; a
    // slot reading row() and col() gets the clicked cell.
    QTableView::mousePressEvent(evento);
    if (evento->button() == Qt::LeftButton)
        acionarCelula(c, r);
    emit mouseDown(c, r);
    emit click();
}

// The second click of a double click acts on a button or check cell as the first did.
void TKUVStringGrid::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const QModelIndex alvo = indexAt(evento->position().toPoint());
    if (alvo.isValid() && evento->button() == Qt::LeftButton) {
        const int c = alvo.column();
        const int r = alvo.row() + 1;
        const TColumnButtonStyle es = estilo(c);
        if (es == TColumnButtonStyle::cbsButton || es == TColumnButtonStyle::cbsCheck) {
            if (podeSelecionar(c, r))
                acionarCelula(c, r);
            evento->accept();
            return;
        }
    }
    QTableView::mouseDoubleClickEvent(evento);
}

void TKUVStringGrid::contextMenuEvent(QContextMenuEvent* evento)
{
    const QModelIndex alvo = indexAt(evento->pos());
    // Fixed cells, empty space and columns without a menu fall through to the widget's usual
    // handling.
    if (alvo.isValid() && celulaDeDados(alvo.column(), alvo.row() + 1)) {
        const TColumn* coluna = m_colunas.getColumn(alvo.column());
        if (coluna && coluna->popupMenu()) {
            coluna->popupMenu()->exec(evento->globalPos());
            return;
        }
    }
    QTableView::contextMenuEvent(evento);
}

// The keyboard never takes the current cell into the fixed cells, nor to a cell
// its page refuses.
QModelIndex TKUVStringGrid::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores)
{
    // The base class knows nothing of fixed cells. With one fixed column, a move that would land
    // in column 0 is brought to column 1.
    QModelIndex destino = QTableView::moveCursor(acao, modificadores);
    if (!destino.isValid())
        return destino;
    int c = std::max(destino.column(), m_colunasFixas);
    int r = std::max(destino.row() + 1, m_linhasFixas);
    // Returning the current index means no move; no further allowed cell is looked for.
    if (!podeSelecionar(c, r))
        return currentIndex();
    return indice(c, r);
}

void TKUVStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica)
{
    auto* edicao = qobject_cast<TKUVStringGridInplaceEdit*>(editor);
    if (!edicao) {
        QTableView::closeEditor(editor, dica);
        return;
    }
    if (edicao->m_fechado)
        return;
    // Set before the work below: the message box of formatCell or a slot can take the focus from
    // the editor, which asks for another close. The flag makes that second call return at once.
    edicao->m_fechado = true;
    if (edicao->m_lista)
        edicao->m_lista->hide();
    const int c = edicao->col();
    const int r = edicao->row();
    if (dica == QAbstractItemDelegate::RevertModelCache) {
        // Esc: the cell gets back the text it had.
        if (cells(c, r) != edicao->originalText()) {
            // The typed text is already in the cell, so undoing it is a further write, reported as
            // a change. This path sends no cellExit and formats nothing.
            setCellText(c, r, edicao->originalText());
            emit cellChange(c, r);
        }
        QTableView::closeEditor(editor, dica);
        return;
    }
    // Slots of cellExit may lead to the editor being destroyed; the base class is called only
    // while it still exists.
    const QPointer<QWidget> guarda(editor);
    // If the grid has shrunk in the meantime, the editor's cell is gone and there is nothing to
    // format or report.
    const bool apenasFechar = !m_modelo->valida(c, r);
    if (!apenasFechar)
        celulaSaida(c, r, cells(c, r) != edicao->originalText());
    if (guarda)
        QTableView::closeEditor(editor, dica);
}

// Closes as if the user had left the cell: an edited number is formatted and cellExit goes out.
void TKUVStringGrid::hideEditor()
{
    if (m_editor && !m_editor->m_fechado)
        closeEditor(m_editor, QAbstractItemDelegate::SubmitModelCache);
}

// Closes the editor without leaving the cell: the grid's shape is about to change.
void TKUVStringGrid::descartarEditor()
{
    if (!m_editor || m_editor->m_fechado)
        return;
    // With the flag set, closeEditor and textoDoEditor ignore this editor. The base class is
    // called directly, so there is no formatting and no cellExit; the typed text stays in the
    // cell.
    m_editor->m_fechado = true;
    QTableView::closeEditor(m_editor, QAbstractItemDelegate::NoHint);
}

void TKUVStringGrid::textoDoEditor(TKUVStringGridInplaceEdit* editor, const QString& texto)
{
    if (editor->m_fechado || !m_modelo->valida(editor->col(), editor->row()))
        return;
    // Goes straight to the model, as the editor already shows this text and need not be brought in
    // line with it.
    m_modelo->escrever(editor->col(), editor->row(), texto);
    m_modificado = true;
    emit cellChange(editor->col(), editor->row());
}

// Formatting comes before the signal, so a slot of cellExit reads the final text. A cell left
// unchanged is not formatted again.
void TKUVStringGrid::celulaSaida(int col, int row, bool editada)
{
    if (editada)
        formatCell(col, row);
    emit cellExit(col, row);
}

// Number cells: with any of % , - . / in the text, those characters go and the
// last two digits are the decimals; otherwise the text is a whole number.
void TKUVStringGrid::formatCell(int col, int row)
{
    if (!celulaDeDados(col, row))
        return;
    const TColumn* coluna = m_colunas.getColumn(col);
    if (!coluna)
        return;
    const TFormatValue formato = coluna->formatType();
    if (formato != TFormatValue::ftNumber && formato != TFormatValue::ftCurrency)
        return;
    const QString texto = cells(col, row);
    if (texto.trimmed().isEmpty())
        return;

    const QLocale local;
    QString numero = texto;
    // The currency symbol has to go first, or its characters would make the conversion fail.
    if (formato == TFormatValue::ftCurrency && !local.currencySymbol().isEmpty())
        numero.remove(local.currencySymbol());
    numero = numero.trimmed();
    // "1.234,56" becomes 123456 and then 1234.56, while "1234" without a separator stays 1234.
    static const QString separadores = QStringLiteral("%,-./");
    bool comDecimais = false;
    for (const QChar separador : separadores) {
        if (numero.contains(separador)) {
            comDecimais = true;
            numero.remove(separador);
        }
    }
    bool ok = false;
    // The separators are gone by now, so the user's locale plays no part in the reading.
    double valor = QLocale::c().toDouble(numero, &ok);
    // Texts such as "inf" convert without an error, hence the test for a finite value. A refused
    // text stays in the cell as it was typed.
    if (!ok || !std::isfinite(valor)) {
        Plataforma::atual().mostrarMensagem(
            Mensagem{TipoMensagem::Erro, QStringLiteral("Error"),
                     QStringLiteral("O valor %1 não é um numero valido.").arg(texto)});
        return;
    }
    if (comDecimais)
        valor /= 100.0;
    QString formatado;
    // Currency has two decimals in the user's locale. The no-break space that may stand beside the
    // symbol becomes a plain one, so the text compares and edits normally.
    if (formato == TFormatValue::ftCurrency)
        formatado = local.toCurrencyString(valor, local.currencySymbol(), 2).replace(QChar(0x00A0), u' ');
    else
        formatado = formatFloat(coluna->displayText(), valor);
    setCellText(col, row, formatado);
}

namespace {

// The pattern's sections split at ';' outside quotes.
QStringList secoesDoPadrao(const QString& padrao)
{
    // The quotes stay in the sections, because formatFloat reads them again. The pattern 0;'a;b';
    // gives three sections: 0, then 'a;b', then an empty one.
    QStringList secoes{QString()};
    QChar aspas;
    for (const QChar c : padrao) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u';') {
            secoes.append(QString());
            continue;
        }
        secoes.last().append(c);
    }
    return secoes;
}

// One piece of a pattern section. The section is read completely before output starts, because
// placing the integer digits needs the number of places.
struct Marca {
    enum Tipo { Literal, DigitoInteiro, PontoDecimal, DigitoDecimal } tipo;
    QChar caractere;   // the placeholder, '0' or '#'
    QString texto;     // literal text
};

} // namespace

// Writes valor by a pattern with sections for positive, negative and zero values. It picks the
// section, cuts it into pieces, rounds to the decimals asked for and then puts the digits into
// their places. 1234.5 under #,##0.00 gives 1.234,50 in a locale that writes numbers that way.
QString TKUVStringGrid::formatFloat(const QString& padrao, double valor)
{
    const QLocale local;
    // Without a pattern: up to 15 significant digits and no thousands separators.
    if (padrao.trimmed().isEmpty()) {
        QLocale semGrupos = local;
        semGrupos.setNumberOptions(QLocale::OmitGroupSeparator);
        return semGrupos.toString(valor, 'g', 15);
    }

    const QStringList secoes = secoesDoPadrao(padrao);
    QString secao = secoes.at(0);
    bool sinalNaSecao = false;
    // A missing or empty section falls back to the first. The negative section brings its own
    // marks, so no minus is added: under 0;(0) the value -5 becomes (5).
    if (valor < 0 && secoes.size() >= 2 && !secoes.at(1).isEmpty()) {
        secao = secoes.at(1);
        sinalNaSecao = true;
    } else if (valor == 0 && secoes.size() >= 3 && !secoes.at(2).isEmpty()) {
        secao = secoes.at(2);
    }

    // Reads the section into literals and digit places.
    std::vector<Marca> marcas;
    bool depoisDoPonto = false;
    bool milhares = false;
    int casasDecimais = 0;
    int minimoDecimais = 0;
    int minimoInteiros = 0;
    bool zeroInteiroVisto = false;
    QChar aspas;
    for (const QChar c : secao) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                marcas.push_back({Marca::Literal, {}, QString(c)});
            continue;
        }
        if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u'0' || c == u'#') {
            if (depoisDoPonto) {
                ++casasDecimais;
                // The last 0 after the point sets how many decimals are kept at least: 0.0# allows
                // two and requires one.
                if (c == u'0')
                    minimoDecimais = casasDecimais;
                marcas.push_back({Marca::DigitoDecimal, c, {}});
            } else {
                if (c == u'0')
                    zeroInteiroVisto = true;
                // From the first 0 on each integer place counts, even a #: the pattern #0#
                // requires two digits.
                if (zeroInteiroVisto)
                    ++minimoInteiros;
                marcas.push_back({Marca::DigitoInteiro, c, {}});
            }
        } else if (c == u'.' && !depoisDoPonto) {
            depoisDoPonto = true;
            marcas.push_back({Marca::PontoDecimal, c, {}});
        } else if (c == u',' && !depoisDoPonto) {
            // A comma before the point only turns grouping on, wherever it stands; it takes no
            // place in the output. After the point it is plain text.
            milhares = true;
        } else {
            marcas.push_back({Marca::Literal, {}, QString(c)});
        }
    }

    // Rounds to the pattern's decimals and leaves the sign out, which is added separately below.
    const QString numero = QString::number(std::fabs(valor), 'f', casasDecimais);
    QString inteiros = numero.section(u'.', 0, 0);
    QString decimais = casasDecimais > 0 ? numero.section(u'.', 1, 1) : QString();
    // Judged after rounding: -0.001 under 0.00 shows as 0.00, without a minus sign.
    const bool nulo = inteiros.count(u'0') == inteiros.size() && decimais.count(u'0') == decimais.size();
    // With no required integer digit a lone zero disappears: 0.5 under #.## gives only the decimal
    // sign and 5.
    if (inteiros == u"0" && minimoInteiros == 0)
        inteiros.clear();
    while (inteiros.size() < minimoInteiros)
        inteiros.prepend(u'0');
    // Drops zeros the pattern does not require: under 0.0# the rounded decimals 50 shrink to 5.
    while (decimais.size() > minimoDecimais && decimais.endsWith(u'0'))
        decimais.chop(1);

    const int lugaresInteiros = static_cast<int>(
        std::count_if(marcas.begin(), marcas.end(), [](const Marca& m) { return m.tipo == Marca::DigitoInteiro; }));
    QString resultado;
    if (valor < 0 && !sinalNaSecao && !nulo)
        resultado += local.negativeSign();

    if (milhares) {
        // With thousands separators the whole integer part goes at the first digit place.
        QString agrupado;
        for (int i = 0; i < inteiros.size(); ++i) {
            // A separator goes where a multiple of three digits is left: 1234567 breaks at i = 1
            // and i = 4.
            if (i > 0 && (inteiros.size() - i) % 3 == 0)
                agrupado += local.groupSeparator();
            agrupado += inteiros.at(i);
        }
        inteiros = agrupado;
    }

    // Digits fill the integer places from the right; the first place takes the surplus.
    int lugar = 0;
    int usados = 0;
    int proximoDecimal = 0;
    for (const Marca& marca : marcas) {
        switch (marca.tipo) {
        case Marca::Literal:
            resultado += marca.texto;
            break;
        case Marca::DigitoInteiro: {
            if (milhares) {
                if (lugar == 0)
                    resultado += inteiros;
            } else {
                // restantes counts this place and those after it. For 12345 under 00-00 the first
                // place has 4 places and 5 digits left, so it takes 5 - 4 + 1 = 2 digits. The
                // places after it take one each, giving 123-45.
                const int restantes = lugaresInteiros - lugar;
                const int disponiveis = static_cast<int>(inteiros.size()) - usados;
                if (lugar == 0 && disponiveis > restantes) {
                    const int excedente = disponiveis - restantes + 1;
                    resultado += inteiros.mid(usados, excedente);
                    usados += excedente;
                } else if (disponiveis >= restantes && disponiveis > 0) {
                    // With fewer digits than places the first places stay empty: 7 under ##0 is
                    // written only at the third place, when one digit meets one place.
                    resultado += inteiros.at(usados);
                    ++usados;
                }
            }
            ++lugar;
            break;
        }
        case Marca::PontoDecimal:
            // With no decimals left the sign goes too: 2 under 0.## gives 2.
            if (!decimais.isEmpty())
                resultado += local.decimalPoint();
            break;
        case Marca::DigitoDecimal:
            if (proximoDecimal < decimais.size())
                resultado += decimais.at(proximoDecimal);
            ++proximoDecimal;
            break;
        }
    }
    return resultado;
}

// Paints one cell in layers: background, then button or text, then check box and focus frame. The
// page's drawing callback comes last and so draws over all of them.
void TKUVStringGrid::desenharCelula(QPainter* painter, const QStyleOptionViewItem& opcao, int col, int row) const
{
    const QRect retangulo = opcao.rect;
    const TColumn* coluna = m_colunas.getColumn(col);
    const bool fixa = celulaFixa(col, row);
    const bool selecionada = !fixa && (opcao.state & QStyle::State_Selected);
    const bool foco = !fixa && (opcao.state & QStyle::State_HasFocus);
    // cbsNone keeps a fixed cell from being drawn as a button or check, whatever its column's
    // style.
    const TColumnButtonStyle es = fixa ? TColumnButtonStyle::cbsNone : estilo(col);
    const Qt::Alignment alinhamento = coluna ? coluna->alignment() : Qt::AlignLeft;

    QFont fonte = coluna ? coluna->font() : font();
    QColor fundo;
    QColor corTexto;
    // A fixed cell takes the grid's font and button colours and not the column's; only the
    // alignment still comes from the column.
    if (fixa) {
        fonte = font();
        fundo = palette().color(QPalette::Button);
        corTexto = palette().color(QPalette::ButtonText);
    } else if (selecionada) {
        fundo = palette().color(QPalette::Highlight);
        corTexto = palette().color(QPalette::HighlightedText);
    } else {
        fundo = coluna ? coluna->color() : palette().color(QPalette::Base);
        corTexto = coluna ? coluna->fontColor() : palette().color(QPalette::Text);
    }

    // The painter is shared by all cells: without save and restore, this cell's clip, font and pen
    // would carry over to the next one.
    painter->save();
    painter->fillRect(retangulo, fundo);
    const QString texto = m_modelo->texto(col, row);
    if (es == TColumnButtonStyle::cbsButton) {
        QStyleOptionButton botao;
        botao.initFrom(this);
        botao.rect = retangulo;
        botao.text = texto;
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        // The caption in the column's font and colour.
        if (coluna)
            botao.palette.setColor(QPalette::ButtonText, coluna->fontColor());
        painter->setFont(fonte);
        style()->drawControl(QStyle::CE_PushButton, &botao, painter, this);
    } else if (!texto.isEmpty()) {
        painter->setClipRect(retangulo);
        painter->setFont(fonte);
        painter->setPen(corTexto);
        QRect area = retangulo;
        int bandeiras = Qt::AlignVCenter | Qt::TextSingleLine;
        if (alinhamento & Qt::AlignRight) {
            area.adjust(0, 0, -3, 0);
            bandeiras |= Qt::AlignRight;
        } else if (alinhamento & Qt::AlignHCenter) {
            bandeiras |= Qt::AlignHCenter;
        } else {
            area.adjust(2, 0, 0, 0);
            bandeiras |= Qt::AlignLeft;
        }
        painter->drawText(area, bandeiras, texto);
    }
    // Drawn after the text, so a check cell that also holds text shows both.
    if (es == TColumnButtonStyle::cbsCheck) {
        QStyleOptionButton caixa;
        caixa.initFrom(this);
        // 6 pixels to each side of the centre and the centre itself make the 13 pixel box.
        caixa.rect = QRect(retangulo.center() - QPoint(6, 6), QSize(13, 13));
        caixa.state = QStyle::State_Enabled | (m_modelo->marcado(col, row) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, this);
    }
    // A cell can keep its focus state while another widget has the keyboard; the frame then stays
    // away.
    if (foco && hasFocus()) {
        QStyleOptionFocusRect moldura;
        moldura.initFrom(this);
        moldura.rect = retangulo;
        moldura.backgroundColor = fundo;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &moldura, painter, this);
    }
    painter->restore();

    if (m_aoDesenhar) {
        // A save of its own, so that whatever the callback changes on the painter ends with this
        // cell.
        painter->save();
        m_aoDesenhar(*painter, col, row, retangulo, selecionada);
        painter->restore();
    }
}

// Deletes the rows from the last to the first data row. Without anyone waiting
// for beforeDelete, the rows go at once: the result is the same.
void TKUVStringGrid::limparLinhas()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TKUVStringGrid::beforeDelete))) {
        // From the end upwards no row changes its number before its turn. The last round meets the
        // only data row left, which deleteRow empties and keeps.
        for (int linha = rowCount() - 1; linha >= m_linhasFixas; --linha)
            deleteRow(linha);
        return;
    }
    descartarEditor();
    // Ends as the loop above does, with one emptied data row under the fixed ones. If there is
    // only one already, nothing is removed.
    if (rowCount() - m_linhasFixas > 1)
        m_modelo->redimensionarLinhas(m_linhasFixas + 1);
    for (int c = m_colunasFixas; c < colCount(); ++c) {
        m_modelo->escrever(c, m_linhasFixas, QString());
        m_modelo->marcar(c, m_linhasFixas, false);
    }
    m_modificado = true;
    escreverLegendasBotoes();
    viewport()->update();
}

void limparGrade(QWidget* grade)
{
    // A null pointer or another kind of widget gives a null cast, and the call does nothing.
    if (auto* kuv = qobject_cast<TKUVStringGrid*>(grade))
        kuv->limparLinhas();
}
