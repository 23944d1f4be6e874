/*
 * Loads and saves how this installation reaches its database, and prepares the environment that
 * the database engine and its tools run in. Loading goes in layers: class defaults, then the
 * settings file, then environment variables. Secrets taken from the environment move into one
 * store shared by the whole process, so later loads still find them. The folder methods act by
 * setting environment variables, so they must run before the code that reads those variables.
 */
#include "core/platform/unitInstalacao.h"

#include "core/platform/unitPlataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <optional>

#ifdef Q_OS_UNIX
#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char* const grupo = "Instalacao";

QString textoModo(TInstalacao::Modo modo)
{
    return modo == TInstalacao::Modo::Servidor ? QStringLiteral("servidor") : QStringLiteral("embarcado");
}

TInstalacao::Modo lerModo(const QString& texto, TInstalacao::Modo padrao)
{
    // Unknown or empty text keeps padrao. In carregar that is the mode reached so far, so a
    // misspelt variable leaves the file's choice standing.
    if (texto.compare(QLatin1String("servidor"), Qt::CaseInsensitive) == 0)
        return TInstalacao::Modo::Servidor;
    if (texto.compare(QLatin1String("embarcado"), Qt::CaseInsensitive) == 0)
        return TInstalacao::Modo::Embarcado;
    return padrao;
}

// Secrets found in the environment, kept once they were taken out of it.
struct SegredosDoAmbiente {
    // optional tells a variable set to empty from one never seen: an empty KORVA_SENHA_BANCO still
    // replaces the file's password with an empty one.
    std::optional<QString> senha;
    std::optional<QString> senhaCliente;
    std::optional<QString> chaveCifra;
};

SegredosDoAmbiente& segredos()
{
    static SegredosDoAmbiente guardados;
    return guardados;
}

// The variable's value, taken out of the environment when it is there (a new
// value replaces the one kept); the value kept before when it is not.
const std::optional<QString>& tomarDoAmbiente(const char* nome, std::optional<QString>& guardado)
{
    // The first load finds the variable and removes it; a second load finds it gone and gets the
    // kept value. Processes started afterwards with this environment do not inherit it. The
    // reference returned points into the shared store, so it changes with it.
    if (qEnvironmentVariableIsSet(nome)) {
        guardado = qEnvironmentVariable(nome);
        qunsetenv(nome);
    }
    return guardado;
}

#ifdef Q_OS_UNIX
bool codificacaoUtf8(const char* codificacao)
{
    // "UTF-8", "utf-8" and "utf8" all compare equal this way.
    return QByteArray(codificacao).toLower().replace('-', QByteArray()) == "utf8";
}

// Whether the locale named (as LC_ALL, LC_CTYPE or LANG name it) exists and writes UTF-8.
bool localidadeUtf8(const QString& nome)
{
    if (nome.isEmpty())
        return false;
    // Loading the locale proves that it is installed, which its name alone does not, and leaves
    // the process's own locale as it is.
    const locale_t localidade = ::newlocale(LC_CTYPE_MASK, nome.toUtf8().constData(), locale_t(nullptr));
    if (!localidade)
        return false;
    // Compared before the locale is freed, since the text belongs to it.
    const bool utf8 = codificacaoUtf8(::nl_langinfo_l(CODESET, localidade));
    ::freelocale(localidade);
    return utf8;
}
#endif

const char* const localidadePadraoUtf8 = "C.UTF-8";

#ifdef Q_OS_UNIX
// The folder, made when missing, for this user alone. Only a folder of this
// user's own will do: false for one made by someone else (or no folder).
bool pastaPrivada(const QByteArray& pasta)
{
    const uid_t usuario = ::getuid();
    ::mkdir(pasta.constData(), S_IRWXU);
    struct stat dados {};
    // The result of mkdir is not tested because the folder usually exists already; this check
    // decides. lstat does not follow a symbolic link, so a link of that name is refused even when
    // it leads to a folder.
    if (::lstat(pasta.constData(), &dados) != 0 || !S_ISDIR(dados.st_mode) || dados.st_uid != usuario)
        return false;
    ::chmod(pasta.constData(), S_IRWXU);
    return true;
}
#endif

} // namespace

void TInstalacao::prepararLocalidade()
{
#ifdef Q_OS_UNIX
    // Looks at the locale now in force in the process, so it belongs after the application object
    // has taken the locale from the environment. Only the character type changes; number and date
    // formats stay.
    if (!codificacaoUtf8(::nl_langinfo(CODESET)))
        std::setlocale(LC_CTYPE, localidadePadraoUtf8);
#endif
}

void TInstalacao::exigirLocalidadeUtf8(QProcessEnvironment& ambiente)
{
#ifdef Q_OS_UNIX
    // The character type a program takes: the first of these that is set.
    QString vigente;
    // This is the order of precedence, and an empty value counts as not set.
    for (const char* variavel : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        vigente = ambiente.value(QLatin1String(variavel));
        if (!vigente.isEmpty())
            break;
    }
    // LC_ALL is the one written because it outranks the other two. With LC_CTYPE at a Latin-1
    // locale and LANG at a UTF-8 one, LC_CTYPE decides, so a new LANG would have no effect. With
    // none set, the empty name also leads here.
    if (!localidadeUtf8(vigente))
        ambiente.insert(QStringLiteral("LC_ALL"), QLatin1String(localidadePadraoUtf8));
#else
    Q_UNUSED(ambiente);
#endif
}

void TInstalacao::esquecerSegredosDoAmbiente()
{
    // The variables were removed when they were read, so after this a load sees only the file's
    // secrets until a variable is set again.
    segredos() = SegredosDoAmbiente();
}

