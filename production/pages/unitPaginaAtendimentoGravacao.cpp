// Saving an attendance of the "Atendimento Individualizado" page, the list of
// the competence's attendances with the loading of a row back into the page,
// and the page's delete and consult buttons.

#include "production/pages/unitPaginaAtendimentoIndividualizado.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"
#include "production/pages/unitCamposAtendimento.h"
#include "production/rules/unitVerificacaoAtendimento.h"
#include "reference/model/codigos/unitEstadoNutricional.h"
#include "reference/model/codigos/unitSaidaPaciente.h"
#include "reference/model/codigos/unitTipoAtendimento.h"
#include "reference/model/codigos/unitServicoClassificacao.h"
#include "reference/model/codigos/unitTipoLogradouro.h"
#include "reference/model/unitProcedimento.h"
#include "reference/search/unitCamposPrincipal.h"
#include "ui_unitPaginaAtendimentoIndividualizado.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

using ControlesPaciente = TPaginaAtendimentoIndividualizado::ControlesPaciente;

// First line of the error box gravar shows; the notice about the patient's data and the text of
// the exception follow it on lines of their own.
const QString falhaGravacao = QStringLiteral("Não foi possível realizar a gravação do atendimento individualizado.");

// The fields of one sub-page that the save, the loading and the consult read.
struct Subpagina {
    // Decides more than the look of the page: lerFormulario looks the procedure up with "S" or "N"
    // by it, and leaves the CCO and USO resources and the TFD fields out when it is true.
    bool odonto = false;
    QLineEdit* cnes = nullptr;
    QLineEdit* cnsProfissional = nullptr;
    QLineEdit* cbo = nullptr;
    QComboBox* tipoAtendimento = nullptr;
    QLineEdit* procedimento = nullptr;
    QComboBox* comboProcedimento = nullptr;
    QLineEdit* servico = nullptr;
    QComboBox* comboServico = nullptr;
    QLineEdit* quantidade = nullptr;
    QLineEdit* programa = nullptr;
    QComboBox* comboPrograma = nullptr;
    QLineEdit* cid = nullptr;
    QLineEdit* dataAtendimento = nullptr;
    QComboBox* saidaPaciente = nullptr;
    QLineEdit* recursoPc = nullptr;
    QLineEdit* recursoRd = nullptr;
    QLineEdit* recursoOu = nullptr;
    QTabWidget* abasProcedimento = nullptr;
    // The patient's controls come from the page's own methods, passed in by the caller, so that
    // both sub-pages can share the code that reads and fills the patient.
    ControlesPaciente paciente{};
};

// Collects pointers and reads no text, so the struct can be built before or after the fields are
// filled. The controls stay the property of the page's ui. The flag odonto keeps its default,
// false.
Subpagina subpaginaIndividualizada(Ui::TPaginaAtendimentoIndividualizado& c, const ControlesPaciente& paciente)
{
    Subpagina s;
    s.cnes = c.edPSCnesInd;
    s.cnsProfissional = c.edPSCnsProfissional;
    s.cbo = c.edPSCboInd;
    s.tipoAtendimento = c.cbTipoAtendimento;
    s.procedimento = c.edPSProcedimentoInd;
    s.comboProcedimento = c.cbProcedimentoInd;
    s.servico = c.edPSServicoClassInd;
    s.comboServico = c.cbServicoClassInd;
    s.quantidade = c.edPSQuantidadeInd;
    s.programa = c.edPSProgramaInd;
    s.comboPrograma = c.cbProgramaInd;
    s.cid = c.edPSCidInd;
    s.dataAtendimento = c.edPSDataAtendimento;
    s.saidaPaciente = c.cbspaciente;
    s.recursoPc = c.edpc;
    s.recursoRd = c.edrd;
    s.recursoOu = c.edou;
    s.abasProcedimento = c.pgProcedimentos;
    s.paciente = paciente;
    return s;
}

// The same members bound to the odontology controls. Controls found on one sub-page only, such as
// CCO, USO and the TFD group, have no member here and are reached through the ui or the two
// structs further down.
Subpagina subpaginaOdonto(Ui::TPaginaAtendimentoIndividualizado& c, const ControlesPaciente& paciente)
{
    Subpagina s;
    s.odonto = true;
    s.cnes = c.edPSCnesOdonto;
    s.cnsProfissional = c.edPSCnsProfissionalOdonto;
    s.cbo = c.edPSCboOdonto;
    s.tipoAtendimento = c.cbTipoAtendimentoOdonto;
    s.procedimento = c.edPSProcedimentoOdonto;
    s.comboProcedimento = c.cbprocedodonto1;
    s.servico = c.edPSServicoClassOdonto;
    s.comboServico = c.cbServicoClassOdonto;
    s.quantidade = c.edPSQuantidadeOdonto;
    s.programa = c.edPSProgramaOdonto;
    s.comboPrograma = c.cbProgramaOdonto;
    s.cid = c.edPSCidOdonto;
    s.dataAtendimento = c.edPSDataAtendimentoOdonto;
    s.saidaPaciente = c.cbSPacienteOdonto;
    s.recursoPc = c.edPCOdonto;
    s.recursoRd = c.edRDOdonto;
    s.recursoOu = c.edOUOdonto;
    s.abasProcedimento = c.pgProcedimentosOdonto;
    s.paciente = paciente;
    return s;
}

// ---------------------------------------------------------------------------
// Helpers of the save

// The registration instruments of the procedure with that CBO, two digits each ("0102").
QString obterInstrumentosDeRegistro(QLineEdit* procedimento, QLineEdit* cbo)
{
    // The codes are joined without a separator, which works while each has two digits: "01" and
    // "02" give "0102". A lookup that finds nothing gives an empty text.
    QString instrumentos;
    for (const auto& p : TProcedimento::buscarProcedimentos(procedimento->text(), cbo->text(), QString(), QString()))
        instrumentos += p->getCodRegistro();
    return instrumentos;
}

bool isProgramaOdontoCEO(QLineEdit* programa, QLineEdit* cnes)
{
    // The texts are compared as typed, so "06" does not count as "6". The establishment is looked
    // up after this test, which spares the query for other programs.
    const QString texto = programa->text();
    if (texto != QLatin1String("6") && texto != QLatin1String("67") && texto != QLatin1String("222"))
        return false;
    // A code that finds no establishment gives a null result, tested before its indicator is read;
    // the answer is then false.
    const auto estabelecimento = TEstabelecimento::pesquisarCodDVEstabelecimento(cnes->text());
    return estabelecimento && estabelecimento->getIndCeo() == QLatin1String("S");
}

bool isNovoPacienteComCNS(const QString& modoPaciente, QLineEdit* cns)
{
    // Both parts are needed: the window's patient mode must say that a patient is being
    // registered, and a CNS must have been typed to register it under.
    return modoPaciente == QLatin1String("cadastrar") && !cns->text().isEmpty();
}

bool isDadosPacienteCompletos(const ControlesPaciente& p)
{
    // The address, the phone and the e-mail do not count here. The birth date needs its own test
    // because a masked edit returns its mask characters even when nothing was typed. The save
    // writes the patient's row only when this holds, and a new patient's code is drawn only under
    // the same condition.
    return !p.cns->text().isEmpty() && !p.nome->text().isEmpty() && !isMascaraVazia(p.dataNascimento->text())
           && p.sexo->currentIndex() >= 0 && p.racaCor->currentIndex() >= 0 && !p.municipio->text().isEmpty();
}

// Returns normally when the CNS is free. Otherwise it does not return: the focus goes to the CNS
// and the running handler is ended by the silent abort, so the caller's next statement may rely on
// a free CNS.
void validarCNSPacienteNaoCadastrado(QLineEdit* cns)
{
    if (!TPaciente::isExisteCNSPacienteJaCadastrado(cns->text()))
        return;
    mensagemAviso(QStringLiteral("CNS já cadastrado nas informações de Pacientes."));
    cns->setFocus(Qt::OtherFocusReason);
    abortarSilenciosamente();
}

