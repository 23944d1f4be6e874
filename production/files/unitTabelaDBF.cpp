/*
 * Writes a dBase file through shapelib, giving every field value as finished text. The constructor
 * creates the file and settles the width of each field, formatar uses those widths to turn a value
 * into bytes, and adicionar writes one record from them at the current record index. fechar ends
 * the writing; the destructor closes a table that was left open. After fechar no more records may
 * be added, because the handle is gone.
 */
#include "production/files/unitTabelaDBF.h"

#include "core/platform/unitPlataforma.h"

#include <QDate>
#include <shapefil.h>
#include <stdexcept>

namespace {

// The characters windows-1252 puts at 0x80 to 0x9F (0 where it has none).
constexpr char16_t faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Code points below 0x80 and from 0xA0 to 0xFF have the same value in windows-1252, so "ç" (0xE7)
// passes unchanged. The others are looked up in faixa80.
char byteWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // The index in the table gives the byte: 0x2013 stands at index 22 and becomes 0x96. Zero
    // entries mark unassigned bytes and are skipped.
    for (int i = 0; i < 32; ++i)
        if (faixa80[i] && faixa80[i] == u)
            return char(0x80 + i);
    return '?';
}

// The header stores the handle as void* so that files including it do not need shapefil.h.
DBFHandle manipulador(void* tabela)
{
    return static_cast<DBFHandle>(tabela);
}

[[noreturn]] void falhar(const QString& caminho, const char* oque)
{
    throw std::runtime_error(QStringLiteral("Não foi possível %1 a tabela %2.")
                                 .arg(QLatin1String(oque), caminho)
                                 .toStdString());
}

} // namespace

QByteArray paraWindows1252(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto)
        bytes += byteWindows1252(c);
    return bytes;
}

TTabelaDBF::TTabelaDBF(const QString& caminho, const std::vector<CampoDBF>& campos)
    : campos(campos)
    , caminho(caminho)
{
    // "LDID/87": the ANSI code page (windows-1252) in the header's language byte.
    DBFHandle dbf = DBFCreateEx(caminho.toLocal8Bit().constData(), "LDID/87");
    if (!dbf)
        falhar(caminho, "criar");
    tabela = dbf;
    // The header's date is the day the table is written.
    const QDate hoje = Plataforma::atual().agora().date();
    // shapelib counts the year from 1900, so 2024 is passed as 124.
    DBFSetLastModifiedDate(dbf, hoje.year() - 1900, hoje.month(), hoje.day());
    // this->campos is the member copy, not the parameter of the same name. The widths filled in
    // here are the ones formatar reads later.
    for (CampoDBF& campo : this->campos) {
        if (campo.largura == 0) {
            campo.largura = campo.tipo == 'D' ? 8 : campo.tipo == 'F' ? larguraDecimal : larguraInteiro;
            campo.decimais = campo.tipo == 'F' ? decimaisDecimal : 0;
        }
        if (DBFAddNativeFieldType(dbf, campo.nome, campo.tipo, campo.largura, campo.decimais) < 0)
            falhar(caminho, "criar");
    }
}

TTabelaDBF::~TTabelaDBF()
{
    if (tabela)
        DBFClose(manipulador(tabela));
}

QByteArray TTabelaDBF::formatar(int campo, const QString& valor) const
{
    const CampoDBF& c = campos[campo];
    const QString limpo = valor.trimmed();
    switch (c.tipo) {
    case 'C':
        // Uses the untrimmed value, so leading blanks are kept and count towards the width.
        return paraWindows1252(valor.left(c.largura));
    case 'D': {
        // Only the first ten characters are tried as ISO, which drops a time: "2024-03-05 10:20"
        // becomes "20240305". "05/03/2024" fails there and is read by the second pattern with the
        // same result. Anything else is stored as eight blanks, without an error.
        QDate data = QDate::fromString(limpo.left(10), Qt::ISODate);
        if (!data.isValid())
            data = QDate::fromString(limpo, QStringLiteral("dd/MM/yyyy"));
        return data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
    }
    default: {
        // An empty number stays blank in the file, distinct from 0. With the default 'F' field,
        // "12.5" becomes "12.5000" preceded by 13 blanks.
        if (limpo.isEmpty())
            return QByteArray(c.largura, ' ');
        bool ok = false;
        const double numero = limpo.toDouble(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("O valor '%1' do campo %2 não é um número.")
                                         .arg(valor, QLatin1String(c.nome))
                                         .toStdString());
        // QString::number writes "." whatever the locale.
        return QString::number(numero, 'f', c.decimais).rightJustified(c.largura, QLatin1Char(' ')).toLatin1();
    }
    }
}

void TTabelaDBF::adicionar(const QStringList& valores)
{
    DBFHandle dbf = manipulador(tabela);
    for (int i = 0; i < int(campos.size()); ++i) {
        // A list shorter than the fields is completed with empty values, and surplus values are
        // ignored.
        const QByteArray texto = formatar(i, i < valores.size() ? valores[i] : QString());
        if (!DBFWriteAttributeDirectly(dbf, registros, i, const_cast<char*>(texto.constData())))
            falhar(caminho, "gravar");
    }
    // Advanced only after all fields are written, so the index always points just past the last
    // complete record.
    ++registros;
}

void TTabelaDBF::fechar()
{
    if (!tabela)
        return;
    DBFClose(manipulador(tabela));
    // The null handle makes a second fechar and the destructor do nothing, which prevents closing
    // the same file twice.
    tabela = nullptr;
}
