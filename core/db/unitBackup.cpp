/*
 * Runs gbak to write a backup of the KORVA database and to restore one, trying the restore out on
 * a scratch database first. The gbak runs go through executarGbak, and mensagemGbak turns a failed
 * one into text for the user. restaurar takes one of two paths by the installation's mode:
 * embedded restores into a file beside the database and swaps it in with link and rename; server
 * restores under a scratch name, drops that, takes a fresh backup and lets gbak replace the
 * database. On both paths the restored copy must pass conferirBancoRestaurado before the current
 * database is replaced.
 */
#include "core/db/unitBackup.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitTravaBanco.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitInstalacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <unistd.h>

// Read again at each run: executarGbak passes it on as 120000 ms, and mensagemGbak quotes it in
// whole seconds.
std::chrono::milliseconds TBackup::limiteSilencio = std::chrono::seconds(120);

namespace {

// A count and not a flag, so that emAndamento stays true until the last of overlapping runs has
// ended. Only executarGbak changes it.
int gbaksEmAndamento = 0;

// The rights of a finished backup, which holds the whole database: the owner reads and writes,
// group and others get nothing.
const auto permissoesPrivadas = QFile::ReadOwner | QFile::WriteOwner;

bool modoServidor()
{
    return TInstalacao::carregar().modo == TInstalacao::Modo::Servidor;
}

// The INI's database on its server.
struct BancoNoServidor {
    QString caminho;
    QString hostname;
    int porta = 0;
    // Host "srv", port 3050 and path "C:\dados\K.fdb" give "srv/3050:C:\dados\K.fdb", the form in
    // which gbak and the client library reach a database over TCP.
    QString nome() const { return hostname + QLatin1Char('/') + QString::number(porta) + QLatin1Char(':') + caminho; }
};

// The result is filled by position, so the getters must stay in the order of the struct's fields.
BancoNoServidor bancoNoServidor()
{
    TArquivoINI ini;
    ini.carregarConfiguracao();
    return {ini.getDatabase(), ini.getHostname(), ini.getPorta()};
}

// Takes the first explanation there is: gbak did not start, it was stopped for its silence, its
// error output, the last line of its normal output, and at last the exit code. The first two lead
// because partial output of such a run would hide the real cause.
QString mensagemGbak(const ResultadoProcesso& resultado)
{
    if (!resultado.iniciou)
        return QStringLiteral("Não foi possível executar o gbak (%1).").arg(TBackup::programaGbak());
    if (resultado.silenciou)
        return QStringLiteral("O gbak ficou %1 s sem dar sinal de progresso e foi interrompido.")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(TBackup::limiteSilencio).count());
    const QString erros = QString::fromLocal8Bit(resultado.erros).trimmed();
    if (!erros.isEmpty())
        return erros;
    // Output "a\nb\n" is trimmed, split into "a" and "b", and "b" is shown. No output at all
    // splits into one empty string, which is why the last item is tested for emptiness too.
    const QStringList saida = QString::fromLocal8Bit(resultado.saida).trimmed().split(QLatin1Char('\n'));
    return saida.isEmpty() || saida.last().trimmed().isEmpty()
               ? QStringLiteral("O gbak terminou com o código %1.").arg(resultado.codigoSaida)
               : saida.last().trimmed();
}

// Backups and restores share this, so environment, silence limit and file privacy are the same for
// both. The callers must pass -v: without its steady lines a working gbak would be taken for a
// stuck one.
ResultadoProcesso executarGbak(const QStringList& argumentos)
{
    const TInstalacao instalacao = TInstalacao::carregar();
    ChamadaProcesso chamada;
    chamada.programa = TBackup::programaGbak();
    chamada.argumentos = argumentos;
    chamada.ambiente = instalacao.ambienteFerramentasBanco();
    chamada.limiteSilencioMs = int(TBackup::limiteSilencio.count());
    chamada.arquivosPrivados = true;
    const CursorEspera espera;
    ++gbaksEmAndamento;
    const ResultadoProcesso resultado = Plataforma::atual().executarProcesso(chamada);
    --gbaksEmAndamento;
    return resultado;
}

