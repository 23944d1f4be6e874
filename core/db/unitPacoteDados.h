#pragma once

// XML data packets: the files in which installations pass whole tables to
// each other (occupations, procedures, establishments, professionals,
// patients). One table a file:
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" WIDTH="6"/>...</FIELDS><PARAMS/></METADATA>
//     <ROWDATA><ROW CODIGO="..." DESCRICAO="..."/>...</ROWDATA>
//   </DATAPACKET>
//
// A column without a value (null) is left out of its ROW. Numbers carry "."
// as decimal separator whatever the workstation's locale; dates are yyyyMMdd,
// date-times yyyyMMddThh:mm:sssss (the last field seconds * 1000 + ms), times
// hh:mm:sssss, logical values TRUE/FALSE, byte blocks hexadecimal.
//
// Written as UTF-8. Read tolerantly: a file without an encoding in its
// declaration that is not valid UTF-8 is read in the older single-byte
// encoding (Windows-1252). Read through the guard of every outside XML file
// (unitLeituraXML.h), so no DTD or entity is ever resolved; a ROW carries at
// most as many attributes as its METADATA declares columns (and the RowState
// mark), and the columns only rows name are at most 256.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

// A file that is not a data packet, is malformed, lacks a column asked for,
// holds a value its column's type cannot hold (an integer wider than its
// declared "i2"/"i4", a number that is not finite), or cannot be read or written.
// The message says what and where, in the user's language.
class ErroPacote : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TipoCampoPacote {
    Texto,        // "string", WIDTH
    Inteiro2,     // "i2"
    Inteiro4,     // "i4"
    Inteiro8,     // "i8"
    Real,         // "r8"
    Fixo,         // "fixed", WIDTH and DECIMALS
    Data,         // "date"
    Hora,         // "time"
    DataHora,     // "dateTime"
    SQLDataHora,  // "SQLdateTime"
    Logico,       // "boolean"
    Binario,      // "bin.hex" (with SUBTYPE "Text": a long text)
};

// One FIELD of the packet's METADATA.
struct TCampoPacote {
    QString nome;  // attrname, as the query returns it ("CODIGO")
    TipoCampoPacote tipo = TipoCampoPacote::Texto;
    int largura = 0;   // WIDTH: characters of a text, digits of a fixed value
    int decimais = 0;  // DECIMALS of a fixed value
    bool obrigatorio = false;
    bool somenteLeitura = false;
    bool oculto = false;
    QString subtipo;   // SUBTYPE ("Text" for a long text)

    // The packet's name of the type ("string", "i4" ...).
    QString nomeTipo() const;
};

class TPacoteDados;
class TLeitorPacote;

// One row of a packet read or being built. Columns are found by name without
// regard to case; asking for a column the packet does not have throws
// ErroPacote. A column the row has no value for (no attribute in its ROW)
// gives the empty value: null, "", 0, an invalid date.
class TLinhaPacote {
public:
    TLinhaPacote(const TPacoteDados& pacote, int indice) : pacote(&pacote), indice(indice) {}

    bool nulo(const QString& coluna) const;
    QVariant valor(const QString& coluna) const;
    QString texto(const QString& coluna) const;
    // Throws ErroPacote when the value is no integer ("12a").
    qint64 inteiro(const QString& coluna) const;
    // The same, and throws ErroPacote when the value is out of minimo..maximo
    // (the column it is written to, the field's own rule).
    qint64 inteiro(const QString& coluna, qint64 minimo, qint64 maximo) const;
    // Throws ErroPacote when the value is no finite number ("nan", "inf").
    double real(const QString& coluna) const;
    // The text of a column that identifies the record; throws ErroPacote
    // naming the record when it is empty or missing.
    QString chave(const QString& coluna) const;
    QDate data(const QString& coluna) const;
    QDateTime dataHora(const QString& coluna) const;

private:
    const QVariant& celula(const QString& coluna) const;
    // The record's number in the file, from 1.
    qint64 numero() const;

    const TPacoteDados* pacote;
    int indice;
};

class TPacoteDados {
public:
    TPacoteDados() = default;
    explicit TPacoteDados(std::vector<TCampoPacote> campos);

    // ---- building and writing

    // Values in the order of the fields; a null QVariant leaves the column out
    // of the row. Throws std::invalid_argument when the count differs.
    void adicionarLinha(std::vector<QVariant> valores);
    // The whole file, UTF-8.
    QByteArray paraXml() const;
    // Writes the file (replacing one of the same name) through a temporary
    // file, so a failure leaves no half-written packet. Throws ErroPacote
    // ("Não foi possível gravar o arquivo ...") when it cannot.
    void gravar(const QString& caminho) const;

