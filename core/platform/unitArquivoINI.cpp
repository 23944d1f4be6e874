/*
 * Keeps the connection settings in an INI file that is edited as a list of lines, so comments,
 * other sections and the order of lines survive a save. Loading finds the section and copies its
 * three keys into the object; saving reads the file afresh, replaces or adds those three lines and
 * writes the whole list back. The setters change only the object, and nothing reaches the disk
 * before gravarConfiguracao. Section and key names match without regard to case.
 */
#include "core/platform/unitArquivoINI.h"

#include "core/platform/unitPlataforma.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

namespace {

// The file's lines and its line end, as read; a new file uses CR LF like the
// files the Windows version wrote.
struct LinhasINI {
    QStringList linhas;
    QString fimDeLinha = QStringLiteral("\r\n");
};

// A file that is missing or cannot be opened gives no lines and the CR LF default, so a save can
// start from nothing.
LinhasINI lerLinhas(const QString& caminho)
{
    LinhasINI ini;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return ini;
    QString texto = QString::fromUtf8(arquivo.readAll());
    // LF is kept only when the file has no CR LF at all; a file that mixes both is written back
    // with CR LF throughout.
    if (!texto.contains(QLatin1String("\r\n")) && texto.contains(QLatin1Char('\n')))
        ini.fimDeLinha = QStringLiteral("\n");
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // "a\nb\n" splits into "a", "b" and an empty piece. That last piece is dropped because the
    // save adds the final line end itself; otherwise each save would add a blank line.
    ini.linhas = texto.split(QLatin1Char('\n'));
    if (!ini.linhas.isEmpty() && ini.linhas.last().isEmpty())
        ini.linhas.removeLast();
    return ini;
}

bool isSecao(const QString& linha, QString* nome = nullptr)
{
    const QString limpa = linha.trimmed();
    if (!limpa.startsWith(QLatin1Char('[')) || !limpa.endsWith(QLatin1Char(']')))
        return false;
    if (nome)
        *nome = limpa.mid(1, limpa.size() - 2).trimmed();
    return true;
}

// Key and value of a "chave=valor" line; false for anything else.
bool lerPar(const QString& linha, QString& chave, QString& valor)
{
    // The first "=" divides the line, so a value may hold more of them: "k=a=b" gives "a=b". A
    // line that begins with "=" has no key and is refused.
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual <= 0 || linha.trimmed().startsWith(QLatin1Char(';')))
        return false;
    chave = linha.left(igual).trimmed();
    valor = linha.mid(igual + 1).trimmed();
    return true;
}

// Index range [inicio, fim) of the section's body; inicio is -1 when absent.
std::pair<int, int> localizarSecao(const QStringList& linhas, const QString& secao)
{
    // Once the section was found, the next header of whatever name ends it. For "[A]", "x=1",
    // "[B]" the range of A is {1, 2}.
    int inicio = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        QString nome;
        if (!isSecao(linhas[i], &nome))
            continue;
        if (inicio >= 0)
            return {inicio, i};
        if (nome.compare(secao, Qt::CaseInsensitive) == 0)
            inicio = i + 1;
    }
    // Reached when the section runs to the end of the file or is absent. In the second case fim is
    // still the line count, so callers must test inicio first.
    return {inicio, int(linhas.size())};
}

void definirChave(QStringList& linhas, const QString& secao, const QString& chave, const QString& valor)
{
    auto [inicio, fim] = localizarSecao(linhas, secao);
    if (inicio < 0) {
        linhas << QLatin1Char('[') + secao + QLatin1Char(']');
        linhas << chave + QLatin1Char('=') + valor;
        return;
    }
    // Starting at the header puts the key right below it in an empty section. Blank lines that
    // close a section stay after the new key: in "[S]", "a=1", "" it is inserted at index 2,
    // before the blank.
    int ultimaComConteudo = inicio - 1;
    for (int i = inicio; i < fim; ++i) {
        QString k, v;
        if (lerPar(linhas[i], k, v) && k.compare(chave, Qt::CaseInsensitive) == 0) {
            linhas[i] = chave + QLatin1Char('=') + valor;
            return;
        }
        if (!linhas[i].trimmed().isEmpty())
            ultimaComConteudo = i;
    }
    linhas.insert(ultimaComConteudo + 1, chave + QLatin1Char('=') + valor);
}

} // namespace

TArquivoINI::TArquivoINI()
    : TArquivoINI(caminhoPadrao())
{
}

TArquivoINI::TArquivoINI(const QString& caminho)
    : caminho(caminho)
{
}

QString TArquivoINI::caminhoPadrao()
{
    // Only the last suffix is dropped: "korva.bin.exe" gives "korva.bin".
    const QString executavel = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return Plataforma::atual().caminhoAplicacao() + QLatin1Char('/') + executavel + QStringLiteral(".ini");
}

bool TArquivoINI::carregarConfiguracao()
{
    if (!QFileInfo::exists(caminho)) {
        exibirErro(QStringLiteral("TfrmPrincipal"), QStringLiteral("FormCreate"),
                   QStringLiteral("Arquivo não existe: ") + caminho,
                   QStringLiteral("Configure o banco de dados pelo assistente."));
        return false;
    }
    const LinhasINI ini = lerLinhas(caminho);
    // Read into locals first. Once the file exists, a key or section it lacks clears the earlier
    // value instead of keeping it.
    QString lidoDatabase, lidoHostname, lidoPorta;
    const auto [inicio, fim] = localizarSecao(ini.linhas, QString::fromLatin1(secao));
    for (int i = inicio; inicio >= 0 && i < fim; ++i) {
        QString chave, valor;
        if (!lerPar(ini.linhas[i], chave, valor))
            continue;
        if (chave.compare(QLatin1String(chaveDatabase), Qt::CaseInsensitive) == 0)
            lidoDatabase = valor;
        else if (chave.compare(QLatin1String(chaveHostname), Qt::CaseInsensitive) == 0)
            lidoHostname = valor;
        else if (chave.compare(QLatin1String(chavePorta), Qt::CaseInsensitive) == 0)
            lidoPorta = valor;
    }
    database = lidoDatabase;
    hostname = lidoHostname;
    // An empty or non-numeric port becomes 0, which isConfigurado takes as not configured.
    bool numero = false;
    const int valorPorta = lidoPorta.toInt(&numero);
    porta = numero ? valorPorta : 0;
    return true;
}

void TArquivoINI::gravarConfiguracao()
{
    LinhasINI ini = lerLinhas(caminho);
    const QString nomeSecao = QString::fromLatin1(secao);
    definirChave(ini.linhas, nomeSecao, QString::fromLatin1(chaveDatabase), database);
    definirChave(ini.linhas, nomeSecao, QString::fromLatin1(chaveHostname), hostname);
    definirChave(ini.linhas, nomeSecao, QString::fromLatin1(chavePorta), QString::number(porta));

    // QSaveFile writes to a temporary file and replaces the real one on commit, which also reports
    // earlier write errors. A failed save thus leaves the old settings in place.
    QSaveFile arquivo(caminho);
    bool gravou = arquivo.open(QIODevice::WriteOnly);
    if (gravou) {
        arquivo.write((ini.linhas.join(ini.fimDeLinha) + ini.fimDeLinha).toUtf8());
        gravou = arquivo.commit();
    }
    if (!gravou)
        throw std::runtime_error("Não foi possível registrar as informações de configuração do Korva2011.");
}

bool TArquivoINI::isConfigurado() const
{
    return !database.isEmpty() && !hostname.isEmpty() && porta != 0;
}