// The backup folder, readable by the user only.
bool prepararPastaBackup(QString& erro)
{
    const QString pasta = TBackup::pastaBackup();
    // mkpath also succeeds for a folder that exists, and the rights are set again each time, so
    // one that was opened up meanwhile is closed to others. The execute right is what lets the
    // owner enter the folder.
    if (!QDir().mkpath(pasta)
        || !QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
        return false;
    }
    return true;
}

// The files besides the database that the backup's database declares
// (shadows), as gbak's verbose restore names them. A restore creates none of
// them (gbak's -k), and a backup that declares any is refused: its database
// would write outside the program folder.
QStringList arquivosDeclarados(const ResultadoProcesso& gbak)
{
    QStringList arquivos;
    // The line break keeps the last line of one output from running into the first line of the
    // other.
    const QString saida = QString::fromLocal8Bit(gbak.saida + '\n' + gbak.erros);
    static const QLatin1String marca("restoring file ");
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        // Text before the mark is dropped: "gbak:restoring file /dados/s.shd" gives
        // "/dados/s.shd". Lines without the mark are passed over.
        const qsizetype onde = linha.indexOf(marca);
        if (onde >= 0)
            arquivos << linha.mid(onde + marca.size()).trimmed();
    }
    return arquivos;
}

// A clause and not a sentence: recusaDoBackup puts its opening before it and the full stop after
// it.
QString motivoArquivosDeclarados(const QStringList& arquivos)
{
    return QStringLiteral("o Banco de Dados dele declara arquivos fora dele (sombras ou arquivos secundários: %1), "
                          "que a restauração não cria")
        .arg(arquivos.join(QStringLiteral(", ")));
}

// Why the restored database is not this system's at this version; empty when it is.
QString conferirBancoRestaurado(const QString& database, const QString& hostname, int porta)
{
    QString versaoPrograma;
    lerElementoXML(QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("about/about.xml")),
                   QStringLiteral("versao"), versaoPrograma);
    const QString nome = QStringLiteral("korva-conferencia-restauracao");
    QString motivo;
    {
        // This block ends the lives of banco and consulta before removeDatabase runs. Qt requires
        // that no copy of the connection and no query on it is left by then, else it warns and the
        // queries stop working.
        QSqlDatabase banco = TConexaoFirebird::abrirConexaoAvulsa(nome, database, hostname, porta);
        if (!banco.isOpen()) {
            motivo = banco.lastError().text();
        } else {
            QSqlQuery consulta(banco);
            // First column of the first row, or a null QVariant when the query fails or gives no
            // row. toInt makes that 0, so a failed count of the tables or of the users ends in a
            // refusal.
            const auto valor = [&](const QString& sql) {
                if (!consulta.exec(sql) || !consulta.next())
                    return QVariant();
                return consulta.value(0);
            };
            // Relation names are unique, so 2 means that both tables exist.
            const int tabelas = valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                                                     "IN ('USUARIO', 'ATUALIZACAO_SISTEMA')"))
                                    .toInt();
            const int arquivos = valor(QStringLiteral("SELECT COUNT(*) FROM RDB$FILES")).toInt();
            // The order goes from structure to content: the two tables are queried only once they
            // are known to exist, otherwise a missing table would be reported as a database with
            // no user.
            if (arquivos != 0) {
                motivo = motivoArquivosDeclarados({QStringLiteral("%1 arquivo(s)").arg(arquivos)});
            } else if (tabelas != 2) {
                motivo = QStringLiteral("não tem as tabelas do KORVA");
            } else if (valor(QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt() < 1) {
                motivo = QStringLiteral("não tem nenhum usuário");
            } else {
                const QString versao =
                    valor(QStringLiteral("SELECT MAX(versao_sistema) FROM atualizacao_sistema")).toString();
                // Equality is required, so an older and a newer backup are both refused. An empty
                // table gives a null MAX, hence an empty text, shown as "(nenhuma)".
                if (versao != versaoPrograma)
                    motivo = QStringLiteral("é da versão %1 do KORVA, e esta é a versão %2")
                                 .arg(versao.isEmpty() ? QStringLiteral("(nenhuma)") : versao, versaoPrograma);
            }
            consulta.finish();
        }
        banco.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return motivo;
}

