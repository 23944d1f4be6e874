/*
 * Fills the combos of the attendance form from the codes typed beside them, and checks its dates.
 * A lookup empties its combo, stops quietly on an empty code, searches with the typed text and the
 * fields it depends on, then lists the matches. When nothing matches, it warns, empties the fields
 * and puts the focus back on the code. The procedure and service lookups also abort the running
 * handler at that point. Establishment, professional and CBO build on one another, and the
 * procedure decides whether the service field is enabled, so they are meant to be filled in that
 * order.
 */
#include "production/pages/unitCamposAtendimento.h"

#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/rules/unitVerificacaoAtendimento.h"
#include "reference/model/codigos/unitServicoClassificacao.h"
#include "reference/model/unitCBO.h"
#include "reference/model/unitCID.h"
#include "reference/model/unitGrupoPrograma.h"
#include "reference/model/unitProcedimento.h"
#include "reference/model/unitProfissional.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The common end of a lookup: the items into the combo and, when `qualquerTamanho`
// or the code has all its characters, the item of that code selected. Nothing
// found for a typed code: the warning, the edit and the combo emptied, the focus back.
bool preencher(QLineEdit* codigo, QComboBox* combo, const QStringList& itens, const QString& aviso,
               bool qualquerTamanho = false)
{
    // The warning comes before the clearing and the focus change, so the user returns to an empty
    // field ready for typing.
    if (itens.isEmpty()) {
        mensagemAviso(aviso);
        codigo->clear();
        combo->clear();
        codigo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    combo->addItems(itens);
    // Qt selects the first item when items enter an empty combo. Without this reset, a partial
    // code would look as if it had picked that item.
    combo->setCurrentIndex(-1);
    // With a maximum length of 7, typing 3 characters lists the matches and selects none; typing
    // all 7 looks up the matching item.
    if (qualquerTamanho || codigo->text().size() >= codigo->maxLength())
        combo->setCurrentIndex(getIndiceItem(codigo->text(), itens));
    // True means that something was listed, not that an item was selected.
    return true;
}

// The code comes first in the text, as in the other lists, because the selection compares the
// typed code with the items.
QString itemEstabelecimento(const TEstabelecimento& estabelecimento)
{
    return estabelecimento.getCodCnesDv() + QStringLiteral(" - ") + estabelecimento.getRazaoSocial()
           + QStringLiteral(" -> ") + estabelecimento.getNome();
}

// Gives an empty code when the station has no user parameters, so callers need no null check.
QString municipioDaEstacao()
{
    const std::unique_ptr<TParametroUsuario> parametro = TParametroUsuario::buscarParametroUsuario();
    return parametro ? parametro->getMunicipio().getCodigo() : QString();
}

// A template so that it takes whatever container the CID searches return, as long as its elements
// are pointers to CIDs.
template <class Lista>
QStringList itensCID(const Lista& cids)
{
    QStringList itens;
    for (const auto& cid : cids)
        itens << cid->getCodigo() + QStringLiteral(" - ") + cid->getDescricao();
    return itens;
}

const QString cidInvalido = QStringLiteral("CID inválido.");
const QString procedimentoInvalido = QStringLiteral("Procedimento inválido para o CBO, Sexo e Idade do Paciente.");
const QString servicoInvalido = QStringLiteral("Serviço/Classificação inválido para o Procedimento informado.");

} // namespace

// A code counts as existing when the search gives back an object; its contents are not looked at.
bool CodigosConsultados::isMunicipio(const QString& codigo) const
{
    return TMunicipio::buscarMunicipio(codigo) != nullptr;
}

bool CodigosConsultados::isProcedimento(const QString& codigo) const
{
    return TProcedimento::existiProcedimento(codigo);
}

void carregarEstabelecimento(QLineEdit* codigo, QComboBox* combo)
{
    combo->clear();
    if (codigo->text().isEmpty())
        return;
    QStringList itens;
    // The search is limited to the station's municipality, which is read again from the parameters
    // on every call.
    for (const auto& estabelecimento : TEstabelecimento::buscarEstabelecimento(municipioDaEstacao(), codigo->text()))
        itens << itemEstabelecimento(*estabelecimento);
    preencher(codigo, combo, itens, QStringLiteral("Estabelecimento inválido."));
}

