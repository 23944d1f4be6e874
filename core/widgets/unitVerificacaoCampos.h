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
void validarTelefone(QLineEdit* telefone);
// The age on `data` (none: today) into `idade`, then the focus to `proximo`.
void calcularIdadePelaDataNascimento(QLineEdit* dataNascimento, QLineEdit* idade, QComboBox* proximo,
                                     const QDate& data = QDate());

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