// An edit as the checks see it; a masked field showing its mask only is empty.
CampoTexto lerCampo(QLineEdit* edit)
{
    // The result of obterDataDoCampo is used when the edit has an input mask; an edit without one
    // gives its text unchanged. The enabled state travels with the text so that the checks need no
    // widget.
    QString texto;
    obterDataDoCampo(edit, texto);
    return {edit->inputMask().isEmpty() ? edit->text() : texto, edit->isEnabled()};
}

QString textoDoCampo(QLineEdit* edit)
{
    return lerCampo(edit).texto;
}

// What the sub-page holds, with what the lookups of its codes find now;
// procedimentos: what the procedure's lookup found (nothing without a code).
FormularioAtendimento lerFormulario(const Subpagina& s, Ui::TPaginaAtendimentoIndividualizado& c,
                                    const QString& modoPaciente, ProcedimentosDoCodigo& procedimentos)
{
    const ControlesPaciente& p = s.paciente;
    FormularioAtendimento f;
    f.odonto = s.odonto;
    f.modoPaciente = modoPaciente;
    // Today's date comes from the platform object and is stored in the form, so the checks work
    // from a value they are given instead of asking for the date themselves.
    f.hoje = Plataforma::atual().agora().date();
    f.cnes = lerCampo(s.cnes);
    f.cnsProfissional = lerCampo(s.cnsProfissional);
    f.cbo = lerCampo(s.cbo);
    f.tipoAtendimentoEscolhido = isComboEscolhido(s.tipoAtendimento);
    f.procedimento = lerCampo(s.procedimento);
    // Without a procedure code no lookup runs: procedimentos stays as the caller passed it, and
    // the permission and service flags keep the form's defaults.
    if (!f.procedimento.texto.isEmpty()) {
        procedimentos =
            buscarProcedimentosDoCodigo(f.procedimento.texto, s.odonto ? QStringLiteral("S") : QStringLiteral("N"),
                                        f.cbo.texto, p.sexo, p.idade->text());
        // The lookup is given the CBO, the patient's sex and the age as well, so a code that
        // exists can still come back with no items; it then counts as not permitted.
        f.procedimentoPermitido = !procedimentos.itens.isEmpty();
        f.servicoExigido = procedimentos.comServico;
    }
    // The second value is the enabled state the checks see. It follows what the lookup found now
    // and not the edit itself, which may still show the state left by an earlier procedure.
    f.servicoClassificacao = {s.servico->text(), f.servicoExigido};
    // The pair of service and procedure is looked up only when the procedure asks for a service
    // and one was typed; in the other cases servicoValido keeps its default.
    if (f.servicoExigido && !f.servicoClassificacao.texto.isEmpty())
        f.servicoValido = buscarServicoClassificacao(f.servicoClassificacao.texto, f.procedimento.texto) != nullptr;
    f.quantidade = lerCampo(s.quantidade);
    f.dataAtendimento = textoDoCampo(s.dataAtendimento);
    // Runs even with an empty procedure code, unlike the lookup above, and hands the typed codes
    // over as they are.
    f.instrumentos = obterInstrumentosDeRegistro(s.procedimento, s.cbo);
    f.programaOdontoCEO = s.odonto && isProgramaOdontoCEO(s.programa, s.cnes);

    f.cnsPaciente = lerCampo(p.cns);
    f.nome = lerCampo(p.nome);
    f.dataNascimento = textoDoCampo(p.dataNascimento);
    f.idade = p.idade->text();
    f.sexoEscolhido = isComboEscolhido(p.sexo);
    f.racaEscolhida = isComboEscolhido(p.racaCor);
    f.municipio = lerCampo(p.municipio);
    f.codigoLogradouro = p.codigoLogradouro->text();
    f.endereco = p.endereco->text();
    f.bairro = p.bairro->text();
    f.numero = p.numero->text();
    // Read through textoDoCampo so that a postal code showing nothing but its mask reaches the
    // checks as empty.
    f.cep = textoDoCampo(p.cep);
    f.telefone = obterDigitosDoCampo(p.telefone);

    // The order is PC, RD, CCO, USO, OU. The odontology page has no CCO or USO edit, so empty
    // texts hold their places and OU stays in the last one.
    f.recursos = {s.recursoPc->text(), s.recursoRd->text(), s.odonto ? QString() : c.edcco->text(),
                  s.odonto ? QString() : c.eduso->text(), s.recursoOu->text()};
    // The TFD controls belong to the individualized page. For odontology they are not read, so
    // something left in them cannot influence the checks of the other sub-page.
    if (!s.odonto) {
        f.localidadeTFD = c.edLocalidadeTFD->text();
        f.tratamentoTFDEscolhido = isComboEscolhido(c.cbTratamentoTFD);
        f.sessoesTFD = c.edQtdSessoesTFD->text();
    }
    return f;
}

// The control of the sub-page a check stopped at.
QWidget* controleDoCampo(CampoAtendimento campo, const Subpagina& s, Ui::TPaginaAtendimentoIndividualizado& c)
{
    // Must know each field a check can name, since the message, the tabs and the focus all follow
    // from the control returned here. A new value of CampoAtendimento needs a case of its own, or
    // it ends at the CNES edit below.
    const ControlesPaciente& p = s.paciente;
    switch (campo) {
    case CampoAtendimento::Cnes: return s.cnes;
    case CampoAtendimento::CnsProfissional: return s.cnsProfissional;
    case CampoAtendimento::Cbo: return s.cbo;
    case CampoAtendimento::TipoAtendimento: return s.tipoAtendimento;
    case CampoAtendimento::Procedimento: return s.procedimento;
    case CampoAtendimento::ServicoClassificacao: return s.servico;
    case CampoAtendimento::Quantidade: return s.quantidade;
    case CampoAtendimento::DataAtendimento: return s.dataAtendimento;
    case CampoAtendimento::CnsPaciente: return p.cns;
    case CampoAtendimento::NomePaciente: return p.nome;
    case CampoAtendimento::DataNascimento: return p.dataNascimento;
    case CampoAtendimento::Sexo: return p.sexo;
    case CampoAtendimento::RacaCor: return p.racaCor;
    case CampoAtendimento::Municipio: return p.municipio;
    case CampoAtendimento::CodigoLogradouro: return p.codigoLogradouro;
    case CampoAtendimento::Endereco: return p.endereco;
    case CampoAtendimento::Bairro: return p.bairro;
    case CampoAtendimento::NumeroEndereco: return p.numero;
    case CampoAtendimento::Cep: return p.cep;
    case CampoAtendimento::Telefone: return p.telefone;
    // The TFD fields, CCO and USO are taken from the ui directly because Subpagina has no member
    // for them.
    case CampoAtendimento::LocalidadeTFD: return c.edLocalidadeTFD;
    case CampoAtendimento::TratamentoTFD: return c.cbTratamentoTFD;
    case CampoAtendimento::SessoesTFD: return c.edQtdSessoesTFD;
    case CampoAtendimento::RecursoPc: return s.recursoPc;
    case CampoAtendimento::RecursoRd: return s.recursoRd;
    case CampoAtendimento::RecursoCco: return c.edcco;
    case CampoAtendimento::RecursoUso: return c.eduso;
    case CampoAtendimento::RecursoOu: return s.recursoOu;
    }
    // Reached when no case matched; the caller uses the pointer without testing it, so a control
    // must come back.
    return s.cnes;
}

