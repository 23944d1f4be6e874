/*
 * Reads XML under fixed limits, in two ways. Both take bytes from a device through TFiltroXML,
 * which examines them before any parser does and refuses excessive size, depth, attributes or a
 * DTD. TLeitorXML hands the filtered bytes to QXmlStreamReader, while TLeitorXMLDireto parses them
 * itself out of a refillable buffer and turns to TLeitorXML when it meets a fault, for the
 * wording. A refusal reaches the parsers as a failed read, so its text has to be looked up before
 * a parser's own error is believed. Failures leave as ErroLeituraXML, and a reader that has thrown
 * is not to be used again.
 */
#include "core/platform/unitLeituraXML.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// Whole units of 1024 * 1024 bytes, rounded down: a limit of 1.5 MB would be shown as 1.
QString emMB(qint64 bytes)
{
    return QString::number(bytes >> 20);
}

// The bytes that change the guard's state inside a tag, and inside an end tag.
constexpr auto paradas(std::string_view bytes)
{
    // Indexed through unsigned char, since a plain char may be signed and a byte past 0x7F would
    // then index below zero.
    std::array<bool, 256> tabela{};
    for (const char c : bytes)
        tabela[static_cast<unsigned char>(c)] = true;
    return tabela;
}
// The line feed changes no state. It is in both tables so that the fast scan stops there and the
// byte-by-byte step counts the line.
constexpr std::array<bool, 256> paradaNaMarca = paradas("\"'=/>\n");
constexpr std::array<bool, 256> paradaNoFechamento = paradas(">\n");

[[noreturn]] void falhar(const QString& mensagem)
{
    throw ErroLeituraXML(mensagem);
}

} // namespace

ErroLeituraXML::ErroLeituraXML(const QString& mensagem, bool malformado)
    : std::runtime_error(mensagem.toStdString())
    , malformado(malformado)
{
}

// For a fault with a known place: the bare fault and its position are kept beside the full
// message, so that a caller need not parse them out of the text.
ErroLeituraXML::ErroLeituraXML(const QString& mensagem, const QString& falha, qint64 linha, qint64 coluna)
    : std::runtime_error(mensagem.toStdString())
    , malformado(true)
    , falha(falha)
    , linha(linha)
    , coluna(coluna)
{
}

// ---------------------------------------------------------------------------
// The guard

TFiltroXML::TFiltroXML(QIODevice& origem, const LimitesXML& limites)
    : origem(origem)
    , limites(limites)
{
    // QIODevice refuses reads on a device that is not open. The source itself must already be open
    // when it is handed over.
    open(QIODevice::ReadOnly);
}

void TFiltroXML::recusar(const QString& texto)
{
    // The first refusal stands, as later ones would only be consequences of it. Once set, readData
    // fails on each call.
    if (motivo.isEmpty())
        motivo = texto;
}

qint64 TFiltroXML::readData(char* dados, qint64 maximo)
{
    if (!motivo.isEmpty())
        return -1;
    // As much as asked for: the XML reader takes a short read at the start
    // of a document for its end. Each piece the source gives is examined as it comes.
    qint64 total = 0;
    // If 16384 bytes are asked for and the source gives 10000, a second round asks for the other
    // 6384.
    while (total < maximo) {
        const qint64 n = origem.read(dados + total, maximo - total);
        // An error after some bytes have come is held back: those bytes are returned, and the next
        // call asks the source again with total at 0.
        if (n < 0 && total == 0)
            return -1;
        if (n <= 0)
            break;
        // Counts what was really read, so the limit also holds for a source whose size was not
        // known or has changed since it was opened. A file of exactly the limit passes.
        lidos += n;
        if (lidos > limites.tamanhoMaximo) {
            recusar(QStringLiteral("O arquivo passa de %1 MB, o maior tamanho aceito.").arg(emMB(limites.tamanhoMaximo)));
            return -1;
        }
        if (!examinar(dados + total, n))
            return -1;
        total += n;
    }
    return total;
}

