/*
 * Turns tables into XML data packets and back. A packet is a list of fields plus rows of QVariant,
 * one value per field, and a null cell is an invalid QVariant, told in the XML by the attribute
 * being absent. On the way out, rows come from a finished query or one by one and go through
 * paraXml to a file. On the way in, a reader state pulls XML elements one at a time and either
 * keeps just the latest row, counting the ones it let go, or gathers them all when the whole
 * packet is wanted. Typed access by column name sits on top of the rows, and bad content is
 * reported as ErroPacote with the record or line it came from.
 */
#include "core/db/unitPacoteDados.h"

#include "core/platform/unitLeituraXML.h"
#include "core/platform/unitUteis.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

struct NomeTipo {
    TipoCampoPacote tipo;
    const char* nome;
};

// Searched both ways: by name when a FIELD is read, by type when one is written. A type without an
// entry here would be written as "string" by nomeTipo and its own name refused on reading.
constexpr NomeTipo nomesTipos[] = {
    {TipoCampoPacote::Texto, "string"},         {TipoCampoPacote::Inteiro2, "i2"},
    {TipoCampoPacote::Inteiro4, "i4"},          {TipoCampoPacote::Inteiro8, "i8"},
    {TipoCampoPacote::Real, "r8"},              {TipoCampoPacote::Fixo, "fixed"},
    {TipoCampoPacote::Data, "date"},            {TipoCampoPacote::Hora, "time"},
    {TipoCampoPacote::DataHora, "dateTime"},    {TipoCampoPacote::SQLDataHora, "SQLdateTime"},
    {TipoCampoPacote::Logico, "boolean"},       {TipoCampoPacote::Binario, "bin.hex"},
};

// Compares without regard to case and leaves tipo untouched when it answers false. The unsigned
// kinds go to the next wider signed one so that their whole range fits: "ui2" reaches 65535, too
// much for i2, so it becomes i4, and "ui4" becomes i8.
bool tipoPorNome(const QString& nome, TipoCampoPacote& tipo)
{
    for (const NomeTipo& n : nomesTipos)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
            tipo = n.tipo;
            return true;
        }
    // Types of the format this program does not write read as their nearest kind.
    static const QHash<QString, TipoCampoPacote> outros = {
        {QStringLiteral("string.uni"), TipoCampoPacote::Texto}, {QStringLiteral("ui1"), TipoCampoPacote::Inteiro2},
        {QStringLiteral("ui2"), TipoCampoPacote::Inteiro4},     {QStringLiteral("i1"), TipoCampoPacote::Inteiro2},
        {QStringLiteral("ui4"), TipoCampoPacote::Inteiro8},     {QStringLiteral("r4"), TipoCampoPacote::Real},
        {QStringLiteral("fixedfmt"), TipoCampoPacote::Fixo},
    };
    // The keys of this table are in lower case, so the name has to be lowered before the search.
    const auto it = outros.find(nome.toLower());
    if (it == outros.end())
        return false;
    tipo = it.value();
    return true;
}

// A binary field whose subtype is "Text" holds characters, not bytes: its value travels as escaped
// text, while other binary fields travel as hexadecimal. Reading and writing both ask here, so the
// two sides agree.
bool textoLongo(const TCampoPacote& campo)
{
    return campo.tipo == TipoCampoPacote::Binario
           && campo.subtipo.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0;
}

QString numeroReal(double valor)
{
    // The fewest digits that read back as the same double, so 0.1 is written "0.1" and not with a
    // tail of digits. The decimal point does not depend on the locale.
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

// The value's text in the row, by its field's type.
QString textoValor(const TCampoPacote& campo, const QVariant& valor)
{
    // Nulls have to be sorted out by the caller, as paraXml and texto do: here a null number would
    // come out as "0" and a null logical as "FALSE".
    switch (campo.tipo) {
    case TipoCampoPacote::Texto:
        return valor.toString();
    case TipoCampoPacote::Inteiro2:
    case TipoCampoPacote::Inteiro4:
    case TipoCampoPacote::Inteiro8:
        return QString::number(valor.toLongLong());
    case TipoCampoPacote::Real:
        return numeroReal(valor.toDouble());
    case TipoCampoPacote::Fixo:
        // A decimal the driver gave as text is kept digit for digit.
        if (valor.metaType().id() == QMetaType::QString)
            return valor.toString();
        // The declared decimals are restored here: 12.5 in a field with two decimals gives
        // "12.50".
        return QString::number(valor.toDouble(), 'f', campo.decimais);
    case TipoCampoPacote::Data:
        return formatoPacote::data(valor.toDate());
    case TipoCampoPacote::Hora:
        return formatoPacote::hora(valor.toTime());
    case TipoCampoPacote::DataHora:
    case TipoCampoPacote::SQLDataHora:
        return formatoPacote::dataHora(valor.toDateTime());
    case TipoCampoPacote::Logico:
        return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TipoCampoPacote::Binario:
        if (textoLongo(campo))
            return valor.toString();
        // Two upper case digits per byte, so the bytes 10 and 255 give "0AFF"; lerLinha counts on
        // that pairing when it reads them back.
        return QString::fromLatin1(valor.toByteArray().toHex().toUpper());
    }
    return valor.toString();
}

// Windows-1252: Latin-1 but for 0x80-0x9F.
QString decodificarWindows1252(const QByteArray& bytes)
{
    // Indexed by the byte minus 0x80: byte 0x80 takes the first entry, U+20AC (the euro sign), and
    // 0x9F the last, U+0178. The five bytes the code page leaves undefined, such as 0x81, keep
    // their own number, so no byte is lost.
    static const char16_t faixa80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // One byte is one UTF-16 unit in this encoding, so the final size is known beforehand and the
    // loop fills each position of the uninitialised text.
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *destino++ = (b >= 0x80 && b < 0xA0) ? QChar(faixa80[b - 0x80]) : QChar(b);
    }
    return texto;
}

