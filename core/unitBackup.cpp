/*
 * Runs gbak to back up the database file or to restore it, and reports the outcome in a Resultado.
 * Both operations follow the same path: gbak writes to a temporary name, the result is checked,
 * and only then do renames put the file in its final place. executarGbak supplies the account and
 * runs the process, and mensagemGbak turns a failed run into text for the user.
 */
#include "core/unitBackup.h"

#include "core/unitInstalacao.h"
#include "core/unitPlataforma.h"
#include "core/unitUteis.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Picks the most telling text: the start failure, then the error output, then the last line of
// normal output. An output of "a\nb\n" is trimmed and split into "a" and "b", and gives "b".
QString mensagemGbak(const ResultadoProcesso& resultado)
{
    if (!resultado.iniciou)
        return QStringLiteral("Não foi possível executar o gbak (%1).").arg(TBackup::programaGbak());
    const QString erros = QString::fromLocal8Bit(resultado.erros).trimmed();
    if (!erros.isEmpty())
        return erros;
    const QStringList saida = QString::fromLocal8Bit(resultado.saida).trimmed().split(QLatin1Char('\n'));
    return saida.isEmpty() ? QStringLiteral("O gbak terminou com o código %1.").arg(resultado.codigoSaida)
                           : saida.last().trimmed();
}

ResultadoProcesso executarGbak(const QStringList& argumentos)
{
    const TInstalacao instalacao = TInstalacao::carregar();
    ChamadaProcesso chamada;
    chamada.programa = TBackup::programaGbak();
    chamada.argumentos = argumentos;
    // Starts from the system's environment so that gbak keeps the variables it inherits, such as
    // the search path.
    chamada.ambiente = QProcessEnvironment::systemEnvironment();
    chamada.ambiente.insert(QStringLiteral("ISC_USER"), instalacao.usuario);
    // Removed first, so that a password inherited from the system is not used when the
    // installation has none.
    chamada.ambiente.remove(QStringLiteral("ISC_PASSWORD"));
    if (!instalacao.senha.isEmpty())
        chamada.ambiente.insert(QStringLiteral("ISC_PASSWORD"), instalacao.senha);
    // Needs a name to last until the process has ended; an unnamed temporary would be gone before
    // the call.
    const CursorEspera espera;
    return Plataforma::atual().executarProcesso(chamada);
}

} // namespace

QString TBackup::caminhoBanco()
{
    return QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("Korva2011.fdb"));
}

QString TBackup::pastaBackup()
{
    return QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("backup"));
}

// The name goes down to the minute, so two backups within the same minute share one file name.
QString TBackup::nomeArquivo(const QDateTime& momento)
{
    return QStringLiteral("Korva_") + formatarDataHoraArquivo(momento) + QStringLiteral(".fbk");
}

// A file named gbak that cannot be executed is passed over; the bare name leaves the search to the
// system.
QString TBackup::programaGbak()
{
    const QString proprio = QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("gbak"));
    return QFileInfo(proprio).isExecutable() ? proprio : QStringLiteral("gbak");
}

TBackup::Resultado TBackup::fazerBackup()
{
    Resultado resultado;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(pastaBackup())) {
        resultado.mensagem = QStringLiteral("Não foi possível criar a pasta ") + pastaBackup();
        return resultado;
    }
    resultado.arquivo = QDir(pastaBackup()).filePath(nomeArquivo(Plataforma::atual().agora()));
    // gbak writes the backup under a temporary name: an earlier backup of the
    // same minute is replaced only by a complete one.
    const QString parcial = resultado.arquivo + QStringLiteral(".parcial");
    // Clears what an interrupted run may have left, so the existence check below can only find
    // this run's file.
    QFile::remove(parcial);
    const ResultadoProcesso gbak =
        executarGbak({QStringLiteral("-v"), QStringLiteral("-b"), caminhoBanco(), parcial});
    if (!gbak.sucesso() || !QFileInfo::exists(parcial)) {
        QFile::remove(parcial);
        resultado.mensagem = mensagemGbak(gbak);
        return resultado;
    }
    // QFile::rename does not overwrite, so the earlier backup of that name has to go first.
    QFile::remove(resultado.arquivo);
    if (!QFile::rename(parcial, resultado.arquivo)) {
        resultado.mensagem = QStringLiteral("Não foi possível gravar ") + resultado.arquivo;
        return resultado;
    }
    resultado.sucesso = true;
    return resultado;
}

// The shared connection must be closed here too, since the database file itself is renamed.
TBackup::Resultado TBackup::restaurar(const QString& arquivoBackup)
{
    Resultado resultado;
    resultado.arquivo = arquivoBackup;
    const QString banco = caminhoBanco();
    // Both names lie in the database's own folder, so the swap needs only renames and no copy
    // across disks.
    const QString novo = banco + QStringLiteral(".restaurando");
    const QString anterior = banco + QStringLiteral(".anterior");
    QFile::remove(novo);
    const ResultadoProcesso gbak =
        executarGbak({QStringLiteral("-v"), QStringLiteral("-c"), arquivoBackup, novo});
    if (!gbak.sucesso() || !QFileInfo::exists(novo)) {
        QFile::remove(novo);
        resultado.mensagem = mensagemGbak(gbak);
        return resultado;
    }
    // Swap the files; whatever fails on the way puts the old database back.
    QFile::remove(anterior);
    // With no database yet, there is nothing to set aside and the new file simply takes the name.
    if (QFileInfo::exists(banco) && !QFile::rename(banco, anterior)) {
        QFile::remove(novo);
        resultado.mensagem = QStringLiteral("Não foi possível substituir ") + banco;
        return resultado;
    }
    if (!QFile::rename(novo, banco)) {
        QFile::rename(anterior, banco);
        QFile::remove(novo);
        resultado.mensagem = QStringLiteral("Não foi possível substituir ") + banco;
        return resultado;
    }
    // The old database is deleted only once the new one stands in its place.
    QFile::remove(anterior);
    resultado.sucesso = true;
    return resultado;
}
