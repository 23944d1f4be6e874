/*
 * Collects cells in memory and turns them into an .xlsx file with libxlsxwriter. The write methods
 * and preencher fill a map keyed by row and column, and gravar walks that map in order, writing
 * each cell and measuring column widths on the way. exibir picks a new file name, calls gravar and
 * opens the result. The header row has to be set before gravar, since it decides which rows count
 * for the widths; nothing touches the disk until then.
 */
#include "production/files/unitPlanilha.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/reports/unitRelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Money in reais as the Brazilian spreadsheet shows it.
const char* const formatoMoeda = "[$R$-416] #,##0.00";

// Widest a column gets, in characters.
constexpr int larguraMaxima = 80;

// libxlsxwriter takes its strings as UTF-8, and the exception texts in this class use the same
// encoding.
std::string utf8(const QString& texto)
{
    return texto.toUtf8().toStdString();
}

// Turns a library error code into an exception. Callers pass the final path, so the message names
// the file the user asked for and not the partial one.
void exigir(lxw_error erro, const QString& caminho)
{
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error("Não foi possível gravar a planilha " + utf8(caminho) + ": " + lxw_strerror(erro));
}

} // namespace

const QString TPlanilha::mensagemSemDados = QStringLiteral("Não há dados a serem exibidos!");

TPlanilha::TPlanilha(const QString& titulo)
    : m_titulo(titulo)
{
}

// An empty text still creates an entry, so isVazia becomes false, although gravar writes nothing
// to the sheet for it.
void TPlanilha::escreverTexto(int linha, int coluna, const QString& valor)
{
    if (linha < 1 || coluna < 1)
        throw std::out_of_range("TPlanilha: célula fora da planilha");
    Celula& celula = m_celulas[{linha, coluna}];
    celula.texto = valor;
    // A rewritten cell may have held money before; without this reset gravar would still write it
    // as a number.
    celula.moeda = false;
    celula.numero = 0;
}

void TPlanilha::escreverMoeda(int linha, int coluna, double valor)
{
    if (linha < 1 || coluna < 1)
        throw std::out_of_range("TPlanilha: célula fora da planilha");
    Celula& celula = m_celulas[{linha, coluna}];
    celula.moeda = true;
    celula.numero = valor;
    // The text is kept beside the number for texto() and for the width measurement: 1234.5 gives
    // "1234.50". The sheet itself receives the number.
    celula.texto = QString::number(valor, 'f', 2);
}

QString TPlanilha::texto(int linha, int coluna) const
{
    // find is used because operator[] would insert an empty cell, which a const method cannot do.
    const auto celula = m_celulas.find({linha, coluna});
    return celula == m_celulas.end() ? QString() : celula->second.texto;
}

// Examples: 3 characters give 9 (5 raised to the minimum), 20 give 22, and 100 give 80 (102
// lowered to the maximum).
double TPlanilha::larguraColuna(int caracteres)
{
    // Room for the text plus a little air, never narrower than the default column.
    return std::clamp(caracteres + 2, 9, larguraMaxima);
}

