/*
 * Holds a printout as text (a title, header and footer lines, columns, rows and their emphasis)
 * and turns it into a paged A4 PDF. Columns come first, because setting them clears the rows; rows
 * are then added one by one or read from an executed query by carregar, which formats each value
 * as text. On exibir, an empty report only shows a box. Otherwise a free file name is chosen,
 * gravarPDF has montarDocumento build a rich-text document from the model, and each page is
 * painted as a slice of it between two bands, before the file goes to the desktop's viewer.
 */
#include "core/reports/unitRelatorio.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <stdexcept>

const QString TRelatorio::tituloSemDados = QStringLiteral("Atenção");
const QString TRelatorio::mensagemSemDados = QStringLiteral("Não há dados para ser exibido!");

namespace {

// Printed in the top band of each page and also stored as the creator in the PDF's properties.
const QString nomePrograma = QStringLiteral("KORVA - Módulo Município");

// Colours of the layout.
const QColor corTitulo(0x1f, 0x3a, 0x5f);
const QColor corTextoSecundario(0x55, 0x55, 0x55);
const QColor corFundoTitulos(0xdd, 0xe4, 0xee);
const QColor corFundoAlternado(0xf4, 0xf6, 0xf9);
const QColor corLinhas(0x9a, 0xa4, 0xb0);
const QColor corFundoGrupo(0xe8, 0xed, 0xf3);
const QColor corFundoSubtotal(0xfa, 0xfa, 0xfa);

// Body, header and band sizes in points.
constexpr double tamanhoTitulo = 14;
constexpr double tamanhoCabecalho = 9;
constexpr double tamanhoTabela = 8.5;
constexpr double tamanhoBanda = 7;

// The families are tried in order, and the sans-serif hint guides the substitute when none of them
// is installed. Sizes are in points, so the same font serves the document and the bands whatever
// the resolution of the device.
QFont fonteRelatorio(double pontos)
{
    QFont fonte;
    fonte.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSizeF(pontos);
    return fonte;
}

QTextCharFormat letra(double pontos, bool negrito = false, const QColor& cor = Qt::black)
{
    QTextCharFormat formato;
    formato.setFont(fonteRelatorio(pontos));
    // The weight and colour must follow setFont, which writes all the font properties into the
    // format and would reset a weight set earlier.
    formato.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    formato.setForeground(cor);
    return formato;
}

// Decides which query columns carregar aligns right. It goes by the field's type and not its
// content, so a number the driver delivers as text stays aligned left.
bool isNumero(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Letters and digits of the text without accents, the rest turned into "_".
QString nomeSeguro(const QString& texto)
{
    QString resultado;
    bool separar = false;
    // Decomposition splits an accented letter into its base letter and a combining mark, and the
    // mark is then dropped: "São" gives "Sao". Without it the whole "ã" would count as a
    // separator.
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            // The "_" is written only when another letter follows, so a run of separators gives a
            // single one and none appears at either end: "Municípios - São Paulo!" becomes
            // "Municipios_Sao_Paulo". A text with no usable character gives an empty result, which
            // nomeArquivo replaces.
            if (separar && !resultado.isEmpty())
                resultado += QLatin1Char('_');
            separar = false;
            resultado += c;
        } else {
            separar = true;
        }
    }
    return resultado;
}

