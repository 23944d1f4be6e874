#pragma once

// The checks and readers the entry pages run on their fields. A failed check
// shows its warning, puts the focus on the field and ends the running handler
// silently, so a save handler reads as a list of checks followed by the save.

#include <QDate>
#include <QString>

class QComboBox;
class QLineEdit;

// Date fields are line edits with the mask "99/99/9999", postal codes "99999-999".
void validarCampoObrigatorio(QLineEdit* edit, const QString& texto);
void validarTamanhoMinimo(QLineEdit* edit, int tamanhoMinimo, const QString& texto);
void validarComboObrigatorio(QComboBox* combo, const QString& texto);
void validarDataObrigatoria(QLineEdit* data, const QString& texto);
void validarCEPObrigatorio(QLineEdit* cep, const QString& texto);

// Reactions when a field is left (they end nothing).
// A phone of 10 digits (a landline) or 11 (a mobile) passes, an empty one too;
// any other count is refused and the field emptied.
void validarTelefone(QLineEdit* telefone);
// The age on `data` (none: today) into `idade`, then the focus to `proximo`.
void calcularIdadePelaDataNascimento(QLineEdit* dataNascimento, QLineEdit* idade, QComboBox* proximo,
                                     const QDate& data = QDate());

// Phone fields: the mask "(99)9999-9999" of a landline's 10 digits turns into
// "(99)99999-9999" when an 11th digit is typed, and back when a digit goes;
// the field's digits (obterDigitosDoCampo) are the phone as it is stored.
void prepararCampoTelefone(QLineEdit* telefone);
// The mask for that many digits (the longer one beyond 10).
QString mascaraTelefone(qsizetype digitos);
// A stored phone shown in its field, in the mask of its digits.
void mostrarTelefone(QLineEdit* telefone, const QString& digitos);
// Whether the text holds a phone number: 10 or 11 digits, whatever else it holds.
bool isTelefoneCompleto(const QString& texto);

void obterTextoDoCampo(QLineEdit* edit, QString& texto);
void obterTextoMascara(QLineEdit* edit, QString& texto);
// The digits of a masked field (CEP, phone), as they are stored: its text
// without the mask's literals and blanks.
QString obterDigitosDoCampo(const QLineEdit* edit);
void obterDataDoCampo(QLineEdit* data, QString& texto);
void obterCodigoDoCombo(QComboBox* combo, QString& texto);
void obterSexoDoCombo(QComboBox* combo, QString& texto);

// An item of the combo chosen and shown as it is (not a text typed over it).
bool isComboEscolhido(const QComboBox* combo);

// True when a masked date or postal-code field shows nothing but its mask.
bool isMascaraVazia(const QString& texto);

// What is typed into the field turns into capitals (logins and passwords).
void exigirMaiusculas(QLineEdit* edit);
// What is typed into the field turns into small letters (e-mail addresses).
void exigirMinusculas(QLineEdit* edit);