// The tabs that hold the control brought to the front.
void mostrarAbasDe(Ui::TPaginaAtendimentoIndividualizado& c, QWidget* controle)
{
    // The outer control comes first and the inner ones after it. The pages holding the control are
    // found by ancestry, so it may lie deep inside group boxes. A tab control that does not
    // contain it keeps its current page, which lets one list serve both sub-pages.
    for (QTabWidget* abas : {c.pcAtendimentoIndividualizado, c.pgProcedimentosOdonto, c.pgDadosPacienteOdonto,
                             c.pgProcedimentos, c.pgDadosPacienteInd})
        for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i)->isAncestorOf(controle))
                abas->setCurrentIndex(i);
}

// A check failed: its message on its field, and the save ends.
[[noreturn]] void recusarAtendimento(const FalhaAtendimento& falha, const Subpagina& s,
                                     Ui::TPaginaAtendimentoIndividualizado& c, const QWidget* pagina)
{
    // The tabs are switched before the box appears, so the user sees the field in question behind
    // the message. The fields are emptied or focused after the box is closed.
    QWidget* controle = controleDoCampo(falha.campo, s, c);
    mostrarAbasDe(c, controle);
    mensagemAviso(falha.mensagem);
    // When the check asks for emptying, a refused procedure takes its combo and its service with
    // it, because the service was chosen for that procedure. Any other field leads to the service
    // and classification alone being emptied.
    if (falha.esvaziar && falha.campo == CampoAtendimento::Procedimento) {
        esvaziarProcedimento(s.procedimento, s.comboProcedimento, s.comboServico, s.servico);
    } else if (falha.esvaziar) {
        esvaziarServicoClassificacao(s.servico, s.comboServico);
    } else {
        // A control the user could not reach is opened: what it lacks can be typed.
        for (QWidget* w = controle; w && w != pagina; w = w->parentWidget())
            if (w->testAttribute(Qt::WA_ForceDisabled))
                w->setEnabled(true);
        // Comes after the loop because a disabled widget does not take the focus. The loop goes up
        // from the control to the page and opens those that were disabled explicitly, the ones
        // with WA_ForceDisabled; widgets disabled through a parent follow when that parent is
        // opened.
        controle->setFocus(Qt::OtherFocusReason);
    }
    // Ends the handler by an exception, which is what makes the function's noreturn promise hold.
    abortarSilenciosamente();
}

QString codigoDoCombo(QComboBox* combo)
{
    // Starts empty, so a combo from which no code is obtained gives an empty text; callers that
    // must store something use codigoOuZero.
    QString codigo;
    obterCodigoDoCombo(combo, codigo);
    return codigo.trimmed();
}

QString codigoOuZero(QComboBox* combo)
{
    // "0" is the stored form of no choice. codigoInformado treats it as such when the attendance
    // is loaded back.
    const QString codigo = codigoDoCombo(combo);
    return codigo.isEmpty() ? QStringLiteral("0") : codigo;
}

QString obterSimNaoDoCombo(QComboBox* combo, const QString& atual = QString())
{
    // The position counts and not the item's text: the first item is stored as "1", the second as
    // "0". With nothing selected the value passed in `atual` stays, by default an empty text.
    // Loading reverses the same mapping, so a change in the order of the items must be made in
    // both places.
    if (combo->currentIndex() == 0)
        return QStringLiteral("1");
    if (combo->currentIndex() == 1)
        return QStringLiteral("0");
    return atual;
}

QString textoOu(QLineEdit* edit, const QString& vazio)
{
    // The text is tested as typed, without trimming: an edit holding a space counts as filled.
    return edit->text().isEmpty() ? vazio : edit->text();
}

// The parts of the record both sub-pages fill alike.
void preencherComuns(TAtendimentoIndividualizado& a, const Subpagina& s, const QString& idade,
                     const QString& municipioEstacao, const QString& competencia)
{
    // Reads the widgets directly, so it must run after the procedure's lookup has been shown: that
    // step settles whether the service edit is enabled, and the service is recorded only when it
    // is.
    const ControlesPaciente& p = s.paciente;
    a.setCnes(s.cnes->text());
    a.setNome(p.nome->text());
    QString data;
    obterDataDoCampo(p.dataNascimento, data);
    a.setDataNascimento(data);
    a.setProcedimento(s.procedimento->text());
    // A procedure without service/classification leaves the edit disabled: no service.
    const QString servico = s.servico->isEnabled() ? s.servico->text() : QString();
    // The edit holds three characters, a separator and the classification: "123/456" gives "123"
    // here and "456" from position 4 on. The 8 below is a maximum length and not an end position.
    // An empty text gives two empty codes.
    a.setCodServico(servico.mid(0, 3));
    a.setCodClassificacao(servico.mid(4, 8));
    a.setCid(s.cid->text());
    a.setCbo(s.cbo->text());
    // A patient without a municipality is counted in the station's. The competence's municipality,
    // set further down, is the station's in either case.
    a.setCodMunicipio(textoOu(p.municipio, municipioEstacao));
    // No program is stored as "0"; the loading turns it back into an empty edit.
    a.setCodPrograma(textoOu(s.programa, QStringLiteral("0")));
    a.setIdade(idade);
    a.setQuantidade(s.quantidade->text());
    a.setEtnia(p.etnia->text());
    a.setCnsProfissional(s.cnsProfissional->text());
    a.setCnsPaciente(p.cns->text());
    // The competence is written MMAAAA: "032024" gives the month "03" and the year "2024". Without
    // station parameters the text is empty, and so are both parts.
    a.setMes(competencia.mid(0, 2));
    a.setAno(competencia.mid(2, 4));
    a.setCodMunicipioComp(municipioEstacao);
    a.setRecSolicitadoPc(s.recursoPc->text());
    a.setRecSolicitadoRd(s.recursoRd->text());
    a.setRecSolicitadoOu(s.recursoOu->text());
    QString sexo;
    obterSexoDoCombo(p.sexo, sexo);
    a.setSexo(sexo);
    a.setRacaCor(codigoDoCombo(p.racaCor));
    a.setCodTipoAtendimento(codigoDoCombo(s.tipoAtendimento));
    // An unselected discharge is recorded as "0", while the race and the attendance type above
    // stay empty when nothing is selected.
    a.setCodSaidaPaciente(codigoOuZero(s.saidaPaciente));
}

// Builds the patient from the controls without a code; definirCodigoPaciente must set it before
// the object is handed to gravar.
TPaciente montarPaciente(const ControlesPaciente& p, const TMunicipio& municipioEstacao)
{
    TPaciente paciente;
    paciente.setCNS(p.cns->text());
    paciente.setNome(p.nome->text());
    QString data;
    obterDataDoCampo(p.dataNascimento, data);
    paciente.setDataNascimento(data);
    paciente.setEtnia(p.etnia->text());
    TMunicipio municipio = municipioEstacao;
    municipio.setCodigo(p.municipio->text());
    paciente.setMunicipio(municipio);
    // Carries nothing but the code typed on the page; its description is not looked up here.
    TTipoLogradouro tipo;
    tipo.setCodigo(p.codigoLogradouro->text());
    paciente.setTipoLogradouro(tipo);
    paciente.setEndereco(p.endereco->text());
    paciente.setComplemento(p.complemento->text());
    // The postal code and the phone are stored as digits, without the mask's punctuation. The list
    // puts the punctuation back through the edit masks of its columns.
    paciente.setCEP(obterDigitosDoCampo(p.cep));
    paciente.setBairro(p.bairro->text());
    paciente.setNumero(p.numero->text());
    paciente.setTelefone(obterDigitosDoCampo(p.telefone));
    paciente.setEmail(p.email->text());
    QString sexo;
    obterSexoDoCombo(p.sexo, sexo);
    paciente.setSexo(sexo);
    paciente.setRacaCor(codigoDoCombo(p.racaCor));
    return paciente;
}