// The report as a document: title, header lines, the table (its title row
// repeated on every page) and the footer lines.
void montarDocumento(QTextDocument& documento, const TRelatorio& relatorio)
{
    // Lengths of text formats count in pixels of a 96 dpi screen, whatever
    // the device the document is laid out for.
    constexpr double ponto = 96.0 / 72.0;

    // A new document already holds one empty block. The title formats and fills that one, while
    // the later lines each insert a block of their own; inserting one for the title too would
    // leave a blank line on top.
    QTextCursor cursor(&documento);

    QTextBlockFormat blocoTitulo;
    blocoTitulo.setBottomMargin(3 * ponto);
    cursor.setBlockFormat(blocoTitulo);
    cursor.insertText(relatorio.titulo(), letra(tamanhoTitulo, true, corTitulo));

    QTextBlockFormat blocoCabecalho;
    blocoCabecalho.setBottomMargin(1 * ponto);
    for (const QString& linha : relatorio.cabecalho()) {
        cursor.insertBlock(blocoCabecalho);
        cursor.insertText(linha, letra(tamanhoCabecalho, false, corTextoSecundario));
    }

    QTextBlockFormat blocoAntesTabela;
    blocoAntesTabela.setTopMargin(4 * ponto);
    // An empty block in 2-point type, so that it adds little more than its margin between the
    // header lines and the table.
    cursor.insertBlock(blocoAntesTabela, letra(2));

    const int colunas = static_cast<int>(relatorio.colunas().size());
    // Without columns there is no table, and the footer lines follow the header directly.
    if (colunas > 0) {
        QTextTableFormat formatoTabela;
        formatoTabela.setHeaderRowCount(1);
        formatoTabela.setBorderCollapse(true);
        formatoTabela.setBorder(0.6 * ponto);
        formatoTabela.setBorderBrush(corLinhas);
        formatoTabela.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        formatoTabela.setCellSpacing(0);
        formatoTabela.setWidth(QTextLength(QTextLength::PercentageLength, 100));

        // With collapsed borders each cell draws its own.
        QTextTableCellFormat formatoCelula;
        formatoCelula.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        formatoCelula.setBorder(0.6 * ponto);
        formatoCelula.setBorderBrush(corLinhas);
        formatoCelula.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        formatoCelula.setLeftPadding(3.5 * ponto);
        formatoCelula.setRightPadding(3.5 * ponto);
        formatoCelula.setTopPadding(1.6 * ponto);
        formatoCelula.setBottomPadding(1.6 * ponto);
        // The variants are copies, so borders and padding must be complete in formatoCelula before
        // this point; a later change to it would not reach them.
        QTextTableCellFormat formatoTitulos = formatoCelula;
        formatoTitulos.setBackground(corFundoTitulos);
        QTextTableCellFormat formatoAlternado = formatoCelula;
        formatoAlternado.setBackground(corFundoAlternado);
        const QTextCharFormat letraTitulos = letra(tamanhoTabela, true);
        const QTextCharFormat letraCelulas = letra(tamanhoTabela);

        QTextTableCellFormat formatoGrupo = formatoCelula;
        formatoGrupo.setBackground(corFundoGrupo);
        QTextTableCellFormat formatoSubtotal = formatoCelula;
        formatoSubtotal.setBackground(corFundoSubtotal);

        // One row more than the data, for the titles: table row 0 holds them and table row n holds
        // linhas()[n - 1].
        QTextTable* tabela = cursor.insertTable(relatorio.quantidadeLinhas() + 1, colunas, formatoTabela);
        // Cells are filled in document order, moving from one to the next;
        // the headings of groups are merged across the table afterwards.
        QTextCursor celula = tabela->cellAt(0, 0).firstCursorPosition();
        std::vector<int> grupos;
        for (int linha = 0; linha <= relatorio.quantidadeLinhas(); ++linha) {
            const bool titulos = linha == 0;
            const QStringList& textos = titulos ? relatorio.colunas()
                                                : relatorio.linhas()[static_cast<size_t>(linha - 1)];
            const TRelatorio::Destaque destaque = titulos ? TRelatorio::Destaque::nenhum
                                                          : relatorio.destaque(linha - 1);
            if (destaque == TRelatorio::Destaque::grupo)
                grupos.push_back(linha);
            // The first match wins: titles, then group, then subtotal, and only plain rows
            // alternate. The parity is that of the table row, so the first data row (1) is plain
            // and the second (2) shaded, and headings and subtotals count in the alternation too.
            const QTextTableCellFormat& formato = titulos ? formatoTitulos
                                                  : destaque == TRelatorio::Destaque::grupo    ? formatoGrupo
                                                  : destaque == TRelatorio::Destaque::subtotal ? formatoSubtotal
                                                  : linha % 2 == 0                             ? formatoAlternado
                                                                                               : formatoCelula;
            const bool negrito = titulos || destaque != TRelatorio::Destaque::nenhum;
            for (int coluna = 0; coluna < colunas; ++coluna) {
                tabela->cellAt(celula).setFormat(formato);
                QTextBlockFormat bloco;
                // A heading ends up spanning the whole table, where the first column's own
                // alignment, if right, would push its text to the far edge.
                bloco.setAlignment(destaque == TRelatorio::Destaque::grupo ? Qt::AlignLeft
                                                                          : relatorio.alinhamento(coluna));
                celula.setBlockFormat(bloco);
                celula.insertText(textos.value(coluna), negrito ? letraTitulos : letraCelulas);
                celula.movePosition(QTextCursor::NextCell);
            }
        }
        // Merging waits until the cells are filled because the loop above steps through exactly
        // "colunas" cells per row; a row already merged would have fewer, and the texts after it
        // would land in the wrong cells. The cells absorbed are empty, since adicionarGrupo gives
        // one text and adicionarLinha pads the rest.
        for (int linha : grupos)
            tabela->mergeCells(linha, 0, 1, colunas);
        // insertTable leaves the cursor inside the first cell, so without this move the footer
        // lines would be written there.
        cursor.movePosition(QTextCursor::End);
    }

    QTextBlockFormat blocoRodape;
    blocoRodape.setTopMargin(2 * ponto);
    for (const QString& linha : relatorio.rodape()) {
        cursor.insertBlock(blocoRodape);
        cursor.insertText(linha, letra(tamanhoCabecalho, true));
    }
}