    // The rows of an executed query not read yet (all of them when none was),
    // the fields from the query's columns in their order, named as the query
    // returns them (in upper case) and typed by their values' types. Does not
    // close the query. A text column's width is its length in bytes divided
    // by bytesPorCaractere (4 for a UTF-8 connection). DAOs reach it through
    // TFirebirdDAO::lerPacote.
    static TPacoteDados deConsulta(QSqlQuery& consulta, int bytesPorCaractere = 1);

    // ---- reading

    // Throws ErroPacote when the text is not a data packet, is malformed or
    // holds a value its declared type cannot hold.
    static TPacoteDados lerXml(const QByteArray& conteudo);
    // Throws ErroPacote also when the file cannot be opened.
    static TPacoteDados ler(const QString& caminho);

    // ---- both

    const std::vector<TCampoPacote>& campos() const { return listaCampos; }
    int quantidadeLinhas() const { return static_cast<int>(linhas.size()); }
    // The row refers to the packet: a row of a temporary packet is refused.
    TLinhaPacote linha(int indice) const& { return TLinhaPacote(*this, indice); }
    TLinhaPacote linha(int indice) const&& = delete;
    // The field's position (any case), or -1.
    int indiceCampo(const QString& nome) const;
    bool temColuna(const QString& nome) const { return indiceCampo(nome) >= 0; }
    // Throws ErroPacote naming the first column of the list the packet lacks:
    // "O arquivo não é um pacote de dados desta tabela: falta a coluna \"CODIGO\"."
    void exigirColunas(const QStringList& colunas) const;
    // Throws ErroPacote ("O arquivo não tem registros; nada foi alterado.")
    // for a packet without rows (of a file read through TLeitorPacote: none
    // read so far): an import never empties a table with it.
    void exigirRegistros() const;

private:
    int adicionarCampo(TCampoPacote campo);
    // Every row of the reader kept.
    static TPacoteDados lerTudo(TLeitorPacote&& leitor);

    std::vector<TCampoPacote> listaCampos;
    QHash<QString, int> indicePorNome;  // upper-cased name -> position
    std::vector<std::vector<QVariant>> linhas;
    // Rows of the file read and let go before the first one held (TLeitorPacote).
    qint64 linhasSoltas = 0;

    friend class TLinhaPacote;
    friend class TLeitorPacote;
};

// A packet file read one row at a time: only the row read last is held, so
// the memory does not grow with the file. The checks, and their messages, are
// those of TPacoteDados::ler; a fault further on in the file is found when
// the reading gets there.
class TLeitorPacote {
public:
    // Throws ErroPacote when the file cannot be opened.
    explicit TLeitorPacote(const QString& caminho);
    ~TLeitorPacote();
    TLeitorPacote(const TLeitorPacote&) = delete;
    TLeitorPacote& operator=(const TLeitorPacote&) = delete;

    // Reads the next row; false at the end of the packet, once the rest of
    // the file was found sound. Throws ErroPacote as TPacoteDados::ler does.
    bool proximaLinha();
    // The row read last (until the next call), numbered in the file.
    TLinhaPacote linha() const { return TLinhaPacote(pacote(), 0); }
    // The fields known so far (those of METADATA and any a row brought),
    // holding the row read last; the rows read so far count for exigirRegistros.
    const TPacoteDados& pacote() const;

private:
    struct Estado;
    // The file held whole instead (TPacoteDados::lerXml).
    TLeitorPacote(std::unique_ptr<Estado> estado);

    std::unique_ptr<Estado> estado;

    friend class TPacoteDados;
};

// Text forms of the packet's values (also used by the writer and reader above).
namespace formatoPacote {
QString data(const QDate& data);                // "20250131"
QString hora(const QTime& hora);                // "08:05:07250"
QString dataHora(const QDateTime& dataHora);    // "20250131T08:05:07250"
// Invalid date or time when the text does not follow the pattern.
QDate lerData(const QString& texto);
QTime lerHora(const QString& texto);
QDateTime lerDataHora(const QString& texto);
// Attribute text with the packet's escapes (&lt; &gt; &amp; &quot; &apos;
// &#013; &#010; &#009; &#092;); the characters XML 1.0 has no place for (the
// other controls below U+0020, U+FFFE, U+FFFF) are left out.
QString escapar(const QString& texto);
// The same appended to saida in UTF-8 (the writer's form).
void escreverEscapado(QByteArray& saida, QStringView texto);
} // namespace formatoPacote
