#pragma once

// The checks every exchange file of the requisition era passes before a step
// uses it: a marker read from the file and the MD5 sidecar beside it. A check
// that fails shows its warning and ends the running handler (silent abort).

#include <QString>
#include <optional>

namespace ArquivoIntercambio {

extern const QString avisoSemMD5;

// The text of `filho` under the root's `pai`; nothing when the file does not
// load as XML (the caller's check then fails with its own warning).
std::optional<QString> lerMarcador(const QString& arquivo, const QString& pai, const QString& filho);

// The marker, lower-cased, must read "true"; else the warning and the end of the handler.
void exigirMarcadorVerdadeiro(const QString& arquivo, const QString& pai, const QString& filho,
                              const QString& aviso);

// The extension, lower-cased, must be ".xml"; else the warning and the end of the handler.
void exigirExtensaoXML(const QString& arquivo, const QString& aviso);

// The sidecar (nomeArquivoMD5) must exist and hold the file's digest: else
// avisoSemMD5 or `avisoViolado`, and the end of the handler.
void exigirMD5(const QString& arquivo, const QString& avisoViolado);

} // namespace ArquivoIntercambio