// Whether the device's bytes are UTF-8, read in blocks from its start; it
// is left at its start again.
bool utf8Valido(QIODevice& origem)
{
    // The decoder keeps its state between calls, so a character cut in two by the end of a block
    // is completed by the next one and not taken for an error.
    QStringDecoder decodificador(QStringDecoder::Utf8);
    bool valido = true;
    // Stops at the first block with an invalid sequence; a valid file is read to its end, one
    // mebibyte at a time, without being held in memory. An empty device counts as valid.
    while (valido && !origem.atEnd()) {
        const QString texto = decodificador.decode(origem.read(1 << 20));
        (void)texto;
        valido = !decodificador.hasError();
    }
    // The XML reader starts from this same device afterwards, so the position has to go back to
    // the start. This needs a device that can seek, such as a file or a buffer.
    origem.seek(0);
    return valido;
}

// A Windows-1252 device read as UTF-8, block by block, for the XML reader.
class Windows1252ComoUtf8 : public QIODevice {
public:
    // Takes ownership of a device that is already open for reading, and opens only itself. The
    // source must not be read by others meanwhile, as its position is what tells where the next
    // block starts.
    explicit Windows1252ComoUtf8(std::unique_ptr<QIODevice> aberta)
        : origem(std::move(aberta))
    {
        open(QIODevice::ReadOnly);
    }
    // The size in UTF-8 is not known before converting, and there is no way back to an earlier
    // position, so the device presents itself as a stream.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* dados, qint64 maximo) override
    {
        // A new block is converted only once the previous one was handed over completely. A block
        // may end at any byte because each byte is a whole character here. At the end of the
        // source the block comes out empty and the answer is 0.
        if (lido == convertido.size()) {
            convertido = decodificarWindows1252(origem->read(1 << 16)).toUtf8();
            lido = 0;
        }
        // The caller may ask for less than what is converted: the rest stays in convertido, with
        // lido marking where the next call goes on. Three bytes asked of a block of five leave
        // lido at 3 and two bytes for later.
        const qint64 n = std::min(maximo, qint64(convertido.size() - lido));
        std::memcpy(dados, convertido.constData() + lido, std::size_t(n));
        lido += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> origem;
    QByteArray convertido;
    qsizetype lido = 0;
};

// The encoding named in the XML declaration, or empty.
QString codificacaoDeclarada(const QByteArray& conteudo)
{
    QByteArray inicio = conteudo.left(200);
    if (inicio.startsWith("\xEF\xBB\xBF"))
        inicio.remove(0, 3);
    if (!inicio.startsWith("<?xml"))
        return {};
    const qsizetype fim = inicio.indexOf("?>");
    const QByteArray declaracao = fim < 0 ? inicio : inicio.left(fim);
    const qsizetype pos = declaracao.indexOf("encoding");
    if (pos < 0)
        return {};
    qsizetype i = declaracao.indexOf('=', pos);
    if (i < 0)
        return {};
    ++i;
    while (i < declaracao.size() && (declaracao[i] == ' ' || declaracao[i] == '\t'))
        ++i;
    if (i >= declaracao.size())
        return {};
    // Whichever quote opens the value must close it, so both the single and the double quote are
    // accepted.
    const char aspa = declaracao[i];
    const qsizetype fimValor = declaracao.indexOf(aspa, i + 1);
    if (fimValor < 0)
        return {};
    return QString::fromLatin1(declaracao.mid(i + 1, fimValor - i - 1));
}

QString naLinha(const QXmlStreamReader& xml)
{
    return QStringLiteral(" (linha %1 do arquivo)").arg(xml.lineNumber());
}

// Never returns, which lets callers go on as if the condition they tested holds. The text goes
// into the exception as UTF-8.
[[noreturn]] void falhar(const QString& mensagem)
{
    throw ErroPacote(mensagem.toStdString());
}

const QString naoEPacote = QStringLiteral("O arquivo não é um pacote de dados XML");

// A number as the writer writes it ("-12.50": digits, one point between
// digits at most) read by std::from_chars; anything else (an exponent, a
// "+", blanks) by QStringView::toDouble. Both give the nearest double.
double lerReal(QStringView texto, bool& ok)
{
    char simples[40];
    const qsizetype tamanho = texto.size();
    bool serve = tamanho > 0 && tamanho < qsizetype(sizeof simples);
    qsizetype ponto = -1;
    for (qsizetype i = 0; serve && i < tamanho; ++i) {
        const char16_t c = texto[i].unicode();
        if (c == '.' && ponto < 0 && i > 0 && texto[i - 1].isDigit() && i + 1 < tamanho)
            ponto = i;
        else if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0 && tamanho > 1))
            serve = false;
        simples[i] = static_cast<char>(c);
    }
    if (serve) {
        double valor = 0;
        const auto [fim, erro] = std::from_chars(simples, simples + tamanho, valor);
        if (erro == std::errc() && fim == simples + tamanho) {
            ok = true;
            return valor;
        }
    }
    return texto.toDouble(&ok);
}

// Room for at most maximo bytes at the end of saida; fecharEscrita gives
// back what was not written.
char* abrirEscrita(QByteArray& saida, qsizetype maximo)
{
    // The pointer given back is valid only until saida changes size again, so nothing may be
    // appended between this call and fecharEscrita.
    const qsizetype inicio = saida.size();
    saida.resize(inicio + maximo);
    return saida.data() + inicio;
}

void fecharEscrita(QByteArray& saida, const char* fim)
{
    // fim is one past the last byte written and must come from the same opening: the distance from
    // the start of the array becomes its new size.
    saida.resize(fim - saida.constData());
}