// The patient's code: the registered one of that CNS, else a new one for a
// new patient with complete data; `inicial` stays otherwise.
void definirCodigoPaciente(TPaciente& paciente, const ControlesPaciente& p, const QString& modoPaciente,
                           const QString& inicial)
{
    // Set first so that each path below leaves a defined value: the registered code replaces it, a
    // new number replaces it, or it stays.
    paciente.setCodigo(inicial);
    const QString encontrado = TPaciente::obterCodigoDoPaciente(p.cns->text());
    if (!encontrado.isEmpty()) {
        paciente.setCodigo(encontrado);
    } else if (isNovoPacienteComCNS(modoPaciente, p.cns) && isDadosPacienteCompletos(p)) {
        // May end the save by the silent abort, so it stands before the new number is drawn.
        validarCNSPacienteNaoCadastrado(p.cns);
        // One past the highest code in use: with 41 as the maximum the new patient gets 42.
        paciente.setCodigo(QString::number(TPaciente::getMaxCodigo() + 1));
    }
}

// The attendance and, with complete patient data, its patient, written in
// the save's transaction and committed: both are written or neither. A
// failure rolls it back, shows which part failed and ends the handler;
// nothing is left half written, and saving again gives exactly one row. The
// attendance's new code.
int gravar(std::optional<TTransacaoDoChamador>& gravacao, const TAtendimentoIndividualizado& atendimento,
           const TPaciente& paciente, bool comPaciente)
{
    // Tells the handlers below which of the two writes was under way. It is raised just before the
    // patient's insert, so a failure of the attendance does not blame the patient's data.
    bool gravandoPaciente = false;
    QString detalhe;
    try {
        // The code returned here is kept until both writes are confirmed, so a caller never
        // receives the number of an attendance that was rolled back.
        const int codigo = TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&atendimento);
        if (comPaciente) {
            gravandoPaciente = true;
            TPaciente::inserirPaciente(&paciente);
        }
        // Nothing is kept before this point. An exception from either write or from the
        // confirmation itself skips the return and reaches the rollback below.
        gravacao->confirmar();
        gravacao.reset();
        return codigo;
    } catch (const EAbortoSilencioso&) {
        // The entity has shown its box already.
    } catch (const std::exception& erro) {
        // The text of the exception is added to the box. After a silent abort it stays empty, and
        // the box then carries the general message without a detail.
        detalhe = QString::fromLocal8Bit(erro.what());
    }
    // Releasing the transaction without confirming it undoes the writes. It happens before the box
    // so that the transaction does not stay open while the user reads.
    gravacao.reset();
    QString texto = falhaGravacao;
    if (gravandoPaciente)
        texto += QStringLiteral("\nOs dados do paciente não puderam ser gravados; o atendimento também não foi "
                                "gravado.");
    if (!detalhe.isEmpty())
        texto += QLatin1Char('\n') + detalhe;
    mensagemErro(texto);
    // The function has no value to return after a failure; the abort also keeps the caller from
    // announcing success or clearing the fields.
    abortarSilenciosamente();
}

bool perguntar(const QString& texto)
{
    // Goes through the platform object like the other boxes. Only the answer Yes counts as
    // consent; whatever else comes back is taken as a refusal.
    Mensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    pergunta.titulo = QStringLiteral("Atenção");
    pergunta.texto = texto;
    pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
    return Plataforma::atual().mostrarMensagem(pergunta) == QMessageBox::Yes;
}

// ---------------------------------------------------------------------------
// The list

const char* const titulosLista[] = {
    "", "Estab. Saúde (CNES)", "Procedimento", "Profissional(CNS)", "CID", "Paciente(CNS)", "Nome", "Raça/Cor",
    "Etnia", "Sexo", "Data Nascimento", "Idade", "Município", "Programa", "Tipo Atendimento", "Quantidade",
    "Num. Autorização", "Data Atendimento", "Mês", "Ano", "Município Competência", "CBO", "Recurso PC",
    "Recurso RD", "Recurso CCO", "Recurso USO", "Recurso OU", "Est. Nutricional", "Saida Paciente",
    "Localidade TFD", "Tipo de Tratamento TFD", "Núm. Sessões", "Logradouro Paciente", "Endereço Paciente",
    "Bairro Paciente", "Núm. End. Paciente", "Complemento Endereço Paciente", "CEP Paciente", "Telefone Paciente",
    "Email Paciente", "Serviço/Classificação"};
// Serves as the column count and as the mark by which prepararLista recognizes a grid it has
// already set up.
constexpr int colunasLista = 41;
// Stops the build when a title is added or removed without the count. The fixed column numbers
// used further down are not covered by this test and must be moved by hand.
static_assert(std::size(titulosLista) == colunasLista);

void prepararLista(TKUVStringGrid* grade)
{
    // Called before each fill, but the setup is done once: a grid that already has the column
    // count is left alone, so widths the user has dragged survive a refresh.
    if (grade->colCount() == colunasLista)
        return;
    grade->setFixedCols(0);
    grade->setColCount(colunasLista);
    // Whole rows are selected and columns can be resized; editing is taken out because the cells
    // show stored data and Enter is used to load the row.
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect | TKUVStringGrid::goColSizing)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    for (int i = 0; i < colunasLista; ++i)
        grade->columns()[i]->title().setCaption(QString::fromUtf8(titulosLista[i]));
    // Column 0 holds the attendance's code. It is hidden from the user, but the double click reads
    // it to know what to load, so it must stay filled.
    grade->columns()[0]->setVisible(false);
    // Columns 37 and 38 receive the patient's postal code and phone, which montarPaciente stores
    // as bare digits; the masks supply the punctuation on display.
    grade->columns()[37]->setEditMask(QStringLiteral("99999-999;_"));
    grade->columns()[38]->setEditMask(QStringLiteral("(99)9999-9999;_"));
    // Codes shown whole: the establishment's, the procedure's and the two CNSs.
    const QFontMetrics medida(grade->font());
    // Pairs of column and number of digits. The width is measured with zeros in the grid's font
    // and compared with the title, so neither is cut: the seven digits of column 1 are shorter
    // than its title, for example, and the longer of the two measures wins.
    for (const auto& [col, digitos] : {std::pair{1, 7}, {2, 10}, {3, 15}, {5, 15}}) {
        const int texto = std::max(medida.horizontalAdvance(QString(digitos, QLatin1Char('0'))),
                                   medida.horizontalAdvance(QString::fromUtf8(titulosLista[col])));
        // Two average characters are added as a margin around the text.
        grade->setColWidths(col, texto + 2 * medida.averageCharWidth());
    }
}

// Every row of the list emptied, the title row and one empty row left: the
// rows past those go with their texts, the two left are emptied.
void esvaziarLista(TKUVStringGrid* grade)
{
    // Shrinking comes first, so the loops below have two rows to empty however long the previous
    // list was. The two rows are also the starting state the fills count on: they write into row 1
    // before adding another.
    grade->setRowCount(2);
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        for (int col = 0; col < grade->colCount(); ++col)
            grade->setCells(col, linha, QString());
}

// Columns 0 to 21, as the attendance holds them.
void escreverColunasDoAtendimento(TKUVStringGrid* g, int linha, const TAtendimentoIndividualizado& a,
                                  const QString& raca)
{
    // The position in this array is the column number, so the order must match titulosLista: the
    // code at 0, the race at 7, the CBO at 21. The race is a parameter because the two lists show
    // it differently, as a description or as the stored value.
    const QString valores[] = {a.getCodigo(),        a.getCnes(),          a.getProcedimento(),
                               a.getCnsProfissional(), a.getCid(),         a.getCnsPaciente(),
                               a.getNome(),          raca,                 a.getEtnia(),
                               a.getSexo(),          a.getDataNascimento(), a.getIdade(),
                               a.getCodMunicipio(),  a.getCodPrograma(),   a.getCodTipoAtendimento(),
                               a.getQuantidade(),    a.getNumAutorizacao(), a.getDataAtendimento(),
                               a.getMes(),           a.getAno(),           a.getCodMunicipioComp(),
                               a.getCbo()};
    for (int col = 0; col < int(std::size(valores)); ++col)
        g->setCells(col, linha, valores[col]);
}

