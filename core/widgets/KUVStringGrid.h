#pragma once

// TKUVStringGrid: the program's string grid. Its columns are typed (titles, fonts,
// colours, alignment, read-only state, maximum length, pick lists, edit mask,
// number format) and a column may turn its cells into buttons or check boxes.
//
// Cells are addressed as cells(col, row). rowCount() counts the fixed rows: row 0
// is the title row, shown in the horizontal header (the column's title caption
// when it is not empty, else the text of cells(col, 0)). Further fixed rows and
// the fixed columns are drawn in the body, in the button colour, and are never
// selected.
//
// A click, Enter or Space on a cell of a cbsButton column fires cellButton once;
// on a cbsCheck cell it toggles the check. Number and currency cells are
// formatted when the user leaves them (formatCell).

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QToolButton;
class TKUVStringGrid;
class TKUVStringGridModel;
class TKUVStringGridDelegate;
class TColumn;

enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsButton, cbsCheck, cbsNone };

enum class TFormatValue { ftDate, ftTimer, ftNumber, ftCurrency, ftNone };

// The check state of one cell of a check column.
struct TCheckListItens {
    int Row = 0;
    int Col = 0;
    bool Checked = false;
};

// Title of a column: shown in the title row when the caption is not empty.
class TColumnTitle {
public:
    explicit TColumnTitle(TColumn* coluna);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Qt::Alignment alignment() const { return m_alinhamento; }
    void setAlignment(Qt::Alignment alinhamento);
    // Until set, the grid's font.
    QFont font() const;
    void setFont(const QFont& fonte);
    // Until set, the grid's text colour.
    QColor fontColor() const;
    void setFontColor(const QColor& cor);

    void assign(const TColumnTitle& outro);

private:
    TColumn* m_coluna;
    QString m_caption;
    Qt::Alignment m_alinhamento = Qt::AlignLeft;
    std::optional<QFont> m_fonte;
    std::optional<QColor> m_corFonte;
};

class TColumn {
public:
    TColumn(TKUVStringGrid* grade, int internalCol);

    TColumnTitle& title() { return m_titulo; }
    const TColumnTitle& title() const { return m_titulo; }

    Qt::Alignment alignment() const { return m_alinhamento; }
    void setAlignment(Qt::Alignment alinhamento);

    TColumnButtonStyle buttonStyle() const { return m_estiloBotao; }
    // cbsButton and cbsCheck are refused for the first column of a one-column
    // grid and for the fixed columns: the style stays as it was.
    void setButtonStyle(TColumnButtonStyle estilo);

    // Until set, the grid's base colour, font and text colour.
    QColor color() const;
    void setColor(const QColor& cor);
    QFont font() const;
    void setFont(const QFont& fonte);
    QColor fontColor() const;
    void setFontColor(const QColor& cor);

    int dropDownRows() const { return m_linhasLista; }
    void setDropDownRows(int linhas);
    QStringList& pickList() { return m_listaEscolha; }
    const QStringList& pickList() const { return m_listaEscolha; }
    void setPickList(const QStringList& lista) { m_listaEscolha = lista; }
    bool limitToList() const { return m_limitarALista; }
    void setLimitToList(bool limitar) { m_limitarALista = limitar; }
    // 0: no limit.
    int maxLength() const { return m_tamanhoMaximo; }
    void setMaxLength(int tamanho) { m_tamanhoMaximo = tamanho < 0 ? 0 : tamanho; }
    // Until set, true exactly when the grid does not allow editing.
    bool readOnly() const;
    void setReadOnly(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }
    // Shown on a right click in the column's cells (not owned).
    QMenu* popupMenu() const { return m_menu; }
    void setPopupMenu(QMenu* menu) { m_menu = menu; }

    // The grid's width of the column; -1 while hidden. A visible column ignores
    // widths below 5.
    int width() const;
    void setWidth(int largura);
    bool visible() const { return m_visivel; }
    // Hiding keeps the cells; showing again gives the grid's default width.
    void setVisible(bool visivel);

    // A QLineEdit input mask, used by the editor in date and time columns.
    QString editMask() const { return m_mascara; }
    void setEditMask(const QString& mascara) { m_mascara = mascara; }
    // Number pattern of ftNumber columns ("#,##0.00", "0" ...).
    QString displayText() const { return m_padraoNumero; }
    void setDisplayText(const QString& padrao) { m_padraoNumero = padrao; }
    TFormatValue formatType() const { return m_formato; }
    void setFormatType(TFormatValue formato) { m_formato = formato; }
    // Text written into every data cell of a cbsButton column.
    QString captionButton() const { return m_legendaBotao; }
    void setCaptionButton(const QString& legenda);

    int internalCol() const { return m_internalCol; }
    TKUVStringGrid* grid() const { return m_grade; }

    // Copies every property but the column's index.
    void assign(const TColumn& outra);

private:
    friend class TColumnTitle;
    friend class TKUVStringGrid;
    void alterada();

