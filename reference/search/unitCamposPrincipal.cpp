/*
 * Holds field helpers that pages share: code fields that load a matching combo, checks of the CEP
 * and CPF fields, and the clearing of groups of fields. The code lists come in pairs: one function
 * finds the combos by object name under a root widget and passes them to its partner, which takes
 * combos directly and fills them through preencherCombos. limparCamposAtendimento hands the
 * clearing of the pages over to the main window.
 */
#include "reference/search/unitCamposPrincipal.h"

#include "core/model/unitMunicipio.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "reference/model/codigos/unitCEP.h"
#include "reference/model/codigos/unitEstadoNutricional.h"
#include "reference/model/codigos/unitRacaCor.h"
#include "reference/model/codigos/unitSaidaPaciente.h"
#include "reference/model/codigos/unitTipoAtendimento.h"
#include "reference/model/codigos/unitTipoDemanda.h"
#include "reference/model/codigos/unitTipoLogradouro.h"
#include "reference/model/codigos/unitTipoTratamento.h"
#include "reference/model/codigos/unitTratamentoTFD.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The items into the combo, nothing selected, and the item of that code when there is one.
void preencher(QComboBox* combo, const QStringList& itens)
{
    combo->clear();
    combo->addItems(itens);
    // Adding items to an empty combo makes Qt select the first one, so the selection is taken
    // back.
    combo->setCurrentIndex(-1);
}

// Searches the whole tree below raiz by object name and type T; a null root, a missing name or a
// widget of another type gives nullptr, which callers test before use.
template <class T>
T* achar(QWidget* raiz, const char* nome)
{
    return raiz ? raiz->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
}

// The combos under raiz of those names that are there.
std::vector<QComboBox*> combosDe(QWidget* raiz, std::initializer_list<const char*> nomes)
{
    std::vector<QComboBox*> combos;
    for (const char* nome : nomes)
        if (auto* combo = achar<QComboBox>(raiz, nome))
            combos.push_back(combo);
    return combos;
}

bool temOsItens(const QComboBox* combo, const QStringList& itens)
{
    if (combo->count() != itens.size())
        return false;
    for (int i = 0; i < itens.size(); ++i)
        if (combo->itemText(i) != itens[i])
            return false;
    return true;
}

// A code list into each combo, nothing selected. Every clearing of a page
// loads its lists again: a combo that holds them already keeps its items.
void preencherCombos(const std::vector<QComboBox*>& combos, const QStringList& itens)
{
    for (QComboBox* combo : combos) {
        if (temOsItens(combo, itens))
            combo->setCurrentIndex(-1);
        else
            preencher(combo, itens);
    }
}

// The classes differ in getCod and getCodigo, so the caller passes the getter. Code 1 with the
// description NORMAL gives "1-NORMAL", without the blanks carregarMunicipio puts around its
// hyphen.
template <class Lista, class Codigo>
QStringList itensDe(const Lista& lista, Codigo codigo)
{
    QStringList itens;
    for (const auto& item : lista)
        itens << codigo(*item) + QLatin1Char('-') + item->getDescricao();
    return itens;
}

} // namespace