void escreverLinhaCompleta(TKUVStringGrid* g, int linha, const TAtendimentoDaLista& a)
{
    // The list after a save or a refresh uses this complete form; the consult writes columns 0 to
    // 21 alone.
    escreverColunasDoAtendimento(g, linha, a, a.descricaoRacaCor);
    // Seven values for columns 22 to 28: the five resources, then the nutritional state at 27 and
    // the discharge at 28.
    const QString recursos[] = {a.getRecSolicitadoPc(), a.getRecSolicitadoRd(), a.getRecSolicitadoCco(),
                                a.getRecSolicitadoUso(), a.getRecSolicitadoOu(), a.getCodEstNutricional(),
                                a.getCodSaidaPaciente()};
    for (int i = 0; i < int(std::size(recursos)); ++i)
        g->setCells(22 + i, linha, recursos[i]);

    // The locality decides for the three TFD columns: without one, the stored number of sessions,
    // which may be the "0" of an attendance without TFD, is not shown.
    if (!a.getLocalTfd().isEmpty()) {
        g->setCells(29, linha, a.nomeLocalidadeTfd);
        g->setCells(30, linha, a.descricaoTratamentoTfd);
        g->setCells(31, linha, a.getQtdSessoesTfd());
    }

    // The attendance may come without a registered patient. The eight address columns, 32 to 39,
    // are then not written.
    if (const auto& paciente = a.paciente) {
        const QString endereco[] = {paciente->tipoLogradouro, paciente->endereco, paciente->bairro,
                                    paciente->numero,         paciente->complemento, paciente->cep,
                                    paciente->telefone,       paciente->email};
        for (int i = 0; i < int(std::size(endereco)); ++i)
            g->setCells(32 + i, linha, endereco[i]);
    }

    g->setCells(40, linha, a.descricaoServicoClassificacao);
}

// Month and year of a competence text (MMAAAA) as numbers.
bool mesEAnoDe(const QString& competencia, int& mes, int& ano)
{
    // "032024" gives 3 and 2024. A text that is not a number leaves 0 in the part concerned and
    // makes the result false; an empty competence therefore gives 0 and 0. Both outputs are
    // written in either case.
    bool mesOk = false;
    bool anoOk = false;
    mes = competencia.mid(0, 2).toInt(&mesOk);
    ano = competencia.mid(2, 4).toInt(&anoOk);
    return mesOk && anoOk;
}

// The competence of the station: month and year as numbers.
bool competenciaDaEstacao(int& mes, int& ano)
{
    // The parameters are read again on each call, so a competence changed meanwhile takes effect.
    // A station without parameters gives an empty text, and so false.
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    return mesEAnoDe(parametro ? parametro->getCompetencia() : QString(), mes, ano);
}

// ---------------------------------------------------------------------------
// Loading an attendance back

// Two codes of a code table compared by their value: a code column stored as a
// number gives back 2 for the item "02".
bool mesmoCodigo(const QString& codigoItem, const QString& codigo)
{
    // The texts are compared first, which settles codes that contain letters; these have no
    // numeric value to fall back on.
    if (codigoItem == codigo)
        return true;
    bool itemNumero = false;
    bool numero = false;
    const qlonglong valorItem = codigoItem.toLongLong(&itemNumero);
    const qlonglong valor = codigo.toLongLong(&numero);
    // Both texts must be numbers: "02" and "2" match, while "A2" and "2" do not. Without the two
    // flags, texts that fail to convert would both count as 0 and be taken as equal.
    return itemNumero && numero && valorItem == valor;
}

// The item of the combo whose text is the code, "-" and something; none: nothing selected.
void selecionarItemDoCodigo(QComboBox* combo, const QString& codigo)
{
    // A combo the sub-page does not have may be passed as null; the call then does nothing.
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        // The code is what stands before the first hyphen: "02 - Description" gives "02" once
        // trimmed. The first item that matches wins, and later ones are not looked at.
        if (mesmoCodigo(item.section(QLatin1Char('-'), 0, 0).trimmed(), codigo.trimmed())) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // A code the list does not contain must not leave an earlier selection standing, which would
    // show the wrong description for the attendance.
    combo->setCurrentIndex(-1);
}

bool codigoInformado(const QString& codigo)
{
    // The test is on the text: "0" means no code, as the save writes it, while "00" still counts
    // as a code.
    return !codigo.trimmed().isEmpty() && codigo.trimmed() != QLatin1String("0");
}

// A default-constructed value, with null pointers throughout, stands for the odontology page. The
// struct is filled by position when a row is loaded, so the order of the members must follow that
// call, or vice versa.
struct ControlesSoIndividualizado {
    QComboBox* estadoNutricional = nullptr;
    QLineEdit* autorizacao = nullptr;
    QLineEdit* localidadeTFD = nullptr;
    QComboBox* comboLocalidadeTFD = nullptr;
    QLineEdit* sessoesTFD = nullptr;
    QComboBox* tratamentoTFD = nullptr;
    QGroupBox* grupoTFD = nullptr;
    QLineEdit* recursoCco = nullptr;
    QLineEdit* recursoUso = nullptr;
};

// The counterpart for the odontology page, null on the individualized one and filled by position
// as well. The combo mucosa stands for all three when the loading tests whether they exist.
struct ControlesSoOdonto {
    QComboBox* mucosa = nullptr;
    QComboBox* tipoTratamento = nullptr;
    QComboBox* tipoDemanda = nullptr;
};

