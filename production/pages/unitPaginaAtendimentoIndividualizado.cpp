/*
 * Runs the entry page for attendances, whose two sub-pages, individual and odontology, have
 * largely the same fields. The constructor builds the form and registers one handler per field in
 * two maps, saidas for leaving it and pesquisas for F10; eventFilter looks the field up there and
 * runs what it finds. The patient code serves both sub-pages through ControlesPaciente, a set of
 * widget pointers. cnsDoBloco remembers which CNS a patient block was filled for, and
 * janela.modoPaciente marks a patient still to be registered. Opening the page saves the tab
 * caption that cancelling puts back.
 */
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitParametroUsuario.h"
#include "core/model/unitUnidadeSaude.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPaginaParametros.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/model/unitPaciente.h"
#include "production/model/unitPacienteDAO.h"
#include "production/pages/unitCamposAtendimento.h"
#include "reference/model/codigos/unitRacaCor.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "ui_unitPaginaAtendimentoIndividualizado.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QFontMetrics>
#include <QTabWidget>

namespace {

// Room for `caracteres` characters like `modelo`, plus the frame of the edit.
int larguraPara(const QWidget* campo, int caracteres, QChar modelo)
{
    // QString(n, c) repeats the character n times. With a font whose '0' is 7 pixels wide, an edit
    // of 15 digits gets 15 * 7 + 16 = 121 pixels.
    return QFontMetrics(campo->font()).horizontalAdvance(QString(caracteres, modelo)) + 16;
}

} // namespace

// The window is kept by reference and used by handlers for as long as the page lives, so it must
// outlive the page.
TPaginaAtendimentoIndividualizado::TPaginaAtendimentoIndividualizado(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaAtendimentoIndividualizado>())
{
    // Creates the widgets behind the ui pointers, so it has to run before anything else here
    // touches a field.
    ui->setupUi(this);
    // The entry form keeps its height; the list below takes what is left.
    ui->splAtendimento->setStretchFactor(0, 0);
    ui->splAtendimento->setStretchFactor(1, 1);
    ajustarLarguras();

    // Capitals as the patient register keeps them; CID codes in capitals.
    for (QLineEdit* campo : {ui->edPSCnesInd, ui->edPSCnesOdonto, ui->edPSNomeInd, ui->edPSNomeOdonto,
                             ui->edPSEnderecoInd, ui->edPSEnderecoOdonto, ui->edPSBairroInd, ui->edPSBairroOdonto,
                             ui->edPSComplementoEnderecoInd, ui->edPSComplementoEnderecoOdonto, ui->edPSCidInd,
                             ui->edPSCidOdonto})
        exigirMaiusculas(campo);
    exigirMinusculas(ui->edPSEmailInd);
    exigirMinusculas(ui->edPSEmailOdonto);
    // Index -1 shows no choice. Without it a combo with entries could stand on its first one, and
    // a sex or a finding nobody chose would look like an answer.
    for (QComboBox* combo : {ui->cbSexo, ui->cbSexoOdonto, ui->cbDiagAltMucosa})
        combo->setCurrentIndex(-1);
    // Qt calls the event filter installed last first. The page's own filter goes on in
    // ligarEventos, after ligarTeclas, so it sees the keys of a shared field before a filter the
    // window put there.
    ligarTeclas();
    ligarEventos();

    connect(ui->btnAiCancelar, &QPushButton::clicked, this, tratador([this] { btnAiCancelarClick(); }));
    ligarBotoesCabecalho();

    janela.ligarItemBarra(QStringLiteral("barProducaoMensal"), 1, this, [this] { barProducaoMensalItems1Click(); });
}

// Defined here and not in the class because deleting the Ui object through its unique_ptr needs
// the complete type, which the ui_ header included above supplies.
TPaginaAtendimentoIndividualizado::~TPaginaAtendimentoIndividualizado() = default;

// The widths are counted in characters of the current font, so a new font makes the old ones
// wrong. The test on edPSCnesInd skips a font change that comes before setupUi: make_unique zeroes
// the Ui object, so its pointers are null until then.
void TPaginaAtendimentoIndividualizado::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // The window's font reaches the page when it is put into its slot.
    if (evento->type() == QEvent::FontChange && ui->edPSCnesInd)
        ajustarLarguras();
}

void TPaginaAtendimentoIndividualizado::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Shown, the fields have the style's sizes.
    ajustarAlturaFormulario();
}

// The order of the loops matters: the first gives a width to the short edits by their maximum
// length, and the later ones overwrite it for dates, phones, CEP and programme codes, where that
// length is not the right measure. Needs the fields created and the page's font in place.
void TPaginaAtendimentoIndividualizado::ajustarLarguras()
{
    // Code and number edits as wide as the digits they take.
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        // A QLineEdit without a set limit reports 32767, so names and addresses stay out of this
        // and keep stretching with the layout.
        if (campo->maxLength() <= 15)
            campo->setFixedWidth(larguraPara(campo, campo->maxLength(), QLatin1Char('0')));
    }
    // An input mask may end in a semicolon and the blank character. Only the part before it is
    // measured: a mask such as 99/99/9999;_ counts 10 characters, not 12.
    for (QLineEdit* campo : {ui->edPSDataAtendimento, ui->edPSDataAtendimentoOdonto, ui->edPSDataNascimentoInd,
                             ui->edPSDataNascOdonto})
        campo->setFixedWidth(larguraPara(campo, campo->inputMask().section(QLatin1Char(';'), 0, 0).size(), QLatin1Char('0')));
    // A phone field holds a mobile number's mask as well.
    for (QLineEdit* campo : {ui->edPSTelefoneInd, ui->edPSTelefoneOdonto})
        campo->setFixedWidth(larguraPara(campo, int(mascaraTelefone(11).size()), QLatin1Char('0')));
    for (QLineEdit* campo : {ui->edPSCEPInd, ui->edPSCEPOdonto})
        campo->setFixedWidth(larguraPara(campo, 9, QLatin1Char('0')));
    for (QLineEdit* campo : {ui->edPSProgramaInd, ui->edPSProgramaOdonto, ui->edPSCodigoAtendimentoIndividualizado})
        campo->setFixedWidth(larguraPara(campo, 8, QLatin1Char('0')));
    // A new font changes the height of the rows as well as the widths, so the height is worked out
    // again at the end.
    ajustarAlturaFormulario();
}