void TPlanilha::gravar(const QString& caminho) const
{
    // Written beside the target and moved over it once complete.
    const QString parcial = caminho + QStringLiteral(".parcial");
    QFile::remove(parcial);

    lxw_workbook* livro = workbook_new(QFile::encodeName(parcial).constData());
    if (!livro)
        throw std::runtime_error("Não foi possível criar a planilha " + utf8(caminho));

    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_format* moeda = workbook_add_format(livro);
    format_set_num_format(moeda, formatoMoeda);

    const std::string titulo = utf8(m_titulo);
    lxw_doc_properties propriedades{};
    // The library's field is a plain char*, hence the cast. The local titulo outlives
    // workbook_close, so the pointer stays valid for as long as the workbook exists.
    propriedades.title = const_cast<char*>(titulo.c_str());
    workbook_set_properties(livro, &propriedades);

    std::vector<int> larguras;
    // From here until workbook_close errors are only recorded, not thrown, because closing is what
    // frees the workbook. A missing sheet is treated as an error too, which skips both loops.
    lxw_error erro = folha ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const auto& [posicao, celula] : m_celulas) {
        if (erro != LXW_NO_ERROR)
            break;
        // Cells count from 1 in this class and from 0 in the library, so (1, 1) becomes (0, 0).
        const auto linha = static_cast<lxw_row_t>(posicao.first - 1);
        const auto coluna = static_cast<lxw_col_t>(posicao.second - 1);
        if (celula.moeda)
            erro = worksheet_write_number(folha, linha, coluna, celula.numero, moeda);
        else if (!celula.texto.isEmpty())
            erro = worksheet_write_string(folha, linha, coluna, utf8(celula.texto).c_str(), nullptr);

        if (posicao.first >= m_linhaCabecalho) {
            if (larguras.size() < static_cast<size_t>(posicao.second))
                larguras.resize(static_cast<size_t>(posicao.second), 0);
            // Money shows with its thousands separators and the currency sign.
            const int tamanho = static_cast<int>(celula.texto.size()) + (celula.moeda ? 6 : 0);
            // Keeps the widest value seen in the column. Money of 1234.5 measures 7 characters
            // plus 6, so 13, and larguraColuna then makes the column 15 wide.
            int& largura = larguras[static_cast<size_t>(posicao.second - 1)];
            largura = std::max(largura, tamanho);
        }
    }
    // A width of 0 means that no text was measured in that column from the header row down; it
    // keeps the default width.
    for (size_t coluna = 0; erro == LXW_NO_ERROR && coluna < larguras.size(); ++coluna) {
        if (larguras[coluna] > 0)
            erro = worksheet_set_column(folha, static_cast<lxw_col_t>(coluna), static_cast<lxw_col_t>(coluna),
                                        larguraColuna(larguras[coluna]), nullptr);
    }

    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error fechamento = workbook_close(livro);
    // The cell error is checked before the closing error, so the message reports the earlier cause
    // when both occur.
    try {
        exigir(erro, caminho);
        exigir(fechamento, caminho);
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    // QFile::rename does not overwrite, so the old target has to go first. By now the partial file
    // is closed and has passed both checks.
    QFile::remove(caminho);
    if (!QFile::rename(parcial, caminho)) {
        QFile::remove(parcial);
        throw std::runtime_error("Não foi possível gravar a planilha " + utf8(caminho));
    }
    tornarArquivoPrivado(caminho);
}

QString TPlanilha::exibir(const QString& base) const
{
    const QString caminho = TRelatorio::novoArquivo(base, QStringLiteral("xlsx"));
    gravar(caminho);
    if (!Plataforma::atual().abrirDocumento(caminho))
        mensagemAviso(QStringLiteral("Não foi possível abrir a planilha ") + QDir::toNativeSeparators(caminho)
                      + QLatin1Char('.'));
    return caminho;
}

bool TPlanilha::preencher(const std::vector<QSqlRecord>& registros, int primeiraLinha,
                          const std::function<void(const QSqlRecord&, int)>& escreverLinha,
                          const std::function<void(int, int)>& progresso)
{
    if (registros.empty()) {
        mensagemAviso(mensagemSemDados);
        return false;
    }

    const int total = static_cast<int>(registros.size());
    int linha = primeiraLinha;
    try {
        // With three records and primeiraLinha 7, rows 7, 8 and 9 are written and progresso
        // receives (1, 3), (2, 3) and (3, 3). It runs inside the same try, so an exception from it
        // also ends the filling.
        for (int feitos = 0; feitos < total; ++feitos) {
            escreverLinha(registros[static_cast<size_t>(feitos)], linha);
            ++linha;
            if (progresso)
                progresso(feitos + 1, total);
        }
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        // A sheet with part of the rows would pass for the whole month.
        mensagemCaixa(QStringLiteral("Erro"), QStringLiteral("#Erro:\r\n") + QString::fromUtf8(erro.what()));
        // The rows written before the failure stay in m_celulas, so the caller must respect the
        // false result and not call gravar on this object.
        return false;
    }
    return true;
}

QString TPlanilha::textoDoValor(const QVariant& valor)
{
    return TRelatorio::formatarValor(valor);
}