// The value as it goes into its ROW attribute, escaped.
void escreverValor(QByteArray& saida, const TCampoPacote& campo, const QVariant& valor)
{
    switch (campo.tipo) {
    case TipoCampoPacote::Inteiro2:
    case TipoCampoPacote::Inteiro4:
    case TipoCampoPacote::Inteiro8: {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters, so 24 are enough
        // and to_chars cannot run out of room. Digits and a minus need no escaping either, so they
        // go straight to the output.
        char* p = abrirEscrita(saida, 24);
        fecharEscrita(saida, std::to_chars(p, p + 24, valor.toLongLong()).ptr);
        return;
    }
    case TipoCampoPacote::Texto:
        // A text already held as QString is read in place, without a copy, which counts when a
        // whole table is written. A value of another type in a text field goes through textoValor
        // below.
        if (valor.metaType().id() == QMetaType::QString) {
            formatoPacote::escreverEscapado(saida, *static_cast<const QString*>(valor.constData()));
            return;
        }
        break;
    default:
        break;
    }
    formatoPacote::escreverEscapado(saida, textoValor(campo, valor));
}

template <std::size_t N>
char* copiar(char* p, const char (&literal)[N])
{
    // N counts the zero that ends the literal, so N - 1 leaves it out. The answer is the place for
    // the next byte; the room was reserved by the caller.
    std::memcpy(p, literal, N - 1);
    return p + N - 1;
}

} // namespace