// Sets a minimum and not a fixed height, so the splitter can still give the form more. The frame
// is counted twice, for top and bottom: contents of 400 pixels in a frame of 1 need 402. Both
// scroll areas must already have their inner widget.
void TPaginaAtendimentoIndividualizado::ajustarAlturaFormulario()
{
    // The whole entry form shows, without scrolling.
    for (QScrollArea* area : {ui->saAtendimentoIndiv, ui->saAtendimentoOdonto})
        area->setMinimumHeight(area->widget()->sizeHint().height() + 2 * area->frameWidth());
}

// No field is in both lists, because the digits filter already moves on with Enter. Fields whose
// Enter goes somewhere special, such as cbTipoAtendimento or cbSexo, are left out and handled in
// eventFilter.
void TPaginaAtendimentoIndividualizado::ligarTeclas()
{
    // Enter moves on.
    for (QWidget* campo : std::initializer_list<QWidget*>{
             ui->edPSCnesInd, ui->edPSCnsProfissional, ui->edPSCboInd, ui->edPSProcedimentoInd, ui->edPSCnesOdonto,
             ui->edPSCnsProfissionalOdonto, ui->edPSCboOdonto, ui->edPSProcedimentoOdonto})
        janela.ligarNextTab(campo);
    // Digits only (Enter moves on as well).
    for (QWidget* campo : std::initializer_list<QWidget*>{
             ui->edPSProgramaInd, ui->edpc, ui->edrd, ui->edcco, ui->eduso, ui->edou, ui->cbenutricional,
             ui->cbspaciente, ui->edPSQuantidadeInd, ui->edPSNumAutorizacaoInd, ui->edLocalidadeTFD,
             ui->cbTratamentoTFD, ui->edQtdSessoesTFD, ui->edPSCnsPaciente, ui->edIdade, ui->cbRacaCor, ui->edPSEtnia,
             ui->edPSMunicipioInd, ui->edPSCodigoLogradouroInd, ui->edPSNumeroEnderecoInd,
             // The same fields of the odontology page.
             ui->edPSProgramaOdonto, ui->edPCOdonto, ui->edRDOdonto, ui->edOUOdonto, ui->cbSPacienteOdonto,
             ui->edPSQuantidadeOdonto, ui->edPSCnsPacienteOdonto, ui->edIdadeOdonto, ui->cbRacaCorOdonto,
             ui->edPSEtniaOdonto, ui->edPSMunicipioOdonto, ui->edPSCodigoLogradouroOdonto,
             ui->edPSNumeroEnderecoOdonto})
        janela.ligarNumeros(campo);
}

// ---------------------------------------------------------------------------
// Opening and cancelling

void TPaginaAtendimentoIndividualizado::barProducaoMensalItems1Click()
{
    // Leaves before anything is changed, so a refused opening keeps the caption, the fields and
    // the current page as they were.
    if (!janela.navegacaoLiberada())
        return;

    // There may be no stored parameter. Then the competence text stays empty and unidade stays
    // null, which the support station branch below tests before it uses the unit.
    const std::unique_ptr<TParametroUsuario> parametro = TParametroUsuario::buscarParametroUsuario();
    std::unique_ptr<TUnidadeSaude> unidade;
    QString competenciaParametro;
    if (parametro) {
        competenciaParametro = parametro->getCompetencia();
        unidade = TUnidadeSaude::buscarUnidadeSaudeCodigo(parametro->getUnidadeSaude().getCodCnesDv());
    }

    // Puts a slash after the first two characters: "012345" becomes "01/2345". mid() does not fail
    // on a short string, so without a parameter the text is just "/".
    textoCompetencia = QStringLiteral("%1/%2").arg(competenciaParametro.mid(0, 2), competenciaParametro.mid(2, 4));
    Mensagem caixa;
    caixa.tipo = TipoMensagem::Informacao;
    caixa.titulo = QStringLiteral("Competência  ");
    caixa.texto = textoCompetencia;
    Plataforma::atual().mostrarMensagem(caixa);

    // Opened again while on show, the caption keeps a single competence.
    QTabWidget* paginas = janela.JvgPageControl1();
    // Saved only on the first opening. On a second one the tab already shows the competence, and
    // saving that would give "X  (01/2345)  (01/2345)" and leave cancelling with no plain caption
    // to restore.
    if (!aberta)
        legendaAnterior = paginas->tabText(indicePagina);
    aberta = true;
    paginas->setTabText(indicePagina, legendaAnterior + QStringLiteral("  (") + textoCompetencia + QLatin1Char(')'));

    janela.abrirPaginaDoItem(janela.itemBarra(QStringLiteral("barProducaoMensal"), 1));
    preencherGridAtendimentoIndividualizado();
    carregarCombosCodigos(true);
    // Going back to the first tab of pcAtendimentoIndividualizado can emit currentChanged, whose
    // handler moves the focus to the professional. That is why the tabs are reset before the
    // starting field gets the focus below.
    for (QTabWidget* abas : {ui->pcAtendimentoIndividualizado, ui->pgDadosPacienteInd, ui->pgProcedimentos,
                             ui->pgDadosPacienteOdonto, ui->pgProcedimentosOdonto})
        abas->setCurrentIndex(0);

    // The parameters page may not be in place. That counts as an ordinary station, where the user
    // types the establishment's code and so starts in that field.
    TPaginaParametros* parametros = janela.paginaColocada<TPaginaParametros>();
    if (!parametros || !parametros->maquinaDeApoio()) {
        ui->edPSCnesInd->setEnabled(true);
        ui->cbCnesInd->setEnabled(false);
        ui->edPSCnesInd->setFocus(Qt::OtherFocusReason);
    } else if (unidade) {
        // A support station records the attendances of its own unit only.
        ui->edPSCnesInd->setText(unidade->getCodCnesDv());
        ui->edPSCnesOdonto->setText(unidade->getCodCnesDv());
        // The combos hold just the name of the station's own unit, so there is no other one to
        // pick.
        for (QComboBox* combo : {ui->cbCnesInd, ui->cbCnesOdonto}) {
            combo->clear();
            combo->addItem(unidade->getNome());
            combo->setCurrentIndex(0);
        }
        parametros->edEstabSaudeExit();
        // Qt passes the focus on when the widget that has it is disabled. The focus is therefore
        // set after this loop, on the professional, the first header field left to fill in.
        for (QWidget* controle : std::initializer_list<QWidget*>{ui->edPSCnesInd, ui->edPSCnesOdonto, ui->cbCnesInd,
                                                                  ui->cbCnesOdonto})
            controle->setEnabled(false);
        ui->edPSCnsProfissional->setFocus(Qt::OtherFocusReason);
    }
}

