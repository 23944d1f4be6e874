/*
 * Opens an .xlsx as a zip, copies four of its XML parts into memory and turns the sheet's cells
 * into a map keyed by reference, such as "B7". Shared strings and styles are parsed before the
 * cells, which point into both by index. Only the sheet is required: without it falha() gives the
 * reason and the map stays empty, while another part missing just leaves texts, formats or the
 * title empty. The row queries work on that map alone.
 */
#include "tests/support/PlanilhaLida.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <zip.h>

namespace {

// The bytes of one part of the archive; empty when it is not there.
QByteArray lerParte(zip_t* arquivo, const char* nome)
{
    // The uncompressed size from the archive's directory sizes the buffer, so one read takes the
    // whole part.
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat(arquivo, nome, 0, &info) != 0)
        return {};
    zip_file_t* parte = zip_fopen(arquivo, nome, 0);
    if (!parte)
        return {};
    QByteArray dados(static_cast<qsizetype>(info.size), '\0');
    const zip_int64_t lidos = zip_fread(parte, dados.data(), info.size);
    zip_fclose(parte);
    if (lidos < 0)
        return {};
    dados.resize(static_cast<qsizetype>(lidos));
    return dados;
}

// The text of an element and of every <t> under it (rich-text runs).
QString textoDe(const QDomElement& elemento)
{
    QString texto;
    const QDomNodeList ts = elemento.elementsByTagName(QStringLiteral("t"));
    for (int i = 0; i < ts.count(); ++i)
        texto += ts.at(i).toElement().text();
    return texto;
}

// Base 26 with digits from A = 1 to Z = 26 and no zero: "AQ" gives 1 * 26 + 17 = 43. Expects
// capital letters only, which the pattern in linha() ensures.
int numeroColuna(const QString& letras)
{
    int coluna = 0;
    for (QChar c : letras)
        coluna = coluna * 26 + (c.unicode() - 'A' + 1);
    return coluna;
}

} // namespace