namespace formatoPacote {

// Escapes and converts to UTF-8 in a single pass. Line breaks and tabs become references because
// an XML reader turns bare ones inside an attribute into blanks, and the text would not come back
// as it was.
void escreverEscapado(QByteArray& saida, QStringView texto)
{
    const char16_t* const inicio = texto.utf16();
    const qsizetype tamanho = texto.size();
    // The longest a UTF-16 unit becomes: an escape of six characters.
    char* p = abrirEscrita(saida, 6 * tamanho);
    for (qsizetype i = 0; i < tamanho; ++i) {
        const char16_t c = inicio[i];
        if (c < 0x80) {
            switch (c) {
            case '<': p = copiar(p, "&lt;"); break;
            case '>': p = copiar(p, "&gt;"); break;
            case '&': p = copiar(p, "&amp;"); break;
            case '"': p = copiar(p, "&quot;"); break;
            case '\'': p = copiar(p, "&apos;"); break;
            case '\r': p = copiar(p, "&#013;"); break;
            case '\n': p = copiar(p, "&#010;"); break;
            case '\t': p = copiar(p, "&#009;"); break;
            case '\\': p = copiar(p, "&#092;"); break;
            default:
                // XML 1.0 has no other control character, not even as a reference.
                if (c >= 0x20)
                    *p++ = static_cast<char>(c);
            }
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < tamanho && QChar::isLowSurrogate(inicio[i + 1])) {
            // Both halves are consumed here, hence the step of i inside the expression. The halves
            // D83D and DE00 make U+1F600, written as the four bytes F0 9F 98 80, well within the
            // twelve reserved for two units.
            const char32_t u = QChar::surrogateToUcs4(c, inicio[++i]);
            *p++ = static_cast<char>(0xF0 | (u >> 18));
            *p++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // Half of a pair alone is no character: "?", as Qt's own conversion writes it.
            *p++ = '?';
        } else if (c < 0xFFFE) {
            // U+FFFE and U+FFFF are no characters of XML either.
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // The reservation was for the worst case, so the output is cut here to what was really
    // written. Characters left out simply took no bytes.
    fecharEscrita(saida, p);
}

} // namespace formatoPacote

// ---------------------------------------------------------------------------
// Text forms

namespace formatoPacote {

// Year, month and day without separators: 31 January 2024 is "20240131". An invalid date gives an
// empty text.
QString data(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day());
}

QString hora(const QTime& h)
{
    if (!h.isValid())
        return {};
    // The last group is the seconds in thousandths, always with five digits: 13:05:09.500 is 9 *
    // 1000 + 500 = 9500, written "13:05:09500". lerHora recognises this form by its length.
    return QString::asprintf("%02d:%02d:%05d", h.hour(), h.minute(), h.second() * 1000 + h.msec());
}

QString dataHora(const QDateTime& dh)
{
    if (!dh.isValid())
        return {};
    return data(dh.date()) + QLatin1Char('T') + hora(dh.time());
}

// Exactly eight digits' worth of text is required. A text of the wrong size, or a day that does
// not exist such as "20230230", gives an invalid date and no exception, so the caller has to test
// isValid.
QDate lerData(const QString& texto)
{
    if (texto.size() != 8)
        return {};
    bool a = false, m = false, d = false;
    const int ano = QStringView(texto).mid(0, 4).toInt(&a);
    const int mes = QStringView(texto).mid(4, 2).toInt(&m);
    const int dia = QStringView(texto).mid(6, 2).toInt(&d);
    if (!a || !m || !d)
        return {};
    return QDate(ano, mes, dia);
}

QTime lerHora(const QString& texto)
{
    // hh:mm:sssss, also the plain hh:mm:ss.
    const QStringList partes = texto.split(QLatin1Char(':'));
    if (partes.size() != 3)
        return {};
    bool h = false, m = false, s = false;
    const int horas = partes[0].toInt(&h);
    const int minutos = partes[1].toInt(&m);
    const int segundos = partes[2].toInt(&s);
    if (!h || !m || !s)
        return {};
    // The length of the last group tells the two forms apart: "09500" is 9 seconds and 500
    // thousandths, "09" is 9 seconds. Another length is no time.
    if (partes[2].size() == 5)
        return QTime(horas, minutos, segundos / 1000, segundos % 1000);
    if (partes[2].size() == 2)
        return QTime(horas, minutos, segundos);
    return {};
}

QDateTime lerDataHora(const QString& texto)
{
    // Without a "T" the text is taken as a date alone and the time is midnight. With one, both
    // halves must be valid, or the whole value is invalid.
    const qsizetype t = texto.indexOf(QLatin1Char('T'));
    const QDate d = lerData(t < 0 ? texto : texto.left(t));
    if (!d.isValid())
        return {};
    if (t < 0)
        return QDateTime(d, QTime(0, 0));
    const QTime h = lerHora(texto.mid(t + 1));
    if (!h.isValid())
        return {};
    return QDateTime(d, h);
}

// Goes through the writer's own routine so that both follow the same rules, including the
// characters that are dropped or replaced by "?".
QString escapar(const QString& texto)
{
    QByteArray saida;
    escreverEscapado(saida, texto);
    return QString::fromUtf8(saida);
}

} // namespace formatoPacote

// ---------------------------------------------------------------------------
// Fields

QString TCampoPacote::nomeTipo() const
{
    for (const NomeTipo& n : nomesTipos)
        if (n.tipo == tipo)
            return QLatin1String(n.nome);
    return QStringLiteral("string");
}

// ---------------------------------------------------------------------------
// Rows

qint64 TLinhaPacote::numero() const
{
    // Counts from 1 over the whole file, including rows already let go by a reading row by row:
    // after three of those, the row at index 0 is record 4.
    return pacote->linhasSoltas + indice + 1;
}

// Every typed reading below goes through here, so a column the packet does not have throws in all
// of them, while a null is left for each to treat. The reference points into the row and lasts
// only as long as the row stays in the packet.
const QVariant& TLinhaPacote::celula(const QString& coluna) const
{
    const int i = pacote->indiceCampo(coluna);
    if (i < 0)
        falhar(QStringLiteral("O pacote de dados não tem a coluna \"%1\".").arg(coluna));
    const std::vector<QVariant>& valores = pacote->linhas.at(static_cast<size_t>(indice));
    static const QVariant vazio;
    // A row may be shorter than the list of fields when a column first appeared in a later row;
    // the cells it lacks read as null. The empty value is static because a reference to it is
    // returned.
    return static_cast<size_t>(i) < valores.size() ? valores[static_cast<size_t>(i)] : vazio;
}

bool TLinhaPacote::nulo(const QString& coluna) const
{
    return !celula(coluna).isValid();
}

QVariant TLinhaPacote::valor(const QString& coluna) const
{
    return celula(coluna);
}

QString TLinhaPacote::texto(const QString& coluna) const
{
    const QVariant& v = celula(coluna);
    if (!v.isValid())
        return QString();
    // A cell already held as text is given as it is. Others take the form they have in the file,
    // by the type of their field: a date comes as "20240131", not in Qt's own format.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    return textoValor(pacote->listaCampos[static_cast<size_t>(pacote->indiceCampo(coluna))], v);
}

// A null and a blank text both read as 0; use nulo where the difference matters. Blanks around the
// digits are accepted, but a text that is not entirely a whole number throws with the record's
// number.
qint64 TLinhaPacote::inteiro(const QString& coluna) const
{
    const QVariant& v = celula(coluna);
    if (!v.isValid())
        return 0;
    if (v.metaType().id() != QMetaType::QString)
        return v.toLongLong();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        falhar(QStringLiteral("O valor \"%1\" da coluna \"%2\" (registro %3) não é um número inteiro.")
                   .arg(v.toString(), coluna)
                   .arg(numero()));
    return n;
}

// The limits themselves are accepted. As a null reads as 0, a minimum of 1 also refuses rows where
// the value is missing.
qint64 TLinhaPacote::inteiro(const QString& coluna, qint64 minimo, qint64 maximo) const
{
    const qint64 n = inteiro(coluna);
    if (n < minimo || n > maximo)
        falhar(QStringLiteral("O valor \"%1\" da coluna \"%2\" (registro %3) está fora do intervalo de %4 a %5.")
                   .arg(n)
                   .arg(coluna)
                   .arg(numero())
                   .arg(minimo)
                   .arg(maximo));
    return n;
}

// For values that identify a record: null, empty and blank are all refused. The text is returned
// as it came, with its blanks, since only the test trims it.
QString TLinhaPacote::chave(const QString& coluna) const
{
    const QString t = texto(coluna);
    if (t.trimmed().isEmpty())
        falhar(QStringLiteral("O registro %1 do arquivo não tem \"%2\"; nada foi alterado.").arg(numero()).arg(coluna));
    return t;
}

double TLinhaPacote::real(const QString& coluna) const
{
    const QVariant& v = celula(coluna);
    if (!v.isValid())
        return 0;
    if (v.metaType().id() != QMetaType::QString)
        return v.toDouble();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double n = t.toDouble(&ok);  // "." whatever the locale
    if (!ok || !std::isfinite(n))
        falhar(QStringLiteral("O valor \"%1\" da coluna \"%2\" (registro %3) não é um número.")
                   .arg(v.toString(), coluna)
                   .arg(numero()));
    return n;
}

// Unlike the numbers, a text that is not a date does not throw: it gives an invalid QDate, the
// same answer as a null. The caller that needs to tell them apart asks nulo first.
QDate TLinhaPacote::data(const QString& coluna) const
{
    const QVariant& v = celula(coluna);
    if (v.metaType().id() == QMetaType::QString)
        return formatoPacote::lerData(v.toString());
    return v.toDate();
}

QDateTime TLinhaPacote::dataHora(const QString& coluna) const
{
    const QVariant& v = celula(coluna);
    if (v.metaType().id() == QMetaType::QString)
        return formatoPacote::lerDataHora(v.toString());
    return v.toDateTime();
}

// ---------------------------------------------------------------------------
// The packet

TPacoteDados::TPacoteDados(std::vector<TCampoPacote> campos)
{
    // Goes through adicionarCampo so that the list and the index by name are filled together.
    for (TCampoPacote& campo : campos)
        adicionarCampo(std::move(campo));
}

int TPacoteDados::adicionarCampo(TCampoPacote campo)
{
    const int posicao = static_cast<int>(listaCampos.size());
    // Indexed in upper case, which makes the search by name ignore case, and done before the move
    // below empties campo. Rows already in the packet are not widened by a new field.
    indicePorNome.insert(campo.nome.toUpper(), posicao);
    listaCampos.push_back(std::move(campo));
    return posicao;
}

int TPacoteDados::indiceCampo(const QString& nome) const
{
    // Names mostly come in upper case already: tried as they are first.
    const auto achado = indicePorNome.constFind(nome);
    if (achado != indicePorNome.cend())
        return achado.value();
    // -1 stands for a column that does not exist; the stored positions start at 0.
    return indicePorNome.value(nome.toUpper(), -1);
}

void TPacoteDados::exigirRegistros() const
{
    // Rows already let go count too, so a file read row by row is not taken for empty after its
    // last row. In such a reading the test makes sense only after the first proximaLinha, as
    // before it both counts are zero.
    if (linhasSoltas == 0 && linhas.empty())
        falhar(QStringLiteral("O arquivo não tem registros; nada foi alterado."));
}

// Stops at the first column missing and names it; columns beyond the ones asked are accepted. In a
// reading row by row the fields are known only after the first proximaLinha.
void TPacoteDados::exigirColunas(const QStringList& colunas) const
{
    for (const QString& coluna : colunas)
        if (!temColuna(coluna))
            falhar(QStringLiteral("O arquivo não é um pacote de dados desta tabela: falta a coluna \"%1\".")
                       .arg(coluna));
}

void TPacoteDados::adicionarLinha(std::vector<QVariant> valores)
{
    // paraXml walks each row by the positions of the fields without testing its size, so a row
    // must bring one value for each, with an invalid QVariant where there is none.
    if (valores.size() != listaCampos.size())
        throw std::invalid_argument("adicionarLinha: a quantidade de valores difere da de campos");
    linhas.push_back(std::move(valores));
}

QByteArray TPacoteDados::paraXml() const
{
    // Built as UTF-8 straight away: a whole table goes through here.
    QByteArray xml;
    // Only an estimate, about 24 bytes per cell, to avoid growing the array again and again: 1000
    // rows of 10 columns reserve 240256 bytes. Longer values still fit, as the array grows when
    // needed.
    xml.reserve(static_cast<qsizetype>(256 + linhas.size() * listaCampos.size() * 24));
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    xml += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const TCampoPacote& campo : listaCampos) {
        xml += "<FIELD attrname=\"";
        formatoPacote::escreverEscapado(xml, campo.nome);
        xml += "\" fieldtype=\"";
        formatoPacote::escreverEscapado(xml, campo.nomeTipo());
        xml += '"';
        if (campo.obrigatorio)
            xml += " required=\"true\"";
        if (campo.somenteLeitura)
            xml += " readonly=\"true\"";
        if (campo.oculto)
            xml += " hidden=\"true\"";
        if (!campo.subtipo.isEmpty()) {
            xml += " SUBTYPE=\"";
            formatoPacote::escreverEscapado(xml, campo.subtipo);
            xml += '"';
        }
        if (campo.tipo == TipoCampoPacote::Texto || campo.tipo == TipoCampoPacote::Fixo)
            xml += " WIDTH=\"" + QByteArray::number(campo.largura) + '"';
        if (campo.tipo == TipoCampoPacote::Fixo)
            xml += " DECIMALS=\"" + QByteArray::number(campo.decimais) + '"';
        xml += "/>";
    }
    xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    // " NOME=\"" of each column, made once.
    std::vector<QByteArray> inicioAtributo;
    for (const TCampoPacote& campo : listaCampos)
        inicioAtributo.push_back(' ' + campo.nome.toUtf8() + "=\"");
    for (const std::vector<QVariant>& valores : linhas) {
        xml += "<ROW";
        for (size_t i = 0; i < listaCampos.size(); ++i) {
            const QVariant& v = valores[i];
            // A null writes no attribute at all, which is what keeps it apart from an empty text;
            // lerLinha gives null to the columns a row does not mention.
            if (v.isNull())
                continue;
            xml += inicioAtributo[i];
            escreverValor(xml, listaCampos[i], v);
            xml += '"';
        }
        xml += "/>";
    }
    xml += "</ROWDATA></DATAPACKET>\n";
    return xml;
}