// Undoes what opening did: fields emptied, resources back to their first option, the plain caption
// on the tab, and the window returned to its initial page. The user's permissions are applied
// last, after the controls have been switched here.
void TPaginaAtendimentoIndividualizado::btnAiCancelarClick()
{
    limparCamposAtendimento(this, 0, &janela.modoPaciente);
    ui->cbHabilitarRecursos->setCurrentIndex(0);
    ui->cbHabilitarRecursosOdonto->setCurrentIndex(0);
    // legendaAnterior holds a caption only after an opening. Without this test, cancelling a page
    // that was not open could write an empty or outdated text on the tab.
    if (aberta)
        janela.JvgPageControl1()->setTabText(indicePagina, legendaAnterior);
    aberta = false;
    janela.mostrarPaginaInicial();
    desabilitarDadosPacienteIndividualizado();
    janela.aplicarPermissoesUsuario();
}

// Mode 0 empties both sub-pages. Any other mode clears the individual patient, the amounts and the
// resources but keeps the professional, the procedure and the odontology patient, so several
// attendances can be typed in a row. The establishment, the attendance date and the municipality
// are not touched in either case.
void TPaginaAtendimentoIndividualizado::limparCampos(int modo)
{
    const bool tudo = modo == 0;
    // Whatever the blocks keep, leaving a CNS fills its block again.
    cnsDoBloco.clear();
    // A field empty already is left as it is: clearing it again changes
    // nothing on the page and costs a redraw each. A masked field is always
    // cleared (its mask and cursor start over).
    const auto esvaziarCampo = [](QLineEdit* campo) {
        if (!campo->text().isEmpty() || !campo->inputMask().isEmpty())
            campo->clear();
    };
    const auto esvaziar = [&esvaziarCampo](std::initializer_list<QLineEdit*> campos) {
        for (QLineEdit* campo : campos)
            esvaziarCampo(campo);
    };
    // Removes the entries too, which suits combos that a code lookup fills again. The test skips a
    // combo with neither entries nor text, again to save a redraw.
    const auto limpar = [](std::initializer_list<QComboBox*> combos) {
        for (QComboBox* combo : combos)
            if (combo->count() > 0 || !combo->currentText().isEmpty())
                combo->clear();
    };
    // Takes away the choice but keeps the entries, for combos whose list must still be there for
    // the next attendance.
    const auto desmarcar = [](std::initializer_list<QComboBox*> combos) {
        for (QComboBox* combo : combos)
            combo->setCurrentIndex(-1);
    };
    // The age edit may be hidden at this point, so it is shown again as well as emptied.
    const auto mostrarVazio = [&esvaziarCampo](QLineEdit* campo) {
        campo->setVisible(true);
        esvaziarCampo(campo);
    };

    // Cleared in every mode, because carregarPacientePorCNS reads it: with this code empty, an
    // empty CNS starts a new patient instead of only looking up the municipality.
    esvaziarCampo(ui->edPSCodigoAtendimentoIndividualizado);
    if (tudo) {
        esvaziar({ui->edPSCboInd, ui->edPSProgramaInd, ui->edPSServicoClassInd, ui->edPSProcedimentoInd,
                  ui->edPSCnsProfissional, ui->edPSCidInd});
        limpar({ui->cbCboInd, ui->cbProgramaInd, ui->cbServicoClassInd, ui->cbProcedimentoInd, ui->cbCns,
                ui->cbCidInd});
    }

    // The patient, the amounts and the resources.
    esvaziar({ui->edPSCnsPaciente, ui->edPSNomeInd});
    ui->lblidade->clear();
    esvaziar({ui->edPSEtnia, ui->edPSDataNascimentoInd, ui->edPSNumAutorizacaoInd});
    ui->lblDataNascimento->clear();
    desmarcar({ui->cbSexo});
    mostrarVazio(ui->edIdade);
    // An attendance starts with a quantity of one, not with an empty field.
    ui->edPSQuantidadeInd->setText(QStringLiteral("1"));
    esvaziar({ui->edpc, ui->edrd, ui->edcco, ui->eduso, ui->edou});

    // The address tabs (the odontology patient stays whole in mode 1).
    ui->pgDadosPacienteInd->setCurrentIndex(0);
    ui->pgDadosPacienteOdonto->setCurrentIndex(0);
    esvaziar({ui->edPSCodigoLogradouroInd, ui->edPSEnderecoInd, ui->edPSComplementoEnderecoInd, ui->edPSBairroInd,
              ui->edPSNumeroEnderecoInd, ui->edPSCEPInd, ui->edPSTelefoneInd, ui->edPSEmailInd});
    desmarcar({ui->cbLogradouroPacienteInd});
    if (tudo) {
        esvaziar({ui->edPSCodigoLogradouroOdonto, ui->edPSEnderecoOdonto, ui->edPSComplementoEnderecoOdonto,
                  ui->edPSBairroOdonto, ui->edPSNumeroEnderecoOdonto, ui->edPSCEPOdonto, ui->edPSTelefoneOdonto,
                  ui->edPSEmailOdonto});
        desmarcar({ui->cbLogradouroPacienteOdonto});
    }

    // The odontology sub-page.
    desmarcar({ui->cbTipoTratamentoOdonto, ui->cbTipoDemandaOdonto, ui->cbDiagAltMucosa});
    esvaziar({ui->edPCOdonto, ui->edRDOdonto, ui->edOUOdonto, ui->edLocalidadeTFD, ui->edQtdSessoesTFD});
    limpar({ui->cbLocalidadeTFD});
    ui->edPSQuantidadeOdonto->setText(QStringLiteral("1"));
    if (tudo) {
        mostrarVazio(ui->edIdadeOdonto);
        limpar({ui->cbprocedodonto1, ui->cbCidOdonto, ui->cbProgramaOdonto});
        esvaziar({ui->edPSCnsPacienteOdonto, ui->edPSNomeOdonto});
        ui->lblIdadeOdonto->clear();
        esvaziar({ui->edPSEtniaOdonto, ui->edPSProcedimentoOdonto, ui->edPSCidOdonto, ui->edPSProgramaOdonto});
        // Two, two and four blanks around the separators make up a date of ten characters with no
        // digits in it.
        ui->edPSDataNascOdonto->setText(QStringLiteral("  /  /    "));
        desmarcar({ui->cbSexoOdonto});
    }
    // The odontology patient kept keeps its race as it was.
    carregarCombosCodigos(tudo);
    for (QTabWidget* abas : {ui->pgDadosPacienteInd, ui->pgProcedimentos, ui->pgDadosPacienteOdonto,
                             ui->pgProcedimentosOdonto})
        abas->setCurrentIndex(0);
}

