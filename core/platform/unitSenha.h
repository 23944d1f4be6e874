#pragma once

#include <QString>

// Stored passwords. The column usuario.senha holds one of two forms:
//  - the current one, written by every save: a salted PBKDF2-HMAC-SHA256 hash
//    in the text form "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and
//    hash in Base64);
//  - the earlier one, found in databases of the earlier program: the Base64
//    text of the Blowfish (ECB) encryption of the password under the
//    installation's cipher key, as the earlier program's component library
//    encrypted strings (unitBlowfishLockBox). The key setting holds the
//    component's 16-byte key as 32 hexadecimal digits. It is only checked,
//    never written by the program; a login rewrites it in the current form.
// Passwords reach these functions already in upper case (every password edit
// turns what is typed into capitals); nothing here changes their case.
namespace senha {

constexpr const char* prefixoHash = "pbkdf2-sha256$";

QString gerarHash(const QString& senha);
// Compares in constant time; false for a text that is not a hash of this form.
bool conferirHash(const QString& senha, const QString& armazenado);
bool isHashAtual(const QString& armazenado);

// Whether the stored value is of the earlier form: Base64 of a whole number of
// 8-byte blocks, without the current form's prefix.
bool isFormaAnterior(const QString& armazenada);
// Whether the text is a cipher key of the earlier form: 32 hexadecimal digits.
bool chaveCifraValida(const QString& chave);
// The earlier form of a password under the installation's cipher key
// (TInstalacao::chaveCifra). Throws std::runtime_error when no valid key is set.
QString cifrarFormaAnterior(const QString& senha);
// The same under a given key (32 hexadecimal digits).
QString cifrarFormaAnterior(const QString& senha, const QString& chave);

// Whether the typed password matches the stored value, in either form. An
// empty stored value never matches, nor does an earlier-form value when the
// installation has no cipher key. Every call costs one key derivation of the
// current form, whatever the stored value (an empty one stands for a login
// that does not exist), so the time a check takes tells nothing.
bool conferir(const QString& senhaDigitada, const QString& armazenada);

// Key derivations of the current form run so far by this process.
long long derivacoesRealizadas();

// A random password of upper-case letters and digits (easy to type, nothing ambiguous).
QString gerarSenhaAleatoria(int tamanho = 12);

} // namespace senha
