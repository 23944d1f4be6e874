/*
 * Turns attendances into XML bytes in memory and hands them to the output device in blocks. The
 * constructor prepares the tags of the children once and queues the declaration with the root tag
 * still open; each escreverAtendimento then appends one record, and terminar closes the root. They
 * share `bloco` and `temAtendimento`, so terminar has to come last, and once: nothing else writes
 * the bytes still gathered when the object goes away.
 */
#include "production/exchange/unitEscritorProducaoXML.h"

#include "core/platform/unitUteis.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

namespace {

// How much of the file is gathered before each write, in bytes.
constexpr qsizetype tamanhoBloco = 256 * 1024;

// The most bytes one UTF-16 unit of a text can take: "&quot;".
constexpr qsizetype maiorEscrita = 6;

using E = TAtendimentoXML;

// Returns the position after the last byte copied, so the caller keeps writing from there. No
// terminator is added, and the room must already exist.
char* copiar(char* destino, QLatin1StringView texto)
{
    return std::copy(texto.begin(), texto.end(), destino);
}

} // namespace

void acrescentarTextoXML(QByteArray& destino, QStringView texto)
{
    const qsizetype inicio = destino.size();
    // Room for the worst case is taken first, so the loop writes through a plain pointer without
    // checking: "a&" gets 12 bytes, uses 6 ("a&amp;"), and the last resize cuts the rest.
    destino.resize(inicio + texto.size() * maiorEscrita);
    // Taken only after the resize, which may move the buffer; `inicio` is an offset and survives
    // the move.
    char* p = destino.data() + inicio;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case u'<': p = copiar(p, QLatin1StringView("&lt;")); break;
            case u'>': p = copiar(p, QLatin1StringView("&gt;")); break;
            case u'&': p = copiar(p, QLatin1StringView("&amp;")); break;
            case u'"': p = copiar(p, QLatin1StringView("&quot;")); break;
            // A CR written as itself is read back as a line feed.
            case u'\r': p = copiar(p, QLatin1StringView("&#13;")); break;
            default:
                if (c >= 0x20 || c == u'\t' || c == u'\n')
                    *p++ = char(c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            // The increment consumes the low half too. D83D DE00 becomes U+1F600, the four bytes
            // F0 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, texto[++i].unicode());
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *p++ = '?';
        } else if (c < 0xFFFE) {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    destino.resize(p - destino.constData());
}

TEscritorProducaoXML::TEscritorProducaoXML(QFileDevice& saida)
    : saida(saida)
{
    const QStringList& elementos = TImportacaoExportacaoProducao::elementosAtendimento();
    for (std::size_t i = 0; i < aberturas.size(); ++i) {
        const QByteArray nome = elementos.at(qsizetype(i)).toUtf8();
        aberturas[i] = "\n        <" + nome + '>';
        fechamentos[i] = "</" + nome + '>';
    }
    bloco.reserve(tamanhoBloco * 2);
    // The root's ">" is held back until a first attendance arrives, so that an empty file can
    // still end the tag with "/>".
    bloco.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos");
}

void TEscritorProducaoXML::escreverAtendimento(const TAtendimentoXML& atendimento)
{
    if (!temAtendimento) {
        bloco.append('>');
        temAtendimento = true;
    }
    bloco.append("\n    <atendimento>");
    for (std::size_t i = 0; i < aberturas.size(); ++i) {
        // This child holds elements instead of text, so its entry in `valores` is not read;
        // `recursos` and `tiposRecurso` go side by side by index.
        if (i == std::size_t(E::atendimentosRecurso)) {
            bloco.append("\n        <atendimentos_recurso>");
            for (std::size_t tipo = 0; tipo < atendimento.recursos.size(); ++tipo) {
                bloco.append("\n            <atendimento_recurso>\n                <tipo_recurso>");
                bloco.append(E::tiposRecurso[tipo]);
                bloco.append("</tipo_recurso>\n                <quantidade>");
                acrescentarTextoXML(bloco, atendimento.recursos[tipo]);
                bloco.append("</quantidade>\n            </atendimento_recurso>");
            }
            bloco.append("\n        </atendimentos_recurso>");
            continue;
        }
        bloco.append(aberturas[i]);
        acrescentarTextoXML(bloco, atendimento.valores[i]);
        bloco.append(fechamentos[i]);
    }
    bloco.append("\n    </atendimento>");
    if (bloco.size() >= tamanhoBloco)
        gravarBloco();
}

void TEscritorProducaoXML::terminar()
{
    // A root without attendances is closed in its own tag.
    bloco.append(temAtendimento ? "\n</atendimentos>\n" : "/>\n");
    gravarBloco();
}

void TEscritorProducaoXML::gravarBloco()
{
    // A short write counts as a failure just like -1.
    if (saida.write(bloco) != bloco.size())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(saida.fileName()), causaFalhaGravacao(saida))
                                     .toStdString());
    // Unlike clear(), this keeps the memory reserved for the next block.
    bloco.resize(0);
}