// With tudo false, the attendance types, the treatment types and the odontology race are not
// loaded again, so what is chosen there is not disturbed. The remaining lists are loaded in both
// cases. limparCampos passes its own mode on to here after it has emptied the fields.
void TPaginaAtendimentoIndividualizado::carregarCombosCodigos(bool tudo)
{
    Ui::TPaginaAtendimentoIndividualizado& c = *ui;
    if (tudo) {
        carregarCombosTipoAtendimento({c.cbTipoAtendimento, c.cbTipoAtendimentoOdonto});
        carregarCombosTipoTratamento({c.cbTipoTratamentoOdonto});
        carregarCombosRacaCor({c.cbRacaCor, c.cbRacaCorOdonto});
    } else {
        carregarCombosRacaCor({c.cbRacaCor});
    }
    carregarCombosEstadoNutricional({c.cbenutricional});
    carregarCombosSaidaPaciente({c.cbspaciente, c.cbSPacienteOdonto});
    carregarCombosTratamentoTFD({c.cbTratamentoTFD});
    carregarCombosTipoDemanda({c.cbTipoDemandaOdonto});
}

// ---------------------------------------------------------------------------
// Patient controls

void TPaginaAtendimentoIndividualizado::desabilitarDadosPacienteIndividualizado()
{
    // The patient's CNS edit is left out on purpose of the list: leaving it runs
    // carregarPacientePorCNS, which decides which of these controls open again.
    for (QWidget* controle : std::initializer_list<QWidget*>{
             ui->edPSNomeInd, ui->edPSDataNascimentoInd, ui->edIdade, ui->cbSexo, ui->cbRacaCor, ui->edPSEtnia,
             ui->edPSMunicipioInd, ui->edPSCodigoLogradouroInd, ui->cbLogradouroPacienteInd, ui->edPSEnderecoInd,
             ui->edPSBairroInd, ui->edPSNumeroEnderecoInd, ui->edPSComplementoEnderecoInd, ui->edPSCEPInd,
             ui->edPSTelefoneInd, ui->edPSEmailInd})
        controle->setEnabled(false);
}