PlanilhaLida::PlanilhaLida(const QString& caminho)
{
    int erro = 0;
    zip_t* arquivo = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    if (!arquivo) {
        motivo = QStringLiteral("não é um zip (%1)").arg(erro);
        return;
    }
    // Every part is copied out before the archive closes, so the early returns below have nothing
    // left to release.
    const QByteArray folha = lerParte(arquivo, "xl/worksheets/sheet1.xml");
    const QByteArray compartilhados = lerParte(arquivo, "xl/sharedStrings.xml");
    const QByteArray estilos = lerParte(arquivo, "xl/styles.xml");
    const QByteArray propriedades = lerParte(arquivo, "docProps/core.xml");
    zip_close(arquivo);

    QDomDocument documento;
    if (folha.isEmpty() || !documento.setContent(folha)) {
        motivo = QStringLiteral("sem a folha xl/worksheets/sheet1.xml legível");
        return;
    }

    // One entry per <si>, even an empty one, since cells refer to these texts by position.
    QStringList textos;
    QDomDocument documentoTextos;
    if (!compartilhados.isEmpty() && documentoTextos.setContent(compartilhados)) {
        const QDomNodeList itens = documentoTextos.elementsByTagName(QStringLiteral("si"));
        for (int i = 0; i < itens.count(); ++i)
            textos << textoDe(itens.at(i).toElement());
    }

    // Style index -> number format code.
    QStringList formatosDosEstilos;
    QDomDocument documentoEstilos;
    if (!estilos.isEmpty() && documentoEstilos.setContent(estilos)) {
        // Holds only the codes the file declares; a style using any other id gets an empty format.
        QMap<int, QString> codigos;
        const QDomNodeList formatos = documentoEstilos.elementsByTagName(QStringLiteral("numFmt"));
        for (int i = 0; i < formatos.count(); ++i) {
            const QDomElement f = formatos.at(i).toElement();
            codigos.insert(f.attribute(QStringLiteral("numFmtId")).toInt(), f.attribute(QStringLiteral("formatCode")));
        }
        // Only the <xf> elements under cellXfs count, as a cell's "s" attribute is an index into
        // that list. Without a cellXfs the element is null and the loop does not run.
        const QDomElement xfs = documentoEstilos.elementsByTagName(QStringLiteral("cellXfs")).at(0).toElement();
        for (QDomElement xf = xfs.firstChildElement(QStringLiteral("xf")); !xf.isNull();
             xf = xf.nextSiblingElement(QStringLiteral("xf")))
            formatosDosEstilos << codigos.value(xf.attribute(QStringLiteral("numFmtId")).toInt());
    }

    QDomDocument documentoPropriedades;
    // Namespace processing (the true) is what lets the title be found by its namespace, whatever
    // prefix the file uses.
    if (!propriedades.isEmpty() && documentoPropriedades.setContent(propriedades, true)) {
        const QDomNodeList titulos = documentoPropriedades.elementsByTagNameNS(
            QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("title"));
        if (titulos.count() > 0)
            titulo = titulos.at(0).toElement().text();
    }

    const QDomNodeList cs = documento.elementsByTagName(QStringLiteral("c"));
    for (int i = 0; i < cs.count(); ++i) {
        const QDomElement c = cs.at(i).toElement();
        Celula celula;
        const QString tipo = c.attribute(QStringLiteral("t"));
        const QString v = c.firstChildElement(QStringLiteral("v")).text();
        celula.formula = !c.firstChildElement(QStringLiteral("f")).isNull();
        // Here <v> is not the text but its index in the shared strings; an index out of range
        // gives an empty text.
        if (tipo == QStringLiteral("s")) {
            celula.texto = true;
            celula.valor = textos.value(v.toInt());
        } else if (tipo == QStringLiteral("inlineStr")) {
            celula.texto = true;
            celula.valor = textoDe(c.firstChildElement(QStringLiteral("is")));
        } else if (tipo == QStringLiteral("str")) {
            // A string computed by a formula, written directly in <v>.
            celula.texto = true;
            celula.valor = v;
        } else {
            celula.valor = v;
        }
        if (c.hasAttribute(QStringLiteral("s")))
            celula.formato = formatosDosEstilos.value(c.attribute(QStringLiteral("s")).toInt());
        celulas.insert(c.attribute(QStringLiteral("r")), celula);
    }
}

// Inverse of numeroColuna. Taking 1 off first makes up for the missing zero digit: 43 gives 42 %
// 26 = 16, "Q", then 42 / 26 = 1, "A". Zero or less gives an empty string.
QString PlanilhaLida::letraColuna(int coluna)
{
    QString letras;
    while (coluna > 0) {
        const int resto = (coluna - 1) % 26;
        letras.prepend(QChar('A' + resto));
        coluna = (coluna - 1) / 26;
    }
    return letras;
}

// Finds the row's last column, then walks from A to it, so a gap becomes an empty string: a row
// with only C5 gives two empty values and C5's. A row without cells gives an empty list.
QStringList PlanilhaLida::linha(int numero) const
{
    int ultima = 0;
    static const QRegularExpression referencia(QStringLiteral("^([A-Z]+)(\\d+)$"));
    for (auto it = celulas.cbegin(); it != celulas.cend(); ++it) {
        const QRegularExpressionMatch m = referencia.match(it.key());
        if (m.hasMatch() && m.captured(2).toInt() == numero)
            ultima = std::max(ultima, numeroColuna(m.captured(1)));
    }
    QStringList valores;
    for (int coluna = 1; coluna <= ultima; ++coluna)
        valores << valor(letraColuna(coluna) + QString::number(numero));
    return valores;
}

// Compares the row numbers as integers because the map sorts its keys as text, with "A10" before
// "A9". Gives 0 when there are no cells.
int PlanilhaLida::ultimaLinha() const
{
    int ultima = 0;
    static const QRegularExpression numeros(QStringLiteral("(\\d+)$"));
    for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
        ultima = std::max(ultima, numeros.match(it.key()).captured(1).toInt());
    return ultima;
}