// The bands of every page: program and printing time above, title and page
// number below, each parted from the body by a rule.
void desenharBandas(QPainter& pintor, const QRectF& area, double banda, double ponto, const QString& titulo,
                    const QString& emissao, int pagina, int paginas)
{
    // The band is the text height plus 8 points. Taking off 3 leaves the text box; the rule lies 1
    // point beyond it, and 2 points of air remain before the body. The bottom band mirrors this.
    const double alturaTexto = banda - 3 * ponto;
    pintor.save();
    pintor.setFont(fonteRelatorio(tamanhoBanda));
    pintor.setPen(corTextoSecundario);

    const QRectF topo(0, 0, area.width(), alturaTexto);
    pintor.drawText(topo, Qt::AlignLeft | Qt::AlignVCenter, nomePrograma);
    pintor.drawText(topo, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Emitido em ") + emissao);

    const QRectF base(0, area.height() - alturaTexto, area.width(), alturaTexto);
    const QString numero = QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas);
    // Measured against the painter's device, since widths for the screen would not match the PDF's
    // resolution.
    const double larguraNumero = QFontMetricsF(pintor.font(), pintor.device()).horizontalAdvance(numero);
    // The title gets what the page number leaves, less a gap of 6 points, and is cut with an
    // ellipsis when longer, so the two never overlap.
    const QRectF baseTitulo(base.left(), base.top(), base.width() - larguraNumero - 6 * ponto, base.height());
    pintor.drawText(baseTitulo, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(pintor.font(), pintor.device())
                        .elidedText(titulo, Qt::ElideRight, baseTitulo.width()));
    pintor.drawText(base, Qt::AlignRight | Qt::AlignVCenter, numero);

    pintor.setPen(QPen(corLinhas, 0.5 * ponto));
    pintor.drawLine(QPointF(0, alturaTexto + ponto), QPointF(area.width(), alturaTexto + ponto));
    pintor.drawLine(QPointF(0, base.top() - ponto), QPointF(area.width(), base.top() - ponto));
    pintor.restore();
}

} // namespace

TRelatorio::TRelatorio(const QString& titulo)
    : m_titulo(titulo)
{
}

// Call it before setAlinhamento and adicionarLinha: it resets every alignment to left and drops
// the rows, which were cut or padded to the old number of columns.
void TRelatorio::setColunas(const QStringList& titulos)
{
    m_colunas = titulos;
    m_alinhamentos.assign(static_cast<size_t>(titulos.size()), Qt::AlignLeft);
    limparLinhas();
}

Qt::Alignment TRelatorio::alinhamento(int coluna) const
{
    if (coluna < 0 || coluna >= static_cast<int>(m_alinhamentos.size()))
        return Qt::AlignLeft;
    return m_alinhamentos[static_cast<size_t>(coluna)];
}

void TRelatorio::setAlinhamento(int coluna, Qt::Alignment alinhamento)
{
    if (coluna < 0 || coluna >= static_cast<int>(m_alinhamentos.size()))
        return;
    // Only the horizontal part is kept; the vertical placement belongs to the cell format, which
    // centres it.
    m_alinhamentos[static_cast<size_t>(coluna)] = alinhamento & Qt::AlignHorizontal_Mask;
}