// Fills the controls from the record and leaves the descriptions to the lookups the caller runs
// afterwards. Several combos are touched only when the record has a code, so the page must have
// been cleared before, or a choice from the previous attendance would remain.
void carregarAtendimentoNoFormulario(const TAtendimentoIndividualizado& a, const Subpagina& s,
                                     QLineEdit* codigo, const ControlesSoIndividualizado& ind,
                                     const ControlesSoOdonto& odo)
{
    const ControlesPaciente& p = s.paciente;
    p.abas->setCurrentIndex(0);
    // This edit is what the rest of the page knows the loaded attendance by: the delete takes its
    // code from here, and the save words its message according to whether it is filled.
    codigo->setText(a.getCodigo());
    s.cnes->setText(a.getCnes());
    s.cnsProfissional->setText(a.getCnsProfissional());
    s.cbo->setText(a.getCbo());
    p.cns->setText(a.getCnsPaciente());
    p.nome->setText(a.getNome());
    p.dataNascimento->setText(a.getDataNascimento());
    // The age recorded with the attendance is shown in a label in place of the edit.
    p.idade->setVisible(false);
    p.rotuloIdade->setText(a.getIdade());
    p.rotuloIdade->setVisible(true);
    // "M" selects the first item and "F" the second; any other stored value leaves the combo
    // without a selection.
    p.sexo->setCurrentIndex(a.getSexo() == QLatin1String("M") ? 0 : a.getSexo() == QLatin1String("F") ? 1 : -1);
    // The stored race as "code-description"; the item of that code when the list has it.
    selecionarItemDoCodigo(p.racaCor, a.getRacaCor().section(QLatin1Char('-'), 0, 0));
    p.etnia->setText(a.getEtnia());
    p.municipio->setText(a.getCodMunicipio());

    if (codigoInformado(a.getCodTipoAtendimento()))
        selecionarItemDoCodigo(s.tipoAtendimento, a.getCodTipoAtendimento());
    s.procedimento->setText(a.getProcedimento());
    // Puts together again what preencherComuns took apart: the codes "123" and "456" become
    // "123/456". The slash must stay one character, since the save reads the classification from
    // position 4.
    s.servico->setText(codigoInformado(a.getCodServico()) ? a.getCodServico() + QLatin1Char('/') + a.getCodClassificacao()
                                                          : QString());
    s.cid->setText(a.getCid());
    // An attendance without program holds "0", which names none.
    s.programa->setText(codigoInformado(a.getCodPrograma()) ? a.getCodPrograma() : QString());
    s.recursoPc->setText(a.getRecSolicitadoPc());
    s.recursoRd->setText(a.getRecSolicitadoRd());
    s.recursoOu->setText(a.getRecSolicitadoOu());
    // Null for an odontology attendance, whose sub-page has no CCO or USO edit.
    if (ind.recursoCco)
        ind.recursoCco->setText(a.getRecSolicitadoCco());
    if (ind.recursoUso)
        ind.recursoUso->setText(a.getRecSolicitadoUso());

    if (ind.estadoNutricional && codigoInformado(a.getCodEstNutricional()))
        selecionarItemDoCodigo(ind.estadoNutricional, a.getCodEstNutricional());
    if (codigoInformado(a.getCodSaidaPaciente()))
        selecionarItemDoCodigo(s.saidaPaciente, a.getCodSaidaPaciente());

    s.quantidade->setText(a.getQuantidade());
    s.dataAtendimento->setText(a.getDataAtendimento());
    // An attendance without an authorization number leaves the edit as the clearing left it.
    if (ind.autorizacao && !a.getNumAutorizacao().isEmpty())
        ind.autorizacao->setText(a.getNumAutorizacao());

    // The locality stands for the whole group: when it is given, the sessions edit and the
    // treatment combo are used without a test, so they must be given with it.
    if (ind.localidadeTFD) {
        ind.localidadeTFD->setText(a.getLocalTfd());
        // A number of sessions stored as "0" is shown as an empty edit, the form from which the
        // save writes "0" again.
        ind.sessoesTFD->setText(codigoInformado(a.getQtdSessoesTfd()) ? a.getQtdSessoesTfd() : QString());
        if (codigoInformado(a.getCodTratamentoTfd()))
            selecionarItemDoCodigo(ind.tratamentoTFD, a.getCodTratamentoTfd());
    }

    if (odo.mucosa) {
        // The reverse of obterSimNaoDoCombo: "1" is the first item, "0" the second. Any other
        // value leaves the combo as it was.
        if (a.getDiagAltMucosa() == QLatin1String("1"))
            odo.mucosa->setCurrentIndex(0);
        else if (a.getDiagAltMucosa() == QLatin1String("0"))
            odo.mucosa->setCurrentIndex(1);
        if (!a.getTipoTratamento().isEmpty())
            selecionarItemDoCodigo(odo.tipoTratamento, a.getTipoTratamento());
        if (!a.getTipoDemanda().isEmpty())
            selecionarItemDoCodigo(odo.tipoDemanda, a.getTipoDemanda());
    }
}

// Double click and Enter in the list.
class FiltroLista : public QObject {
public:
    // The grid is the parent, so the filter is destroyed together with it and whoever creates it
    // need not keep the pointer.
    FiltroLista(TKUVStringGrid* grade, std::function<void()> acao)
        : QObject(grade)
        , grade(grade)
        , acao(std::move(acao))
    {
        // Two objects are watched because the events arrive at different ones: the mouse at the
        // viewport, the keys at the grid itself.
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick && objeto == grade->viewport()) {
            // The row under the pointer is the one picked; below the rows, none.
            int col = 0;
            int linha = 0;
            // The position is relative to the viewport, the object the event was sent to. A double
            // click on the title or below the rows selects row 0, and the action then finds no
            // code and reports that nothing is selected instead of loading the row chosen earlier.
            if (grade->mouseToCell(static_cast<QMouseEvent*>(evento)->position().toPoint(), col, linha)
                && linha >= grade->fixedRows())
                grade->setRow(linha);
            else
                grade->setRow(0);
            executarTratador(acao);
            // The event ends here, so the grid does not go on to handle a double click whose row
            // has already been acted on. The same holds for Enter below.
            return true;
        }
        if (evento->type() == QEvent::KeyPress && objeto == grade) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Key_Return is the main key and Key_Enter the one on the numeric keypad.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                executarTratador(acao);
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    TKUVStringGrid* grade;
    std::function<void()> acao;
};

} // namespace

// ---------------------------------------------------------------------------

void TPaginaAtendimentoIndividualizado::ligarBotoesCabecalho()
{
    // Each button runs its handler through tratador. The handlers leave early by an exception when
    // a check refuses, so they are not to be connected without that wrapper.
    connect(ui->btnAiGravar, &QPushButton::clicked, this, tratador([this] { gravarAtendimentoIndividualizado(); }));
    connect(ui->JvXPButton44, &QPushButton::clicked, this, tratador([this] { JvXPButton44Click(); }));
    connect(ui->JvXPButton47, &QPushButton::clicked, this, tratador([this] { JvXPButton47Click(); }));
    connect(ui->JvXPButton48, &QPushButton::clicked, this, tratador([this] { JvXPButton48Click(); }));
    // The grid gets its columns and titles now, so it looks right before the first fill.
    prepararLista(ui->gridAtendimentoIndividualizado);
    // No pointer is kept, as the grid owns the filter. Double click and Enter both lead to the
    // same loading.
    new FiltroLista(ui->gridAtendimentoIndividualizado, [this] { gridAtendimentoIndividualizadoDblClick(); });
}