// Lists the professionals of the establishment in cnes, so that field has to be filled first. The
// two dental CBO controls are optional and may be null.
void carregarProfissionalEstabelecimento(QLineEdit* cns, QComboBox* combo, QLineEdit* cnes, QLineEdit* cboOdonto,
                                         QComboBox* comboCboOdonto)
{
    combo->clear();
    if (cns->text().isEmpty())
        return;
    QStringList itens;
    for (const auto& profissional : TProfissional::buscarProfissionais(cnes->text(), cns->text()))
        itens << profissional->getCns() + QStringLiteral(" - ") + profissional->getNome();
    if (!preencher(cns, combo, itens, QStringLiteral("Profissional inválido para o Estabelecimento informado.")))
        return;
    // Once the CNS is complete, the dental CBO already typed is selected again among the items its
    // combo holds. Nothing is loaded into that combo here.
    if (cns->text().size() >= cns->maxLength() && cboOdonto && comboCboOdonto) {
        QStringList cbos;
        for (int i = 0; i < comboCboOdonto->count(); ++i)
            cbos << comboCboOdonto->itemText(i);
        comboCboOdonto->setCurrentIndex(getIndiceItem(cboOdonto->text(), cbos));
    }
}

void carregarCBOProfissional(QLineEdit* codigo, QComboBox* combo, const QString& odonto, QLineEdit* cns,
                             QLineEdit* cnes)
{
    combo->clear();
    if (codigo->text().isEmpty())
        return;
    QStringList itens;
    // The CNS and the CNES narrow the search, so a CBO that exists but does not belong to this
    // professional at this establishment gets the warning.
    for (const auto& cbo : TCBO::buscarCBO(cns->text(), cnes->text(), codigo->text(), odonto))
        itens << cbo->getCodigo() + QStringLiteral(" - ") + cbo->getDescricao();
    preencher(codigo, combo, itens, QStringLiteral("CBO inválido para o Estabelecimento e Profissional informados."));
}

void carregarPrograma(QLineEdit* codigo, QComboBox* combo)
{
    combo->clear();
    if (codigo->text().isEmpty())
        return;
    QStringList itens;
    for (const auto& programa : TGrupoPrograma::carregarProgramasGrupo(codigo->text()))
        itens << programa->getCodPrograma() + QStringLiteral(" - ") + programa->getDescricaoPrograma();
    preencher(codigo, combo, itens, QStringLiteral("Programa inválido."));
}

void carregarLocalidadeTFD(QLineEdit* codigo, QComboBox* combo)
{
    combo->clear();
    if (codigo->text().isEmpty())
        return;
    QStringList itens;
    // The empty municipality replaces the station's own used by carregarEstabelecimento, since a
    // locality may lie elsewhere.
    for (const auto& estabelecimento : TEstabelecimento::buscarEstabelecimento(QString(), codigo->text()))
        itens << itemEstabelecimento(*estabelecimento);
    preencher(codigo, combo, itens, QStringLiteral("Localidade inválida."));
}

void carregarCID(QLineEdit* codigo, QComboBox* combo)
{
    combo->clear();
    if (codigo->text().isEmpty())
        return;
    // The final true selects an item even when the code is shorter than the field, as CID codes
    // differ in length. The empty second argument stands for no procedure.
    preencher(codigo, combo, itensCID(TCID::buscarCIDs(codigo->text(), QString())), cidInvalido, true);
}