QProcessEnvironment TInstalacao::ambienteFerramentasBanco() const
{
    // A copy for the child process: the changes below do not touch this program's own environment.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), usuario);
    // Removed first, so that with an empty senha the tool does not use a password inherited from
    // the environment.
    ambiente.remove(QStringLiteral("ISC_PASSWORD"));
    if (!senha.isEmpty())
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), senha);
    exigirLocalidadeUtf8(ambiente);
    return ambiente;
}

QString TInstalacao::caminhoArquivo()
{
    return Plataforma::atual().caminhoAplicacao() + QStringLiteral("/Korva2011.conf");
}

TInstalacao TInstalacao::carregar()
{
    return carregar(caminhoArquivo());
}

TInstalacao TInstalacao::carregar(const QString& caminho)
{
    TInstalacao instalacao;
    QSettings arquivo(caminho, QSettings::IniFormat);
    arquivo.beginGroup(QLatin1String(grupo));
    // An entry missing from the file keeps the default that the new object started with.
    instalacao.modo = lerModo(arquivo.value(QStringLiteral("modo")).toString(), instalacao.modo);
    instalacao.usuario = arquivo.value(QStringLiteral("usuario"), instalacao.usuario).toString();
    instalacao.senha = arquivo.value(QStringLiteral("senha")).toString();
    instalacao.chaveCifra = arquivo.value(QStringLiteral("chave_cifra")).toString();

    const QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (ambiente.contains(QStringLiteral("KORVA_MODO_BANCO")))
        instalacao.modo = lerModo(ambiente.value(QStringLiteral("KORVA_MODO_BANCO")), instalacao.modo);
    if (ambiente.contains(QStringLiteral("KORVA_USUARIO_BANCO")))
        instalacao.usuario = ambiente.value(QStringLiteral("KORVA_USUARIO_BANCO"));
    SegredosDoAmbiente& guardados = segredos();
    // Taken out of the environment even when the file has a password, but used only when it has
    // none. With "a" in the file, "b" here and "c" in KORVA_SENHA_BANCO the result is "c"; without
    // the last it is "a", and with an empty file entry "b".
    const std::optional<QString>& senhaCliente = tomarDoAmbiente("ISC_PASSWORD", guardados.senhaCliente);
    if (instalacao.senha.isEmpty() && senhaCliente)
        instalacao.senha = *senhaCliente;
    if (const auto& senha = tomarDoAmbiente("KORVA_SENHA_BANCO", guardados.senha))
        instalacao.senha = *senha;
    if (const auto& chave = tomarDoAmbiente("KORVA_CHAVE_CIFRA", guardados.chaveCifra))
        instalacao.chaveCifra = *chave;
    return instalacao;
}

bool TInstalacao::gravar(const QString& caminho) const
{
    // The file holds a password: it is private before anything is written to it.
    const auto privado = QFile::ReadOwner | QFile::WriteOwner;
    {
        // Opening for writing empties the file, so entries other than the four written below do
        // not survive.
        QFile vazio(caminho);
        if (!vazio.open(QIODevice::WriteOnly) || !vazio.setPermissions(privado))
            return false;
    }
    {
        QSettings arquivo(caminho, QSettings::IniFormat);
        arquivo.beginGroup(QLatin1String(grupo));
        arquivo.setValue(QStringLiteral("modo"), textoModo(modo));
        arquivo.setValue(QStringLiteral("usuario"), usuario);
        arquivo.setValue(QStringLiteral("senha"), senha);
        arquivo.setValue(QStringLiteral("chave_cifra"), chaveCifra);
        arquivo.endGroup();
        // Forces the write now, so that status can report it; left to the destructor, a failure
        // would go unseen.
        arquivo.sync();
        if (arquivo.status() != QSettings::NoError)
            return false;
    }
    // QSettings may put a new file in place of the one prepared above, so the permissions are set
    // again once it has finished.
    return QFile::setPermissions(caminho, privado);
}

void TInstalacao::prepararPastaDeTravas()
{
#ifdef Q_OS_UNIX
    // A folder chosen from outside wins, and so does a variable set to empty.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QFileInfo padrao(QStringLiteral("/tmp/firebird"));
    // An existing folder must let this user write and enter; a missing one can still be made by
    // the engine if /tmp is writable.
    const bool padraoUtilizavel = padrao.exists()
                                      ? padrao.isDir() && padrao.isWritable() && padrao.isExecutable()
                                      : QFileInfo(QStringLiteral("/tmp")).isWritable();
    if (padraoUtilizavel)
        return;
    // The user number keeps the folders of different users apart: user 1000 gets "firebird-1000".
    const QByteArray pasta = QFile::encodeName(QDir::tempPath() + QStringLiteral("/firebird-")
                                               + QString::number(::getuid()));
    // Without a folder of this user's own the variable stays unset, and the engine keeps its
    // default.
    if (pastaPrivada(pasta))
        qputenv("FIREBIRD_LOCK", pasta);
#endif
}

void TInstalacao::prepararPastaDeExecucao()
{
#ifdef Q_OS_UNIX
    // Here an empty value counts as not set, unlike FIREBIRD_LOCK above.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // getpwuid gives null for a user without an account entry, as can happen in a container; the
    // number then serves as the name.
    const passwd* conta = ::getpwuid(::geteuid());
    const QString usuario = conta ? QString::fromLocal8Bit(conta->pw_name) : QString::number(::geteuid());
    const QByteArray pasta = QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + usuario);
    if (pastaPrivada(pasta))
        qputenv("XDG_RUNTIME_DIR", pasta);
#endif
}