void TPaginaAtendimentoIndividualizado::gravarAtendimentoIndividualizado()
{
    Ui::TPaginaAtendimentoIndividualizado& c = *ui;
    // One write transaction for the save: the lookups of the checks and of
    // the record read in it, then the rows written and committed. A check
    // that refuses the save ends it before its box.
    std::optional<TTransacaoDoChamador> gravacao(std::in_place);
    // Joins the reads to the transaction opened just above. Declared after it, this object is also
    // destroyed first on each early exit; the explicit resets further down keep the same order.
    std::optional<TLeiturasEmUmaTransacao> leituras(std::in_place, *TTransacaoDoChamador::atual());
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    // Read once and used for the checks, the record and the list refilled at the end, so the three
    // agree even if the station's competence changes while a box is open.
    const QString competencia = parametro ? parametro->getCompetencia() : QString();
    // The station's municipality as the parameters' reading found it by its code.
    const TMunicipio municipio = parametro ? parametro->getMunicipio() : TMunicipio();
    const QString municipioEstacao = municipio.getCodigo();

    const int pagina = c.pcAtendimentoIndividualizado->currentIndex();
    // Another tab in front has no attendance to save. Nothing has been written by then, and the
    // two objects above end their transaction on the way out.
    if (pagina != 0 && pagina != 1)
        return;
    const bool odonto = pagina == 1;
    const Subpagina s = odonto ? subpaginaOdonto(c, pacienteOdonto()) : subpaginaIndividualizada(c, pacienteIndividualizado());
    const ControlesPaciente& p = s.paciente;
    const QString& modo = janela.modoPaciente;

    // The checks, in the order of the fields.
    ProcedimentosDoCodigo procedimentos;
    // Takes a snapshot of the fields. The checks work on it and not on the widgets, and
    // procedimentos comes back filled for the combos below.
    FormularioAtendimento formulario = lerFormulario(s, c, modo, procedimentos);
    formulario.competencia = competencia;
    if (const auto falha = verificarAtendimento(formulario, CodigosConsultados())) {
        // The reads are ended before the transaction they run in, and both before the message: the
        // box waits for the user, and the transaction should not wait with it.
        leituras.reset();
        gravacao.reset();
        // Does not return, so from here on the form has passed its checks.
        recusarAtendimento(*falha, s, c, this);
    }
    p.abas->setCurrentIndex(0);
    // What the procedure's lookup found shown as on leaving it: its combos,
    // and the TFD group of the individualized page opened or emptied and closed.
    if (odonto) {
        // The lookup's result is handed over so that the combos show what the checks accepted.
        // There is no TFD group on this sub-page, hence the null pointer.
        carregarProcedimento(s.procedimento, s.comboProcedimento, QStringLiteral("S"), s.cbo, s.comboServico,
                             s.servico, p.idade, nullptr, p.sexo, &procedimentos);
    } else {
        const ControlesTFD tfd{c.gbTFD, c.edLocalidadeTFD, c.cbLocalidadeTFD, c.cbTratamentoTFD, c.edQtdSessoesTFD};
        carregarProcedimento(s.procedimento, s.comboProcedimento, QStringLiteral("N"), s.cbo, s.comboServico,
                             s.servico, p.idade, &tfd, p.sexo, &procedimentos);
    }
    // The edit is enabled when the procedure takes a service. The same condition decides in
    // preencherComuns whether the service is recorded.
    if (s.servico->isEnabled())
        carregarServicoClassificacao(s.servico, s.comboServico, s.procedimento);

    // The record.
    TAtendimentoIndividualizado atendimento;
    // The mark by which the loading chooses the sub-page again.
    atendimento.setIsOdonto(odonto ? QStringLiteral("1") : QStringLiteral("0"));
    // The age is derived from the checked form and not read from the edit here.
    preencherComuns(atendimento, s, idadeDoAtendimento(formulario), municipioEstacao, competencia);
    if (odonto) {
        atendimento.setDataAtendimento(s.dataAtendimento->text());
        atendimento.setTipoTratamento(codigoDoCombo(c.cbTipoTratamentoOdonto));
        atendimento.setTipoDemanda(codigoDoCombo(c.cbTipoDemandaOdonto));
        atendimento.setDiagAltMucosa(obterSimNaoDoCombo(c.cbDiagAltMucosa));
        // The odontology sub-page has no controls for these three, so they are recorded with the
        // "0" that means none.
        atendimento.setCodTratamentoTfd(QStringLiteral("0"));
        atendimento.setQtdSessoesTfd(QStringLiteral("0"));
        atendimento.setCodEstNutricional(QStringLiteral("0"));
    } else {
        // The odontology page's treatment and demand types belong to the
        // odontology attendances: an individualized one records none.
        QString data;
        obterDataDoCampo(s.dataAtendimento, data);
        atendimento.setDataAtendimento(data);
        atendimento.setNumAutorizacao(c.edPSNumAutorizacaoInd->text());
        atendimento.setRecSolicitadoCco(c.edcco->text());
        atendimento.setRecSolicitadoUso(c.eduso->text());
        atendimento.setLocalTfd(c.edLocalidadeTFD->text());
        // An empty number of sessions is stored as "0", like the unselected combos below.
        atendimento.setQtdSessoesTfd(textoOu(c.edQtdSessoesTFD, QStringLiteral("0")));
        atendimento.setCodEstNutricional(codigoOuZero(c.cbenutricional));
        atendimento.setCodTratamentoTfd(codigoOuZero(c.cbTratamentoTFD));
    }

    TPaciente paciente = montarPaciente(p, municipio);
    // An odontology attendance starts from the next free number, an individualized one from an
    // empty code. A patient already registered under the CNS replaces either with its own code.
    const QString codigoInicial = odonto ? QString::number(TPaciente::getMaxCodigo() + 1) : QString();
    definirCodigoPaciente(paciente, p, modo, codigoInicial);
    // The reads are over; the write transaction itself stays open and is passed on to gravar.
    leituras.reset();

    // An attendance loaded from the list is saved as a new one beside it.
    const QString carregado = c.edPSCodigoAtendimentoIndividualizado->text();
    // Returns only after the commit, so the messages below speak of rows that are really stored.
    // The patient is written along with the attendance when its data are complete.
    const int codigo = gravar(gravacao, atendimento, paciente, isDadosPacienteCompletos(p));
    mensagemInformacao(carregado.isEmpty()
                           ? QStringLiteral("Atendimento gravado com sucesso.")
                           : QStringLiteral("O atendimento foi gravado como novo, código %1; o atendimento %2, de onde "
                                            "ele foi carregado, continua gravado: use \"Excluir\" para removê-lo.")
                                 .arg(codigo)
                                 .arg(carregado));

    // Yes keeps part of the page for the next attendance and clears with mode 1; No clears with
    // mode 0. The same answer also decides about the locking of the odontology patient and the
    // field that gets the focus.
    const bool apenasParte =
        perguntar(odonto ? QStringLiteral("Deseja alterar apenas Tipo de tratamento/demanda, Recursos solicitados e "
                                          "Informações adicionais?")
                         : QStringLiteral("Deseja alterar apenas Paciente, Recursos solicitados e Informações "
                                          "adicionais?"));
    {
        // The code lists reloaded and the list refilled in one transaction,
        // opened after the save so that the list shows it: the list of the
        // competence the attendance was saved in, read at the start.
        const TLeiturasEmUmaTransacao recarga;
        limparCamposAtendimento(this, apenasParte ? 1 : 0, &janela.modoPaciente);
        // Without this the next attendance would still be taken for one that registers a new
        // patient.
        janela.modoPaciente.clear();
        for (QTabWidget* abas :
             {c.pgDadosPacienteInd, c.pgDadosPacienteOdonto, c.pgProcedimentos, c.pgProcedimentosOdonto})
            abas->setCurrentIndex(0);
        int mes = 0;
        int ano = 0;
        // Uses the competence kept from the start of the save. The result is not tested: an
        // unreadable text leaves 0 for the part concerned.
        mesEAnoDe(competencia, mes, ano);
        preencherListaDaCompetencia(mes, ano);
    }

    c.cbHabilitarRecursos->setCurrentIndex(0);
    c.cbHabilitarRecursosOdonto->setCurrentIndex(0);
    // Keeping the odontology patient keeps it as it was, locked or open.
    if (!odonto)
        desabilitarDadosPacienteIndividualizado();
    else if (!apenasParte)
        desabilitarDadosPacienteOdonto();
    // Where typing goes on. Odontology: the treatment type when part is kept, else the patient's
    // CNS. Individualized: the patient's CNS when part is kept, else the professional's. The cast
    // is there because the two branches of the inner choice have different pointer types.
    QWidget* foco = odonto ? (apenasParte ? static_cast<QWidget*>(c.cbTipoTratamentoOdonto) : c.edPSCnsPacienteOdonto)
                           : (apenasParte ? c.edPSCnsPaciente : c.edPSCnsProfissional);
    // The tab is brought forward before the focus is given, so the field is visible when it
    // receives it.
    mostrarAbasDe(c, foco);
    // Leaving the field that still had the focus (the button takes none) may
    // send it elsewhere: it comes back.
    foco->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != foco)
        foco->setFocus(Qt::OtherFocusReason);
}

void TPaginaAtendimentoIndividualizado::preencherGridAtendimentoIndividualizado()
{
    int mes = 0;
    int ano = 0;
    // Reads the station's competence anew, unlike the refill after a save, which passes the one
    // the attendance was saved in.
    competenciaDaEstacao(mes, ano);
    preencherListaDaCompetencia(mes, ano);
}

