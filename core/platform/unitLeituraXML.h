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
// Readers walk the document with the stream reader, token by token, never by
// recursion.

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <stdexcept>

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
    // The file is no well-formed XML (the reader's own finding, in its
    // words), not one the limits refused; a reader may say it its own way.
    const bool malformado;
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

// Loads a small XML file whole (a marker or about.xml to be rewritten) read
// through TLeitorXML; raises ErroLeituraXML as it does.
void carregarDocumentoXML(const QString& arquivo, QDomDocument& documento, const LimitesXML& limites = {});
