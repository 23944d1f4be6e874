/*
 * Gates an exchange file on an XML marker, its extension and its MD5 sidecar. The exigir checks
 * return only when the file passes; otherwise they go through recusar, which warns and does not
 * come back, so nothing after a failed check runs.
 */
#include "requisitions/exchange/unitArquivoIntercambio.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QFileInfo>

namespace ArquivoIntercambio {

const QString avisoSemMD5 = QStringLiteral("##Error: Arquivo de CheckSum *.md5 não existe!");

namespace {

[[noreturn]] void recusar(const QString& aviso)
{
    mensagemAviso(aviso);
    abortarSilenciosamente();
}

} // namespace

std::optional<QString> lerMarcador(const QString& arquivo, const QString& pai, const QString& filho)
{
    if (!isXMLValido(arquivo))
        return std::nullopt;
    QString valor;
    lerValorXML(arquivo, pai, filho, valor);
    return valor;
}

void exigirMarcadorVerdadeiro(const QString& arquivo, const QString& pai, const QString& filho,
                              const QString& aviso)
{
    const auto marcador = lerMarcador(arquivo, pai, filho);
    // The nullopt test must come first, since marcador is dereferenced right after it. "TRUE"
    // passes; "1" or an empty text does not.
    if (!marcador || marcador->toLower() != QLatin1String("true"))
        recusar(aviso);
}

void exigirExtensaoXML(const QString& arquivo, const QString& aviso)
{
    if (QFileInfo(arquivo).suffix().toLower() != QLatin1String("xml"))
        recusar(aviso);
}

void exigirMD5(const QString& arquivo, const QString& avisoViolado)
{
    const QString sidecar = nomeArquivoMD5(arquivo);
    // Tested before the digest so that a missing sidecar gets its own warning instead of
    // avisoViolado.
    if (!QFileInfo::exists(sidecar))
        recusar(avisoSemMD5);
    if (!verificarArquivoMD5(arquivo, sidecar))
        recusar(avisoViolado);
}

} // namespace ArquivoIntercambio