void TPaginaAtendimentoIndividualizado::preencherListaDaCompetencia(int mes, int ano)
{
    // The wait cursor lasts as long as this object, so it also ends when the query throws.
    CursorEspera cursor;
    TKUVStringGrid* g = ui->gridAtendimentoIndividualizado;
    prepararLista(g);
    // The query runs before the grid is emptied: if it fails, the previous list is still there.
    const auto atendimentos = TAtendimentoIndividualizado::buscarUltimosAtendimentosIndividualizados(mes, ano);
    esvaziarLista(g);
    // Row 0 is the title, so attendance 0 goes into row 1. After each one a further row is added
    // for the next, which leaves one too many at the end.
    for (std::size_t i = 0; i < atendimentos.size(); ++i) {
        escreverLinhaCompleta(g, int(i) + 1, *atendimentos[i]);
        g->insertRow();
    }
    // Removes that spare row. With three attendances, rows 1 to 3 stay; with none, the row removed
    // is the empty one esvaziarLista left.
    g->deleteRow(g->rowCount() - 1);
}

void TPaginaAtendimentoIndividualizado::gridAtendimentoIndividualizadoDblClick()
{
    TKUVStringGrid* g = ui->gridAtendimentoIndividualizado;
    const int linha = g->row();
    // The bounds are tested before the cell is read. The title row, which the double click selects
    // for a place without a row, gives an empty code here.
    const QString codigo = linha >= g->fixedRows() && linha < g->rowCount() ? g->cells(0, linha) : QString();
    // An empty or title row leaves what is typed on the page as it is.
    if (codigo.isEmpty()) {
        mensagemInformacao(QStringLiteral("Nenhum Registro selecionado!"));
        return;
    }
    // Mode 0 clears the codes too. It must come before the loading, which skips controls the
    // record has no value for.
    limparCamposAtendimento(this, 0, &janela.modoPaciente);
    const auto atendimento = TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(codigo);
    // A row still listed but no longer found in the database ends here, with the page already
    // cleared.
    if (!atendimento)
        return;

    Ui::TPaginaAtendimentoIndividualizado& c = *ui;
    const QString tipo = atendimento->getIsOdonto();
    const bool odonto = tipo == QLatin1String("1");
    // An empty mark counts as individualized, the same as "0". Any value besides these and "1" is
    // not loaded into either sub-page.
    if (!odonto && !tipo.isEmpty() && tipo != QLatin1String("0"))
        return;
    // The sub-page comes to the front before its fields are filled and the exits are run on them.
    c.pcAtendimentoIndividualizado->setCurrentIndex(odonto ? 1 : 0);
    const Subpagina s = odonto ? subpaginaOdonto(c, pacienteOdonto()) : subpaginaIndividualizada(c, pacienteIndividualizado());
    if (odonto)
        carregarAtendimentoNoFormulario(*atendimento, s, c.edPSCodigoAtendimentoIndividualizado, {},
                                        {c.cbDiagAltMucosa, c.cbTipoTratamentoOdonto, c.cbTipoDemandaOdonto});
    else
        carregarAtendimentoNoFormulario(*atendimento, s, c.edPSCodigoAtendimentoIndividualizado,
                                        {c.cbenutricional, c.edPSNumAutorizacaoInd, c.edLocalidadeTFD,
                                         c.cbLocalidadeTFD, c.edQtdSessoesTFD, c.cbTratamentoTFD, c.gbTFD, c.edcco,
                                         c.eduso},
                                        {});
    // The lookups of leaving the fields, in this order: the descriptions
    // filled and the values checked again; a registered patient's data come
    // from the register.
    executarSaidas({s.cnes, s.cnsProfissional, s.cbo, s.paciente.cns, s.paciente.municipio, s.procedimento,
                    s.servico, s.cid, s.programa});
    // Run after the common fields, and for the individualized page only, since the TFD locality
    // does not exist on the other.
    if (!odonto)
        executarSaidas({c.edLocalidadeTFD});
    s.cnes->setFocus(Qt::OtherFocusReason);
}

void TPaginaAtendimentoIndividualizado::JvXPButton44Click()
{
    // The attendance to delete is the one loaded into the page, not the row highlighted in the
    // list; without a loaded one the message asks for a selection.
    const QString codigo = ui->edPSCodigoAtendimentoIndividualizado->text();
    if (codigo.isEmpty()) {
        mensagemAviso(QStringLiteral("Por Favor, selecione um registro para exclusão!"));
        return;
    }
    if (!perguntar(QStringLiteral("Deseja realmente excluir o registro?")))
        return;
    // The object carries the code and nothing else; the remaining fields keep their defaults.
    TAtendimentoIndividualizado atendimento;
    atendimento.setCodigo(codigo);
    TAtendimentoIndividualizado::excluirAtendimentoIndividualizado(&atendimento);
    // The list is read again so that the deleted row disappears from it; after a refusal of the
    // question neither the list nor the fields are touched.
    preencherGridAtendimentoIndividualizado();
    limparCamposAtendimento(this, 0, &janela.modoPaciente);
}

void TPaginaAtendimentoIndividualizado::JvXPButton47Click()
{
    // Also the way back from a consult, whose result takes the place of this list in the same
    // grid.
    preencherGridAtendimentoIndividualizado();
}

void TPaginaAtendimentoIndividualizado::JvXPButton48Click()
{
    Ui::TPaginaAtendimentoIndividualizado& c = *ui;
    // Tab 0 reads the individualized fields; any other reads the odontology ones.
    const bool individualizado = c.pcAtendimentoIndividualizado->currentIndex() == 0;
    const QString cnes = (individualizado ? c.edPSCnesInd : c.edPSCnesOdonto)->text();
    const QString cbo = (individualizado ? c.edPSCboInd : c.edPSCboOdonto)->text();
    const QString procedimento = (individualizado ? c.edPSProcedimentoInd : c.edPSProcedimentoOdonto)->text();
    const QString profissional = (individualizado ? c.edPSCnsProfissional : c.edPSCnsProfissionalOdonto)->text();
    // The program comes from the combo's selected item and not from the code edit, so a typed code
    // counts once its item is selected.
    const QString programa = codigoDoCombo(individualizado ? c.cbProgramaInd : c.cbProgramaOdonto);
    const QString nome = (individualizado ? c.edPSNomeInd : c.edPSNomeOdonto)->text();
    // One filled criterion is enough; with none, the handler stops before the query and the
    // current list stays.
    if (cnes.isEmpty() && cbo.isEmpty() && procedimento.isEmpty() && profissional.isEmpty() && programa.isEmpty()
        && nome.isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("No mínimo, um dos seguintes parâmetros deve ser informado: CNES, "
                                                "PROCEDIMENTO, PROFISSIONAL, CBO, NOME ou PROGRAMA."));
        return;
    }

    // The filled criteria go into an attendance used as a filter; those left empty are passed on
    // as empty texts.
    TAtendimentoIndividualizado filtro;
    filtro.setCnes(cnes);
    filtro.setCbo(cbo);
    filtro.setProcedimento(procedimento);
    filtro.setCnsProfissional(profissional);
    filtro.setCodPrograma(programa);
    filtro.setNome(nome);
    int mes = 0;
    int ano = 0;
    // The search is bound to the station's competence, so attendances of other months are not
    // looked for.
    competenciaDaEstacao(mes, ano);
    const auto atendimentos = TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(mes, ano, filtro);

    TKUVStringGrid* g = c.gridAtendimentoIndividualizado;
    prepararLista(g);
    esvaziarLista(g);
    for (std::size_t i = 0; i < atendimentos.size(); ++i) {
        // Columns 22 to 40 are not written by the consult, and the race appears as stored, since
        // no description is fetched for it here. The code in column 0 is there, so a row found
        // this way can be loaded by double click as well.
        escreverColunasDoAtendimento(g, int(i) + 1, *atendimentos[i], atendimentos[i]->getRacaCor());
        g->insertRow();
    }
    // Removes the spare row the last pass added, or the empty row when nothing was found.
    g->deleteRow(g->rowCount() - 1);
}