void TRelatorio::adicionarLinha(const QStringList& valores, Destaque destaque)
{
    // Each stored row has exactly as many cells as there are columns: with 4 columns, 2 values
    // gain two empty cells and 6 lose the last two. Before setColunas there are no columns, so a
    // row would be stored empty yet still count in isVazio.
    QStringList linha = valores.mid(0, m_colunas.size());
    while (linha.size() < m_colunas.size())
        linha << QString();
    m_linhas.push_back(linha);
    // m_linhas and m_destaques run in parallel, one emphasis per row at the same index, so they
    // must grow and be cleared together.
    m_destaques.push_back(destaque);
}

TRelatorio::Destaque TRelatorio::destaque(int linha) const
{
    if (linha < 0 || linha >= static_cast<int>(m_destaques.size()))
        return Destaque::nenhum;
    return m_destaques[static_cast<size_t>(linha)];
}

void TRelatorio::limparLinhas()
{
    m_linhas.clear();
    m_destaques.clear();
}

void TRelatorio::carregar(QSqlQuery& query, const QStringList& titulos)
{
    if (!query.isActive())
        throw std::runtime_error("TRelatorio.carregar: a consulta não foi executada");
    const QSqlRecord registro = query.record();
    QStringList nomes;
    // Titles replace the field names by position. With 3 fields and 2 titles the third column
    // keeps its field name; titles beyond the last field are ignored.
    for (int i = 0; i < registro.count(); ++i)
        nomes << (i < titulos.size() ? titulos.at(i) : registro.fieldName(i));
    // Clears the rows before anything is fetched, and also the alignments, so the right alignment
    // of number columns has to come after it. If the fetch then fails, the new columns stay in
    // place without rows.
    setColunas(nomes);
    for (int i = 0; i < registro.count(); ++i) {
        if (isNumero(registro.field(i).metaType()))
            setAlinhamento(i, Qt::AlignRight);
    }

    // All the rows or none: a fetch that fails midway raises and leaves the
    // model without rows, so no report is printed from a short read.
    std::vector<QStringList> linhas;
    lerCadaLinha(query, [&](const QSqlQuery& lida) {
        QStringList linha;
        linha.reserve(registro.count());
        for (int i = 0; i < registro.count(); ++i)
            linha << formatarValor(lida.value(i));
        linhas.push_back(linha);
    });
    // Reached only when the whole result has been read; until then the rows wait in the local
    // list.
    for (const QStringList& linha : linhas)
        adicionarLinha(linha);
}

