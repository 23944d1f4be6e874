#pragma once

// What the requisition entry pages do with their fields: a routine run when a
// field is left for another control of the window (not when "Cancelar" takes
// the focus, nor when a message box or another program does), F10 in a field,
// and the code lookups that fill a description combo.

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// saida runs (as a handler) whenever campo is left for another control than cancelar.
void aoSairDoCampo(QWidget* campo, QWidget* cancelar, std::function<void()> saida);
// acao runs (as a handler) when F10 is released in campo.
void aoTeclarF10(QWidget* campo, std::function<void()> acao);
// An item picked in the combo puts its code (the text before the first "-",
// trimmed) into the field.
void ligarComboAoCampo(QComboBox* combo, QLineEdit* campo);

// The combo emptied; the health units whose CNES code with check digit
// begins with the field's text listed as "code - name"; with the field full
// (7 characters) the item of that code selected.
void carregarUnidadesSaudeCodigo(QLineEdit* campo, QComboBox* combo);
// The same for the municipalities, by their code with check digit: a full
// code selects its municipality.
void carregarMunicipiosCodigo(QLineEdit* campo, QComboBox* combo);