QString recusaDoBackup(const QString& motivo)
{
    return QStringLiteral("O arquivo escolhido não é um backup do Banco de Dados desta versão do KORVA: ") + motivo
           + QLatin1Char('.');
}

// Gives `origem` a second name in "backup" that no file holds yet: `base` +
// `extensao`, or within the same minute `base` + "_2", "_3"... A file already
// there is never replaced. The name given; empty on failure (errno tells why).
QString ligarComNomeProprio(const QString& origem, const QString& base, const QString& extensao)
{
    const QByteArray deOrigem = QFile::encodeName(origem);
    // link both tests and claims the name: it fails with EEXIST when the name is taken, so no
    // other program can get in between a check and the creation. After "_100" the search gives up
    // with errno still EEXIST. Both names must lie on one file system.
    for (int numero = 1; numero <= 100; ++numero) {
        const QString nome = QDir(TBackup::pastaBackup())
                                 .filePath(base + (numero > 1 ? QStringLiteral("_%1").arg(numero) : QString()) + extensao);
        if (::link(deOrigem.constData(), QFile::encodeName(nome).constData()) == 0)
            return nome;
        // Another error, such as a missing right, would come back with the next name too, so the
        // search stops and leaves errno for the caller's erroDoSistema.
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// Works on files: restore into `novo`, check it, keep the old database, swap. Failures on the way
// remove `novo` and leave the database in its place, so bancoIntacto keeps its default of true.
TBackup::Resultado restaurarEmbarcado(const QString& arquivoBackup)
{
    TBackup::Resultado resultado;
    resultado.arquivo = arquivoBackup;
    const QString banco = TBackup::caminhoBanco();
    // In the database's own folder, hence normally on the same file system, which rename needs to
    // replace it in one step.
    const QString novo = banco + QStringLiteral(".restaurando");

    // The lock object stays in scope until the function returns, through the restore and the swap.
    // A failed lock counts only when the database file exists, so that a lost database can still
    // be restored.
    const TravaBanco trava(banco);
    if (QFileInfo::exists(banco) && !trava.obtida()) {
        resultado.mensagem = QStringLiteral("O Banco de Dados está aberto por outro programa (outra cópia do KORVA "
                                            "ou uma ferramenta do Firebird). Feche-o e tente novamente.");
        return resultado;
    }
    // Done before the long restore because the old database gets its second name in this folder
    // later.
    if (!prepararPastaBackup(resultado.mensagem))
        return resultado;

    if (!TBackup::restaurarEmArquivoNovo(arquivoBackup, novo, resultado.mensagem))
        return resultado;
    const QString motivo = conferirBancoRestaurado(novo, QString(), 0);
    if (!motivo.isEmpty()) {
        QFile::remove(novo);
        resultado.mensagem = recusaDoBackup(motivo);
        return resultado;
    }
    // The restored file takes the place of the old one with the old one's rights.
    if (QFileInfo::exists(banco) && !QFile::setPermissions(novo, QFile::permissions(banco))) {
        QFile::remove(novo);
        resultado.mensagem = QStringLiteral("Não foi possível ajustar as permissões de ") + novo;
        return resultado;
    }
    // The old database stays in "backup" (a second name for the same file),
    // then one rename puts the new one in place: there is always a Korva2011.fdb.
    if (QFileInfo::exists(banco)) {
        // A hard link copies no data, whatever the database's size. On 5 March 2024 at 14:07 the
        // name is "Korva2011_05032024_1407.fdb".
        resultado.copiaAnterior = ligarComNomeProprio(
            banco, QStringLiteral("Korva2011_") + formatarDataHoraArquivo(Plataforma::atual().agora()),
            QStringLiteral(".fdb"));
        if (resultado.copiaAnterior.isEmpty()) {
            resultado.mensagem =
                QStringLiteral("Não foi possível guardar o Banco de Dados atual em %1: %2")
                    .arg(QDir::toNativeSeparators(TBackup::pastaBackup()), erroDoSistema());
            QFile::remove(novo);
            return resultado;
        }
    }
    // The name changes over in one step, and the old file lives on through its link in "backup".
    // If this fails, `banco` still names the old file.
    if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(banco).constData()) != 0) {
        resultado.mensagem = QStringLiteral("Não foi possível substituir %1: %2").arg(banco, erroDoSistema());
        QFile::remove(novo);
        return resultado;
    }
    resultado.sucesso = true;
    return resultado;
}

