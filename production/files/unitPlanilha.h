#pragma once

// A workbook of one sheet, filled cell by cell like a spreadsheet program
// driven from outside, then written to an .xlsx file. Every value is a text
// cell unless written as money: a value beginning "=" stays text, never a
// formula. Column widths are fitted to the widest value of each column from
// the header row down (the title lines above it may run over their neighbours).
//
//     TPlanilha planilha(QStringLiteral("Estimativa de Faturamento"));
//     planilha.escreverTexto(1, 1, titulo);
//     planilha.escreverMoeda(7, 5, 1234.5);
//     planilha.gravar(caminho);

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QSqlRecord;
class QVariant;

class TPlanilha {
public:
    explicit TPlanilha(const QString& titulo = QString());

    const QString& titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo) { m_titulo = titulo; }

    // Row and column count from 1, as on the sheet. A cell written again takes
    // the new value.
    void escreverTexto(int linha, int coluna, const QString& valor);
    void escreverMoeda(int linha, int coluna, double valor);

    // The value held, empty when nothing was written there.
    QString texto(int linha, int coluna) const;
    bool isVazia() const { return m_celulas.empty(); }
    // The first row whose widths count (the header row).
    void setLinhaCabecalho(int linha) { m_linhaCabecalho = linha; }

    // Writes the .xlsx; throws std::runtime_error when it cannot. A file that
    // was there is replaced only once the new one is complete.
    void gravar(const QString& caminho) const;

    // Writes the workbook into the reports folder under a new name made of
    // `base` and the time (TRelatorio::novoArquivo), hands it to the document
    // opener and returns its path. A file that cannot be written throws
    // std::runtime_error; one the desktop cannot open is said in a warning.
    QString exibir(const QString& base) const;

    // Fills the sheet from the rows read (TDMRelatorios, which reads all of
    // them or raises): escreverLinha(record, row) for each of them, from row
    // `primeiraLinha` down; progresso(done, total) after each. Returns whether
    // the sheet is whole and may be shown. Without rows it shows the warning
    // "Não há dados a serem exibidos!" and returns false. An exception while
    // the rows are written shows the "Erro" box "#Erro:" + line break + its
    // message, ends the loop and returns false: no workbook is made of part
    // of the rows.
    static const QString mensagemSemDados;
    bool preencher(const std::vector<QSqlRecord>& registros, int primeiraLinha,
                   const std::function<void(const QSqlRecord&, int)>& escreverLinha,
                   const std::function<void(int, int)>& progresso = {});
    // The text of a value read from the database (TRelatorio::formatarValor).
    static QString textoDoValor(const QVariant& valor);

    // Width, in characters, given to a column whose widest value has `caracteres`.
    static double larguraColuna(int caracteres);

private:
    struct Celula {
        QString texto;
        double numero = 0;
        bool moeda = false;
    };

    QString m_titulo;
    int m_linhaCabecalho = 1;
    std::map<std::pair<int, int>, Celula> m_celulas;
};