void TPacoteDados::gravar(const QString& caminho) const
{
    // QSaveFile writes to a temporary file and puts it in place of the target only at commit, so a
    // failure halfway leaves an earlier file as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        falhar(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    // Packets carry personal data (patients, professionals): for the user only.
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray conteudo = paraXml();
    // The order matters: commit is reached only when all bytes were taken, so a short write never
    // replaces the target.
    if (arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        falhar(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, causaFalhaGravacao(arquivo)));
}

// The query must have been run already, and is read forward from its current position to the end.
// The columns take their names in upper case and their types from the record, before any row is
// read.
TPacoteDados TPacoteDados::deConsulta(QSqlQuery& consulta, int bytesPorCaractere)
{
    const QSqlRecord registro = consulta.record();
    std::vector<TCampoPacote> campos;
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField f = registro.field(i);
        TCampoPacote campo;
        campo.nome = f.name().toUpper();
        campo.obrigatorio = f.requiredStatus() == QSqlField::Required;
        switch (f.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            campo.tipo = TipoCampoPacote::Inteiro2;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
            campo.tipo = TipoCampoPacote::Inteiro4;
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            campo.tipo = TipoCampoPacote::Inteiro8;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // An exact decimal (NUMERIC/DECIMAL) reports its digits after the point.
            if (f.precision() > 0) {
                // A driver value with digits after the point keeps them in the field, so that
                // textoValor can write 12.5 as "12.50" again. Without them the column is a
                // floating point number and goes out in its shortest form.
                campo.tipo = TipoCampoPacote::Fixo;
                campo.decimais = f.precision();
                campo.largura = f.length() > 0 ? f.length() : 18;
            } else {
                campo.tipo = TipoCampoPacote::Real;
            }
            break;
        case QMetaType::QDate:
            campo.tipo = TipoCampoPacote::Data;
            break;
        case QMetaType::QTime:
            campo.tipo = TipoCampoPacote::Hora;
            break;
        case QMetaType::QDateTime:
            campo.tipo = TipoCampoPacote::SQLDataHora;
            break;
        case QMetaType::Bool:
            campo.tipo = TipoCampoPacote::Logico;
            break;
        case QMetaType::QByteArray:
            campo.tipo = TipoCampoPacote::Binario;
            break;
        default:
            campo.tipo = TipoCampoPacote::Texto;
            // The length is divided by the bytes each character may take, to give a width in
            // characters: 40 with 4 bytes per character gives 10. The max keeps a zero or negative
            // argument from dividing by zero, and an unknown length gives 0.
            campo.largura = f.length() > 0 ? f.length() / std::max(bytesPorCaractere, 1) : 0;
            break;
        }
        campos.push_back(std::move(campo));
    }
    TPacoteDados pacote(std::move(campos));
    const int colunas = registro.count();
    while (consulta.next()) {
        std::vector<QVariant> valores;
        valores.reserve(static_cast<size_t>(colunas));
        // The driver may give a null as a typed value. It is replaced by an invalid QVariant here
        // because the row readings test isValid to recognise a null.
        for (int i = 0; i < colunas; ++i)
            valores.push_back(consulta.isNull(i) ? QVariant() : consulta.value(i));
        pacote.linhas.push_back(std::move(valores));
    }
    return pacote;
}