    TKUVStringGrid* m_grade;
    int m_internalCol;
    TColumnTitle m_titulo;
    Qt::Alignment m_alinhamento = Qt::AlignLeft;
    TColumnButtonStyle m_estiloBotao = TColumnButtonStyle::cbsAuto;
    std::optional<QColor> m_cor;
    std::optional<QFont> m_fonte;
    std::optional<QColor> m_corFonte;
    int m_linhasLista = 7;
    QStringList m_listaEscolha;
    bool m_limitarALista = false;
    int m_tamanhoMaximo = 0;
    std::optional<bool> m_somenteLeitura;
    QPointer<QMenu> m_menu;
    int m_largura = 10;
    bool m_visivel = true;
    QString m_mascara;
    QString m_padraoNumero;
    TFormatValue m_formato = TFormatValue::ftNone;
    QString m_legendaBotao;
};

// The grid's columns: always exactly colCount() of them, one a grid column.
class TKUVStringGridColumns {
public:
    // Without a grid the collection only holds column settings (to be assigned).
    explicit TKUVStringGridColumns(TKUVStringGrid* grade = nullptr);
    TKUVStringGridColumns(const TKUVStringGridColumns&) = delete;
    TKUVStringGridColumns& operator=(const TKUVStringGridColumns&) = delete;

    int count() const { return static_cast<int>(m_itens.size()); }
    // Adds one column at the end (on a grid: one more grid column).
    TColumn* addColumn();
    // nullptr when the index is out of range.
    TColumn* getColumn(int indice) const;
    TColumn* operator[](int indice) const { return getColumn(indice); }
    // Copies the settings of the other collection's columns.
    void assign(const TKUVStringGridColumns& outras);

private:
    friend class TKUVStringGrid;
    void redimensionar(int quantidade);

    TKUVStringGrid* m_grade;
    std::vector<std::unique_ptr<TColumn>> m_itens;
};

// The pick-list drop-down of the cell editor.
class TPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopupListbox(QWidget* editor);

    QString searchText() const { return m_busca; }

signals:
    // Enter or a click on a value.
    void aceito(const QString& valor);
    void fechado();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void buscar(const QString& texto);

    QString m_busca;
    qint64 m_ultimaTecla = 0;
};

// The cell editor: a line edit with, by the column's style, an ellipsis button
// or a drop-down arrow at its right.
class TKUVStringGridInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    enum TEditStyle { esSimple, esEllipsis, esPickList };

    TKUVStringGridInplaceEdit(TKUVStringGrid* grade, int col, int row, QWidget* pai);

    int col() const { return m_col; }
    int row() const { return m_row; }
    TEditStyle editStyle() const { return m_estilo; }
    QString originalText() const { return m_textoOriginal; }

    // The pick list; nullptr until it is first opened.
    TPopupListbox* pickList() const { return m_lista; }
    bool listVisible() const;
    void dropDown();
    void closeUp(bool aceitar);

    QToolButton* button() const { return m_botao; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    friend class TKUVStringGrid;
    friend class TKUVStringGridDelegate;
    bool teclaAceita(const QKeyEvent* evento) const;
    void botaoClicado();

    TKUVStringGrid* m_grade;
    int m_col;
    int m_row;
    TEditStyle m_estilo = esSimple;
    QString m_textoOriginal;
    QToolButton* m_botao = nullptr;
    TPopupListbox* m_lista = nullptr;
    bool m_fechado = false;
};

class TKUVStringGrid : public QTableView {
    Q_OBJECT
public:
    enum TGridOption {
        goFixedVertLine = 0x0001,
        goFixedHorzLine = 0x0002,
        goVertLine = 0x0004,
        goHorzLine = 0x0008,
        goRangeSelect = 0x0010,
        goColSizing = 0x0020,
        goEditing = 0x0040,
        goTabs = 0x0080,
        goRowSelect = 0x0100,
        goAlwaysShowEditor = 0x0200,
    };
    Q_DECLARE_FLAGS(TGridOptions, TGridOption)

    struct TGridRect {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
        bool operator==(const TGridRect&) const = default;
    };

    // Drawing of a cell by its page, after the grid has drawn it.
    using TDrawCellEvent = std::function<void(QPainter& painter, int col, int row, const QRect& retangulo,
                                              bool selecionada)>;
    // Whether a cell may become the current one.
    using TSelectCellEvent = std::function<bool(int col, int row)>;

    explicit TKUVStringGrid(QWidget* pai = nullptr);
    ~TKUVStringGrid() override;

    // Cells, addressed as (column, row); row 0 is the title row.
    QString cells(int col, int row) const;
    void setCells(int col, int row, const QString& texto);
    // Writes the cell and sets the modified flag.
    void setCellText(int col, int row, const QString& texto);

    int rowCount() const;
    // Values below 2 or equal to the current one are ignored; a change sets the
    // modified flag.
    void setRowCount(int linhas);
    int colCount() const;
    // Values below 2 or equal to the current one are ignored; columns are added
    // or removed at the end.
    void setColCount(int colunas);
    int fixedRows() const { return m_linhasFixas; }
    // Values below 1 (or leaving no data row) are ignored.
    void setFixedRows(int linhas);
    int fixedCols() const { return m_colunasFixas; }
    // Negative values (or leaving no data column) are ignored.
    void setFixedCols(int colunas);

