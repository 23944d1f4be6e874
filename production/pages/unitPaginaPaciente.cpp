/*
 * Keeps the register of patients: it finds them by CNS, by name or all together, lists them, loads
 * a clicked one into the form and saves the form. Grid column 0 holds the code through which a
 * click reads the whole record, and edtCodigoPaciente then holds it until the save, where it
 * separates a change from a new patient. Fields are checked as they are left, by way of the event
 * filter, and again before saving, because leaving a field does not block the user. A refusal in
 * the save leaves the form as typed; a success empties form and grid.
 */
#include "production/pages/unitPaginaPaciente.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/model/unitPaciente.h"
#include "production/pages/unitCamposAtendimento.h"
#include "reference/model/codigos/unitRacaCor.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "ui_unitPaginaPaciente.h"

#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <map>

namespace {

// Must equal the number of titles in the constructor, since the loop there reads titulos up to
// this count.
constexpr int colunasGrade = 16;
const QString cnsJaCadastrado = QStringLiteral("CNS já cadastrado nas informações de Pacientes.");

// Callers count on this not returning: the code after a refusal takes the value as accepted. The
// message and the focus come first, because abortarSilenciosamente leaves the handler.
[[noreturn]] void recusar(QWidget* campo, const QString& texto)
{
    mensagemAviso(texto);
    campo->setFocus(Qt::OtherFocusReason);
    abortarSilenciosamente();
}

} // namespace