QString TRelatorio::formatarValor(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: {
        const QTime hora = valor.toTime();
        // Seconds appear only when they are not zero: 14:30:00 reads "14:30" and 14:30:05 in full.
        return hora.toString(hora.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        const QTime hora = momento.time();
        // Midnight is taken as a date without a time, so a moment at exactly 00:00:00 prints as
        // the date alone.
        if (hora == QTime(0, 0))
            return momento.toString(QStringLiteral("dd/MM/yyyy"));
        return momento.toString(hora.second() == 0 ? QStringLiteral("dd/MM/yyyy HH:mm")
                                                   : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        // The locale is fixed rather than the system's, so the output is the same on every
        // machine: 1234.5 reads "1.234,50". Integers do not come through here and print without
        // separators.
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2);
    case QMetaType::QString: {
        // CHAR columns come padded with blanks.
        QString texto = valor.toString();
        qsizetype fim = texto.size();
        // Removes trailing blanks only; leading ones stay, and a text made only of blanks becomes
        // empty.
        while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
            --fim;
        texto.truncate(fim);
        return texto;
    }
    default:
        return valor.toString();
    }
}

QString TRelatorio::nomeArquivo() const
{
    // A name set by the caller is returned as given; only the title goes through nomeSeguro.
    if (!m_nomeArquivo.isEmpty())
        return m_nomeArquivo;
    const QString nome = nomeSeguro(m_titulo);
    return nome.isEmpty() ? QStringLiteral("relatorio") : nome;
}

void TRelatorio::gravarPDF(const QString& caminho) const
{
    QPdfWriter pdf(caminho);
    pdf.setCreator(nomePrograma);
    pdf.setTitle(m_titulo);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  m_paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter));

    // Device pixels per point: 300 / 72, about 4.17. It serves the bands, which are painted
    // directly; montarDocumento uses its own factor for the document's lengths.
    const double ponto = pdf.resolution() / 72.0;
    const QRectF area(QPointF(0, 0), QSizeF(pdf.pageLayout().paintRectPixels(pdf.resolution()).size()));
    // Each band: a line of small text, a rule and some air before the body.
    const double banda = QFontMetricsF(fonteRelatorio(tamanhoBanda), &pdf).height() + 8 * ponto;
    // Must equal the page height given to the document below, since each page is found by
    // multiplying its index by this height.
    const double alturaCorpo = area.height() - 2 * banda;

    // The content goes in before the document meets its device and page
    // size, so that it is laid out once and not after every cell.
    QTextDocument documento;
    documento.setDefaultFont(fonteRelatorio(tamanhoTabela));
    // The PDF's page layout already provides the margins, so the document fills the whole width
    // between the bands.
    documento.setDocumentMargin(0);
    montarDocumento(documento, *this);
    documento.documentLayout()->setPaintDevice(&pdf);
    documento.setPageSize(QSizeF(area.width(), alturaCorpo));

    QPainter pintor;
    // Fails when the file cannot be opened for writing, for example when the folder is missing.
    if (!pintor.begin(&pdf))
        throw std::runtime_error("Não foi possível gravar o relatório " + caminho.toStdString());

    // Taken once, so that all pages and copies carry the same printing time.
    const QString emissao = Plataforma::atual().agora().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const int paginas = documento.pageCount();
    // Sheets run through all the copies: 3 pages in 2 copies give folha 0 to 5 and pagina 0, 1, 2,
    // 0, 1, 2, so each copy is complete and numbered from 1. The writer starts with a page open,
    // hence newPage only from the second sheet on.
    for (int folha = 0; folha < paginas * m_copias; ++folha) {
        const int pagina = folha % paginas;
        if (folha > 0)
            pdf.newPage();
        desenharBandas(pintor, area, banda, ponto, m_titulo, emissao, pagina + 1, paginas);

        const QRectF corpo(0, pagina * alturaCorpo, area.width(), alturaCorpo);
        pintor.save();
        // The document is one tall strip. Shifting it up by the page's start and down by the band
        // puts that page's slice just under the top band. The clip is set after the shift because
        // corpo is in document coordinates; it keeps the neighbouring pages out of the bands.
        pintor.translate(0, banda - corpo.top());
        pintor.setClipRect(corpo);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = corpo;
        documento.documentLayout()->draw(&pintor, contexto);
        pintor.restore();
    }
    // Writing can also fail after a good start, as on a full disk, so the result is checked once
    // the painter has finished the file. A missing file has size 0 as well.
    if (!pintor.end() || QFileInfo(caminho).size() == 0)
        throw std::runtime_error("Não foi possível gravar o relatório " + caminho.toStdString());
    tornarArquivoPrivado(caminho);
}

QString TRelatorio::pastaRelatorios()
{
    return pastaPrivada(Plataforma::atual().caminhoAplicacao(), QStringLiteral("relatorios"));
}

QString TRelatorio::novoArquivo(const QString& base, const QString& extensao)
{
    const QString pasta = pastaRelatorios();
    const QString inicio = pasta + QLatin1Char('/') + base + QLatin1Char('_')
        + Plataforma::atual().agora().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString ponto = QLatin1Char('.') + extensao;
    QString caminho = inicio + ponto;
    // The first name has no number and the next ones count from 2: base_time.pdf, base_time_2.pdf,
    // base_time_3.pdf. The file is not created here, so the name is taken only once the caller
    // writes it.
    for (int seguinte = 2; QFileInfo::exists(caminho); ++seguinte)
        caminho = inicio + QLatin1Char('_') + QString::number(seguinte) + ponto;
    return caminho;
}

QString TRelatorio::exibir() const
{
    if (isVazio()) {
        mensagemCaixa(tituloSemDados, mensagemSemDados);
        return QString();
    }

    const QString caminho = novoArquivo(nomeArquivo(), QStringLiteral("pdf"));
    gravarPDF(caminho);
    // Failing to open the viewer is not an error of the report: the PDF is already written, so the
    // user is told where it is and the path is still returned.
    if (!Plataforma::atual().abrirDocumento(caminho))
        mensagemAviso(QStringLiteral("Não foi possível abrir o relatório ") + QDir::toNativeSeparators(caminho)
                      + QLatin1Char('.'));
    return caminho;
}
