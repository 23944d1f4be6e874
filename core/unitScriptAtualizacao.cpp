/*
 * Turns an update script into a version and an ordered list of steps, either a statement to
 * execute or a commit. carregar decodes the file and passes its lines to interpretar, which joins
 * lines until one ends in a semicolon. Nothing is executed here, and an unfinished statement
 * refuses the whole script with an exception.
 */
#include "core/unitScriptAtualizacao.h"

#include "core/unitUteis.h"

#include <QFile>
#include <QStringDecoder>

namespace {

[[noreturn]] void recusarIncompleta(int numeroLinha)
{
    throw ErroScript(QStringLiteral("O script não foi executado: a instrução que começa na linha %1 não termina com \";\".")
                         .arg(numeroLinha)
                         .toStdString());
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
        const bool commit = linha.toUpper() == QLatin1String("COMMIT;");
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
        // A semicolon closes a statement only at the end of a line. "DELETE FROM T" and then
        // "WHERE X = 1;" give one step, numbered by its second line.
        if (buffer.trimmed().endsWith(QLatin1Char(';'))) {
            script.passos.push_back({Passo::Tipo::Executar, buffer, linha, i + 1});
            buffer.clear();
        }
    }
    if (!buffer.trimmed().isEmpty())
        recusarIncompleta(inicioBuffer);
    return script;
}

TScriptAtualizacao TScriptAtualizacao::carregar(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("Não foi possível ler o arquivo " + caminho + ": " + arquivo.errorString()).toStdString());
    // Scripts written on Windows may come in Latin-1.
    const QByteArray bytes = arquivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    // Without this the final line break would give one more, empty line and raise
    // linhasAposCabecalho by one.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return interpretar(texto.split(QLatin1Char('\n')));
}