void TPaginaAtendimentoIndividualizado::desabilitarDadosPacienteOdonto()
{
    // The municipality edit keeps its state.
    for (QWidget* controle : std::initializer_list<QWidget*>{
             ui->edPSNomeOdonto, ui->edPSDataNascOdonto, ui->edIdadeOdonto, ui->cbSexoOdonto, ui->cbRacaCorOdonto,
             ui->edPSEtniaOdonto, ui->edPSCodigoLogradouroOdonto, ui->cbLogradouroPacienteOdonto,
             ui->edPSEnderecoOdonto, ui->edPSBairroOdonto, ui->edPSNumeroEnderecoOdonto,
             ui->edPSComplementoEnderecoOdonto, ui->edPSCEPOdonto, ui->edPSTelefoneOdonto, ui->edPSEmailOdonto})
        controle->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Field events

void TPaginaAtendimentoIndividualizado::aoSair(QWidget* campo, std::function<void()> tratador)
{
    // insert replaces an earlier handler, so a field has one exit handler at most. Installing the
    // same filter again does not double it: Qt moves it to the front, and a field with both an
    // exit and an F10 handler still gets each event once.
    saidas.insert(campo, std::move(tratador));
    campo->installEventFilter(this);
}

void TPaginaAtendimentoIndividualizado::aoF10(QWidget* campo, std::function<void()> tratador)
{
    // Kept in a map of its own, so a field can have a search and an exit handler side by side.
    pesquisas.insert(campo, std::move(tratador));
    campo->installEventFilter(this);
}

// Runs the exit handlers as if the user had gone through the fields, in the order given. The order
// counts, since some handlers read other fields: the CBO lookup, for one, is given the
// professional and the establishment. Fields without a handler are skipped. The handlers are
// called directly, not through executarTratador, so an exception reaches the caller.
void TPaginaAtendimentoIndividualizado::executarSaidas(std::initializer_list<QWidget*> campos)
{
    for (QWidget* campo : campos) {
        const auto saida = saidas.constFind(campo);
        if (saida != saidas.constEnd())
            (*saida)();
    }
}

void TPaginaAtendimentoIndividualizado::ligarEventos()
{
    // The lambdas copy this raw pointer. It stays valid because the Ui object and the maps that
    // hold the lambdas belong to the same page.
    Ui::TPaginaAtendimentoIndividualizado* c = ui.get();
    const ControlesTFD tfd{c->gbTFD, c->edLocalidadeTFD, c->cbLocalidadeTFD, c->cbTratamentoTFD, c->edQtdSessoesTFD};

    // Header of both sub-pages.
    aoSair(c->edPSCnesInd, [c] { carregarEstabelecimento(c->edPSCnesInd, c->cbCnesInd); });
    aoSair(c->edPSCnesOdonto, [c] { carregarEstabelecimento(c->edPSCnesOdonto, c->cbCnesOdonto); });
    aoSair(c->edPSCnsProfissional, [c] {
        carregarProfissionalEstabelecimento(c->edPSCnsProfissional, c->cbCns, c->edPSCnesInd, c->edPSCboOdonto,
                                            c->cbCboOdonto);
    });
    aoSair(c->edPSCnsProfissionalOdonto, [c] {
        carregarProfissionalEstabelecimento(c->edPSCnsProfissionalOdonto, c->cbCnsOdonto, c->edPSCnesOdonto,
                                            c->edPSCboOdonto, c->cbCboOdonto);
    });
    aoSair(c->edPSCboInd, [c] {
        carregarCBOProfissional(c->edPSCboInd, c->cbCboInd, QStringLiteral("N"), c->edPSCnsProfissional, c->edPSCnesInd);
    });
    // The letter tells the two sub-pages apart: "N" goes with the individual fields and "S" with
    // the odontology ones, here and in the procedure lookup.
    aoSair(c->edPSCboOdonto, [c] {
        carregarCBOProfissional(c->edPSCboOdonto, c->cbCboOdonto, QStringLiteral("S"), c->edPSCnsProfissionalOdonto,
                                c->edPSCnesOdonto);
    });
    aoSair(c->edPSProgramaInd, [c] { carregarPrograma(c->edPSProgramaInd, c->cbProgramaInd); });
    aoSair(c->edPSProgramaOdonto, [c] { carregarPrograma(c->edPSProgramaOdonto, c->cbProgramaOdonto); });
    // The lambda has its own copy of tfd, and &tfd is the address of that copy. It therefore stays
    // valid after ligarEventos has returned and its local variable is gone.
    aoSair(c->edPSProcedimentoInd, [c, tfd] {
        carregarProcedimento(c->edPSProcedimentoInd, c->cbProcedimentoInd, QStringLiteral("N"), c->edPSCboInd,
                             c->cbServicoClassInd, c->edPSServicoClassInd, c->edIdade, &tfd, c->cbSexo);
        irParaServicoClassificacao(c->pgProcedimentos, c->edPSServicoClassInd, c->cbServicoClassInd, c->edPSCidInd);
    });
    // The odontology procedure has no TFD group to work with, hence the null pointer where the
    // individual page passes its controls.
    aoSair(c->edPSProcedimentoOdonto, [c] {
        carregarProcedimento(c->edPSProcedimentoOdonto, c->cbprocedodonto1, QStringLiteral("S"), c->edPSCboOdonto,
                             c->cbServicoClassOdonto, c->edPSServicoClassOdonto, c->edIdadeOdonto, nullptr,
                             c->cbSexoOdonto);
        irParaServicoClassificacao(c->pgProcedimentosOdonto, c->edPSServicoClassOdonto, c->cbServicoClassOdonto,
                                   c->edPSProgramaOdonto);
    });
    aoSair(c->edPSServicoClassInd, [c] {
        carregarServicoClassificacao(c->edPSServicoClassInd, c->cbServicoClassInd, c->edPSProcedimentoInd);
    });
    aoSair(c->edPSServicoClassOdonto, [c] {
        carregarServicoClassificacao(c->edPSServicoClassOdonto, c->cbServicoClassOdonto, c->edPSProcedimentoOdonto);
    });
    aoSair(c->edPSCidInd, [c] {
        carregarCIDDoProcedimento(c->edPSCidInd, c->cbCidInd, c->edPSProcedimentoInd,
                                  c->edPSCodigoAtendimentoIndividualizado);
    });
    // The odontology CID is any CID: no question about the procedure.
    aoSair(c->edPSCidOdonto, [c] { carregarCID(c->edPSCidOdonto, c->cbCidOdonto); });
    aoSair(c->edLocalidadeTFD, [c] { carregarLocalidadeTFD(c->edLocalidadeTFD, c->cbLocalidadeTFD); });
    aoSair(c->cbHabilitarRecursos, [this] { cbHabilitarRecursosExit(); });
    aoSair(c->cbHabilitarRecursosOdonto, [this] { cbHabilitarRecursosOdontoExit(); });

    // The patient blocks.
    for (const ControlesPaciente& p : {pacienteIndividualizado(), pacienteOdonto()}) {
        // The handlers copy p, which is cheap because it holds only widget pointers. A reference
        // would dangle: the list of two blocks is gone when the loop ends, long before a field is
        // left.
        aoSair(p.cns, [this, p] { sairCNSPaciente(p); });
        // The age shown is the one the save records: on the attendance's date.
        aoSair(p.dataNascimento, [p] {
            calcularIdadePelaDataNascimento(p.dataNascimento, p.idade, p.sexo, dataDoAtendimento(p.dataAtendimento));
        });
        // Moving the attendance date past a birthday changes the age by one year, so the age is
        // worked out again, but only from a valid birth date. Otherwise each change of this date
        // would run the calculation on a field not filled in yet.
        aoSair(p.dataAtendimento, [p] {
            validarData(p.dataAtendimento);
            if (isDataValida(p.dataNascimento->text()))
                calcularIdadePelaDataNascimento(p.dataNascimento, p.idade, nullptr, dataDoAtendimento(p.dataAtendimento));
        });
        aoSair(p.municipio, [this, p] { sairMunicipio(p); });
        aoSair(p.codigoLogradouro, [p] { carregarTipoLogradouro(p.codigoLogradouro, p.comboLogradouro); });
        // The CEP check is handed the municipality's exit handler, so a municipality it has to
        // look up goes through the same steps as one that was typed.
        aoSair(p.cep, [this, p] { validarCampoCEP(p.cep, p.cns, p.municipio, [this, p] { sairMunicipio(p); }); });
        prepararCampoTelefone(p.telefone);
        aoSair(p.telefone, [p] { validarTelefone(p.telefone); });
        // Closes the patient block: the focus goes on to the attendance type, and the tabs return
        // to their first page, ready for the next patient.
        aoSair(p.email, [p] {
            p.tipoAtendimento->setFocus(Qt::OtherFocusReason);
            p.abas->setCurrentIndex(0);
        });
        // Entering the patient tabs on their first page with no CNS: to the CNS.
        p.abas->tabBar()->installEventFilter(this);
        aoF10(p.municipio, [p] { abrirPesquisaMunicipio(p.municipio, p.comboMunicipio, teclaF10, 2); });
        aoF10(p.codigoLogradouro,
              [p] { abrirPesquisaTipoLogradouro(p.codigoLogradouro, p.comboLogradouro, teclaF10, 18); });
    }

    // F10 in the code fields.
    aoF10(c->edPSCnesInd, [c] { abrirPesquisaEstabelecimento(c->edPSCnesInd, c->cbCnesInd, teclaF10, 9, QStringLiteral("N")); });
    aoF10(c->edPSCnesOdonto,
          [c] { abrirPesquisaEstabelecimento(c->edPSCnesOdonto, c->cbCnesOdonto, teclaF10, 9, QStringLiteral("N")); });
    // In this search the last letter does not stand for the sub-page: both establishment fields
    // pass "N" and only the TFD locality passes "S".
    aoF10(c->edLocalidadeTFD, [c] {
        abrirPesquisaEstabelecimento(c->edLocalidadeTFD, c->cbLocalidadeTFD, teclaF10, 9, QStringLiteral("S"));
    });
    aoF10(c->edPSCnsProfissional,
          [c] { abrirPesquisaProfissional(c->edPSCnsProfissional, c->cbCns, teclaF10, 8, c->edPSCnesInd); });
    aoF10(c->edPSCnsProfissionalOdonto, [c] {
        abrirPesquisaProfissional(c->edPSCnsProfissionalOdonto, c->cbCnsOdonto, teclaF10, 8, c->edPSCnesOdonto);
    });
    aoF10(c->edPSCboInd, [c] {
        abrirPesquisaCBO(c->edPSCboInd, c->cbCboInd, teclaF10, 10, c->edPSCnesInd, c->edPSCnsProfissional);
    });
    aoF10(c->edPSCboOdonto, [c] {
        abrirPesquisaCBO(c->edPSCboOdonto, c->cbCboOdonto, teclaF10, 14, c->edPSCnesOdonto,
                         c->edPSCnsProfissionalOdonto);
    });
    aoF10(c->edPSProcedimentoInd, [c] {
        abrirPesquisaProcedimento(c->edPSProcedimentoInd, c->cbProcedimentoInd, teclaF10, 4, c->edPSCboInd, c->cbSexo,
                                  c->edIdade);
    });
    aoF10(c->edPSProcedimentoOdonto, [c] {
        abrirPesquisaProcedimento(c->edPSProcedimentoOdonto, c->cbprocedodonto1, teclaF10, 13, c->edPSCboOdonto,
                                  c->cbSexoOdonto, c->edIdadeOdonto);
    });
    aoF10(c->edPSProgramaInd, [c] { abrirPesquisaPrograma(c->edPSProgramaInd, c->cbProgramaInd, teclaF10, 12); });
    aoF10(c->edPSProgramaOdonto,
          [c] { abrirPesquisaPrograma(c->edPSProgramaOdonto, c->cbProgramaOdonto, teclaF10, 12); });
    aoF10(c->edPSCidInd,
          [c] { abrirPesquisaCID(c->edPSCidInd, c->cbCidInd, teclaF10, 11, c->edPSProcedimentoInd); });
    aoF10(c->edPSCidOdonto, [c] { abrirPesquisaCID(c->edPSCidOdonto, c->cbCidOdonto, teclaF10, 11); });
    aoF10(c->edPSServicoClassInd, [c] {
        abrirPesquisaServicoClassificacao(c->edPSServicoClassInd, c->cbServicoClassInd, teclaF10, 17, c->edPSCnesInd,
                                          c->edPSProcedimentoInd);
    });
    aoF10(c->edPSServicoClassOdonto, [c] {
        abrirPesquisaServicoClassificacao(c->edPSServicoClassOdonto, c->cbServicoClassOdonto, teclaF10, 17,
                                          c->edPSCnesOdonto, c->edPSProcedimentoOdonto);
    });

    // Keys that the window's filters do not cover.
    for (QWidget* campo : std::initializer_list<QWidget*>{c->cbTipoAtendimento, c->edPSCidOdonto, c->cbDiagAltMucosa,
                                                           c->cbSexo, c->cbSexoOdonto})
        campo->installEventFilter(this);

    // Connected after the form is built, so setting up the tabs does not move the focus; later
    // changes of tab do, including those made by code.
    connect(c->pcAtendimentoIndividualizado, &QTabWidget::currentChanged, this,
            tratador([this] { pcAtendimentoIndividualizadoChange(); }));
}

// Returning true swallows an event, which happens only for certain key presses. Focus changes and
// the release of F10 run their handler and then still reach the widget, so it can draw its focus
// and keep its own state.
bool TPaginaAtendimentoIndividualizado::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::FocusOut: {
        // Only a move to another control counts as leaving: not the window
        // losing the focus to a message box or to another program. A field
        // the focus only passed over (a handler sent it elsewhere before the
        // field was entered) is not left either.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // campoComFoco is kept in these cases. When the window is active again and the focus
        // really moves on, the field still counts as being left and its handler runs then.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            break;
        if (objeto != campoComFoco)
            break;
        // Cleared before the handler runs, because a handler may move the focus or show a message
        // and so cause another FocusOut of the same field; that one is then ignored. If the
        // handler sends the focus back to the field, FocusIn records it again.
        campoComFoco = nullptr;
        const auto saida = saidas.constFind(objeto);
        if (saida != saidas.constEnd())
            executarTratador(*saida);
        break;
    }
    case QEvent::FocusIn: {
        // Only fields with an exit handler are recorded, since for the others there is nothing to
        // run when they lose the focus.
        if (saidas.contains(objeto))
            campoComFoco = objeto;
        for (QTabWidget* abas : {ui->pgDadosPacienteInd, ui->pgDadosPacienteOdonto}) {
            if (objeto != abas->tabBar() || abas->currentIndex() != 0)
                continue;
            // With a CNS typed the focus stays on the tab bar, so the tabs can still be changed
            // from the keyboard.
            QLineEdit* cns = abas == ui->pgDadosPacienteInd ? ui->edPSCnsPaciente : ui->edPSCnsPacienteOdonto;
            if (cns->text().trimmed().isEmpty())
                cns->setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto pesquisa = pesquisas.constFind(objeto);
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10 && pesquisa != pesquisas.constEnd())
            executarTratador(*pesquisa);
        break;
    }
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (objeto == ui->cbTipoAtendimento) {
            // Backspace, Tab, Enter, Esc and digits only.
            const QChar caractere = TfrmPrincipal::caractereDaTecla(tecla);
            // A null character means a key that types nothing, such as an arrow, and it must pass
            // for the combo to stay usable. So '3' and Down go through, while 'a' is swallowed
            // below.
            const bool passa = enter || tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Tab
                               || tecla->key() == Qt::Key_Backtab || tecla->key() == Qt::Key_Escape
                               || caractere.isDigit() || caractere.isNull();
            if (enter) {
                // The tab is turned first, because a field on a hidden page cannot take the focus
                // right away. Returning true then keeps the combo from acting on the same Enter.
                ui->pgProcedimentos->setCurrentIndex(0);
                ui->edPSProcedimentoInd->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (!passa)
                return true;
        } else if (objeto == ui->edPSCidOdonto && enter) {
            ui->pgProcedimentosOdonto->setCurrentIndex(0);
            ui->edPSProcedimentoOdonto->setFocus(Qt::OtherFocusReason);
            return true;
        } else if (objeto == ui->cbDiagAltMucosa && enter) {
            ui->edPSCidOdonto->setFocus(Qt::OtherFocusReason);
            return true;
        } else if ((objeto == ui->cbSexo || objeto == ui->cbSexoOdonto) && enter) {
            // Character 13 is the carriage return. Passing it as a fixed value makes the main
            // Enter key and the one on the keypad act alike.
            janela.focarAoTeclarEnter(objeto == ui->cbSexo ? ui->cbRacaCor : ui->cbRacaCorOdonto, QChar(13));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaAtendimentoIndividualizado::cbHabilitarRecursosExit()
{
    // Any text other than exactly "Sim", an empty one included, switches the resources off.
    const bool sim = ui->cbHabilitarRecursos->currentText() == QLatin1String("Sim");
    for (QLineEdit* recurso : {ui->edpc, ui->edrd, ui->edcco, ui->eduso, ui->edou})
        recurso->setEnabled(sim);
    // Comes after the loop because a disabled edit cannot take the focus. With the resources off,
    // the focus skips all five and goes to the nutritional state.
    if (sim)
        ui->edpc->setFocus(Qt::OtherFocusReason);
    else
        ui->cbenutricional->setFocus(Qt::OtherFocusReason);
}

void TPaginaAtendimentoIndividualizado::cbHabilitarRecursosOdontoExit()
{
    const bool sim = ui->cbHabilitarRecursosOdonto->currentText() == QLatin1String("Sim");
    for (QLineEdit* recurso : {ui->edPCOdonto, ui->edRDOdonto, ui->edOUOdonto})
        recurso->setEnabled(sim);
    // Without resources there is nothing left to type on this sub-page, so the focus goes straight
    // to the save button.
    if (sim)
        ui->edPCOdonto->setFocus(Qt::OtherFocusReason);
    else
        ui->btnAiGravar->setFocus(Qt::OtherFocusReason);
}

// Each sub-page starts at its professional, since the establishment before it is often settled
// already.
void TPaginaAtendimentoIndividualizado::pcAtendimentoIndividualizadoChange()
{
    if (ui->pcAtendimentoIndividualizado->currentIndex() == 0)
        ui->edPSCnsProfissional->setFocus(Qt::OtherFocusReason);
    else
        ui->edPSCnsProfissionalOdonto->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The patient block

TPaginaAtendimentoIndividualizado::ControlesPaciente TPaginaAtendimentoIndividualizado::pacienteIndividualizado()
{
    // The values are matched to the members of ControlesPaciente by position. Many of them are of
    // the same type, so two swapped edits would still compile and put, say, the district in the
    // number field. A new member has to be added at the same place here and in pacienteOdonto.
    return {ui->edPSCnsPaciente,        ui->edPSNomeInd,          ui->edPSDataNascimentoInd,
            ui->edIdade,                ui->lblidade,             ui->cbSexo,
            ui->cbRacaCor,              ui->edPSEtnia,            ui->edPSMunicipioInd,
            ui->cbMunicipioInd,         ui->edPSCodigoLogradouroInd, ui->cbLogradouroPacienteInd,
            ui->edPSEnderecoInd,        ui->edPSBairroInd,        ui->edPSNumeroEnderecoInd,
            ui->edPSComplementoEnderecoInd, ui->edPSCEPInd,       ui->edPSTelefoneInd,
            ui->edPSEmailInd,           ui->pgDadosPacienteInd,   ui->cbTipoAtendimento,
            ui->edPSDataAtendimento};
}

TPaginaAtendimentoIndividualizado::ControlesPaciente TPaginaAtendimentoIndividualizado::pacienteOdonto()
{
    // The odontology names do not always follow the individual ones (edPSDataNascOdonto against
    // edPSDataNascimentoInd), so it is the position that pairs the controls of both blocks.
    return {ui->edPSCnsPacienteOdonto,  ui->edPSNomeOdonto,        ui->edPSDataNascOdonto,
            ui->edIdadeOdonto,          ui->lblIdadeOdonto,        ui->cbSexoOdonto,
            ui->cbRacaCorOdonto,        ui->edPSEtniaOdonto,       ui->edPSMunicipioOdonto,
            ui->cbMunicipioOdonto,      ui->edPSCodigoLogradouroOdonto, ui->cbLogradouroPacienteOdonto,
            ui->edPSEnderecoOdonto,     ui->edPSBairroOdonto,      ui->edPSNumeroEnderecoOdonto,
            ui->edPSComplementoEnderecoOdonto, ui->edPSCEPOdonto,  ui->edPSTelefoneOdonto,
            ui->edPSEmailOdonto,        ui->pgDadosPacienteOdonto, ui->cbTipoAtendimentoOdonto,
            ui->edPSDataAtendimentoOdonto};
}

// Also called by carregarPacientePorCNS, which has already cleared modoPaciente by then, so the
// lookup does not get the mode of the previous patient.
void TPaginaAtendimentoIndividualizado::sairMunicipio(const ControlesPaciente& p)
{
    carregarMunicipio(p.municipio, p.comboMunicipio, p.abas, p.codigoLogradouro, p.telefone, p.tipoAtendimento,
                      janela.modoPaciente);
}

void TPaginaAtendimentoIndividualizado::sairCNSPaciente(const ControlesPaciente& p)
{
    // A block already filled for this very CNS is left alone, so passing through the field again
    // does not overwrite what the user has typed since. This holds for an empty CNS too, once a
    // new patient was started with it. After limparCampos or a failed lookup there is no entry,
    // and the block is loaded.
    const auto preenchido = cnsDoBloco.constFind(p.cns);
    if (preenchido != cnsDoBloco.constEnd() && *preenchido == p.cns->text())
        return;
    carregarPacientePorCNS(p);
}

// Ends in one of five ways: a refused CNS, a failed query, an empty CNS on an attendance that has
// a code, a registered patient shown, or a blank block for a new one. Only the last two record the
// CNS in cnsDoBloco, and only the last sets modoPaciente to "cadastrar".
void TPaginaAtendimentoIndividualizado::carregarPacientePorCNS(const ControlesPaciente& p)
{
    // Mode and entry are dropped before any check, so a path that returns early leaves nothing
    // behind from the previous patient, and leaving the CNS again tries once more.
    janela.modoPaciente.clear();
    cnsDoBloco.remove(p.cns);
    const QString cns = p.cns->text();

    const auto recusarCNS = [&p](const QString& texto) {
        mensagemErro(texto);
        p.cns->clear();
        p.cns->setFocus(Qt::OtherFocusReason);
    };

    std::unique_ptr<TPaciente> paciente;
    if (!cns.isEmpty()) {
        bool valido = false;
        try {
            // A CNS is accepted if either check passes; the provisional one is tried only when the
            // first says no. The exception is kept apart from a plain false so that a wrong number
            // of digits gets its own message.
            valido = validarCNS(cns) || validarCNSProvisorio(cns);
        } catch (const std::invalid_argument&) {
            recusarCNS(QStringLiteral("Quantidade de digitos inválida para o CNS."));
            return;
        }
        if (!valido) {
            recusarCNS(QStringLiteral("CNS digitado não é válido."));
            return;
        }
        // A failing query is reported as the database's error, and the CNS
        // stays for another try: the patient is neither taken as new nor as known.
        try {
            paciente = comDAO(&TDAOFactory::getPacienteDAO,
                              [&cns](TPacienteDAO& dao) { return dao.buscarPacientes(cns); });
        } catch (const EAbortoSilencioso&) {
            // Caught ahead of std::exception and passed on, so that the general handler below does
            // not show an error box for a silent abort.
            throw;
        } catch (const std::exception& erro) {
            // cnsDoBloco has no entry for this block at this point, so the query runs again the
            // next time the CNS is left, even with the same number.
            relatarFalha(EstiloFalha::CaixaErro, QStringLiteral("unitPaciente.buscarPacientes"), erro);
            p.cns->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (!ui->edPSCodigoAtendimentoIndividualizado->text().isEmpty()) {
        // An attendance that has a code but no CNS keeps the patient data on show; only the
        // municipality is looked up. Without this branch the block would be emptied below as for a
        // new patient.
        sairMunicipio(p);
        return;
    }

    if (paciente) {
        p.nome->setText(paciente->getNome());
        p.dataNascimento->setText(paciente->getDataNascimento());
        p.racaCor->setCurrentIndex(-1);
        if (!paciente->getRacaCor().isEmpty()) {
            // The text is put together as code, hyphen and description to match an entry of the
            // combo. findText gives -1 when there is none, which leaves no race chosen.
            if (const auto raca = TRacaCor::pesquisarRacaCor(paciente->getRacaCor()))
                p.racaCor->setCurrentIndex(
                    p.racaCor->findText(raca->getCodigo() + QLatin1Char('-') + raca->getDescricao()));
        }
        p.etnia->setText(paciente->getEtnia());
        p.municipio->setText(paciente->getMunicipio().getCodigo());
        // Needs the birth date written above. The age is counted on the attendance's date, so a
        // record typed later still shows the age the patient had then.
        calcularIdadePelaDataNascimento(p.dataNascimento, p.idade, p.sexo, dataDoAtendimento(p.dataAtendimento));
        // A register without a sex leaves the choice to the user instead of
        // recording the patient as female.
        const QString sexo = paciente->getSexo().trimmed().toUpper();
        // Male is the first entry of the combo and female the second. After trimming and capitals,
        // "m " gives 0, "F" gives 1, and an empty or other value gives -1.
        p.sexo->setCurrentIndex(sexo == QLatin1String("M") ? 0 : sexo == QLatin1String("F") ? 1 : -1);
        sairMunicipio(p);
        p.cep->setText(paciente->getCEP());
        p.codigoLogradouro->setText(paciente->getTipoLogradouro().getCodigo());
        // Setting a text from code does not make the field lose the focus, so its exit handler
        // does not run and the lookup that fills the combo is called here.
        carregarTipoLogradouro(p.codigoLogradouro, p.comboLogradouro);
        p.endereco->setText(paciente->getEndereco());
        p.bairro->setText(paciente->getBairro());
        p.numero->setText(paciente->getNumero());
        p.complemento->setText(paciente->getComplemento());
        mostrarTelefone(p.telefone, paciente->getTelefone());
        p.email->setText(paciente->getEmail());

        // Registered values cannot be changed here; missing ones must be typed.
        const auto vazio = [](const QString& valor) { return valor.trimmed().isEmpty(); };
        p.nome->setEnabled(vazio(paciente->getNome()));
        p.dataNascimento->setEnabled(vazio(paciente->getDataNascimento()));
        // Goes by the combo and not by the register: a registered value other than M or F also
        // leaves nothing chosen, and the user can then pick one.
        p.sexo->setEnabled(p.sexo->currentIndex() < 0);
        p.racaCor->setEnabled(vazio(paciente->getRacaCor()));
        p.etnia->setEnabled(vazio(paciente->getEtnia()));
        p.municipio->setEnabled(vazio(paciente->getMunicipio().getCodigo()));
        p.codigoLogradouro->setEnabled(vazio(paciente->getTipoLogradouro().getCodigo()));
        p.endereco->setEnabled(vazio(paciente->getEndereco()));
        p.bairro->setEnabled(vazio(paciente->getBairro()));
        p.numero->setEnabled(vazio(paciente->getNumero()));
        p.cep->setEnabled(vazio(paciente->getCEP()));
        p.complemento->setEnabled(vazio(paciente->getComplemento()));
        p.telefone->setEnabled(vazio(paciente->getTelefone()));
        p.email->setEnabled(vazio(paciente->getEmail()));
        // Recorded only when the whole block is filled. If a lookup above throws, there is no
        // entry, and leaving the CNS loads the patient again.
        cnsDoBloco.insert(p.cns, cns);
        return;
    }

    // A patient not registered yet.
    janela.modoPaciente = QStringLiteral("cadastrar");
    // A registered patient shown before may have left some of these disabled. They are opened
    // before the focus goes to the name, which could not take it otherwise.
    for (QWidget* controle : std::initializer_list<QWidget*>{
             p.nome, p.dataNascimento, p.idade, p.sexo, p.racaCor, p.etnia, p.municipio, p.codigoLogradouro,
             p.endereco, p.bairro, p.numero, p.complemento, p.cep, p.telefone, p.email})
        controle->setEnabled(true);
    // The municipality is not in this list: it keeps its value, and the user can change it because
    // it was enabled above.
    for (QLineEdit* campo : {p.nome, p.dataNascimento, p.idade, p.etnia, p.codigoLogradouro, p.endereco, p.bairro,
                             p.numero, p.complemento, p.cep, p.telefone, p.email})
        campo->clear();
    p.rotuloIdade->clear();
    for (QComboBox* combo : {p.sexo, p.racaCor, p.comboLogradouro})
        combo->setCurrentIndex(-1);
    // From here on, going back through the CNS without changing it does not empty the data being
    // typed for the new patient.
    cnsDoBloco.insert(p.cns, cns);
    p.nome->setFocus(Qt::OtherFocusReason);
}