// Drops a database through the client library: no SQL statement does.
QString descartarBanco(const QString& nome)
{
    using Status = intptr_t;
    using Anexar = Status (*)(Status*, short, const char*, unsigned int*, short, const char*);
    using Descartar = Status (*)(Status*, unsigned int*);
    // The client library is loaded at run time. If either function cannot be resolved, its error
    // text is returned and nothing is attached.
    QLibrary cliente(QStringLiteral("fbclient"), 2);
    const auto anexar = reinterpret_cast<Anexar>(cliente.resolve("isc_attach_database"));
    const auto descartar = reinterpret_cast<Descartar>(cliente.resolve("isc_drop_database"));
    if (!anexar || !descartar)
        return cliente.errorString();
    const TInstalacao instalacao = TInstalacao::carregar();
    // The parameter block is a version byte followed by items of code, length and bytes: user
    // "ANA" becomes 28, 3, 'A', 'N', 'A'.
    QByteArray parametros(1, char(1)); // isc_dpb_version1
    const auto incluir = [&](char codigo, const QString& valor) {
        // The length has a single byte, so a value is cut at 255 bytes.
        const QByteArray bytes = valor.toUtf8().left(255);
        parametros += codigo;
        parametros += char(bytes.size());
        parametros += bytes;
    };
    incluir(28, instalacao.usuario); // isc_dpb_user_name
    incluir(29, instalacao.senha);   // isc_dpb_password
    const QByteArray caminho = nome.toUtf8();
    Status status[20] = {};
    unsigned int conexao = 0;
    anexar(status, short(caminho.size()), caminho.constData(), &conexao, short(parametros.size()), parametros.constData());
    if (status[1] != 0)
        return QStringLiteral("erro %1 ao abrir %2").arg(status[1]).arg(nome);
    // The drop works on an open attachment and ends it when it succeeds, so no detach follows.
    descartar(status, &conexao);
    return status[1] != 0 ? QStringLiteral("erro %1 ao apagar %2").arg(status[1]).arg(nome) : QString();
}

