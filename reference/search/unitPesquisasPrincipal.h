#pragma once

// The F10 launchers of the entry pages and the parameters page: F10 released
// in a code edit opens the search dialog with the kind and filters of that
// field; the pick goes into the edit and its description combo. Each returns
// true when the user picked a row (false for any other key, or when the
// dialog was left with Escape or "&Cancelar": then nothing on the page changed).

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
class TKUVStringGrid;
class TPaginaParametros;

constexpr int teclaF10 = 121;

// Kind 9. Flag "N": only the units of the station's municipality; "S" (the
// TFD locality field): every unit.
bool abrirPesquisaEstabelecimento(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, const QString& flag);
// Kind 8. Without an establishment CNES it warns, focuses the CNES edit and opens nothing.
bool abrirPesquisaProfissional(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cnes);
// Kinds 10 and 14.
bool abrirPesquisaCBO(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cnes, QLineEdit* cns);
// Kind 18.
bool abrirPesquisaTipoLogradouro(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo);
// Kinds 4 and 13; sex "M" for the combo's first item, "F" for its second.
bool abrirPesquisaProcedimento(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cbo,
                               QComboBox* sexo, QLineEdit* idade);
// Kind 17.
bool abrirPesquisaServicoClassificacao(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cnes,
                                       QLineEdit* procedimento);
// Kind 2.
bool abrirPesquisaMunicipio(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo,
                            const QString& titulo = QStringLiteral("Município"));
// Kind 1, the health units.
bool abrirPesquisaUnidadeSaude(QLineEdit* codigo, QComboBox* combo, int tecla,
                               const QString& titulo = QStringLiteral("Unidade de Saúde"));
// Kind 4 into the current row of the exam grid of a requisition of that
// kind ("P", "M" or "A"), the row's code as the procedure selected.
bool abrirPesquisaProcedimentoRequisicao(TKUVStringGrid* grade, const QString& tipoRequisicao);
// Kind 11; the procedure edit may be absent (the odontology page).
bool abrirPesquisaCID(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* procedimento = nullptr);
// Kind 12.
bool abrirPesquisaPrograma(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo);

// The F10 handlers of the parameters page. The municipality edit holds the
// municipality's code without check digit.
// Kind 2 into the municipality; the secretariat of the picked municipality into edPSNome.
void edPSMunicipioKeyUp(TPaginaParametros& pagina, int tecla);
// Kind 7: the secretariat's name into edPSNome, its municipality into the code edit.
void edPSNomeKeyUp(TPaginaParametros& pagina, int tecla);
// Kind 9, only the units of the municipality typed on the page.
void edEstabSaudeKeyUp(TPaginaParametros& pagina, int tecla);
// Binds the three to the page's F10 requests.
void ligarPesquisasParametros(TPaginaParametros& pagina);
