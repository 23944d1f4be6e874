#pragma once

// How every XML file that comes from outside the program is read: through a
// guard that watches the bytes before the XML reader parses them, so that a
// hostile file is refused whole, with a message in the user's words, before
// the work or the memory grows:
//  - no document type declaration (DTD): no entity is ever declared, so none
//    is expanded or fetched;
//  - elements nested at most `profundidadeMaxima` levels deep;
//  - at most `atributosPorElemento` attributes on one element (the XML
//    reader's own duplicate check costs the square of their number);
//  - no text, attribute value, comment or tag longer than `tamanhoMaximoTrecho`;
//  - at most `tamanhoMaximo` bytes in all, and only regular files.
// The default limits sit far above what any file of the program holds (the
// largest, a production file of 200,000 attendances, is about 550 MB). A
// reader of a format that fixes its attribute counts checks those itself.
// Readers walk the document with the stream reader (or, for a large file,
// TLeitorXMLDireto), token by token, never by recursion.

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QDomDocument;
class QFile;

struct LimitesXML {
    qint64 tamanhoMaximo = qint64(8) << 30;
    int profundidadeMaxima = 32;
    int atributosPorElemento = 256;
    qint64 tamanhoMaximoTrecho = qint64(16) << 20;
};

// An outside XML file refused: by the limits above, or because it cannot be
// opened or is not well-formed. The message says why, in Portuguese.
class ErroLeituraXML : public std::runtime_error {
public:
    explicit ErroLeituraXML(const QString& mensagem, bool malformado = false);
    // A file that is no well-formed XML: what is wrong, in the XML reader's
    // words, and where.
    ErroLeituraXML(const QString& mensagem, const QString& falha, qint64 linha, qint64 coluna);
    // The file is no well-formed XML (the reader's own finding, in its
    // words), not one the limits refused; a reader may say it its own way
    // from falha, linha and coluna.
    const bool malformado;
    const QString falha;
    const qint64 linha = 0;
    const qint64 coluna = 0;
};

// A read-only device that passes on the bytes of another while they keep to
// the limits. Once they break one it gives no more bytes (the XML reader then
// stops at an early end) and recusa() tells why.
class TFiltroXML : public QIODevice {
public:
    TFiltroXML(QIODevice& origem, const LimitesXML& limites);
    bool isSequential() const override { return true; }
    // Why the bytes were refused; empty while they keep to the limits.
    const QString& recusa() const { return motivo; }

protected:
    qint64 readData(char* dados, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Estado {
        Texto, AposMenor, Marca, AposBarra, Valor, Fechamento, Instrucao, AposExclamacao, Comentario, CDATA
    };
    // False once the bytes broke a limit.
    bool examinar(const char* dados, qint64 quantidade);
    void recusar(const QString& texto);

    QIODevice& origem;
    const LimitesXML limites;
    QString motivo;
    Estado estado = Estado::Texto;
    qint64 lidos = 0;
    qint64 trecho = 0;
    qint64 linha = 1;
    int profundidade = 0;
    int atributos = 0;
    char aspa = 0;
    // The last two bytes of a comment, processing instruction or CDATA section.
    char anterior1 = 0;
    char anterior2 = 0;
};

// Opens an outside XML file for reading: refuses (ErroLeituraXML) one that
// cannot be opened, is no regular file (a device, a pipe) or is larger than
// the limit.
std::unique_ptr<QFile> abrirArquivoXML(const QString& arquivo, const LimitesXML& limites = {});

// The stream reader of an outside XML file, behind the guard. The readers
// call proximo(), proximoFilho(), texto() and pular(), which raise
// ErroLeituraXML at the first fault; one that drives xml() itself calls
// verificar() after it.
class TLeitorXML {
public:
    // The file opened by abrirArquivoXML.
    explicit TLeitorXML(const QString& arquivo, const LimitesXML& limites = {});
    // What the device gives (already open; a file from abrirArquivoXML, or a
    // device over it).
    explicit TLeitorXML(std::unique_ptr<QIODevice> origem, const LimitesXML& limites = {});
    ~TLeitorXML();
    TLeitorXML(const TLeitorXML&) = delete;
    TLeitorXML& operator=(const TLeitorXML&) = delete;

    QXmlStreamReader& xml() { return leitor; }
    const QXmlStreamReader& xml() const { return leitor; }
    // The device read from (for the share of a file read so far).
    const QIODevice& origem() const { return *dispositivo; }

