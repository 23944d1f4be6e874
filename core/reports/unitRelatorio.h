#pragma once

// The program's printouts. A report is a title, header lines, a table of text
// rows and footer lines, laid out in code and written to an A4 PDF, which the
// desktop's document viewer then opens for preview and printing.
//
//     TRelatorio relatorio(QStringLiteral("Municípios"));
//     relatorio.adicionarCabecalho(QStringLiteral("Pesquisa: MAC"));
//     relatorio.carregar(query);            // or setColunas() + adicionarLinha()
//     relatorio.exibir();

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QSqlQuery;

class TRelatorio {
public:
    // The box shown, titled "Atenção", when a report has no rows.
    static const QString tituloSemDados;
    static const QString mensagemSemDados;

    explicit TRelatorio(const QString& titulo = QString());

    const QString& titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo) { m_titulo = titulo; }

    // Lines under the title: station, filters, period...
    const QStringList& cabecalho() const { return m_cabecalho; }
    void adicionarCabecalho(const QString& linha) { m_cabecalho << linha; }
    // Lines after the table: totals, notes.
    const QStringList& rodape() const { return m_rodape; }
    void adicionarRodape(const QString& linha) { m_rodape << linha; }

    // The column titles. Setting them drops the rows and the alignments.
    const QStringList& colunas() const { return m_colunas; }
    void setColunas(const QStringList& titulos);
    // Left unless set; out-of-range columns are ignored.
    Qt::Alignment alinhamento(int coluna) const;
    void setAlinhamento(int coluna, Qt::Alignment alinhamento);

    // How a row prints: a plain one; the heading of a group, its text in the
    // first cell and printed across the whole table; the subtotals closing a
    // group. Headings and subtotals print in bold.
    enum class Destaque { nenhum, grupo, subtotal };

    const std::vector<QStringList>& linhas() const { return m_linhas; }
    int quantidadeLinhas() const { return static_cast<int>(m_linhas.size()); }
    bool isVazio() const { return m_linhas.empty(); }
    // A row with more cells than columns is cut, one with fewer filled with
    // empty cells.
    void adicionarLinha(const QStringList& valores, Destaque destaque = Destaque::nenhum);
    void adicionarGrupo(const QString& texto) { adicionarLinha({texto}, Destaque::grupo); }
    void adicionarSubtotal(const QStringList& valores) { adicionarLinha(valores, Destaque::subtotal); }
    Destaque destaque(int linha) const;
    void limparLinhas();

    // Columns from the query's fields (their names, or the titles given, in
    // order), number columns aligned right, and a row for every record from the
    // query's current position on. The query must have been executed. A fetch
    // that fails midway raises (ErroBanco) with no row added.
    void carregar(QSqlQuery& query, const QStringList& titulos = {});
    // How a field value reads in a report: dates dd/MM/yyyy, times HH:mm,
    // decimals with two places and a decimal comma, texts without trailing
    // blanks, null as empty.
    static QString formatarValor(const QVariant& valor);

    // Portrait unless set; wide tables read better in landscape.
    bool isPaisagem() const { return m_paisagem; }
    void setPaisagem(bool paisagem) { m_paisagem = paisagem; }

    // How many copies the PDF holds, one after the other, each numbered from
    // its first page; one unless set, at least one.
    int copias() const { return m_copias; }
    void setCopias(int copias) { m_copias = copias < 1 ? 1 : copias; }

    // Base of the PDF's name; the title's letters and digits unless set.
    QString nomeArquivo() const;
    void setNomeArquivo(const QString& nome) { m_nomeArquivo = nome; }

    // Writes the report to the file, readable by its owner only; throws
    // std::runtime_error when it cannot.
    void gravarPDF(const QString& caminho) const;

    // Where the printouts go: the folder "relatorios" of the program folder,
    // readable by the user only (made when missing). Throws std::runtime_error
    // when it cannot be made.
    static QString pastaRelatorios();
    // A name for a new file there: the base, the time it was printed and the
    // extension, numbered when that name is taken, since a viewer may still
    // hold an earlier one open.
    static QString novoArquivo(const QString& base, const QString& extensao);

    // Without rows shows the box "Não há dados para ser exibido!" and writes
    // nothing (empty result). Otherwise writes the PDF into pastaRelatorios(),
    // named after the report and the time it was printed, hands it to the
    // document opener and returns its path. A file that cannot be written
    // throws std::runtime_error.
    QString exibir() const;

private:
    QString m_titulo;
    QStringList m_cabecalho;
    QStringList m_rodape;
    QStringList m_colunas;
    std::vector<Qt::Alignment> m_alinhamentos;
    std::vector<QStringList> m_linhas;
    std::vector<Destaque> m_destaques;
    bool m_paisagem = false;
    int m_copias = 1;
    QString m_nomeArquivo;
};
