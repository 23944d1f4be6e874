#pragma once

// Lookups, combo loaders and clearing routines that the entry pages share:
// a typed code turned into its combo item, the code-table combos filled,
// and the fields of the production and register pages emptied. The loaders
// find a page's combos by object name under the root given; one that is not
// there is skipped.

#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

// Leaving a municipality code: the municipalities whose code begins with it
// into the combo ("code - name"), the one of that code selected once the edit
// is full; "Município inválido." and an empty edit when none. With a page
// control the focus then moves on along the patient's address.
void carregarMunicipio(QLineEdit* codigo, QComboBox* combo, QTabWidget* paginas, QLineEdit* tipoLogradouro,
                       QLineEdit* telefone, QComboBox* proximo, const QString& modo);
// Leaving a CEP: its municipality into the municipality edit, then that
// edit's exit handler. False after a warning.
bool validarCampoCEP(QLineEdit* cep, QLineEdit* cnsPaciente, QLineEdit* municipio,
                     const std::function<void()>& sairMunicipio);
// Leaving a street-type code: its item into the combo, or "Tipo de Logradouro inválido.".
void carregarTipoLogradouro(QLineEdit* codigo, QComboBox* combo);

// A code's description combo refilled with the items (a repeated one once),
// nothing selected; then the item of the typed code selected once the code
// has all its characters (an edit without a length limit always has), or
// whatever its length with qualquerTamanho.
void preencherComboCodigo(QComboBox* combo, const QLineEdit* codigo, const QStringList& itens,
                          bool qualquerTamanho = false);

// Code-table combos under raiz, found by name, items "code-description",
// nothing selected; carregarCombosX fills the combos given.
void carregarComboTipoAtendimento(QWidget* raiz);
void carregarCombosTipoAtendimento(const std::vector<QComboBox*>& combos);
void carregarComboRacaCor(QWidget* raiz);
void carregarCombosRacaCor(const std::vector<QComboBox*>& combos);
void carregarComboSaidaPaciente(QWidget* raiz);
void carregarCombosSaidaPaciente(const std::vector<QComboBox*>& combos);
void carregarComboTratamentoTFD(QWidget* raiz);
void carregarCombosTratamentoTFD(const std::vector<QComboBox*>& combos);
void carregarComboTipoTratamento(QWidget* raiz);
void carregarCombosTipoTratamento(const std::vector<QComboBox*>& combos);
void carregarComboTipoDemanda(QWidget* raiz);
void carregarCombosTipoDemanda(const std::vector<QComboBox*>& combos);
void carregarComboEstadoNutricional(QWidget* raiz);
void carregarCombosEstadoNutricional(const std::vector<QComboBox*>& combos);

// The CPF mask edit with nothing typed.
inline const QString cpfVazio = QStringLiteral("   .   .   -  ");

// "N" for the first item ("NÃO"), "S" otherwise.
QString obterIndicadorCEO(const QComboBox* combo);
// An empty CPF (also the empty mask): the warning, the focus on the edit and a silent abort.
void validarCPFObrigatorio(QLineEdit* cpf, const QString& mensagem);
void limparCamposEstabelecimento(QWidget* raiz);
// The entry fields of the pages under raiz (the window: every page), each
// page clearing its own as it registered with the window. Mode 1 after
// saving an attendance (the header stays), mode 0 everything, then
// modoPaciente emptied; any other mode nothing.
void limparCamposAtendimento(QWidget* raiz, int modo, QString* modoPaciente = nullptr);