// Searches in up to two stages: first the CIDs tied to the procedure, then, if the user agrees,
// all registered CIDs. A filled attendance code skips the first stage and the question.
// codigoAtendimento may be null; procedimento may not when the first stage runs.
void carregarCIDDoProcedimento(QLineEdit* codigo, QComboBox* combo, QLineEdit* procedimento,
                               QLineEdit* codigoAtendimento)
{
    combo->clear();
    if (codigo->text().isEmpty())
        return;
    if (codigoAtendimento && !codigoAtendimento->text().isEmpty()) {
        preencher(codigo, combo, itensCID(TCID::pesquisaremCIDs(codigo->text())), cidInvalido, true);
        return;
    }
    const QStringList doProcedimento = itensCID(TCID::buscarCIDs(codigo->text(), procedimento->text()));
    // An empty result must not go to preencher here, because it would warn and clear the code
    // before the user could choose the wider search.
    if (!doProcedimento.isEmpty()) {
        preencher(codigo, combo, doProcedimento, cidInvalido, true);
        return;
    }
    Mensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    pergunta.titulo = QStringLiteral("Confirmação");
    pergunta.texto = QStringLiteral("CID associado ao Procedimento não foi encontrado!!! Deseja pesquisar em todos os "
                                    "CIDs cadastrados?");
    pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
    // Refusing clears the code without a further warning; the combo is already empty.
    if (Plataforma::atual().mostrarMensagem(pergunta) == QMessageBox::Yes)
        preencher(codigo, combo, itensCID(TCID::pesquisaremCIDs(codigo->text())), cidInvalido, true);
    else
        codigo->clear();
}

// Searches without touching the code field or its combo, so the result can be obtained first and
// handed to carregarProcedimento later. A null sexo leaves the sex text empty.
ProcedimentosDoCodigo buscarProcedimentosDoCodigo(const QString& codigo, const QString& odonto, const QString& cbo,
                                                  QComboBox* sexo, const QString& idade)
{
    QString textoSexo;
    if (sexo)
        obterSexoDoCombo(sexo, textoSexo);
    const auto procedimentos =
        odonto == QLatin1String("N")
            ? TProcedimento::buscarProcedimentos(codigo, cbo, textoSexo, idade)
            : TProcedimento::buscarTodosProcedimentosCID(codigo, QString(), cbo, QString(), textoSexo, idade);
    ProcedimentosDoCodigo encontrados;
    bool viuInstrumento = false;
    bool possuiServico = false;
    for (const auto& procedimento : procedimentos) {
        encontrados.itens << procedimento->getCodproc() + QStringLiteral(" - ") + procedimento->getNome();
        // only the answer for the last procedure of the bulletins counts
        const QString registro = procedimento->getCodRegistro();
        // Other register codes leave the previous answer standing. For registers 01, 02 and 03 in
        // that order, the answer of the second procedure decides comServico.
        if (registro == QLatin1String("02") || registro == QLatin1String("01")) {
            viuInstrumento = true;
            possuiServico = TServicoClassificacao::isProcedimentoPossueServicoClassificacao(
                registro, procedimento->getCodproc());
        }
    }
    encontrados.comServico = viuInstrumento && possuiServico;
    return encontrados;
}

// The service fields go together with the procedure because a classification is checked against
// it; the service edit stays disabled until another procedure is found.
void esvaziarProcedimento(QLineEdit* codigo, QComboBox* combo, QComboBox* comboServico, QLineEdit* servico)
{
    codigo->clear();
    combo->clear();
    servico->clear();
    servico->setEnabled(false);
    comboServico->clear();
    codigo->setFocus(Qt::OtherFocusReason);
}

// Uses the search result in encontrados when given, and searches here when it is null. The
// controls codigo, combo, comboServico and servico are required; idade, tfd and sexo may be null.
void carregarProcedimento(QLineEdit* codigo, QComboBox* combo, const QString& odonto, QLineEdit* cbo,
                          QComboBox* comboServico, QLineEdit* servico, QLineEdit* idade, const ControlesTFD* tfd,
                          QComboBox* sexo, const ProcedimentosDoCodigo* encontrados)
{
    combo->clear();
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;

    // The TFD group follows the first six digits: "0803010010" enables it, while "0301010010"
    // empties its four controls and disables it. This runs before the search, so it holds even if
    // the procedure is then refused.
    if (odonto == QLatin1String("N") && tfd) {
        const bool comTFD = texto.left(6) == QLatin1String("080301");
        if (!comTFD) {
            tfd->localidade->clear();
            tfd->comboLocalidade->clear();
            tfd->tratamento->setCurrentIndex(-1);
            tfd->sessoes->clear();
        }
        tfd->grupo->setEnabled(comTFD);
    }

    const ProcedimentosDoCodigo procedimentos =
        encontrados ? *encontrados
                    : buscarProcedimentosDoCodigo(texto, odonto, cbo->text(), sexo, idade ? idade->text() : QString());
    servico->setEnabled(procedimentos.comServico);
    if (procedimentos.itens.isEmpty()) {
        // The fields are emptied before the abort, because nothing after that call can be counted
        // on to run.
        mensagemAviso(procedimentoInvalido);
        esvaziarProcedimento(codigo, combo, comboServico, servico);
        abortarSilenciosamente();
    }
    combo->addItems(procedimentos.itens);
    combo->setCurrentIndex(-1);
    if (texto.size() >= codigo->maxLength())
        combo->setCurrentIndex(getIndiceItem(texto, procedimentos.itens));
}

