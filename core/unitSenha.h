#pragma once

#include <QString>

// Stored passwords: a salted PBKDF2-HMAC-SHA256 hash in the text form
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64).
namespace senha {

constexpr const char* prefixoHash = "pbkdf2-sha256$";

QString gerarHash(const QString& senha);
// Compares in constant time; false for a text that is not a hash of this form.
bool conferirHash(const QString& senha, const QString& armazenado);
bool isHashAtual(const QString& armazenado);
// A random password of upper-case letters and digits (easy to type, nothing ambiguous).
QString gerarSenhaAleatoria(int tamanho = 12);

} // namespace senha