// Fills the combo with the municipalities found for the typed code, then moves the focus on. An
// empty code just leaves the combo empty; an unknown one is reported and cleared, and the focus
// returns to it.
void carregarMunicipio(QLineEdit* codigo, QComboBox* combo, QTabWidget* paginas, QLineEdit* tipoLogradouro,
                       QLineEdit* telefone, QComboBox* proximo, const QString& modo)
{
    combo->clear();
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;
    const auto municipios = TMunicipio::buscarMunicipios(texto);
    if (municipios.empty()) {
        mensagemAviso(QStringLiteral("Município inválido."));
        codigo->clear();
        combo->clear();
        codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    QStringList itens;
    for (const auto& municipio : municipios)
        itens << municipio->getCodigo() + QStringLiteral(" - ") + municipio->getDescricao();
    preencher(combo, itens);
    // Only a code typed to full length selects its item. With a maximum of 6, four typed digits
    // list what was found and leave the choice open.
    if (texto.size() >= codigo->maxLength())
        combo->setCurrentIndex(getIndiceItem(texto, itens));
    if (!paginas)
        return;
    const bool cadastrar = modo == QLatin1String("cadastrar");
    if (cadastrar && paginas->count() > 1)
        paginas->setCurrentIndex(1);
    // Read after the switch above, so with modo "cadastrar" and a second tab present this is the
    // address tab.
    const bool enderecoAtivo = paginas->currentIndex() == 1;
    // On tab 1 the street type gets the focus while it is enabled and empty and modo is
    // "cadastrar"; once it is filled, the telephone gets it. Other cases fall to proximo.
    if (tipoLogradouro && tipoLogradouro->isEnabled() && cadastrar && tipoLogradouro->text().isEmpty() && enderecoAtivo)
        tipoLogradouro->setFocus(Qt::OtherFocusReason);
    else if (enderecoAtivo && tipoLogradouro && !tipoLogradouro->text().isEmpty() && telefone)
        telefone->setFocus(Qt::OtherFocusReason);
    else if (proximo)
        proximo->setFocus(Qt::OtherFocusReason);
}

// Returns true when the caller may go on: the field is empty or validarCEP accepts the number. On
// false the message has been shown and the focus is back in the field.
bool validarCampoCEP(QLineEdit* cep, QLineEdit* cnsPaciente, QLineEdit* municipio,
                     const std::function<void()>& sairMunicipio)
{
    // The mask leaves only the digits.
    QString numero = cep->text();
    numero.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (numero.isEmpty())
        return true;
    // Fewer than 8 digits are refused here only when a patient's CNS is filled in; otherwise
    // "12345" goes on to validarCEP. This refusal empties the field, while the one at the end
    // keeps the text for correction.
    if (numero.trimmed().size() < 8 && cnsPaciente && !cnsPaciente->text().isEmpty()) {
        mensagemAviso(QStringLiteral("Quantidade de digitos inválidos para o CEP."));
        cep->clear();
        cep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (validarCEP(numero)) {
        // A valid CEP for which no municipality is found still passes, and the municipality field
        // keeps its text.
        if (const auto encontrado = buscarMunicipioPorCEP(numero)) {
            if (municipio)
                municipio->setText(encontrado->getCodigo());
            if (sairMunicipio)
                sairMunicipio();
        }
        return true;
    }
    mensagemAviso(QStringLiteral("CEP inválido. Por favor corrija."));
    cep->setFocus(Qt::OtherFocusReason);
    return false;
}

void carregarTipoLogradouro(QLineEdit* codigo, QComboBox* combo)
{
    combo->clear();
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;
    const auto tipos = TTipoLogradouro::pesquisarTiposLogradouroPorCodigo(texto);
    if (tipos.empty()) {
        mensagemAviso(QStringLiteral("Tipo de Logradouro inválido."));
        codigo->clear();
        combo->clear();
        codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    QStringList itens;
    for (const auto& tipo : tipos)
        itens << tipo->getCodigo() + QStringLiteral(" - ") + tipo->getDescricao();
    preencher(combo, itens);
    combo->setCurrentIndex(getIndiceItem(texto, itens));
}

void carregarComboTipoAtendimento(QWidget* raiz)
{
    carregarCombosTipoAtendimento(combosDe(raiz, {"cbTipoAtendimento", "cbTipoAtend", "cbTipoAtendimentoOdonto"}));
}

void carregarCombosTipoAtendimento(const std::vector<QComboBox*>& combos)
{
    // The same query fills the grid of the attendance types page, so the combos and that grid
    // offer the same types.
    preencherCombos(combos, itensDe(TTipoAtendimento::buscarTiposAtendimento(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboRacaCor(QWidget* raiz)
{
    carregarCombosRacaCor(combosDe(raiz, {"cbRacaCor", "cbRacaCorPaciente", "cbRacaCorOdonto"}));
}

void carregarCombosRacaCor(const std::vector<QComboBox*>& combos)
{
    preencherCombos(combos, itensDe(TRacaCor::buscarRacaCor(), [](const auto& t) { return t.getCodigo(); }));
}

void carregarComboSaidaPaciente(QWidget* raiz)
{
    carregarCombosSaidaPaciente(combosDe(raiz, {"cbspaciente", "cbSPacienteOdonto"}));
}

void carregarCombosSaidaPaciente(const std::vector<QComboBox*>& combos)
{
    preencherCombos(combos, itensDe(TSaidaPaciente::carregarSaidaPaciente(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboTratamentoTFD(QWidget* raiz)
{
    carregarCombosTratamentoTFD(combosDe(raiz, {"cbTratamentoTFD"}));
}

void carregarCombosTratamentoTFD(const std::vector<QComboBox*>& combos)
{
    preencherCombos(combos, itensDe(TTratamentoTFD::carregarTratamentoTFD(), [](const auto& t) { return t.getCodigo(); }));
}

void carregarComboTipoTratamento(QWidget* raiz)
{
    carregarCombosTipoTratamento(combosDe(raiz, {"cbTipoTratamentoOdonto"}));
}

void carregarCombosTipoTratamento(const std::vector<QComboBox*>& combos)
{
    preencherCombos(combos, itensDe(TTipoTratamento::carregarTipoTratamento(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboTipoDemanda(QWidget* raiz)
{
    carregarCombosTipoDemanda(combosDe(raiz, {"cbTipoDemandaOdonto"}));
}

void carregarCombosTipoDemanda(const std::vector<QComboBox*>& combos)
{
    preencherCombos(combos, itensDe(TTipoDemanda::carregarTipoDemanda(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboEstadoNutricional(QWidget* raiz)
{
    carregarCombosEstadoNutricional(combosDe(raiz, {"cbenutricional"}));
}

void carregarCombosEstadoNutricional(const std::vector<QComboBox*>& combos)
{
    preencherCombos(combos, itensDe(TEstadoNutricional::buscarEstadoNutricional(), [](const auto& t) { return t.getCod(); }));
}

QString obterIndicadorCEO(const QComboBox* combo)
{
    // Index 0 gives "N" and any other index "S", including the -1 of a combo with nothing
    // selected.
    return combo->currentIndex() == 0 ? QStringLiteral("N") : QStringLiteral("S");
}

void validarCPFObrigatorio(QLineEdit* cpf, const QString& mensagem)
{
    QString texto = cpf->displayText();
    // The displayed text includes the mask: a field showing "___.___.___-__" has nothing left once
    // blanks, dots, hyphens and underscores are removed, and counts as empty. A partly typed CPF
    // passes, since only emptiness is tested.
    if (cpf->text().isEmpty() || texto == cpfVazio || texto.remove(QRegularExpression(QStringLiteral("[ .\\-_]"))).isEmpty()) {
        mensagemAviso(mensagem);
        cpf->setFocus(Qt::OtherFocusReason);
        abortarSilenciosamente();
    }
}

void limparCamposEstabelecimento(QWidget* raiz)
{
    for (const char* nome : {"edtCNESEstabelecimentoSaude", "edtNomeEstabelecimentoSaude",
                             "edtRazaoSocialEstabelecimentoSaude", "edtCodigoSIASUSEstabelecimentoSaude",
                             "edtMunicipioEstabelecimentoSaude", "edtCNESControleEstabelecimentoSaude"})
        if (auto* edit = achar<QLineEdit>(raiz, nome))
            edit->clear();
    // The municipality items depend on the code just cleared, so they go too; the CEO combo below
    // keeps its items and loses only the selection.
    if (auto* combo = achar<QComboBox>(raiz, "cbNomeMunicipioEstabelecimentoSaude"))
        combo->clear();
    if (auto* combo = achar<QComboBox>(raiz, "cbIndicadorCEOEstabelecimentoSaude"))
        combo->setCurrentIndex(-1);
}

void preencherComboCodigo(QComboBox* combo, const QLineEdit* codigo, const QStringList& itens, bool qualquerTamanho)
{
    // Signals stay blocked until the function returns, so refilling the combo does not trigger
    // slots connected to it.
    const QSignalBlocker bloqueio(combo);
    QStringList unicos = itens;
    unicos.removeDuplicates();
    preencher(combo, unicos);
    const QString texto = codigo->text();
    // 32767 is the default maximum length of a QLineEdit, so such a field has no full length to
    // wait for. With a limit of 7, three typed characters select nothing unless qualquerTamanho is
    // set.
    const bool semLimite = codigo->maxLength() >= 32767;
    if (!texto.isEmpty() && (qualquerTamanho || semLimite || texto.size() >= codigo->maxLength()))
        combo->setCurrentIndex(getIndiceItem(texto, unicos));
}

void limparCamposAtendimento(QWidget* raiz, int modo, QString* modoPaciente)
{
    // Any other mode changes nothing, not even modoPaciente.
    if (modo != 0 && modo != 1)
        return;
    // The cast fails when raiz is not inside the main window; the pages are then left alone, but
    // modoPaciente is still emptied.
    if (const auto* janela = raiz ? qobject_cast<const TfrmPrincipal*>(raiz->window()) : nullptr)
        janela->limparCamposDasPaginas(raiz, modo);
    if (modoPaciente)
        modoPaciente->clear();
}