// ---------------------------------------------------------------------------
// Reading

struct TLeitorPacote::Estado {
    // The file behind the guard every outside XML file goes through (read as
    // UTF-8 when it is in the older single-byte encoding).
    TLeitorXML leitor;
    // Refers to the reader inside leitor, so leitor has to stay declared before it: members are
    // initialised in the order of their declaration.
    QXmlStreamReader& xml;
    // Every row kept (the packet read whole), or the last one only.
    bool acumular = false;
    // Set once the DATAPACKET element was found. It also decides how an XML fault is told: before
    // it the file is no packet, after it the file is damaged.
    bool raiz = false;
    // Set when a FIELDS element was found, even an empty one. With it, lerLinha limits the
    // attributes of a row by the declared fields.
    bool campos = false;
    // Once set, proximaLinha answers false without touching the XML again.
    bool terminado = false;
    // Attribute name -> column, by the attribute's place in the row.
    std::vector<std::pair<QString, int>> colunaDoLugar;
    // Holds the fields and the rows read so far. In a reading row by row it has at most one row,
    // the current one.
    TPacoteDados pacote;

    explicit Estado(std::unique_ptr<QIODevice> aberta)
        : leitor(comoUtf8(std::move(aberta)))
        , xml(leitor.xml())
    {
    }

    // Written by an older station in its single-byte code page: converted.
    static std::unique_ptr<QIODevice> comoUtf8(std::unique_ptr<QIODevice> origem)
    {
        // The declaration is tested first because it is cheap, and peek does not consume it; the
        // scan of the whole file happens only when no encoding is named. A file that names one is
        // handed on unchanged for the XML reader to decode.
        if (codificacaoDeclarada(origem->peek(200)).isEmpty() && !utf8Valido(*origem))
            return std::make_unique<Windows1252ComoUtf8>(std::move(origem));
        return origem;
    }

    bool proximaLinha();
    void lerCampo();
    void lerLinha();
    void concluir();
};

TLeitorPacote::TLeitorPacote(const QString& caminho)
{
    // Opening failures change type here so that callers of the reader deal with ErroPacote. No
    // field or row is known yet: METADATA is read by the first proximaLinha.
    try {
        estado = std::make_unique<Estado>(abrirArquivoXML(caminho));
    } catch (const ErroLeituraXML& erro) {
        falhar(QString::fromUtf8(erro.what()));
    }
}

TLeitorPacote::TLeitorPacote(std::unique_ptr<Estado> estado)
    : estado(std::move(estado))
{
}

// Defined here, where Estado is complete, because unique_ptr needs the whole type to destroy it.
TLeitorPacote::~TLeitorPacote() = default;

// The packet the reader is still filling, not a copy: in a reading row by row, the next
// proximaLinha replaces its row, so values needed later must be copied before.
const TPacoteDados& TLeitorPacote::pacote() const
{
    return estado->pacote;
}

bool TLeitorPacote::proximaLinha()
{
    return estado->proximaLinha();
}