// A state machine over the bytes. Its whole state (estado, trecho, linha, profundidade, aspa and
// the last two bytes) is in members, so a tag cut between two pieces goes on where it stopped. The
// bytes it compares are ASCII, which in UTF-8 do not occur inside a longer character.
bool TFiltroXML::examinar(const char* dados, qint64 quantidade)
{
    const char* p = dados;
    const char* const fim = dados + quantidade;
    const auto onde = [this] { return QStringLiteral(" (linha %1)").arg(linha); };
    while (p < fim) {
        if (estado == Estado::Texto) {
            // Text runs to the next "<": passed over in one step.
            const char* menor = static_cast<const char*>(std::memchr(p, '<', std::size_t(fim - p)));
            const char* ate = menor ? menor : fim;
            linha += std::count(p, ate, '\n');
            // trecho is the length of the current run of text or markup. It adds up over calls, so
            // a huge text is refused however small the pieces are.
            trecho += ate - p;
            if (trecho > limites.tamanhoMaximoTrecho) {
                recusar(QStringLiteral("O arquivo tem um texto de mais de %1 MB").arg(emMB(limites.tamanhoMaximoTrecho))
                        + onde() + QLatin1Char('.'));
                return false;
            }
            if (!menor)
                return true;
            p = menor + 1;
            estado = Estado::AposMenor;
            // The "<" itself is the first byte of the new run.
            trecho = 1;
            continue;
        }
        if (estado == Estado::Marca || estado == Estado::Fechamento || estado == Estado::Valor) {
            // A name or a value runs to the next byte that changes the state: passed over in one step.
            const char* q = p;
            // Inside quotes only the opening quote ends the value, so the \">\" in a=\"x>y\" does
            // not close the tag.
            if (estado == Estado::Valor)
                while (q < fim && *q != aspa && *q != '\n')
                    ++q;
            else
                while (q < fim && !(estado == Estado::Marca ? paradaNaMarca : paradaNoFechamento)[static_cast<unsigned char>(*q)])
                    ++q;
            trecho += q - p;
            p = q;
            if (trecho > limites.tamanhoMaximoTrecho) {
                recusar(QStringLiteral("O arquivo tem uma marcação, um valor ou um comentário de mais de %1 MB")
                            .arg(emMB(limites.tamanhoMaximoTrecho))
                        + onde() + QLatin1Char('.'));
                return false;
            }
            // The piece ended inside the run. The state is kept and the next piece goes on from
            // it.
            if (p == fim)
                return true;
        }
        const char c = *p++;
        if (c == '\n')
            ++linha;
        if (++trecho > limites.tamanhoMaximoTrecho) {
            recusar(QStringLiteral("O arquivo tem uma marcação, um valor ou um comentário de mais de %1 MB")
                        .arg(emMB(limites.tamanhoMaximoTrecho))
                    + onde() + QLatin1Char('.'));
            return false;
        }
        switch (estado) {
        case Estado::Texto:
            break;
        case Estado::AposMenor:
            // The first byte after "<" decides what follows. Anything but "/", "?" and "!" counts
            // as an element, and that byte is consumed here as the start of its name.
            if (c == '/') {
                estado = Estado::Fechamento;
            } else if (c == '?') {
                estado = Estado::Instrucao;
                // Cleared so that the "?" just consumed cannot close the instruction too: in "<?>"
                // the ">" finds anterior1 at 0 and the instruction goes on.
                anterior1 = anterior2 = 0;
            } else if (c == '!') {
                estado = Estado::AposExclamacao;
            } else {
                // Depth is counted when the tag opens, before the parser sees it. With a limit of
                // 3, the fourth nested element is refused.
                if (++profundidade > limites.profundidadeMaxima) {
                    recusar(QStringLiteral("O arquivo tem elementos aninhados em mais de %1 níveis")
                                .arg(limites.profundidadeMaxima)
                            + onde() + QLatin1Char('.'));
                    return false;
                }
                atributos = 0;
                estado = Estado::Marca;
            }
            break;
        case Estado::Marca:
            if (c == '"' || c == '\'') {
                aspa = c;
                estado = Estado::Valor;
            } else if (c == '=') {
                // Attributes are counted by their "=". One inside a value is not counted, because
                // the state there is Valor.
                if (++atributos > limites.atributosPorElemento) {
                    recusar(QStringLiteral("Um elemento do arquivo tem mais de %1 atributos")
                                .arg(limites.atributosPorElemento)
                            + onde() + QLatin1Char('.'));
                    return false;
                }
            } else if (c == '/') {
                estado = Estado::AposBarra;
            } else if (c == '>') {
                estado = Estado::Texto;
                trecho = 0;
            }
            break;
        case Estado::AposBarra:
            if (c == '>') {
                // An element closed in its own tag.
                --profundidade;
                estado = Estado::Texto;
                trecho = 0;
            } else {
                // Not "/>": the XML reader finds the fault; the tag goes on.
                estado = Estado::Marca;
                // The byte is given back to be judged under Marca, where it may be a quote or "=".
                // Its length and its line are taken back as well, or they would be counted twice.
                // Stepping back stays within this piece, as the byte was read from it in this same
                // round.
                --p;
                --trecho;
                if (c == '\n')
                    --linha;
            }
            break;
        case Estado::Valor:
            if (c == aspa)
                estado = Estado::Marca;
            break;
        case Estado::Fechamento:
            if (c == '>') {
                // Held at 0: otherwise stray end tags would make the depth negative and let as
                // many extra levels through later. The parser reports the stray tag itself.
                profundidade = std::max(profundidade - 1, 0);
                estado = Estado::Texto;
                trecho = 0;
            }
            break;
        case Estado::Instrucao:
            if (c == '>' && anterior1 == '?') {
                estado = Estado::Texto;
                trecho = 0;
            }
            anterior2 = anterior1;
            anterior1 = c;
            break;
        case Estado::AposExclamacao:
            // Only a comment or a CDATA section may follow "<!" in a document
            // without DTD; anything else declares one.
            if (c == '-') {
                estado = Estado::Comentario;
            } else if (c == '[') {
                estado = Estado::CDATA;
            } else {
                // With no DTD a document cannot declare entities of its own, so no text grows by
                // their expansion.
                recusar(QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita")
                        + onde() + QLatin1Char('.'));
                return false;
            }
            anterior1 = anterior2 = 0;
            break;
        case Estado::Comentario:
            if (c == '>' && anterior1 == '-' && anterior2 == '-') {
                estado = Estado::Texto;
                trecho = 0;
            }
            anterior2 = anterior1;
            anterior1 = c;
            break;
        case Estado::CDATA:
            // Markup inside the section is plain text here, so a "<a>" in it does not raise the
            // depth. In "x]]]>" the last two brackets are the ones that count.
            if (c == '>' && anterior1 == ']' && anterior2 == ']') {
                estado = Estado::Texto;
                trecho = 0;
            }
            anterior2 = anterior1;
            anterior1 = c;
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Opening

std::unique_ptr<QFile> abrirArquivoXML(const QString& arquivo, const LimitesXML& limites)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    const QFileInfo info(arquivo);
    // A folder or a device is refused before it is opened. A path that does not exist goes on to
    // open(), which gives the system's reason.
    if (info.exists() && !info.isFile())
        falhar(QStringLiteral("%1 não é um arquivo comum.").arg(nome));
    auto entrada = std::make_unique<QFile>(arquivo);
    if (!entrada->open(QIODevice::ReadOnly))
        falhar(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, entrada->errorString()));
    // Spares reading a file already known to be too big; the filter still counts the bytes as they
    // come.
    if (entrada->size() > limites.tamanhoMaximo)
        falhar(QStringLiteral("O arquivo %1 passa de %2 MB, o maior tamanho aceito; nada foi lido.")
                   .arg(nome, emMB(limites.tamanhoMaximo)));
    // Handed over open, as the filter needs it, and owned by the caller from here on.
    return entrada;
}

// ---------------------------------------------------------------------------
// The reader

TLeitorXML::TLeitorXML(const QString& arquivo, const LimitesXML& limites)
    : TLeitorXML(abrirArquivoXML(arquivo, limites), limites)
{
}

// The filter keeps a reference to the device, so dispositivo must be declared before filtro in the
// class: members are built in order of declaration and destroyed in reverse.
TLeitorXML::TLeitorXML(std::unique_ptr<QIODevice> origem, const LimitesXML& limites)
    : dispositivo(std::move(origem))
    , filtro(*dispositivo, limites)
{
    leitor.setDevice(&filtro);
}

TLeitorXML::~TLeitorXML() = default;

void TLeitorXML::verificar() const
{
    // The refusal comes first. The parser saw just a read that failed, and would blame the
    // document for ending too early.
    if (!filtro.recusa().isEmpty())
        falhar(filtro.recusa());
    if (leitor.hasError())
        throw ErroLeituraXML(QStringLiteral("O arquivo não é um XML válido: %1 (linha %2, coluna %3).")
                                 .arg(leitor.errorString())
                                 .arg(leitor.lineNumber())
                                 .arg(leitor.columnNumber()),
                             leitor.errorString(), leitor.lineNumber(), leitor.columnNumber());
}

// Each token is checked before it is handed out, so the loops below need no error handling of
// their own: a fault leaves them as an exception.
QXmlStreamReader::TokenType TLeitorXML::proximo()
{
    const QXmlStreamReader::TokenType token = leitor.readNext();
    verificar();
    // The guard lets no DTD through; these stay as a second wall.
    if (token == QXmlStreamReader::DTD)
        falhar(QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha %1).")
                   .arg(leitor.lineNumber()));
    // An entity that nothing declares is an error, not a gap: left alone, it would vanish from the
    // text that texto() collects.
    if (token == QXmlStreamReader::EntityReference)
        falhar(QStringLiteral("O arquivo traz a entidade desconhecida \"&%1;\" (linha %2).")
                   .arg(leitor.name())
                   .arg(leitor.lineNumber()));
    return token;
}

