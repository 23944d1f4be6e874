#include "core/db/unitScriptAtualizacao.h"

#include "core/platform/unitUteis.h"

#include <QFile>
#include <QStringDecoder>

namespace {

[[noreturn]] void recusarIncompleta(int numeroLinha)
{
    throw ErroScript(QStringLiteral("O script não foi executado: a instrução que começa na linha %1 não termina com \";\".")
                         .arg(numeroLinha)
                         .toStdString());
}

// Length of the well-formed UTF-8 multi-byte sequence at `pos` (2 to 4);
// 0 when the bytes there are not one (a single byte, a stray or cut byte, an
// overlong form, a surrogate or a code point past U+10FFFF).
int sequenciaUtf8(const QByteArray& bytes, qsizetype pos)
{
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : uchar(0); };
    const auto continuacao = [](uchar b) { return (b & 0xC0) == 0x80; };
    const uchar b0 = byte(pos);
    const uchar b1 = byte(pos + 1);
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return continuacao(b1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const bool segundoValido = b0 == 0xE0 ? (b1 >= 0xA0 && b1 <= 0xBF)
                                 : b0 == 0xED ? (b1 >= 0x80 && b1 <= 0x9F)
                                              : continuacao(b1);
        return segundoValido && continuacao(byte(pos + 2)) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const bool segundoValido = b0 == 0xF0 ? (b1 >= 0x90 && b1 <= 0xBF)
                                 : b0 == 0xF4 ? (b1 >= 0x80 && b1 <= 0x8F)
                                              : continuacao(b1);
        return segundoValido && continuacao(byte(pos + 2)) && continuacao(byte(pos + 3)) ? 4 : 0;
    }
    return 0;
}

// windows-1252 for the bytes 0x80 to 0x9F; the other bytes are Latin-1.
QString deWindows1252(const QByteArray& bytes)
{
    static const char16_t faixa80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar b = uchar(c);
        texto += (b >= 0x80 && b <= 0x9F) ? QChar(faixa80[b - 0x80]) : QChar(b);
    }
    return texto;
}

} // namespace

TScriptAtualizacao TScriptAtualizacao::interpretar(const QStringList& linhas)
{
    TScriptAtualizacao script;
    if (linhas.isEmpty())
        return script;
    // The header's first 21 characters are a fixed prefix; the rest is the version.
    script.versao = linhas.first().trimmed().mid(21);
    script.linhasAposCabecalho = int(linhas.size()) - 1;

    QString buffer;
    int inicioBuffer = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (!isComandoSQL(linha))
            continue;
        const bool commit = linha.trimmed().toUpper() == QLatin1String("COMMIT;");
        if (commit) {
            // A statement cut short by the commit would be lost: refuse the script instead.
            if (!buffer.trimmed().isEmpty())
                recusarIncompleta(inicioBuffer);
            script.passos.push_back({Passo::Tipo::Confirmar, QString(), linha, i + 1});
            continue;
        }
        if (buffer.isEmpty())
            inicioBuffer = i + 1;
        buffer += linha.trimmed() + QLatin1Char(' ');
        if (buffer.trimmed().endsWith(QLatin1Char(';'))) {
            script.passos.push_back({Passo::Tipo::Executar, buffer, linha, i + 1});
            buffer.clear();
        }
    }
    if (!buffer.trimmed().isEmpty())
        recusarIncompleta(inicioBuffer);
    return script;
}

QString TScriptAtualizacao::decodificar(const QByteArray& bytes)
{
    // UTF-8 when the whole file is; a file with no UTF-8 sequence at all was
    // written on Windows (windows-1252). A mix of both would be read wrong
    // whichever way: it is refused, naming its first stray byte's line.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    qsizetype primeiroAvulso = -1;
    bool temSequencia = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (uchar(bytes[i]) < 0x80)
            continue;
        if (const int tamanho = sequenciaUtf8(bytes, i)) {
            temSequencia = true;
            i += tamanho - 1;
        } else if (primeiroAvulso < 0) {
            primeiroAvulso = i;
        }
    }
    if (!temSequencia)
        return deWindows1252(bytes);
    const qsizetype linha = bytes.left(primeiroAvulso).count('\n') + 1;
    throw ErroScript(QStringLiteral("O script não foi executado: a linha %1 mistura caracteres em UTF-8 com "
                                    "caracteres de outra codificação.")
                         .arg(linha)
                         .toStdString());
}

TScriptAtualizacao TScriptAtualizacao::carregar(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("Não foi possível ler o arquivo " + caminho + ": " + arquivo.errorString()).toStdString());
    QString texto = decodificar(arquivo.readAll());
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return interpretar(texto.split(QLatin1Char('\n')));
}