// Other attachments to the database on the server than this check's own.
int outrasConexoes(const BancoNoServidor& servidor, QString& erro)
{
    const QString nome = QStringLiteral("korva-conexoes-restauracao");
    // Stays -1 until the count has been read, so that a failed connection or query cannot pass for
    // "nobody else". A caller must treat a negative result as unknown, with the reason in erro.
    int outras = -1;
    {
        QSqlDatabase banco =
            TConexaoFirebird::abrirConexaoAvulsa(nome, servidor.caminho, servidor.hostname, servidor.porta);
        if (banco.isOpen()) {
            QSqlQuery consulta(banco);
            // The flag leaves out the server's internal attachments, and CURRENT_CONNECTION leaves
            // out this one: with two stations connected the count is 2.
            if (consulta.exec(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                             "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
                && consulta.next())
                outras = consulta.value(0).toInt();
            else
                erro = consulta.lastError().text();
            consulta.finish();
        } else {
            erro = banco.lastError().text();
        }
        banco.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return outras;
}

// On a server the files are out of reach: the backup is tried out under a
// scratch name beside the database, the current database is backed up, and
// gbak's own replace (which refuses while other stations are attached) does the rest.
TBackup::Resultado restaurarNoServidor(const QString& arquivoBackup)
{
    TBackup::Resultado resultado;
    resultado.arquivo = arquivoBackup;
    const BancoNoServidor servidor = bancoNoServidor();

    QString erro;
    // Asked before the long trial restore. Zero alone goes on; a positive and a negative count
    // both stop here, each with its own message.
    const int outras = outrasConexoes(servidor, erro);
    if (outras != 0) {
        resultado.mensagem = outras > 0 ? QStringLiteral("Há %1 outra(s) conexão(ões) com o Banco de Dados no servidor. "
                                                         "Peça que todas as estações fechem o KORVA e tente novamente.")
                                              .arg(outras)
                                        : QStringLiteral("Não foi possível consultar o servidor: ") + erro;
        return resultado;
    }

    BancoNoServidor rascunho = servidor;
    // The server may use either separator, so the later of the two counts: in "C:\dados\K.fdb" it
    // is at 8, and left(9) gives "C:\dados\". With no separator barra is -1 and the scratch name
    // stands alone.
    const qsizetype barra = std::max(servidor.caminho.lastIndexOf(QLatin1Char('/')),
                                     servidor.caminho.lastIndexOf(QLatin1Char('\\')));
    rascunho.caminho = servidor.caminho.left(barra + 1) + QStringLiteral("Korva2011_conferencia_restauracao.fdb");
    // -rep lets the trial replace a scratch database left by an earlier run, which -c would
    // refuse.
    const ResultadoProcesso teste = executarGbak(
        {QStringLiteral("-v"), QStringLiteral("-rep"), QStringLiteral("-k"), arquivoBackup, rascunho.nome()});
    if (!teste.sucesso()) {
        // gbak may have created the scratch database before it failed, so it is dropped on this
        // path too.
        descartarBanco(rascunho.nome());
        resultado.mensagem = mensagemGbak(teste);
        return resultado;
    }
    const QStringList declarados = arquivosDeclarados(teste);
    // Declared files already settle the refusal; the scratch database is opened for the other
    // checks only when there are none.
    const QString motivo = declarados.isEmpty()
                               ? conferirBancoRestaurado(rascunho.caminho, rascunho.hostname, rascunho.porta)
                               : motivoArquivosDeclarados(declarados);
    // Dropped before the verdict is looked at, so it goes for accepted and refused backups alike.
    descartarBanco(rascunho.nome());
    if (!motivo.isEmpty()) {
        resultado.mensagem = recusaDoBackup(motivo);
        return resultado;
    }

    // Taken after the trial has passed and before the replacement, so a backup that fails stops
    // the restore while the database is still untouched.
    const TBackup::Resultado anterior = TBackup::fazerBackup();
    if (!anterior.sucesso) {
        resultado.mensagem = QStringLiteral("Não foi possível fazer o backup do Banco de Dados atual antes de "
                                            "substituí-lo: ")
                             + anterior.mensagem;
        return resultado;
    }
    // Set before gbak runs, so that the result names the copy even when the replacement fails.
    resultado.copiaAnterior = anterior.arquivo;

    const ResultadoProcesso gbak = executarGbak(
        {QStringLiteral("-v"), QStringLiteral("-rep"), QStringLiteral("-k"), arquivoBackup, servidor.nome()});
    if (!gbak.sucesso()) {
        // gbak may have dropped the database before it failed.
        resultado.bancoIntacto = false;
        resultado.mensagem = mensagemGbak(gbak)
                             + QStringLiteral("\r\nO gbak não substitui o Banco de Dados enquanto houver estações "
                                              "conectadas. O backup do Banco de Dados feito antes da tentativa está em ")
                             + QDir::toNativeSeparators(anterior.arquivo) + QLatin1Char('.');
        return resultado;
    }
    resultado.sucesso = true;
    return resultado;
}

} // namespace

// On a server this is a host/port:path string, in an embedded installation a plain path; only the
// latter suits file functions, as restaurarEmbarcado uses it.
QString TBackup::caminhoBanco()
{
    if (modoServidor())
        return bancoNoServidor().nome();
    return QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("Korva2011.fdb"));
}

// Lies in this program's folder in both modes, so a server's backups are written on the station
// that asks for them.
QString TBackup::pastaBackup()
{
    return QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("backup"));
}