// Goes to the start of the next child, or past the end of the current element. The caller must use
// up each child (texto, pular or a loop of its own) before asking again, otherwise the child's end
// tag is taken for the parent's. For "<a><b/><c/></a>", read inside a with pular after each child,
// it gives true, true, false.
bool TLeitorXML::proximoFilho()
{
    while (true) {
        switch (proximo()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
}

// The text directly inside the current element, up to and including its end tag. Text in children
// is left out: "<a>x<b>y</b>z</a>" gives "xz".
QString TLeitorXML::texto()
{
    QString resultado;
    int dentro = 0;
    while (true) {
        switch (proximo()) {
        case QXmlStreamReader::Characters:
            if (dentro == 0)
                resultado += leitor.text();
            break;
        case QXmlStreamReader::StartElement:
            ++dentro;
            break;
        case QXmlStreamReader::EndElement:
            // Compared before it is lowered: 0 means that this end tag is the current element's
            // own, anything higher that a child has closed.
            if (dentro-- == 0)
                return resultado;
            break;
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return resultado;
        default:
            break;
        }
    }
}

// Called just after a start tag, it leaves the reader just after the matching end tag, whatever is
// nested between them.
void TLeitorXML::pular()
{
    int dentro = 0;
    while (true) {
        switch (proximo()) {
        case QXmlStreamReader::StartElement:
            ++dentro;
            break;
        case QXmlStreamReader::EndElement:
            if (dentro-- == 0)
                return;
            break;
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return;
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The direct reader

namespace {

// The bytes that end a run of plain text: markup, references, what a line
// end or "]]>" may start, control characters and every byte of a character
// past ASCII (checked one by one).
constexpr std::array<bool, 256> fimDeTextoSimples = [] {
    std::array<bool, 256> tabela{};
    // Tab and line feed stay within a run, as text keeps both unchanged. A carriage return does
    // not, since it has to become a line feed.
    for (int c = 0; c < 0x20; ++c)
        tabela[std::size_t(c)] = c != '\t' && c != '\n';
    for (int c = 0x80; c < 0x100; ++c)
        tabela[std::size_t(c)] = true;
    for (char c : {'<', '&', ']', '\r'})
        tabela[std::size_t(c)] = true;
    return tabela;
}();

// Surrogates (0xD800 to 0xDFFF), 0xFFFE, 0xFFFF and most control characters fall outside these
// ranges.
constexpr bool caractereXML(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The colon counts as a name character here. Where a prefix is not accepted, the caller looks for
// it in the name it has read.
constexpr bool inicioDeNome(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6)
           || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
           || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
           || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
           || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool parteDeNome(char32_t c)
{
    return inicioDeNome(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7
           || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The same for ASCII, by the byte.
constexpr auto tabelaAscii(bool (*regra)(char32_t))
{
    // Filled from the rule itself, so the fast table and the full test cannot disagree.
    std::array<bool, 128> tabela{};
    for (char32_t c = 0; c < 128; ++c)
        tabela[c] = regra(c);
    return tabela;
}
constexpr std::array<bool, 128> inicioDeNomeAscii = tabelaAscii(inicioDeNome);
constexpr std::array<bool, 128> parteDeNomeAscii = tabelaAscii(parteDeNome);

bool espacoXML(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The character whose UTF-8 sequence starts at p (n bytes at hand) into c:
// its length, or 0 for a sequence that is not UTF-8.
int caractereUtf8(const unsigned char* p, std::size_t n, char32_t& c)
{
    // The first byte gives the length and the top bits, each following byte six more: C3 A7 gives
    // 3, then (3 << 6) | 0x27 = 0xE7. menor is the least value that needs that length, so a longer
    // form than necessary is refused: C0 AF would give 0x2F, below 0x80.
    const unsigned char b = p[0];
    int tamanho = 1;
    char32_t menor = 0;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        tamanho = 2;
        c = b & 0x1F;
        menor = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        tamanho = 3;
        c = b & 0x0F;
        menor = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        tamanho = 4;
        c = b & 0x07;
        menor = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short is no UTF-8, so callers first try to have 4 bytes at hand. Fewer are
    // then left only at the end of the input.
    if (n < std::size_t(tamanho))
        return 0;
    for (int i = 1; i < tamanho; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    return c < menor || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0 : tamanho;
}

// The reverse of caractereUtf8: 0xE7 becomes C3 A7. It does not check c; its caller has passed it
// through caractereXML first.
void acrescentarUtf8(std::string& destino, char32_t c)
{
    if (c < 0x80) {
        destino += char(c);
    } else if (c < 0x800) {
        destino += char(0xC0 | (c >> 6));
        destino += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        destino += char(0xE0 | (c >> 12));
        destino += char(0x80 | ((c >> 6) & 0x3F));
        destino += char(0x80 | (c & 0x3F));
    } else {
        destino += char(0xF0 | (c >> 18));
        destino += char(0x80 | ((c >> 12) & 0x3F));
        destino += char(0x80 | ((c >> 6) & 0x3F));
        destino += char(0x80 | (c & 0x3F));
    }
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool mesmoSemCaixa(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

} // namespace

TLeitorXMLDireto::TLeitorXMLDireto(const QString& arquivo, const LimitesXML& limites, qint64 bloco)
    : TLeitorXMLDireto(abrirArquivoXML(arquivo, limites), limites, bloco)
{
}

// As in TLeitorXML, dispositivo must be declared before the filter that refers to it. A block is
// at least one byte, since a read of zero bytes would look like the end of the input.
TLeitorXMLDireto::TLeitorXMLDireto(std::unique_ptr<QIODevice> origem, const LimitesXML& limites, qint64 bloco)
    : dispositivo(std::move(origem))
    , limites(limites)
    , filtro(std::make_unique<TFiltroXML>(*dispositivo, limites))
    , bloco(std::max<qint64>(bloco, 1))
{
}

TLeitorXMLDireto::~TLeitorXMLDireto() = default;

// Brings the unread bytes, memoria from inicio to fim, up to n, and tells whether it could. It
// moves them and may reallocate memoria, so any pointer or string_view into the buffer is void
// after a call that may refill. Offsets from inicio stay good.
bool TLeitorXMLDireto::lerMais(std::size_t n)
{
    if (esgotado)
        return false;
    // What is not read yet goes to the front; the block read after it.
    if (fim > inicio)
        std::memmove(memoria.data(), memoria.data() + inicio, fim - inicio);
    // Keeps the position in the document known although inicio goes back to 0. With inicio 60 and
    // fim 64, the 4 unread bytes move to the front, descartados grows by 60 and reading goes on at
    // 4.
    descartados += qint64(inicio);
    fim -= inicio;
    inicio = 0;
    while (fim < n && !esgotado) {
        if (memoria.size() < fim + std::size_t(bloco))
            memoria.resize(fim + std::size_t(bloco));
        const qint64 lido = filtro->read(memoria.data() + fim, bloco);
        // The filter's refusal is thrown at once, before the missing bytes can be taken for a
        // premature end.
        if (lido < 0 && !filtro->recusa().isEmpty())
            throw ErroLeituraXML(filtro->recusa());
        if (lido <= 0)
            esgotado = true;
        else
            fim += std::size_t(lido);
    }
    return fim >= n;
}

// Looks ahead without consuming. Near the end of the input, too few bytes simply mean no.
bool TLeitorXMLDireto::comeca(std::string_view texto)
{
    return garantir(texto.size()) && std::memcmp(memoria.data() + inicio, texto.data(), texto.size()) == 0;
}

void TLeitorXMLDireto::exigir(std::string_view texto, const char* falha)
{
    // malformado does not return, so the text is consumed only when it is there.
    if (!comeca(texto))
        malformado(falha);
    inicio += texto.size();
}

bool TLeitorXMLDireto::pularEspacos()
{
    // Measured by position in the document and not by inicio, which a refill sets back to 0.
    const qint64 antes = lidos();
    while (garantir(1) && espacoXML(memoria[inicio]))
        ++inicio;
    return lidos() > antes;
}

// Returns a view into memoria, good until the next refill: callers must compare or copy it before
// they read on. It is empty when the first character cannot start a name.
std::string_view TLeitorXMLDireto::lerNome()
{
    std::size_t k = 0;
    while (garantir(k + 1)) {
        // A run of ASCII name characters in one step.
        const char* const p = memoria.data() + inicio;
        while (inicio + k < fim && static_cast<unsigned char>(p[k]) < 0x80) {
            const auto c = static_cast<unsigned char>(p[k]);
            if (!(k == 0 ? inicioDeNomeAscii[c] : parteDeNomeAscii[c]))
                return tomarNome(k);
            ++k;
        }
        // The run reached the end of the buffer, not of the name. The loop condition fetches more,
        // or ends the name where the input ends.
        if (inicio + k == fim)
            continue;
        // The result is not needed: near the end of the input fewer bytes may remain, and
        // caractereUtf8 judges by what is there. memoria may have moved, so its address is taken
        // again below.
        garantir(k + 4);
        char32_t c = 0;
        const int tamanho =
            caractereUtf8(reinterpret_cast<const unsigned char*>(memoria.data() + inicio + k), fim - inicio - k, c);
        if (tamanho == 0)
            malformado("sequência que não é UTF-8");
        if (!(k == 0 ? inicioDeNome(c) : parteDeNome(c)))
            break;
        k += std::size_t(tamanho);
    }
    return tomarNome(k);
}

// Advancing inicio leaves the bytes where they are, so the view holds until a refill moves them.
std::string_view TLeitorXMLDireto::tomarNome(std::size_t tamanho)
{
    const std::string_view nome(memoria.data() + inicio, tamanho);
    inicio += tamanho;
    return nome;
}

// A character that XML allows at the position: its length. Malformed when not.
std::size_t TLeitorXMLDireto::caractere()
{
    // Needs at least one unread byte and consumes nothing: the caller adds the length to inicio,
    // after copying the bytes if it keeps them.
    const auto* p = reinterpret_cast<const unsigned char*>(memoria.data() + inicio);
    if (*p < 0x80) {
        if (*p < 0x20 && !espacoXML(char(*p)))
            malformado("caractere que o XML não aceita");
        return 1;
    }
    garantir(4);
    // Taken again, because the call above may have moved the buffer.
    p = reinterpret_cast<const unsigned char*>(memoria.data() + inicio);
    char32_t c = 0;
    const int tamanho = caractereUtf8(p, fim - inicio, c);
    if (tamanho == 0)
        malformado("sequência que não é UTF-8");
    if (!caractereXML(c))
        malformado("caractere que o XML não aceita");
    return std::size_t(tamanho);
}

// Starts at the "&". With a null destino the reference is checked and dropped, as for attribute
// values. What it yields is plain text and is not parsed again: "&lt;" gives a "<" that opens no
// tag.
void TLeitorXMLDireto::lerReferencia(std::string* destino)
{
    ++inicio;
    if (comeca("#")) {
        ++inicio;
        const bool hexadecimal = comeca("x");
        if (hexadecimal)
            ++inicio;
        char32_t valor = 0;
        int algarismos = 0;
        while (garantir(1)) {
            const char c = memoria[inicio];
            int algarismo = -1;
            if (c >= '0' && c <= '9')
                algarismo = c - '0';
            else if (hexadecimal && c >= 'a' && c <= 'f')
                algarismo = c - 'a' + 10;
            else if (hexadecimal && c >= 'A' && c <= 'F')
                algarismo = c - 'A' + 10;
            if (algarismo < 0)
                break;
            // Held at 0x110000, one past the last character, so a long run of digits cannot wrap
            // round to a valid one: 4294967361 would become 65, an "A". The held value is refused
            // below.
            valor = std::min<char32_t>(valor * (hexadecimal ? 16 : 10) + char32_t(algarismo), 0x110000);
            ++algarismos;
            ++inicio;
        }
        exigir(";", "referência a caractere sem \";\"");
        if (algarismos == 0 || !caractereXML(valor))
            malformado("referência a um caractere que o XML não aceita");
        if (destino)
            acrescentarUtf8(*destino, valor);
        return;
    }
    static constexpr std::pair<std::string_view, char> predefinidas[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
    const std::string_view nome = lerNome();
    const auto achada = std::find_if(std::begin(predefinidas), std::end(predefinidas),
                                     [nome](const auto& entidade) { return entidade.first == nome; });
    if (achada == std::end(predefinidas))
        malformado("entidade não declarada");
    // This may refill the buffer and void nome. achada points into the fixed table and stays good.
    exigir(";", "referência a entidade sem \";\"");
    if (destino)
        *destino += achada->second;
}

// Collects text up to the next "<", which it leaves unread, or to the end of the input. A null
// texto means check without keeping. Outside the root element only white space passes.
void TLeitorXMLDireto::lerTexto(std::string* texto)
{
    const bool foraDaRaiz = niveis.empty();
    while (garantir(1)) {
        // Taken anew in each round, since the cases below may refill the buffer.
        const char* p = memoria.data() + inicio;
        const char* const ate = memoria.data() + fim;
        const char* q = p;
        while (q < ate && !fimDeTextoSimples[static_cast<unsigned char>(*q)])
            ++q;
        if (q > p) {
            if (foraDaRaiz && !std::all_of(p, q, espacoXML))
                malformado("texto fora do elemento raiz");
            if (texto)
                texto->append(p, q);
            inicio += std::size_t(q - p);
            continue;
        }
        switch (*p) {
        case '<':
            return;
        case '&':
            if (foraDaRaiz)
                malformado("referência fora do elemento raiz");
            lerReferencia(texto);
            break;
        case '\r':
            // A line end of any kind is one line feed.
            ++inicio;
            // comeca refills when needed, so a CR and LF split between two blocks still give one
            // line feed.
            if (comeca("\n"))
                ++inicio;
            if (texto)
                *texto += '\n';
            break;
        case ']':
            // Brackets are taken one at a time: in "]]]>" the first passes as text and the second
            // is found to start "]]>".
            if (foraDaRaiz || comeca("]]>"))
                malformado(foraDaRaiz ? "texto fora do elemento raiz" : "\"]]>\" no texto");
            ++inicio;
            if (texto)
                *texto += ']';
            break;
        default: {
            if (foraDaRaiz)
                malformado("texto fora do elemento raiz");
            const std::size_t tamanho = caractere();
            if (texto)
                texto->append(memoria.data() + inicio, tamanho);
            inicio += tamanho;
        }
        }
    }
}

// Starts at the "<" and reads to the end of the tag. Attribute names are kept to find repeats;
// their values are checked and dropped.
void TLeitorXMLDireto::lerMarcaInicial()
{
    ++inicio;
    const std::string_view nome = lerNome();
    if (nome.empty())
        malformado("nome de elemento esperado");
    if (nome.find(':') != std::string_view::npos)
        malformado("nome de elemento com prefixo de espaço de nomes");
    // With no element open this is a root, and a document has just one.
    if (niveis.empty()) {
        if (raizLida)
            malformado("conteúdo depois do elemento raiz");
        raizLida = true;
    }
    // Copied now: skipping the spaces that follow may refill the buffer and void nome.
    nomeAtual.assign(nome);
    atributos.clear();
    while (true) {
        const bool espaco = pularEspacos();
        if (!garantir(1))
            malformado("fim prematuro do documento");
        const char c = memoria[inicio];
        if (c == '>') {
            ++inicio;
            break;
        }
        if (c == '/') {
            exigir("/>", "\"/>\" esperado");
            // The element is still entered as open below. The next proximoItem sees the flag,
            // closes it and reports its end, so "<b/>" gives the same items as "<b></b>".
            vazio = true;
            break;
        }
        const std::string_view atributo = lerNome();
        // Space is required before each attribute: a="1"b="2" is malformed.
        if (atributo.empty() || !espaco)
            malformado("atributo sem espaço antes ou sem nome");
        if (std::find(atributos.begin(), atributos.end(), atributo) != atributos.end())
            malformado("atributo repetido");
        atributos.emplace_back(atributo);
        pularEspacos();
        exigir("=", "\"=\" esperado");
        pularEspacos();
        if (!garantir(1) || (memoria[inicio] != '"' && memoria[inicio] != '\''))
            malformado("valor de atributo sem aspas");
        const char aspa = memoria[inicio++];
        while (true) {
            if (!garantir(1))
                malformado("fim prematuro do documento");
            const char v = memoria[inicio];
            if (v == aspa) {
                ++inicio;
                break;
            }
            if (v == '<')
                malformado("\"<\" em valor de atributo");
            if (v == '&')
                lerReferencia(nullptr);
            else
                inicio += caractere();
        }
    }
    // The names of the open elements stand end to end in abertos, and niveis holds where each
    // starts. Inside "<a><bc>" they are "abc" and 0, 1.
    niveis.push_back(abertos.size());
    abertos += nomeAtual;
}

void TLeitorXMLDireto::lerMarcaFinal()
{
    inicio += 2;
    const std::string_view nome = lerNome();
    // From the last start onward is the innermost name: with "abc" and 0, 1 that is "bc", and
    // closing it cuts abertos back to "a". The test for an empty niveis must come first, as back()
    // needs an element.
    if (niveis.empty() || std::string_view(abertos).substr(niveis.back()) != nome)
        malformado("marca final que não fecha o elemento aberto");
    abertos.resize(niveis.back());
    niveis.pop_back();
    pularEspacos();
    exigir(">", "\">\" esperado");
}

void TLeitorXMLDireto::lerInstrucao()
{
    inicio += 2;
    const std::string_view alvo = lerNome();
    // The real declaration is read by lerDeclaracao at the start, so a target "xml" in any case is
    // misplaced here.
    if (alvo.empty() || mesmoSemCaixa(alvo, "xml"))
        malformado("instrução de processamento sem alvo, ou declaração XML fora do início");
    // As in element names, a colon would name a namespace prefix.
    if (alvo.find(':') != std::string_view::npos)
        malformado("alvo de instrução de processamento com dois-pontos");
    const bool espaco = pularEspacos();
    // "<?alvo?>" needs no space, but any content must be set apart from the target by one.
    while (!comeca("?>")) {
        if (!espaco || !garantir(1))
            malformado("instrução de processamento sem fim");
        // caractere may refill and change inicio. The length is still added to the new value,
        // since the right side is evaluated first.
        inicio += caractere();
    }
    inicio += 2;
}

void TLeitorXMLDireto::lerComentario()
{
    inicio += 4;
    // Stops at the first "--", which must then be the start of "-->": a comment ending in "--->"
    // is malformed.
    while (!comeca("--")) {
        if (!garantir(1))
            malformado("comentário sem fim");
        inicio += caractere();
    }
    inicio += 2;
    exigir(">", "\"--\" dentro de comentário");
}

void TLeitorXMLDireto::lerCDATA(std::string* texto)
{
    // The length of "<![CDATA[", which the caller has already matched.
    inicio += 9;
    // Nothing but "]]>" is special here, so "&" and "<" are kept as they are. In "x]]]>" the first
    // bracket is text.
    while (!comeca("]]>")) {
        if (!garantir(1))
            malformado("seção CDATA sem fim");
        if (memoria[inicio] == '\r') {
            ++inicio;
            if (comeca("\n"))
                ++inicio;
            if (texto)
                *texto += '\n';
            continue;
        }
        // Measured before the copy, because a refill inside may move the bytes that are appended.
        const std::size_t tamanho = caractere();
        if (texto)
            texto->append(memoria.data() + inicio, tamanho);
        inicio += tamanho;
    }
    inicio += 3;
}

void TLeitorXMLDireto::lerDeclaracao()
{
    if (comeca("\xEF\xBB\xBF"))
        inicio += 3;
    if (garantir(2)) {
        const auto a = static_cast<unsigned char>(memoria[inicio]);
        const auto b = static_cast<unsigned char>(memoria[inicio + 1]);
        // A UTF-16 byte order mark, or a zero byte as in "<" written in UTF-16 (3C 00). Told apart
        // here so that the message names the encoding and not some odd character.
        if ((a == 0xFE && b == 0xFF) || (a == 0xFF && b == 0xFE) || a == 0 || b == 0)
            throw ErroLeituraXML(QStringLiteral("O arquivo não está em UTF-8, a única codificação aceita."));
    }
    // The space after "<?xml" is part of the test: "<?xml-stylesheet" is an ordinary instruction
    // and is left for lerInstrucao.
    if (!comeca("<?xml") || !garantir(6) || !espacoXML(memoria[inicio + 5]))
        return;
    inicio += 5;
    // Its pseudo-attributes, in their order: version, then encoding and standalone when given.
    bool espaco = false;
    const auto valor = [this, &espaco](const char* nome, bool exigido) -> std::optional<std::string> {
        // Space already skipped in a search that found nothing still counts. In version="1.0"
        // standalone="yes" the search for encoding takes the space, and standalone must not be
        // refused for lack of it.
        espaco = pularEspacos() || espaco;
        if (!comeca(nome)) {
            if (exigido)
                malformado("declaração XML sem versão");
            return std::nullopt;
        }
        if (!espaco)
            malformado("declaração XML sem espaço entre os atributos");
        espaco = false;
        inicio += std::strlen(nome);
        pularEspacos();
        exigir("=", "\"=\" esperado");
        pularEspacos();
        if (!garantir(1) || (memoria[inicio] != '"' && memoria[inicio] != '\''))
            malformado("valor sem aspas na declaração XML");
        const char aspa = memoria[inicio++];
        std::string texto;
        // Also stops at "<" and ">", so a missing quote is reported inside the declaration and
        // does not swallow the document.
        while (garantir(1) && memoria[inicio] != aspa && memoria[inicio] != '<' && memoria[inicio] != '>')
            texto += memoria[inicio++];
        exigir(std::string_view(&aspa, 1), "valor sem fim na declaração XML");
        return texto;
    };
    if (valor("version", true) != "1.0")
        malformado("versão de XML que não é 1.0");
    if (const std::optional<std::string> codificacao = valor("encoding", false)) {
        // Both spellings are taken in any case. With no encoding given the document is read as
        // UTF-8.
        if (!mesmoSemCaixa(*codificacao, "UTF-8") && !mesmoSemCaixa(*codificacao, "UTF8"))
            throw ErroLeituraXML(QStringLiteral("O arquivo está codificado em %1; só se aceita UTF-8.")
                                     .arg(QString::fromStdString(*codificacao)));
    }
    if (const std::optional<std::string> autonomo = valor("standalone", false)) {
        if (*autonomo != "yes" && *autonomo != "no")
            malformado("valor de standalone que não é yes nem no");
    }
    pularEspacos();
    exigir("?>", "declaração XML sem \"?>\"");
}

// The one step on which proximoFilho, texto and pular are built: reads on to the next start tag,
// end tag or end of the document. Text on the way is appended to texto unless it is null; comments
// and instructions do not break it, so "a<!-- x -->b" gives "ab".
TLeitorXMLDireto::Item TLeitorXMLDireto::proximoItem(std::string* texto)
{
    if (!declaracaoLida) {
        declaracaoLida = true;
        lerDeclaracao();
    }
    // The second half of a "<b/>": it is closed just as lerMarcaFinal would, without reading
    // anything.
    if (vazio) {
        vazio = false;
        abertos.resize(niveis.back());
        niveis.pop_back();
        return Item::Fim;
    }
    while (true) {
        lerTexto(niveis.empty() ? nullptr : texto);
        if (!garantir(1)) {
            // The input may end only after a root that has been closed again.
            if (niveis.empty() && raizLida)
                return Item::FimDoDocumento;
            malformado("fim prematuro do documento");
        }
        if (!garantir(2))
            malformado("fim prematuro do documento");
        switch (memoria[inicio + 1]) {
        case '/':
            lerMarcaFinal();
            return Item::Fim;
        case '?':
            lerInstrucao();
            break;
        case '!':
            // CDATA is text, so it is accepted only inside the root. A DTD would end in the
            // malformed case, had the filter not refused it before.
            if (comeca("<!--"))
                lerComentario();
            else if (!niveis.empty() && comeca("<![CDATA["))
                lerCDATA(texto);
            else
                malformado("\"<!\" que não abre comentário nem seção CDATA");
            break;
        default:
            lerMarcaInicial();
            return Item::Inicio;
        }
    }
}

// Follows the rule of TLeitorXML::proximoFilho: each child must be used up before the next call.
bool TLeitorXMLDireto::proximoFilho()
{
    return proximoItem(nullptr) == Item::Inicio;
}

// As TLeitorXML::texto, direct text alone. It is gathered as UTF-8 and converted once at the end,
// so no character is split between two conversions.
QString TLeitorXMLDireto::texto()
{
    std::string resultado;
    int dentro = 0;
    while (true) {
        // Text inside a child is given no destination, but it is still parsed and checked.
        switch (proximoItem(dentro == 0 ? &resultado : nullptr)) {
        case Item::Inicio:
            ++dentro;
            break;
        case Item::Fim:
            if (dentro-- == 0)
                return QString::fromUtf8(resultado);
            break;
        case Item::FimDoDocumento:
            return QString::fromUtf8(resultado);
        }
    }
}

// The skipped content is parsed in full, so a fault inside it is still reported.
void TLeitorXMLDireto::pular()
{
    int dentro = 0;
    while (true) {
        switch (proximoItem(nullptr)) {
        case Item::Inicio:
            ++dentro;
            break;
        case Item::Fim:
            if (dentro-- == 0)
                return;
            break;
        case Item::FimDoDocumento:
            return;
        }
    }
}

// Ends in an exception on every path, and may give the device away, so the reader is finished
// afterwards.
void TLeitorXMLDireto::malformado(const char* falha)
{
    if (!filtro->recusa().isEmpty())
        throw ErroLeituraXML(filtro->recusa());
    // Where, as a line and a column (in characters), for the message of its own.
    const qint64 onde = lidos();
    qint64 linha = 1;
    qint64 coluna = 1;
    // The parser keeps no line count, which makes the common case faster; the place is found by
    // reading the device again from its start up to the fault.
    const bool releitura = dispositivo->seek(0);
    if (releitura) {
        for (qint64 lido = 0; lido < onde;) {
            const QByteArray parte = dispositivo->read(std::min<qint64>(onde - lido, 1 << 20));
            if (parte.isEmpty())
                break;
            for (const char c : parte) {
                if (c == '\n') {
                    ++linha;
                    coluna = 1;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    // Continuation bytes are passed over, so characters are counted: after the 6
                    // bytes of "ação" the column is 5.
                    ++coluna;
                }
            }
            lido += parte.size();
        }
    }
    // QXmlStreamReader tells the fault in its own words, the same as a file read through TLeitorXML.
    if (releitura && dispositivo->seek(0)) {
        // The filter refers to the device, so it goes before the device is moved into the new
        // reader.
        filtro.reset();
        TLeitorXML leitor(std::move(dispositivo), limites);
        // Usually throws at the same fault. QXmlStreamReader may accept what this parser refuses,
        // such as an element name with a declared prefix; the loop then reaches the end and the
        // message below is used.
        while (leitor.proximo() != QXmlStreamReader::EndDocument) {
        }
    }
    const QString motivo = QString::fromUtf8(falha);
    throw ErroLeituraXML(
        QStringLiteral("O arquivo não é um XML válido: %1 (linha %2, coluna %3).").arg(motivo).arg(linha).arg(coluna),
        motivo, linha, coluna);
}

void carregarDocumentoXML(const QString& arquivo, QDomDocument& documento, const LimitesXML& limites)
{
    TLeitorXML leitor(arquivo, limites);
    QString mensagem;
    int linha = 0;
    int coluna = 0;
    // The document is built from the guarded reader, so the limits hold here too.
    const bool carregado = documento.setContent(&leitor.xml(), false, &mensagem, &linha, &coluna);
    // Before carregado is looked at: a refusal by the filter must win over the error the DOM gives
    // for the cut-off input.
    leitor.verificar();
    if (!carregado)
        throw ErroLeituraXML(
            QStringLiteral("O arquivo não é um XML válido: %1 (linha %2, coluna %3).").arg(mensagem).arg(linha).arg(coluna),
            true);
}
