#include "core/platform/unitInstalacao.h"

#include "core/platform/unitPlataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <optional>

#ifdef Q_OS_UNIX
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
    if (texto.compare(QLatin1String("servidor"), Qt::CaseInsensitive) == 0)
        return TInstalacao::Modo::Servidor;
    if (texto.compare(QLatin1String("embarcado"), Qt::CaseInsensitive) == 0)
        return TInstalacao::Modo::Embarcado;
    return padrao;
}

// Secrets found in the environment, kept once they were taken out of it.
struct SegredosDoAmbiente {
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
    if (qEnvironmentVariableIsSet(nome)) {
        guardado = qEnvironmentVariable(nome);
        qunsetenv(nome);
    }
    return guardado;
}

} // namespace

void TInstalacao::esquecerSegredosDoAmbiente()
{
    segredos() = SegredosDoAmbiente();
}

QProcessEnvironment TInstalacao::ambienteFerramentasBanco() const
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), usuario);
    ambiente.remove(QStringLiteral("ISC_PASSWORD"));
    if (!senha.isEmpty())
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), senha);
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
        arquivo.sync();
        if (arquivo.status() != QSettings::NoError)
            return false;
    }
    return QFile::setPermissions(caminho, privado);
}

void TInstalacao::prepararPastaDeTravas()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QFileInfo padrao(QStringLiteral("/tmp/firebird"));
    const bool padraoUtilizavel = padrao.exists()
                                      ? padrao.isDir() && padrao.isWritable() && padrao.isExecutable()
                                      : QFileInfo(QStringLiteral("/tmp")).isWritable();
    if (padraoUtilizavel)
        return;
    const uid_t usuario = ::getuid();
    const QByteArray pasta = QFile::encodeName(QDir::tempPath() + QStringLiteral("/firebird-")
                                               + QString::number(usuario));
    ::mkdir(pasta.constData(), S_IRWXU);
    // Only a folder of this user's own will do: one made by someone else is not used.
    struct stat dados {};
    if (::lstat(pasta.constData(), &dados) != 0 || !S_ISDIR(dados.st_mode) || dados.st_uid != usuario)
        return;
    ::chmod(pasta.constData(), S_IRWXU);
    qputenv("FIREBIRD_LOCK", pasta);
#endif
}