// 5 March 2024 at 14:07 gives "Korva_05032024_1407.fbk". Two backups in one minute ask for the
// same name, which ligarComNomeProprio settles. The pattern for leftovers in fazerBackup depends
// on this shape.
QString TBackup::nomeArquivo(const QDateTime& momento)
{
    return QStringLiteral("Korva_") + formatarDataHoraArquivo(momento) + QStringLiteral(".fbk");
}

QString TBackup::programaGbak()
{
    const QString proprio = QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("gbak"));
    return QFileInfo(proprio).isExecutable() ? proprio : QStringLiteral("gbak");
}

bool TBackup::emAndamento()
{
    return gbaksEmAndamento > 0;
}

// A name ending in ".fbk" is given only after gbak has succeeded and the rights are set, so a run
// cut short leaves nothing that looks like a finished backup.
TBackup::Resultado TBackup::fazerBackup()
{
    Resultado resultado;
    if (!prepararPastaBackup(resultado.mensagem))
        return resultado;
    const QString nome = nomeArquivo(Plataforma::atual().agora());
    // gbak writes the backup under a temporary name, which becomes a name of
    // its own once it is complete: an earlier backup, of the same minute too, is kept.
    const QString parcial = QDir(pastaBackup()).filePath(nome + QStringLiteral(".parcial"));
    // What a backup cut short (the program killed meanwhile) left behind goes.
    const QDir pasta(pastaBackup());
    // Must come before gbak starts, since the pattern also matches the file this run is about to
    // write.
    for (const QString& sobra : pasta.entryList({QStringLiteral("Korva_*.fbk.parcial")}, QDir::Files))
        QFile::remove(pasta.filePath(sobra));
    const ResultadoProcesso gbak =
        executarGbak({QStringLiteral("-v"), QStringLiteral("-b"), caminhoBanco(), parcial});
    if (!gbak.sucesso() || !QFileInfo::exists(parcial)) {
        QFile::remove(parcial);
        resultado.mensagem = mensagemGbak(gbak);
        return resultado;
    }
    // Both names share one file, so the backup is already private when it gets its final name. If
    // the rights cannot be set, arquivo stays empty and the test below reports it.
    if (QFile::setPermissions(parcial, permissoesPrivadas))
        resultado.arquivo = ligarComNomeProprio(parcial, QFileInfo(nome).completeBaseName(), QStringLiteral(".fbk"));
    if (resultado.arquivo.isEmpty()) {
        resultado.mensagem = QStringLiteral("Não foi possível gravar %1: %2")
                                 .arg(QDir(pastaBackup()).filePath(nome), erroDoSistema());
        QFile::remove(parcial);
        return resultado;
    }
    // Removes just the temporary name; the data stays under the name in arquivo.
    QFile::remove(parcial);
    resultado.sucesso = true;
    return resultado;
}

bool TBackup::restaurarEmArquivoNovo(const QString& arquivoBackup, const QString& novo, QString& mensagem)
{
    // gbak's -c refuses to overwrite a file, so the remains of an earlier try go first. Whatever
    // `novo` names is lost here, so it must not be the live database.
    QFile::remove(novo);
    const ResultadoProcesso gbak =
        executarGbak({QStringLiteral("-v"), QStringLiteral("-c"), QStringLiteral("-k"), arquivoBackup, novo});
    if (!gbak.sucesso() || !QFileInfo::exists(novo)) {
        QFile::remove(novo);
        mensagem = mensagemGbak(gbak);
        return false;
    }
    // gbak can succeed and still have named shadows, so its output is searched before the file is
    // handed on to be opened.
    if (const QStringList declarados = arquivosDeclarados(gbak); !declarados.isEmpty()) {
        QFile::remove(novo);
        mensagem = recusaDoBackup(motivoArquivosDeclarados(declarados));
        return false;
    }
    return true;
}

TBackup::Resultado TBackup::restaurar(const QString& arquivoBackup)
{
    return modoServidor() ? restaurarNoServidor(arquivoBackup) : restaurarEmbarcado(arquivoBackup);
}
