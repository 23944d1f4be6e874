/*
 * Opens the search dialog for the F10 key of the entry fields and tells the caller whether a row
 * was confirmed. The functions that receive a key ignore any other than F10, then pass the kind,
 * the return controls and the filters to abrir. The dialog writes the pick into the controls
 * itself, so on true they already hold the new text. The parameters page comes in through a signal
 * instead, and two of its handlers go on to complete related fields from the pick.
 */
#include "reference/search/unitPesquisasPrincipal.h"

#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPaginaParametros.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/model/codigos/unitSecretariaMunicipal.h"
#include "reference/search/unitFrmPesquisar.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace {

// Creates the dialog, lets the caller set its kind and filters, then shows it.
bool abrir(QWidget* dono, int tipo, QLineEdit* codigo, QWidget* descricao, const QString& titulo,
           const std::function<void(TfrmPesquisar&)>& filtros = {})
{
    // The dialog lives for one search only, so no filter carries over to the next. Its parent is
    // the window holding the field, or none when no field is given.
    TfrmPesquisar frmPesquisar(dono ? dono->window() : nullptr);
    frmPesquisar.setTipoPesquisa(tipo);
    // The filters run here, before the dialog is shown and before abrir returns, so the callers'
    // lambdas may capture their locals by reference.
    if (filtros)
        filtros(frmPesquisar);
    frmPesquisar.configurarPesquisa(codigo, descricao, titulo);
    return Plataforma::atual().executarDialogo(frmPesquisar) == QDialog::Accepted;
}

// A missing edit reads as empty text, which lets callers leave out a filter field.
QString textoDe(const QLineEdit* edit)
{
    return edit ? edit->text() : QString();
}

} // namespace

// Flag "N" limits the search to the municipality of the user's parameters; with any other flag the
// municipality filter stays empty.
bool abrirPesquisaEstabelecimento(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, const QString& flag)
{
    if (tecla != teclaF10)
        return false;
    QString municipio;
    if (flag == QLatin1String("N")) {
        // If the parameters or their municipality are not found, the filter stays empty and the
        // search still opens.
        if (const auto parametro = TParametroUsuario::buscarParametroUsuario())
            if (const auto item = TMunicipio::buscarMunicipio(parametro->getMunicipio().getCodigo()))
                municipio = item->getCodigo();
    }
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("Estabelecimento de Saúde"),
                 [&](TfrmPesquisar& dialogo) { dialogo.setMunicipio(municipio); });
}

// The establishment is required: without it the user is warned, the focus goes to its edit and no
// dialog opens. False therefore means another key, no establishment or a cancelled search.
bool abrirPesquisaProfissional(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cnes)
{
    if (tecla != teclaF10)
        return false;
    if (textoDe(cnes).isEmpty()) {
        mensagemAviso(QStringLiteral("Favor informa o Estabelecimento de Saúde."));
        if (cnes)
            cnes->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // cnes cannot be null here, since a null edit reads as empty above and has already returned.
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("Profissional - Informe nome ou CBO do mesmo"),
                 [&](TfrmPesquisar& dialogo) { dialogo.setEstabelecimento(cnes->text()); });
}

// Establishment and professional are both optional; an absent or empty edit gives an empty filter.
bool abrirPesquisaCBO(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cnes, QLineEdit* cns)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("CBO"), [&](TfrmPesquisar& dialogo) {
        dialogo.setEstabelecimento(textoDe(cnes));
        dialogo.setProfissional(textoDe(cns));
    });
}

bool abrirPesquisaTipoLogradouro(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("Tipo de Logradouro"));
}

bool abrirPesquisaProcedimento(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cbo,
                               QComboBox* sexo, QLineEdit* idade)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("Procedimento"), [&](TfrmPesquisar& dialogo) {
        dialogo.setCBO(textoDe(cbo));
        // Item 0 gives "M" and item 1 "F". Any other index, no selection or no combo leaves the
        // sex filter unset.
        const int indice = sexo ? sexo->currentIndex() : -1;
        if (indice == 0)
            dialogo.setSexo(QStringLiteral("M"));
        else if (indice == 1)
            dialogo.setSexo(QStringLiteral("F"));
        dialogo.setIdade(textoDe(idade));
    });
}

bool abrirPesquisaServicoClassificacao(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* cnes,
                                       QLineEdit* procedimento)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("Serviço/Classificação"), [&](TfrmPesquisar& dialogo) {
        dialogo.setEstabelecimento(textoDe(cnes));
        dialogo.setProcedimento(textoDe(procedimento));
    });
}

bool abrirPesquisaMunicipio(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, const QString& titulo)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, titulo);
}

// The kind is fixed at 1, the health units, so callers do not pass one.
bool abrirPesquisaUnidadeSaude(QLineEdit* codigo, QComboBox* combo, int tecla, const QString& titulo)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, 1, codigo, combo, titulo);
}