// Advances to the next ROW and answers true with it as the last row of pacote, taking in the
// fields it meets on the way. On the end of the file or an XML fault it goes through concluir,
// once, and then answers false.
bool TLeitorPacote::Estado::proximaLinha()
{
    // The row given by the previous call is let go only now, so the caller could use it until this
    // point. It is counted as it goes, which keeps the record numbers right.
    if (!acumular && !pacote.linhas.empty()) {
        pacote.linhas.clear();
        ++pacote.linhasSoltas;
    }
    try {
        while (!terminado && !xml.atEnd()) {
            if (leitor.proximo() != QXmlStreamReader::StartElement)
                continue;
            const QStringView nome = xml.name();
            if (!raiz) {
                if (nome != QLatin1String("DATAPACKET"))
                    falhar(naoEPacote + QStringLiteral(": o elemento principal é \"%1\", e não DATAPACKET.").arg(nome));
                raiz = true;
                continue;
            }
            // These only wrap other elements: going on without skipping them lets the loop reach
            // the FIELD and ROW elements inside.
            if (nome == QLatin1String("METADATA") || nome == QLatin1String("ROWDATA"))
                continue;
            if (nome == QLatin1String("FIELDS")) {
                campos = true;
                continue;
            }
            if (nome == QLatin1String("FIELD")) {
                lerCampo();
                continue;
            }
            if (nome == QLatin1String("ROW")) {
                lerLinha();
                return true;
            }
            // PARAMS and anything else of the format this program does not use.
            leitor.pular();
        }
    } catch (const ErroLeituraXML& erro) {
        // A limit broken says so; a fault of the XML is told below, as a packet's.
        if (!erro.malformado)
            falhar(QString::fromUtf8(erro.what()));
    }
    // Reached when the document ended or its XML is at fault; concluir tells the two apart and
    // marks the end.
    if (!terminado)
        concluir();
    return false;
}

void TLeitorPacote::Estado::lerCampo()
{
    // Taken as a copy of the list, since the reader moves on before the next element.
    const QXmlStreamAttributes a = xml.attributes();
    TCampoPacote campo;
    campo.nome = a.value(QLatin1String("attrname")).toString();
    if (campo.nome.isEmpty())
        falhar(naoEPacote + QStringLiteral(": um campo não tem nome") + naLinha(xml) + QLatin1Char('.'));
    const QString tipo = a.value(QLatin1String("fieldtype")).toString();
    if (!tipoPorNome(tipo, campo.tipo))
        falhar(naoEPacote + QStringLiteral(": o campo \"%1\" tem o tipo desconhecido \"%2\"").arg(campo.nome, tipo)
               + naLinha(xml) + QLatin1Char('.'));
    // A missing or unreadable number gives 0, so a field without WIDTH or DECIMALS is still
    // accepted.
    campo.largura = a.value(QLatin1String("WIDTH")).toInt();
    campo.decimais = a.value(QLatin1String("DECIMALS")).toInt();
    campo.obrigatorio = a.value(QLatin1String("required")) == QLatin1String("true");
    campo.somenteLeitura = a.value(QLatin1String("readonly")) == QLatin1String("true");
    campo.oculto = a.value(QLatin1String("hidden")) == QLatin1String("true");
    campo.subtipo = a.value(QLatin1String("SUBTYPE")).toString();
    // Ignores case, like the search by name. It has to come before adicionarCampo, where a second
    // column of the same name would take the first one's place in the index.
    if (pacote.temColuna(campo.nome))
        falhar(naoEPacote + QStringLiteral(": a coluna \"%1\" aparece duas vezes").arg(campo.nome) + naLinha(xml)
               + QLatin1Char('.'));
    pacote.adicionarCampo(std::move(campo));
    leitor.pular();
}