    // The current cell.
    int row() const;
    void setRow(int linha);
    int col() const;
    void setCol(int coluna);
    TGridRect gridSelection() const;
    void setGridSelection(const TGridRect& selecao);

    TGridOptions options() const { return m_opcoes; }
    void setOptions(TGridOptions opcoes);

    int defaultColWidth() const { return m_larguraPadrao; }
    void setDefaultColWidth(int largura);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int altura);
    int colWidths(int col) const;
    void setColWidths(int col, int largura);

    // The cell's rectangle in the viewport (empty when the cell is not shown).
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point; false when there is none.
    bool mouseToCell(const QPoint& ponto, int& col, int& row) const;

    TKUVStringGridColumns& columns() { return m_colunas; }
    const TKUVStringGridColumns& columns() const { return m_colunas; }
    // Assigning copies the columns.
    void setColumns(const TKUVStringGridColumns& colunas);

    // Adds one row at the end and makes it current.
    void insertRow();
    // Removes the row; the only data row left is emptied instead.
    void deleteRow(int linha);

    // The checked flag of a check cell; cells outside check columns have none.
    bool isCellChecked(int col, int row) const;
    void setCellChecked(int col, int row, bool marcado);
    std::optional<TCheckListItens> checkItem(int col, int row) const;

    bool modified() const { return m_modificado; }
    void setModified(bool modificado) { m_modificado = modificado; }

    void setOnDrawCell(TDrawCellEvent evento) { m_aoDesenhar = std::move(evento); }
    void setOnSelectCell(TSelectCellEvent evento) { m_aoSelecionar = std::move(evento); }

    // The open cell editor, if any.
    TKUVStringGridInplaceEdit* inplaceEditor() const { return m_editor.data(); }
    // Closes the open cell editor as Enter does: its text stays in the cell and
    // leaving the cell runs; the grid keeps the focus the editor had.
    void hideEditor();

    // Formats a number cell as when it is left (the error box on a bad number).
    void formatCell(int col, int row);

    // FormatFloat-style pattern ("#,##0.00", "0;(0)", quoted literals) with the
    // default locale's separators; an empty pattern gives the plain number.
    static QString formatFloat(const QString& padrao, double valor);

signals:
    void beforeInsert();
    void beforeDelete();
    // Ellipsis button of the cell editor (click or Ctrl+Enter).
    void editButtonClick();
    // Click or Enter/Space on a cell of a cbsButton column.
    void cellButton(int col, int row);
    // The cell's text was changed by the user.
    void cellChange(int col, int row);
    // The user left an edited cell (after its formatting).
    void cellExit(int col, int row);
    // A mouse press on a cell, after the grid has handled it.
    void mouseDown(int col, int row);
    // The current cell was set by a click or by the keyboard.
    void click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;

private:
    friend class TColumn;
    friend class TColumnTitle;
    friend class TKUVStringGridColumns;
    friend class TKUVStringGridModel;
    friend class TKUVStringGridDelegate;
    friend class TKUVStringGridInplaceEdit;

    QModelIndex indice(int col, int row) const;
    bool celulaFixa(int col, int row) const;
    bool celulaDeDados(int col, int row) const;
    bool podeSelecionar(int col, int row) const;
    TColumnButtonStyle estilo(int col) const;
    bool acionarCelula(int col, int row);
    void escreverLegendasBotoes();
    void limparMarcas(int col);
    void colunaAlterada(int col);
    void tituloAlterado(int col);
    void aplicarOpcoes();
    void repintar();
    void desenharCelula(QPainter* painter, const QStyleOptionViewItem& opcao, int col, int row) const;
    void textoDoEditor(TKUVStringGridInplaceEdit* editor, const QString& texto);
    // Leaving a cell: its text is formatted only when it was edited (a
    // formatted number read again would lose its decimals or fail on a suffix).
    void celulaSaida(int col, int row, bool editada);
    void descartarEditor();
    void selecionarSemRolar(const QModelIndex& atual);
    void limparLinhas();
    friend void limparGrade(QWidget* grade);

    TKUVStringGridModel* m_modelo;
    TKUVStringGridDelegate* m_delegado;
    TKUVStringGridColumns m_colunas;
    int m_linhasFixas = 1;
    int m_colunasFixas = 1;
    int m_larguraPadrao = 64;
    TGridOptions m_opcoes;
    bool m_modificado = false;
    bool m_repinturaAgendada = false;
    bool m_rolagemAgendada = false;
    QPointer<TKUVStringGridInplaceEdit> m_editor;
    TDrawCellEvent m_aoDesenhar;
    TSelectCellEvent m_aoSelecionar;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TKUVStringGrid::TGridOptions)

// When the control is a grid of this kind, deletes its rows from the last to
// the first data row; does nothing otherwise.
void limparGrade(QWidget* grade);