    // The next token. Raises at a DTD, an entity reference, a fault of the
    // XML or a limit broken.
    QXmlStreamReader::TokenType proximo();
    // The next child element of the element the reader stands on (as
    // QXmlStreamReader::readNextStartElement); false at its end.
    bool proximoFilho();
    // The text of the element the reader stands on; elements inside it are skipped.
    QString texto();
    // Passes over the element the reader stands on.
    void pular();
    // Raises when the guard refused the bytes or the reader met a fault.
    void verificar() const;

private:
    std::unique_ptr<QIODevice> dispositivo;
    TFiltroXML filtro;
    QXmlStreamReader leitor;
};

// A large outside XML file read element by element straight from its UTF-8
// bytes, behind the same guard (TFiltroXML) as TLeitorXML and as strict as
// it on what is well-formed, several times faster: QXmlStreamReader turns
// every character into UTF-16 and every blank between two elements into a
// token of its own. The document must be in UTF-8 (declared so, or with no
// encoding declared); element and attribute names with a namespace prefix
// are not taken. At the first fault it raises ErroLeituraXML: a limit the
// guard refused, a document in another encoding, or, for a document that is
// not well-formed, the fault as QXmlStreamReader tells it (the file read
// again through TLeitorXML), so that both readers refuse a file alike.
class TLeitorXMLDireto {
public:
    // The file opened by abrirArquivoXML, read in blocks of `bloco` bytes.
    explicit TLeitorXMLDireto(const QString& arquivo, const LimitesXML& limites = {}, qint64 bloco = 1 << 20);
    explicit TLeitorXMLDireto(std::unique_ptr<QIODevice> origem, const LimitesXML& limites = {},
                              qint64 bloco = 1 << 20);
    ~TLeitorXMLDireto();
    TLeitorXMLDireto(const TLeitorXMLDireto&) = delete;
    TLeitorXMLDireto& operator=(const TLeitorXMLDireto&) = delete;

    // The next child element of the element the reader stands on (at the
    // start, the root); false at its end (after the root, once the rest of
    // the document was found sound), as TLeitorXML::proximoFilho.
    bool proximoFilho();
    // The UTF-8 name of the element proximoFilho stood on.
    std::string_view nome() const { return nomeAtual; }
    // The text of the element the reader stands on, references resolved,
    // line ends as line feeds; elements inside it are skipped.
    QString texto();
    // Passes over the element the reader stands on.
    void pular();
    // The bytes of the source read so far.
    qint64 lidos() const { return descartados + qint64(inicio); }

private:
    enum class Item { Inicio, Fim, FimDoDocumento };
    // The next start or end of an element, or the end of the document; the
    // text met on the way appended to `texto` when it is given.
    Item proximoItem(std::string* texto);
    void lerDeclaracao();
    void lerTexto(std::string* texto);
    void lerReferencia(std::string* destino);
    void lerMarcaInicial();
    void lerMarcaFinal();
    void lerInstrucao();
    void lerComentario();
    void lerCDATA(std::string* texto);
    // The name that starts at the position, moved past; empty when none starts there.
    std::string_view lerNome();
    std::string_view tomarNome(std::size_t tamanho);
    // Whether there was any.
    bool pularEspacos();
    // At least n bytes after the position, reading more when needed; false at the end of the source.
    bool garantir(std::size_t n) { return fim - inicio >= n || lerMais(n); }
    bool lerMais(std::size_t n);
    bool comeca(std::string_view texto);
    // A character XML allows at the position: its length in bytes.
    std::size_t caractere();
    void exigir(std::string_view texto, const char* falha);
    [[noreturn]] void malformado(const char* falha);

    std::unique_ptr<QIODevice> dispositivo;
    const LimitesXML limites;
    std::unique_ptr<TFiltroXML> filtro;
    const qint64 bloco;
    std::vector<char> memoria;
    std::size_t inicio = 0;
    std::size_t fim = 0;
    qint64 descartados = 0;
    bool esgotado = false;
    // The names of the elements open, one after the other, and where each starts.
    std::string abertos;
    std::vector<std::size_t> niveis;
    std::string nomeAtual;
    // The element stood on was written as "<x/>": its end is the next item.
    bool vazio = false;
    bool raizLida = false;
    bool declaracaoLida = false;
    std::vector<std::string> atributos;
};

// Loads a small XML file whole (a marker or about.xml to be rewritten) read
// through TLeitorXML; raises ErroLeituraXML as it does.
void carregarDocumentoXML(const QString& arquivo, QDomDocument& documento, const LimitesXML& limites = {});