TPaginaPaciente::TPaginaPaciente(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaPaciente>())
{
    ui->setupUi(this);

    TKUVStringGrid* grade = ui->gridPaciente;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(colunasGrade);
    grade->setRowCount(2);
    // Row selection and column resizing are added to the options already set, then editing is
    // taken out; the cells are only for reading and picking.
    grade->setOptions(grade->options() | TKUVStringGrid::goRowSelect | TKUVStringGrid::goColSizing);
    grade->setOptions(grade->options() & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    const QStringList titulos = {QStringLiteral("Código"),      QStringLiteral("Nome"),
                                 QStringLiteral("CNS"),         QStringLiteral("Data Nascimento"),
                                 QStringLiteral("Sexo"),        QStringLiteral("Raça/Cor"),
                                 QStringLiteral("Etnia"),       QStringLiteral("Município"),
                                 QStringLiteral("Logradouro"),  QStringLiteral("Endereço"),
                                 QStringLiteral("CEP"),         QStringLiteral("Complemento"),
                                 QStringLiteral("Número"),      QStringLiteral("Bairro"),
                                 QStringLiteral("Telefone"),    QStringLiteral("Email")};
    const int larguras[] = {60, 240, 130, 110, 40, 100, 120};
    // The first seven columns are shown with their widths. Columns 7 to 15 get a title but stay
    // hidden, and preencherGridPaciente writes no values into them; the address data comes from
    // the record when a row is clicked.
    for (int c = 0; c < colunasGrade; ++c) {
        grade->columns()[c]->title().setCaption(titulos[c]);
        if (c < 7)
            grade->setColWidths(c, larguras[c]);
        else
            grade->columns()[c]->setVisible(false);
    }

    for (QLineEdit* campo : {ui->edtNomePaciente, ui->edtEtniaPaciente, ui->edtEnderecoPaciente,
                             ui->edtComplementoEnderecoPaciente, ui->edtBairroPaciente, ui->edtConsultaPaciente})
        exigirMaiusculas(campo);
    exigirMinusculas(ui->edtEmailPaciente);
    janela.ligarNumeros(ui->edtCNSPaciente);
    janela.ligarNumeros(ui->edtMunicipioPaciente);
    janela.ligarNumeros(ui->edtNumeroEnderecoPaciente);
    prepararCampoTelefone(ui->edtTelefonePaciente);

    // These are the fields eventFilter has a case for; a new case there has no effect until its
    // field is added here. The casts give the list one common pointer type.
    for (QWidget* campo : {static_cast<QWidget*>(ui->edtCNSPaciente), static_cast<QWidget*>(ui->edtDataNascimentoPaciente),
                           static_cast<QWidget*>(ui->edtMunicipioPaciente), static_cast<QWidget*>(ui->edtLogradouroPaciente),
                           static_cast<QWidget*>(ui->edtCEPEnderecoPaciente), static_cast<QWidget*>(ui->edtTelefonePaciente),
                           static_cast<QWidget*>(ui->cbSexoPaciente), static_cast<QWidget*>(ui->edtConsultaPaciente)})
        campo->installEventFilter(this);

    // Connected after setupUi, so that index changes made while the form is being built do not run
    // the handler.
    connect(ui->cbTipoConsultaPaciente, &QComboBox::currentIndexChanged, this,
            tratador([this] { cbTipoConsultaPacienteChange(); }));
    connect(ui->btnConsultarPaciente, &QPushButton::clicked, this, tratador([this] { btnConsultarPacienteClick(); }));
    connect(ui->btnGravarPaciente, &QPushButton::clicked, this, tratador([this] { btnGravarPacienteClick(); }));
    connect(ui->btnCancelarPaciente, &QPushButton::clicked, this, tratador([this] { btnCancelarPacienteClick(); }));
    connect(grade, &TKUVStringGrid::click, this, tratador([this] { gridPacienteClick(); }));

    // The 4 is the same item barCadastroItems4Click opens, and the two have to agree.
    janela.ligarItemBarra(QStringLiteral("barCadastro"), 4, this, [this] { barCadastroItems4Click(); });
}

// Defined where the generated Ui class is complete, as unique_ptr needs that to delete it.
TPaginaPaciente::~TPaginaPaciente() = default;

bool TPaginaPaciente::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const QChar original = TfrmPrincipal::caractereDaTecla(static_cast<QKeyEvent*>(evento));
        // The helpers take tecla by reference and may turn it into a null character to say the key
        // is used up or refused; original keeps what was pressed for the comparison below.
        QChar tecla = original;
        // Here the event goes on to the combo whatever becomes of tecla; only the search edit
        // swallows keys.
        if (objeto == ui->cbSexoPaciente) {
            janela.focarAoTeclarEnter(ui->cbRacaCorPaciente, tecla);
        } else if (objeto == ui->edtConsultaPaciente) {
            // filtroConsulta is set by cbTipoConsultaPacienteChange: 1 while searching by CNS, 2
            // by name, and 0 when the edit is disabled and no helper applies.
            if (filtroConsulta == 1)
                janela.numeros(ui->edtConsultaPaciente, tecla);
            else if (filtroConsulta == 2)
                janela.nextTab(ui->edtConsultaPaciente, tecla);
            // Returning true keeps the key from the edit. A key that was null from the start was
            // not refused by a helper, so it goes on as usual.
            if (!original.isNull() && tecla.isNull())
                return true;
        }
    } else if (evento->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup also takes the focus away. Without this
        // exit, a half-typed field would be checked, and perhaps cleared, while the user is still
        // working in it.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return QWidget::eventFilter(objeto, evento);
        if (objeto == ui->edtCNSPaciente)
            executarTratador([this] { edtCNSPacienteExit(); });
        else if (objeto == ui->edtDataNascimentoPaciente)
            executarTratador([this] { edtDataNascimentoPacienteExit(); });
        else if (objeto == ui->edtMunicipioPaciente)
            executarTratador([this] { edtMunicipioPacienteExit(); });
        else if (objeto == ui->edtLogradouroPaciente)
            executarTratador([this] { edtLogradouroPacienteExit(); });
        else if (objeto == ui->edtCEPEnderecoPaciente)
            executarTratador([this] { edtCEPEnderecoPacienteExit(); });
        else if (objeto == ui->edtTelefonePaciente)
            executarTratador([this] { edtTelefonePacienteExit(); });
    } else if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10) {
        // F10 is answered on release. Two edits have a search; on the other watched fields the key
        // just passes on.
        if (objeto == ui->edtMunicipioPaciente)
            executarTratador([this] {
                // When the search reports true, the exit handler is run by hand, so the
                // municipality is loaded just as if its code had been typed and left.
                if (abrirPesquisaMunicipio(ui->edtMunicipioPaciente, ui->cbNomeMunicipioPaciente, teclaF10, 2))
                    edtMunicipioPacienteExit();
            });
        else if (objeto == ui->edtLogradouroPaciente)
            executarTratador([this] {
                abrirPesquisaTipoLogradouro(ui->edtLogradouroPaciente, ui->cbDescricaoLogradouroPaciente, teclaF10, 18);
            });
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaPaciente::barCadastroItems4Click()
{
    // While the navigation is locked nothing is loaded. Otherwise the race combo is filled at each
    // opening, which it needs because cancelling leaves it without items.
    if (!janela.abrirSeLiberada(QStringLiteral("barCadastro"), 4))
        return;
    carregarComboRacaCor(this);
}

// ---------------------------------------------------------------------------
// Fields

void TPaginaPaciente::edtCNSPacienteExit()
{
    // An empty CNS is let through here, so the user can move about the form freely; it is the save
    // that demands one.
    const QString cns = ui->edtCNSPaciente->text();
    if (cns.isEmpty())
        return;
    // Either kind of number will do, definitive or provisional. The validators may throw
    // invalid_argument on a text they cannot work with, and that counts as not valid instead of
    // ending the handler.
    bool valido = false;
    try {
        valido = validarCNS(cns) || validarCNSProvisorio(cns);
    } catch (const std::invalid_argument&) {
        valido = false;
    }
    if (!valido) {
        mensagemAviso(QStringLiteral("CNS digitado não é válido!"));
        // Clearing before giving the focus back means the user can leave again without the same
        // warning, since an empty field passes.
        ui->edtCNSPaciente->clear();
        ui->edtCNSPaciente->setFocus(Qt::OtherFocusReason);
    }
}

void TPaginaPaciente::edtDataNascimentoPacienteExit()
{
    calcularIdadePelaDataNascimento(ui->edtDataNascimentoPaciente, nullptr, ui->cbSexoPaciente);
}

void TPaginaPaciente::edtMunicipioPacienteExit()
{
    // Runs when the edit is left, after an F10 search, as the callback of the CEP check and when a
    // patient is loaded. The null arguments are for controls this page does not pass.
    carregarMunicipio(ui->edtMunicipioPaciente, ui->cbNomeMunicipioPaciente, nullptr, nullptr, nullptr, nullptr,
                      QString());
}

void TPaginaPaciente::edtLogradouroPacienteExit()
{
    carregarTipoLogradouro(ui->edtLogradouroPaciente, ui->cbDescricaoLogradouroPaciente);
}

void TPaginaPaciente::edtCEPEnderecoPacienteExit()
{
    // The CEP check gets the municipality edit together with its exit handler, so the
    // municipality's combo can be refreshed from there.
    validarCampoCEP(ui->edtCEPEnderecoPaciente, ui->edtCNSPaciente, ui->edtMunicipioPaciente,
                    [this] { edtMunicipioPacienteExit(); });
}

void TPaginaPaciente::edtTelefonePacienteExit()
{
    validarTelefone(ui->edtTelefonePaciente);
}

// ---------------------------------------------------------------------------
// Search and list

void TPaginaPaciente::cbTipoConsultaPacienteChange()
{
    // The old text goes first, as what was typed for one kind of search does not fit another, and
    // a shorter limit would cut it. In each branch the edit is enabled before it gets the focus,
    // because a disabled widget cannot take it.
    QLineEdit* busca = ui->edtConsultaPaciente;
    busca->clear();
    const QString tipo = ui->cbTipoConsultaPaciente->currentText();
    if (tipo == QLatin1String("CNS")) {
        busca->setEnabled(true);
        busca->setMaxLength(15);
        filtroConsulta = 1;
        busca->setFocus(Qt::OtherFocusReason);
    } else if (tipo == QLatin1String("Nome")) {
        busca->setEnabled(true);
        busca->setMaxLength(30);
        filtroConsulta = 2;
        busca->setFocus(Qt::OtherFocusReason);
    } else {
        // For any other kind there is nothing to type, so the focus goes to the button that lists
        // everyone.
        busca->setEnabled(false);
        filtroConsulta = 0;
        ui->btnConsultarPaciente->setFocus(Qt::OtherFocusReason);
    }
}

void TPaginaPaciente::btnConsultarPacienteClick()
{
    const QString tipo = ui->cbTipoConsultaPaciente->currentText();
    const QString texto = ui->edtConsultaPaciente->text();
    // Measured without outer spaces: fourteen digits and a space fill the edit's fifteen places
    // but are still refused.
    if (tipo == QLatin1String("CNS") && texto.trimmed().size() < 15)
        recusar(ui->edtConsultaPaciente, QStringLiteral("Informe o CNS do Paciente com os 15 dígitos."));
    if (tipo == QLatin1String("Nome") && texto.isEmpty())
        recusar(ui->edtConsultaPaciente, QStringLiteral("Informe o nome do Paciente a ser consultado."));

    Lista<TPaciente> lista;
    // A CNS search takes two steps: the number finds one patient, then his code and name fetch the
    // list the grid expects. When the number finds nobody, the list stays empty and falls into the
    // message below.
    if (tipo == QLatin1String("CNS")) {
        if (const auto paciente = TPaciente::buscarPacientes(texto.trimmed()))
            lista = TPaciente::buscarPaciente(paciente->getCodigo(), paciente->getNome());
    } else if (tipo == QLatin1String("Nome")) {
        lista = TPaciente::buscarPaciente(QString(), texto);
    } else {
        lista = TPaciente::carregarPaciente();
    }
    // The grid is emptied before the message, so the results of an earlier search do not stand
    // behind it.
    if (lista.empty()) {
        preencherGridPaciente(nullptr);
        mensagemAviso(QStringLiteral("Não registro foi localizado."));
        return;
    }
    preencherGridPaciente(&lista);
}

void TPaginaPaciente::esvaziarGrade()
{
    // Row 1 exists even in an empty grid. Blanking its cells, the code among them, makes a click
    // there report that nothing is selected instead of loading an old patient.
    TKUVStringGrid* grade = ui->gridPaciente;
    limparGrade(grade);
    for (int c = 0; c < colunasGrade; ++c)
        grade->setCells(c, 1, QString());
}

void TPaginaPaciente::preencherGridPaciente(const Lista<TPaciente>* lista)
{
    // Lives until the function returns by whichever path, so the early return below ends it too.
    const CursorEspera espera;
    esvaziarGrade();
    if (!lista || lista->empty())
        return;
    // The descriptions are read once for the whole fill and then looked up by code, instead of
    // running a query for each patient. A code missing from the table shows as an empty cell.
    std::map<QString, QString> racas;
    for (const auto& raca : TRacaCor::buscarRacaCor())
        racas[raca->getCodigo()] = raca->getDescricao();
    TKUVStringGrid* grade = ui->gridPaciente;
    // One row more than patients, for the titles: three patients give four rows, and patient i
    // stands in row i + 1. The list is not empty here, so there are at least two rows.
    grade->setRowCount(int(lista->size()) + 1);
    for (int i = 0; i < int(lista->size()); ++i) {
        const TPaciente& p = *(*lista)[i];
        const auto raca = racas.find(p.getRacaCor());
        // The order must follow the first seven titles set in the constructor, with the race's
        // description in place of its code.
        const QStringList valores = {p.getCodigo(),       p.getNome(), p.getCNS(), p.getDataNascimento(), p.getSexo(),
                                     raca == racas.end() ? QString() : raca->second, p.getEtnia()};
        for (int c = 0; c < valores.size(); ++c)
            grade->setCells(c, i + 1, valores[c]);
    }
}

void TPaginaPaciente::gridPacienteClick()
{
    TKUVStringGrid* grade = ui->gridPaciente;
    // Column 0 holds the code; it is empty on the blank row of an emptied grid.
    const QString codigo = grade->cells(0, grade->row());
    if (codigo.isEmpty()) {
        mensagemInformacao(QStringLiteral("Nenhum Registro selecionado!"));
        return;
    }
    // The grid carries only part of the data, so the full record is read here. If it is no longer
    // found, the form stays as it was.
    const auto p = TPaciente::consultarPaciente(codigo);
    if (!p)
        return;
    ui->edtCodigoPaciente->setText(p->getCodigo());
    ui->edtNomePaciente->setText(p->getNome());
    ui->edtDataNascimentoPaciente->setText(p->getDataNascimento());
    ui->edtCNSPaciente->setText(p->getCNS());
    // The positions depend on the order of the combo's items in the form: first male, then female.
    if (p->getSexo() == QLatin1String("M"))
        ui->cbSexoPaciente->setCurrentIndex(0);
    else if (p->getSexo() == QLatin1String("F"))
        ui->cbSexoPaciente->setCurrentIndex(1);
    // Deselected first, so that a patient without a race, or with a code not in the list, does not
    // keep the one of the patient loaded before.
    ui->cbRacaCorPaciente->setCurrentIndex(-1);
    if (!p->getRacaCor().isEmpty()) {
        // The code is the part of the item before its first hyphen and has to match exactly: an
        // item "01-Branca" matches a patient with "01".
        for (int i = 0; i < ui->cbRacaCorPaciente->count(); ++i)
            if (ui->cbRacaCorPaciente->itemText(i).section(QLatin1Char('-'), 0, 0) == p->getRacaCor())
                ui->cbRacaCorPaciente->setCurrentIndex(i);
    }
    ui->edtEtniaPaciente->setText(p->getEtnia());
    ui->edtMunicipioPaciente->setText(p->getMunicipio().getCodigo());
    // Setting the text by program does not count as leaving the edit, so the lookup that fills the
    // municipality's combo is called directly. The street type below needs the same.
    edtMunicipioPacienteExit();
    ui->edtCEPEnderecoPaciente->setText(p->getCEP());
    ui->edtLogradouroPaciente->setText(p->getTipoLogradouro().getCodigo());
    edtLogradouroPacienteExit();
    ui->edtEnderecoPaciente->setText(p->getEndereco());
    ui->edtBairroPaciente->setText(p->getBairro());
    ui->edtNumeroEnderecoPaciente->setText(p->getNumero());
    ui->edtComplementoEnderecoPaciente->setText(p->getComplemento());
    mostrarTelefone(ui->edtTelefonePaciente, p->getTelefone());
    ui->edtEmailPaciente->setText(p->getEmail());
    ui->edtNomePaciente->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Saving

void TPaginaPaciente::btnGravarPacienteClick()
{
    // All the checks stand ahead of the first write, so a form that fails one of them leaves the
    // register untouched.
    validarCampoObrigatorio(ui->edtCNSPaciente, QStringLiteral("Informe CNS do Paciente."));
    validarTamanhoMinimo(ui->edtCNSPaciente, 15, QStringLiteral("Verifique CNS, tamanho máximo = 15."));
    validarCampoObrigatorio(ui->edtNomePaciente, QStringLiteral("Informe Nome do Paciente."));
    // Being filled and being a real day are two checks: "31/02/2024" is a complete date, but QDate
    // finds no such day and the save is refused.
    validarDataObrigatoria(ui->edtDataNascimentoPaciente, QStringLiteral("Informe a Data de Nascimento do Paciente."));
    // A date that does not exist is not stored (leaving the field only warned).
    if (!QDate::fromString(ui->edtDataNascimentoPaciente->text(), QStringLiteral("dd/MM/yyyy")).isValid())
        recusar(ui->edtDataNascimentoPaciente, QStringLiteral("Informe uma data válida."));
    validarComboObrigatorio(ui->cbSexoPaciente, QStringLiteral("Informe o Sexo do Paciente."));
    validarComboObrigatorio(ui->cbRacaCorPaciente, QStringLiteral("Informe a Raça/Cor do Paciente."));
    validarCampoObrigatorio(ui->edtMunicipioPaciente, QStringLiteral("Informe o Município do Paciente."));
    validarCampoObrigatorio(ui->edtLogradouroPaciente, QStringLiteral("Informe o Logradouro."));
    validarCampoObrigatorio(ui->edtEnderecoPaciente, QStringLiteral("Informe o Endereço do Paciente."));
    validarCampoObrigatorio(ui->edtBairroPaciente, QStringLiteral("Informe o Bairro do Paciente."));
    validarCampoObrigatorio(ui->edtNumeroEnderecoPaciente, QStringLiteral("Informe o Número do Endereço do Paciente."));
    validarCEPObrigatorio(ui->edtCEPEnderecoPaciente, QStringLiteral("Informe o CEP do Paciente."));
    // What the municipality and the phone are worth, by the rules a patient of
    // a PACIENTE.xml obeys too: a code only begun ("27") lists its
    // municipalities without being one. The street type and the house number
    // are left to the register's own save, which refuses a number with letters.
    const QString telefone = obterDigitosDoCampo(ui->edtTelefonePaciente);
    // Only the municipality and the phone are handed over, with the other two left empty, so a
    // broken rule that is not about the phone is taken to concern the municipality and sends the
    // focus there. The text meant for the page is preferred, and the general one serves when there
    // is none.
    if (const auto regra = verificarCamposPaciente({.codMunicipio = ui->edtMunicipioPaciente->text(),
                                                    .codigoLogradouro = {},
                                                    .numeroEndereco = {},
                                                    .telefone = telefone},
                                                   CodigosConsultados()))
        recusar(regra->campo == CampoAtendimento::Telefone ? ui->edtTelefonePaciente : ui->edtMunicipioPaciente,
                regra->naPagina.isEmpty() ? regra->texto : regra->naPagina);

    // The record is built from nothing at each save, so a field not set here is not carried over
    // from the patient that was loaded.
    TPaciente paciente;
    paciente.setCNS(ui->edtCNSPaciente->text());
    paciente.setNome(ui->edtNomePaciente->text());
    QString valor;
    obterDataDoCampo(ui->edtDataNascimentoPaciente, valor);
    paciente.setDataNascimento(valor);
    // The same variable serves the date, the sex and the race; emptying it keeps the date from
    // ending up as the sex if the combo gives nothing.
    valor.clear();
    obterSexoDoCombo(ui->cbSexoPaciente, valor);
    paciente.setSexo(valor);
    obterCodigoDoCombo(ui->cbRacaCorPaciente, valor);
    paciente.setRacaCor(valor);
    paciente.setEtnia(ui->edtEtniaPaciente->text());
    // The municipality and the street type are parts of the patient, and only their codes are set;
    // the names in the combos are for display.
    paciente.getMunicipio().setCodigo(ui->edtMunicipioPaciente->text());
    paciente.getTipoLogradouro().setCodigo(ui->edtLogradouroPaciente->text());
    paciente.setEndereco(ui->edtEnderecoPaciente->text());
    paciente.setBairro(ui->edtBairroPaciente->text());
    paciente.setNumero(ui->edtNumeroEnderecoPaciente->text());
    paciente.setComplemento(ui->edtComplementoEnderecoPaciente->text());
    // Stored as digits alone, without the mask: "12345-678" becomes "12345678". The phone was
    // reduced the same way before its check.
    paciente.setCEP(obterDigitosDoCampo(ui->edtCEPEnderecoPaciente));
    paciente.setTelefone(telefone);
    paciente.setEmail(ui->edtEmailPaciente->text());

    // The CNS may belong to no other patient: a new patient's not at all, a
    // picked patient's only to himself.
    const QString codigoEscolhido = ui->edtCodigoPaciente->text();
    // Gives the code of the patient who has this CNS, or an empty text if nobody does. With owner
    // "12", a save of patient "12" passes, while one of patient "15" or of a new patient, whose
    // code is empty, is refused.
    const QString dono = TPaciente::obterCodigoDoPaciente(paciente.getCNS());
    if (!dono.isEmpty() && dono != codigoEscolhido)
        recusar(ui->edtCNSPaciente, cnsJaCadastrado);

    // The refusals above stay outside this block, so a failed check does not also bring up the
    // message about a failed save. Rethrowing skips the success message and the clearing, and what
    // was typed stays for another try.
    try {
        if (!codigoEscolhido.isEmpty()) {
            paciente.setCodigo(codigoEscolhido);
            // Picked from the list: his own row, found by code, even under a
            // new CNS; one deleted meanwhile is saved anew.
            if (TPaciente::atualizarPaciente(&paciente) == 0)
                TPaciente::inserirPaciente(&paciente);
        } else {
            TPaciente::inserirPaciente(&paciente);
        }
    } catch (const EAbortoSilencioso&) {
        mensagemErro(QStringLiteral("Orreram problemas durante a gravação do paciente."));
        throw;
    }
    mensagemInformacao(QStringLiteral("Paciente gravado com sucesso!"));

    esvaziarGrade();
    limparCamposPaciente();
    // limparCamposPaciente has removed the race combo's items, so they are loaded again for the
    // next patient.
    carregarComboRacaCor(this);
}

void TPaginaPaciente::limparCamposPaciente()
{
    // edtCodigoPaciente is among these, and with it empty the next save inserts a new patient
    // instead of changing the last one.
    for (QLineEdit* campo : {ui->edtNomePaciente, ui->edtCNSPaciente, ui->edtCodigoPaciente, ui->edtEtniaPaciente,
                             ui->edtMunicipioPaciente, ui->edtLogradouroPaciente, ui->edtEnderecoPaciente,
                             ui->edtBairroPaciente, ui->edtNumeroEnderecoPaciente, ui->edtComplementoEnderecoPaciente,
                             ui->edtCEPEnderecoPaciente, ui->edtTelefonePaciente, ui->edtEmailPaciente})
        campo->clear();
    ui->cbSexoPaciente->setCurrentIndex(-1);
    // The street types are only deselected and keep their items. The municipality and race combos
    // below lose theirs, so whoever needs the race list afterwards has to load it again.
    ui->cbDescricaoLogradouroPaciente->setCurrentIndex(-1);
    ui->edtDataNascimentoPaciente->clear();
    ui->cbRacaCorPaciente->clear();
    ui->cbNomeMunicipioPaciente->clear();
    // If this changes the index, cbTipoConsultaPacienteChange runs and resets the search edit, its
    // limit and the focus. With the index already at 0 no signal comes, which is why the edit is
    // also cleared on the next line.
    ui->cbTipoConsultaPaciente->setCurrentIndex(0);
    ui->edtConsultaPaciente->clear();
    esvaziarGrade();
}

void TPaginaPaciente::btnCancelarPacienteClick()
{
    // The race combo is left empty here; barCadastroItems4Click fills it at the next opening.
    limparCamposPaciente();
    janela.voltarPaginaInicial();
}

void TPaginaPaciente::limparCampos(int modo)
{
    // Mode 1 empties the address and the contacts but keeps the name, CNS, municipality and the
    // patient's code. In other modes the typed data stays and only the race combo is loaded again.
    if (modo == 1) {
        for (QLineEdit* campo : {ui->edtLogradouroPaciente, ui->edtEnderecoPaciente, ui->edtBairroPaciente,
                                 ui->edtNumeroEnderecoPaciente, ui->edtComplementoEnderecoPaciente,
                                 ui->edtCEPEnderecoPaciente, ui->edtTelefonePaciente, ui->edtEmailPaciente})
            campo->clear();
        ui->cbDescricaoLogradouroPaciente->setCurrentIndex(-1);
    }
    carregarComboRacaCor(this);
}