// No key is tested here, so the caller decides when to open it, and the grid must not be null. The
// pick goes into columns 0 and 1 of the grid's current row; no separate controls are set.
bool abrirPesquisaProcedimentoRequisicao(TKUVStringGrid* grade, const QString& tipoRequisicao)
{
    TfrmPesquisar frmPesquisar(grade->window());
    frmPesquisar.setTipoPesquisa(4);
    frmPesquisar.setTipoRequisicao(tipoRequisicao);
    frmPesquisar.setProcedimentoSelecionado(grade->cells(0, grade->row()));
    frmPesquisar.configurarPesquisaGrade(grade, QStringLiteral("PROCEDIMENTO"));
    return Plataforma::atual().executarDialogo(frmPesquisar) == QDialog::Accepted;
}

// For kind 11 the procedure narrows the list to its CIDs; without an edit the filter stays blank.
bool abrirPesquisaCID(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo, QLineEdit* procedimento)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("CID"), [&](TfrmPesquisar& dialogo) {
        if (procedimento)
            dialogo.setProcedimento(procedimento->text());
    });
}

bool abrirPesquisaPrograma(QLineEdit* codigo, QComboBox* combo, int tecla, int tipo)
{
    if (tecla != teclaF10)
        return false;
    return abrir(codigo, tipo, codigo, combo, QStringLiteral("PROGRAMA"));
}

// ---------------------------------------------------------------------------
// Parameters page

void edPSMunicipioKeyUp(TPaginaParametros& pagina, int tecla)
{
    const TPaginaParametros::CamposPesquisa campos = pagina.camposPesquisa();
    QLineEdit* municipio = campos.municipio;
    // Another key or a cancelled search ends here, before the secretariat's name is touched.
    if (!abrirPesquisaMunicipio(municipio, campos.descricaoMunicipio, tecla, 2))
        return;
    if (municipio->text().trimmed().isEmpty())
        return;
    // The municipality just picked brings its secretariat's name. If none is found, the name
    // already on the page stays.
    if (const auto secretaria = TSecretariaMunicipal::buscarSecretariaMunicipal(municipio->text()))
        campos.nome->setText(secretaria->getNemp2());
}

void edPSNomeKeyUp(TPaginaParametros& pagina, int tecla)
{
    if (tecla != teclaF10)
        return;
    const TPaginaParametros::CamposPesquisa campos = pagina.camposPesquisa();
    QLineEdit* municipio = campos.municipio;
    // Kind 7 fills both fields at once: the secretariat's name and, in the municipality edit, the
    // code with its check digit.
    if (!abrir(municipio, 7, municipio, campos.nome, QStringLiteral("SECRETARIA MUNICIPAL")))
        return;
    // The secretariat names its municipality with the check digit; the edit holds the code without it.
    const QString codigoDv = municipio->text();
    // Seven characters mean six of code plus the check digit: 3550308 is looked up by 355030, and
    // the item whose full code is 3550308 supplies the shorter one. The comparison uses the copy
    // in codigoDv, so changing the edit inside the loop does not disturb it. Without a match the
    // edit keeps the seven.
    if (codigoDv.size() == 7) {
        for (const auto& item : TMunicipio::buscarMunicipios(codigoDv.left(6)))
            if (item->getCodigoDv() == codigoDv)
                municipio->setText(item->getCodigo());
    }
    // Runs the municipality's exit handler by hand, because the code was set by the program and
    // not by the user leaving the edit.
    pagina.edPSMunicipioExit();
}

// Searches within the municipality now on the page; a blank one gives an empty filter. The result
// of abrir is not needed, as no other field depends on this pick.
void edEstabSaudeKeyUp(TPaginaParametros& pagina, int tecla)
{
    if (tecla != teclaF10)
        return;
    const TPaginaParametros::CamposPesquisa campos = pagina.camposPesquisa();
    const QString municipio = textoDe(campos.municipio);
    abrir(campos.estabelecimento, 9, campos.estabelecimento, campos.comboEstabelecimento,
          QStringLiteral("Estabelecimento de Saúde"), [&](TfrmPesquisar& dialogo) { dialogo.setMunicipio(municipio); });
}

// Connects the page's search request to the handler of the edit it came from; a request from
// another edit does nothing. The handlers receive teclaF10 because they test the key, and the
// signal carries none. The page is also the connection's context, so the captured reference is not
// used after the page is gone.
void ligarPesquisasParametros(TPaginaParametros& pagina)
{
    QObject::connect(&pagina, &TPaginaParametros::pesquisaSolicitada, &pagina, [&pagina](QLineEdit* origem) {
        const TPaginaParametros::CamposPesquisa campos = pagina.camposPesquisa();
        if (origem == campos.municipio)
            edPSMunicipioKeyUp(pagina, teclaF10);
        else if (origem == campos.nome)
            edPSNomeKeyUp(pagina, teclaF10);
        else if (origem == campos.estabelecimento)
            edEstabSaudeKeyUp(pagina, teclaF10);
    });
}