void irParaServicoClassificacao(QTabWidget* abas, QLineEdit* servico, QComboBox* comboServico, QWidget* proximo)
{
    if (servico->isEnabled()) {
        // The page has to be brought forward before the visibility test: a widget on a hidden tab
        // page reports itself as not visible.
        abas->setCurrentIndex(1);
        // A field that cannot take the focus (the page not on show) is left empty.
        if (servico->isVisible()) {
            servico->setFocus(Qt::OtherFocusReason);
            return;
        }
        abas->setCurrentIndex(0);
        servico->clear();
    } else {
        servico->clear();
        comboServico->clear();
        abas->setCurrentIndex(0);
    }
    // Reached when the service field did not take the focus, whether it was disabled or could not
    // be shown.
    if (proximo)
        proximo->setFocus(Qt::OtherFocusReason);
}

void carregarServicoClassificacao(QLineEdit* codigo, QComboBox* combo, QLineEdit* procedimento)
{
    combo->clear();
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;
    // The procedure is part of the search, so a service that exists but does not go with it is
    // refused.
    if (const auto encontrado = buscarServicoClassificacao(texto, procedimento->text())) {
        combo->setEditText(encontrado->getDescricao());
        combo->addItem(encontrado->getDescricao());
        combo->setCurrentIndex(0);
        return;
    }
    mensagemAviso(servicoInvalido);
    esvaziarServicoClassificacao(codigo, combo);
    abortarSilenciosamente();
}

std::unique_ptr<TServicoClassificacao> buscarServicoClassificacao(const QString& texto, const QString& procedimento)
{
    // "123/456" gives service "123" and classification "456". Without a slash, the whole text is
    // the service and the classification is empty.
    return TServicoClassificacao::pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
        texto.section(QLatin1Char('/'), 0, 0), texto.section(QLatin1Char('/'), 1), procedimento);
}

// Unlike esvaziarProcedimento, this leaves the edit enabled, as the procedure still stands and
// another service can be typed.
void esvaziarServicoClassificacao(QLineEdit* codigo, QComboBox* combo)
{
    codigo->clear();
    combo->clear();
    codigo->setFocus(Qt::OtherFocusReason);
}

void validarData(QLineEdit* data)
{
    // An untouched date mask counts as no date and passes without a warning.
    if (isMascaraVazia(data->text()))
        return;
    const QDate valida = QDate::fromString(data->text(), QStringLiteral("dd/MM/yyyy"));
    if (valida.isValid()) {
        data->setText(valida.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    // displayText keeps the mask's blanks that text drops, so the message shows the date as it
    // appears in the field. No abort follows: callers recognise a refused date by the emptied
    // field.
    mensagemAviso(QStringLiteral("A data '") + data->displayText().trimmed() + QStringLiteral("'")
                  + QStringLiteral(" não é uma data válida."));
    data->clear();
    data->setFocus(Qt::OtherFocusReason);
}

QDate dataDoAtendimento(QLineEdit* data)
{
    // Today is taken from the platform's clock, the same source that TPaciente::calcularIdade
    // uses, so both work from the same day.
    return dataDaIdade(data->text(), Plataforma::atual().agora().date());
}