void TLeitorPacote::Estado::lerLinha()
{
    // Starts with every cell null; only the columns the row names are filled in below.
    std::vector<QVariant> valores(pacote.listaCampos.size());
    const QXmlStreamAttributes atributos = xml.attributes();
    // Works in both ways of reading: row by row, linhas is empty here and the count of released
    // rows gives the number; with all rows kept, it is the other way round.
    const qint64 registro = pacote.linhasSoltas + qint64(pacote.linhas.size()) + 1;
    // A row carries at most as many columns as METADATA declares, and the
    // mark of a changed row.
    if (campos && atributos.size() > qsizetype(pacote.listaCampos.size()) + 1)
        falhar(QStringLiteral("O registro %1 do arquivo tem %2 atributos, mais do que os %3 campos que o pacote declara")
                   .arg(registro)
                   .arg(atributos.size())
                   .arg(pacote.listaCampos.size())
               + naLinha(xml) + QLatin1Char('.'));
    for (qsizetype a = 0; a < atributos.size(); ++a) {
        const QXmlStreamAttribute& atributo = atributos[a];
        // Rows name their columns in the same order: the column found
        // for this place in the row before is tried first.
        int i = -1;
        // The remembered name is compared exactly, and a name in another case just falls to the
        // search by name below.
        if (a < static_cast<qsizetype>(colunaDoLugar.size())
            && colunaDoLugar[static_cast<size_t>(a)].first == atributo.name())
            i = colunaDoLugar[static_cast<size_t>(a)].second;
        if (i < 0) {
            const QString coluna = atributo.name().toString();
            i = pacote.indiceCampo(coluna);
            if (i < 0) {
                // The state mark of a changed row is no column.
                if (coluna.compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0)
                    continue;
                // A column only the rows name is taken too, a bounded number of them.
                if (pacote.listaCampos.size() >= std::size_t(LimitesXML().atributosPorElemento))
                    falhar(QStringLiteral("O registro %1 do arquivo traz colunas demais (mais de %2)")
                               .arg(registro)
                               .arg(LimitesXML().atributosPorElemento)
                           + naLinha(xml) + QLatin1Char('.'));
                // The new field goes to the end of the list, so the positions already remembered
                // for other columns stay right.
                TCampoPacote novo;
                novo.nome = coluna;
                i = pacote.adicionarCampo(std::move(novo));
            }
            if (a >= static_cast<qsizetype>(colunaDoLugar.size()))
                colunaDoLugar.resize(static_cast<size_t>(a) + 1);
            // Nulls are left out of the rows, so places shift. After a row with A, B, C, one with
            // A, C finds B remembered in the second place, looks C up and leaves it there for the
            // next row.
            colunaDoLugar[static_cast<size_t>(a)] = {coluna, i};
        }
        // A column added just above lies past the end of this row: with three fields before, its
        // position is 3 and the row grows to four cells.
        if (static_cast<size_t>(i) >= valores.size())
            valores.resize(static_cast<size_t>(i) + 1);
        // Taken only after a possible adicionarCampo, since adding to the list may move its
        // elements and leave an earlier reference dangling.
        const TCampoPacote& campo = pacote.listaCampos[static_cast<size_t>(i)];
        const QStringView t = atributo.value();
        QVariant v;
        bool ok = true;
        switch (campo.tipo) {
        case TipoCampoPacote::Texto:
            v = t.toString();
            break;
        case TipoCampoPacote::Inteiro2:
        case TipoCampoPacote::Inteiro4:
        case TipoCampoPacote::Inteiro8: {
            // A value its declared width cannot hold is refused, never wrapped.
            const qint64 n = t.toLongLong(&ok);
            // The lower limit is written as -limite - 1 because the lowest 64-bit number cannot be
            // had by negating the highest. For i2 the range is -32768 to 32767, so "40000" is
            // refused.
            const qint64 limite = campo.tipo == TipoCampoPacote::Inteiro2   ? INT16_MAX
                                  : campo.tipo == TipoCampoPacote::Inteiro4 ? INT32_MAX
                                                                            : INT64_MAX;
            ok = ok && n >= -limite - 1 && n <= limite;
            v = n;
            break;
        }
        case TipoCampoPacote::Real:
        case TipoCampoPacote::Fixo:
            v = lerReal(t, ok);
            // "nan" and "inf" can pass the conversion but are no value for a column, so they are
            // refused here.
            ok = ok && std::isfinite(v.toDouble());
            break;
        case TipoCampoPacote::Data:
            v = formatoPacote::lerData(t.toString());
            ok = v.toDate().isValid();
            break;
        case TipoCampoPacote::Hora:
            v = formatoPacote::lerHora(t.toString());
            ok = v.toTime().isValid();
            break;
        case TipoCampoPacote::DataHora:
        case TipoCampoPacote::SQLDataHora:
            v = formatoPacote::lerDataHora(t.toString());
            ok = v.toDateTime().isValid();
            break;
        case TipoCampoPacote::Logico:
            ok = t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                 || t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
            v = t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            break;
        case TipoCampoPacote::Binario:
            if (textoLongo(campo)) {
                v = t.toString();
            } else {
                // Each byte takes two digits, so an odd number of them means the value was cut.
                const QByteArray hex = t.toLatin1();
                v = QByteArray::fromHex(hex);
                ok = hex.size() % 2 == 0;
            }
            break;
        }
        // An attribute that is present but empty is refused for numbers, dates, times and
        // logicals, because a null is told by leaving it out. Text and binary columns take it as
        // an empty value.
        if (!ok)
            falhar(QStringLiteral("O valor \"%1\" da coluna \"%2\" (registro %3) não é válido para o tipo \"%4\"")
                       .arg(t.toString(), campo.nome)
                       .arg(registro)
                       .arg(campo.nomeTipo())
                   + naLinha(xml) + QLatin1Char('.'));
        valores[static_cast<size_t>(i)] = std::move(v);
    }
    // Added only after every attribute was accepted, so a row that fails never appears in the
    // packet in part.
    pacote.linhas.push_back(std::move(valores));
    // Nested packets (detail rows) are not read.
    leitor.pular();
}

void TLeitorPacote::Estado::concluir()
{
    // Set before the tests, so that after one of them throws, a further proximaLinha answers false
    // instead of going on with a broken document.
    terminado = true;
    if (xml.hasError()) {
        if (!raiz)
            falhar(naoEPacote + QStringLiteral(": %1").arg(xml.errorString()) + naLinha(xml) + QLatin1Char('.'));
        falhar(QStringLiteral("O arquivo está corrompido: %1").arg(xml.errorString()) + naLinha(xml)
               + QLatin1Char('.'));
    }
    if (!raiz)
        falhar(naoEPacote + QLatin1Char('.'));
    // Rows without a FIELDS element are accepted, with the columns they name, and so are fields
    // without rows; exigirRegistros is there for callers that need rows.
    if (!campos && pacote.linhasSoltas == 0 && pacote.linhas.empty())
        falhar(naoEPacote + QStringLiteral(": não traz campos nem registros."));
    // Rows read before a column appeared get it empty.
    for (std::vector<QVariant>& valores : pacote.linhas)
        if (valores.size() < pacote.listaCampos.size())
            valores.resize(pacote.listaCampos.size());
}

TPacoteDados TPacoteDados::ler(const QString& caminho)
{
    return lerTudo(TLeitorPacote(caminho));
}

TPacoteDados TPacoteDados::lerXml(const QByteArray& conteudo)
{
    // The buffer is handed over to the reader's state, which keeps it alive for as long as the XML
    // is being read.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(conteudo);
    buffer->open(QIODevice::ReadOnly);
    return lerTudo(TLeitorPacote(std::make_unique<TLeitorPacote::Estado>(std::move(buffer))));
}

TPacoteDados TPacoteDados::lerTudo(TLeitorPacote&& leitor)
{
    // Has to be set before the first proximaLinha: otherwise each call would let go of the row
    // before it, and only the count would remain.
    leitor.estado->acumular = true;
    while (leitor.proximaLinha()) {
    }
    // The packet is moved out, not copied, and the reader is left without it. That is why the
    // reader is taken as an rvalue: it is not to be used after this.
    return std::move(leitor.estado->pacote);
}
