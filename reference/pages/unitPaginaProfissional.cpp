/*
 * Keeps the register of professionals and, for the one picked, the links that tie him to an
 * establishment (CNES) and an occupation (CBO). A click in the upper list loads the professional
 * into the fields and puts his code into edPSCodigoProfissional. That code is the state the
 * handlers share: with it a save concerns the picked professional, without it a new one, and links
 * can be added only while it is filled. eventFilter turns focus and key events of the CNS, CNES
 * and CBO edits into lookups, which fill the combos that the saving of a link then checks.
 */
#include "reference/pages/unitPaginaProfissional.h"

#include "core/model/unitEstabelecimento.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/model/unitCBO.h"
#include "reference/model/unitProfissional.h"
#include "reference/pages/unitPaginasCadastro.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "ui_unitPaginaProfissional.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// The binding in the constructor and the check in barCadastroItems0Click both use this bar with
// index 0.
const QString barraCadastro = QStringLiteral("barCadastro");

} // namespace

TPaginaProfissional::TPaginaProfissional(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaProfissional>())
{
    ui->setupUi(this);
    for (QLineEdit* campo : {ui->edPSNomeProfissionalCad, ui->edPSConselhoProfissionalCad, ui->edPSCnsProfissionalCad,
                             ui->edPSCnesProfissionalCad, ui->edPSCboProfissionalCad})
        exigirMaiusculas(campo);
    const QFontMetrics medida(font());
    // Each code field gets room for a number of zeros plus 16 pixels for frame and margins. The
    // CNS has 15 digits, so 16 zeros leave one character to spare.
    ui->edPSCnsProfissionalCad->setFixedWidth(medida.horizontalAdvance(QString(16, QLatin1Char('0'))) + 16);
    ui->edPSCpfProfissionalCad->setFixedWidth(medida.horizontalAdvance(QString(15, QLatin1Char('0'))) + 16);
    ui->edPSCodigoProfissional->setFixedWidth(medida.horizontalAdvance(QString(8, QLatin1Char('0'))) + 16);
    ui->edPSCnesProfissionalCad->setFixedWidth(medida.horizontalAdvance(QString(8, QLatin1Char('0'))) + 16);
    ui->edPSCboProfissionalCad->setFixedWidth(medida.horizontalAdvance(QString(7, QLatin1Char('0'))) + 16);
    ui->edPSCpfProfissionalCad->setText(QString());

    // Column 0 carries the professional's code with a width of 0: it is not for the user to see,
    // but gridProfissionalClick reads it to find the record.
    configurarGrade(ui->gridProfissional,
                    {QString(), QStringLiteral("Nome"), QStringLiteral("CNS"), QStringLiteral("CPF"),
                     QStringLiteral("Conselho")},
                    {0, 330, 140, 110, 150});
    // Deleting a link reads columns 0, 1 and 3 of this grid as its key, so a change of order here
    // has to be repeated there and in carregarLinks.
    configurarGrade(ui->gridInformacaoProfissional,
                    {QStringLiteral("Cód. Profissional"), QStringLiteral("Estabelecimento de Saúde"),
                     QStringLiteral("Razão Social"), QStringLiteral("CBO"), QStringLiteral("Descrição")},
                    {95, 150, 240, 60, 200});

    // These three react to the loss of focus; the CNES and the CBO also react to key releases, for
    // the F10 search.
    for (QLineEdit* campo : {ui->edPSCnsProfissionalCad, ui->edPSCnesProfissionalCad, ui->edPSCboProfissionalCad})
        campo->installEventFilter(this);

    connect(ui->btnProfissionalGravar, &QPushButton::clicked, this, tratador([this] { btnProfissionalGravarClick(); }));
    connect(ui->btnProfissionalCancelar, &QPushButton::clicked, this,
            tratador([this] { btnProfissionalCancelarClick(); }));
    connect(ui->btnProfissionalConsultar, &QPushButton::clicked, this,
            tratador([this] { btnProfissionalConsultarClick(); }));
    connect(ui->gridProfissional, &TKUVStringGrid::click, this, tratador([this] { gridProfissionalClick(); }));
    connect(ui->btnInformacaoProfissionalGravar, &QPushButton::clicked, this,
            tratador([this] { btnInformacaoProfissionalGravarClick(); }));
    connect(ui->btnInformacaoProfissionalExcluir, &QPushButton::clicked, this,
            tratador([this] { btnInformacaoProfissionalExcluirClick(); }));
    janela.ligarItemBarra(barraCadastro, 0, this, [this] { barCadastroItems0Click(); });
}

TPaginaProfissional::~TPaginaProfissional() = default;

bool TPaginaProfissional::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // Only a move to another control counts as leaving the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == ui->edPSCnsProfissionalCad)
                executarTratador([this] { edPSCnsProfissionalCadExit(); });
            else if (objeto == ui->edPSCnesProfissionalCad)
                executarTratador([this] { edPSCnesProfissionalCadExit(); });
            else if (objeto == ui->edPSCboProfissionalCad)
                executarTratador([this] { edPSCboProfissionalCadExit(); });
        }
    } else if (evento->type() == QEvent::KeyRelease) {
        // Any key but F10 is passed as 0, so the handlers run on each release and can tell the
        // search key from the rest.
        const int tecla = static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10 ? teclaF10 : 0;
        if (objeto == ui->edPSCnesProfissionalCad)
            executarTratador([this, tecla] { edPSCnesProfissionalCadKeyUp(tecla); });
        else if (objeto == ui->edPSCboProfissionalCad)
            executarTratador([this, tecla] { edPSCboProfissionalCadKeyUp(tecla); });
    }
    // The event is not consumed, so the edit goes on with its own handling.
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaProfissional::barCadastroItems0Click()
{
    // Without permission for the item nothing is loaded and the focus stays where it is.
    if (!janela.abrirSeLiberada(barraCadastro, 0))
        return;
    ui->edPSNomeProfissionalCad->setFocus(Qt::OtherFocusReason);
    preencherGridProfissional();
}

void TPaginaProfissional::preencherGridProfissional()
{
    // The links on show belong to a row of the old list, so they are removed before the list is
    // loaded again.
    preencherGrade(ui->gridInformacaoProfissional, {});
    QList<QStringList> linhas;
    // The cells follow the titles of gridProfissional, the code first for the column of width 0.
    // btnProfissionalConsultarClick builds its rows in the same order.
    for (const auto& profissional : TProfissional::carregarProfissionais())
        linhas << QStringList{profissional->getCodigo(), profissional->getNome(), profissional->getCns(),
                              profissional->getCpf(), profissional->getConselho()};
    preencherGrade(ui->gridProfissional, linhas);
}

void TPaginaProfissional::edPSCnsProfissionalCadExit()
{
    const QString cns = ui->edPSCnsProfissionalCad->text();
    // An empty CNS passes here, so the user can leave the field or cancel; it is the save that
    // demands one.
    if (cns.isEmpty() || cnsValido(cns))
        return;
    mensagemAviso(QStringLiteral("CNS digitado não é válido!!!"));
    // Emptied before the focus returns, so that leaving the field again passes the check above
    // instead of showing the message over and over.
    ui->edPSCnsProfissionalCad->clear();
    ui->edPSCnsProfissionalCad->setFocus(Qt::OtherFocusReason);
}

// displayText gives the CPF as shown, with the separators and blank marks of an input mask. Marks
// become spaces, so a CPF typed only in part keeps its length and positions: "123.4__" gives
// "123.4" and two spaces. The check and the save both use this form.
QString TPaginaProfissional::textoCpf() const
{
    return ui->edPSCpfProfissionalCad->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

void TPaginaProfissional::btnProfissionalGravarClick()
{
    // Tells the user what is missing, moves the focus there and ends the save.
    // abortarSilenciosamente must not return, as the checks below have no return of their own.
    const auto recusar = [](QLineEdit* campo, const QString& texto) {
        mensagemAviso(texto);
        campo->setFocus(Qt::OtherFocusReason);
        abortarSilenciosamente();
    };
    if (ui->edPSNomeProfissionalCad->text().trimmed().isEmpty())
        recusar(ui->edPSNomeProfissionalCad, QStringLiteral("Informe Nome do Profissional."));
    if (ui->edPSCnsProfissionalCad->text().trimmed().isEmpty())
        recusar(ui->edPSCnsProfissionalCad, QStringLiteral("Informe CNS do Profissional."));
    // Only the length is looked at here, 14 characters being refused and 15 accepted; the number
    // itself is checked by edPSCnsProfissionalCadExit.
    if (ui->edPSCnsProfissionalCad->text().size() < 15)
        recusar(ui->edPSCnsProfissionalCad, QStringLiteral("Verifique CNS, tamanho máximo = 15."));
    // Asked before the validity check, so that a missing CPF gets its own message and not "CPF
    // inválido.".
    validarCPFObrigatorio(ui->edPSCpfProfissionalCad, QStringLiteral("Informe o CPF do Profissional."));
    if (!validarCPF(textoCpf()))
        recusar(ui->edPSCpfProfissionalCad, QStringLiteral("CPF inválido."));

    // Without a picked professional the save gives the new one his code.
    TProfissional profissional;
    profissional.setCodigo(ui->edPSCodigoProfissional->text());
    profissional.setCns(ui->edPSCnsProfissionalCad->text());
    profissional.setCpf(textoCpf());
    profissional.setNome(ui->edPSNomeProfissionalCad->text());
    profissional.setConselho(ui->edPSConselhoProfissionalCad->text());
    // Only a negative result counts as refused; zero is a success here.
    const bool gravado = TProfissional::gravarProfissional(&profissional) >= 0;

    // Reloads both grids whatever the result: the list is read again and the links are emptied.
    preencherGridProfissional();
    // What was typed stays when the save was refused.
    if (gravado)
        limparCamposAtendimento(&janela, 0);
}

void TPaginaProfissional::btnProfissionalCancelarClick()
{
    limparCamposAtendimento(&janela, 0);
    janela.voltarPaginaInicial();
}

void TPaginaProfissional::limparCampos(int modo)
{
    // The code goes in every mode, so the page forgets the picked professional even when the other
    // fields keep their text.
    ui->edPSCodigoProfissional->clear();
    if (modo != 0)
        return;
    for (QLineEdit* campo : {ui->edPSNomeProfissionalCad, ui->edPSConselhoProfissionalCad, ui->edPSCnsProfissionalCad,
                             ui->edPSCboProfissionalCad, ui->edPSCnesProfissionalCad})
        campo->clear();
    ui->edPSCpfProfissionalCad->setText(cpfVazio);
    // Clearing the items also sets the current index to -1, which
    // btnInformacaoProfissionalGravarClick takes as "no code found".
    for (QComboBox* combo : {ui->cbCboProfissionalCad, ui->cbCnesProfissionalCad})
        combo->clear();
}

void TPaginaProfissional::btnProfissionalConsultarClick()
{
    // The grid lists others now: the fields no longer refer to the professional picked.
    ui->edPSCodigoProfissional->clear();
    preencherGrade(ui->gridInformacaoProfissional, {});
    QList<QStringList> linhas;
    // The name field doubles as the search text. The first argument is left empty, so the search
    // goes by name alone.
    for (const auto& profissional : TProfissional::pesquisarProfissionais(QString(), ui->edPSNomeProfissionalCad->text()))
        linhas << QStringList{profissional->getCodigo(), profissional->getNome(), profissional->getCns(),
                              profissional->getCpf(), profissional->getConselho()};
    preencherGrade(ui->gridProfissional, linhas);
}

// Shows the links of one professional in the lower grid. It runs after a click on the list and
// after a link is added or removed, each time reading the stored links afresh.
void TPaginaProfissional::carregarLinks(const QString& codigo)
{
    QList<QStringList> linhas;
    for (const auto& item : TProfissional::carregarInformacaoProfissional(codigo)) {
        // A reference into item, valid only within this pass of the loop; the row copies the texts
        // it needs.
        const TProfissionalCnesCbo& link = item->getCnesCbo();
        linhas << QStringList{link.getCodProfissional(), link.getCodCnes(), link.getRazaoSocial(), link.getCodCbo(),
                              link.getDescricaoCbo()};
    }
    preencherGrade(ui->gridInformacaoProfissional, linhas);
}

void TPaginaProfissional::gridProfissionalClick()
{
    // The code comes from the column of width 0. An empty one means there is no record under the
    // click, as in a grid without rows.
    const QString codigo = celulaAtual(ui->gridProfissional, 0);
    if (codigo.isEmpty()) {
        mensagemInformacao(QStringLiteral("Nenhum Registro selecionado!"));
        return;
    }
    const auto profissional = TProfissional::buscarProfissional(codigo);
    // A professional deleted meanwhile leaves the fields as they are.
    if (!profissional)
        return;
    // From here on the page works on this professional: the save passes his code on and links can
    // be added to him.
    ui->edPSCodigoProfissional->setText(profissional->getCodigo());
    ui->edPSNomeProfissionalCad->setText(profissional->getNome());
    ui->edPSConselhoProfissionalCad->setText(profissional->getConselho());
    ui->edPSCnsProfissionalCad->setText(profissional->getCns());
    ui->edPSCpfProfissionalCad->setText(profissional->getCpf());
    ui->edPSNomeProfissionalCad->setFocus(Qt::OtherFocusReason);
    // The links come last, once the professional is known to exist.
    carregarLinks(profissional->getCodigo());
}

void TPaginaProfissional::edPSCnesProfissionalCadExit()
{
    const QString cnes = ui->edPSCnesProfissionalCad->text();
    QStringList itens;
    if (!cnes.isEmpty()) {
        // The municipality is passed empty, where the establishment register passes the station's
        // own. An entry reads "1234567 - RAZÃO SOCIAL -> NOME", beginning with the code.
        for (const auto& estabelecimento : TEstabelecimento::buscarEstabelecimento(QString(), cnes))
            itens << estabelecimento->getCodCnesDv() + QStringLiteral(" - ") + estabelecimento->getRazaoSocial()
                         + QStringLiteral(" -> ") + estabelecimento->getNome();
    }
    // An empty CNES arrives here with no items, so an entry found for an earlier code does not
    // stay in the combo.
    preencherComboCodigo(ui->cbCnesProfissionalCad, ui->edPSCnesProfissionalCad, itens);
}

void TPaginaProfissional::edPSCboProfissionalCadExit()
{
    const QString cbo = ui->edPSCboProfissionalCad->text();
    QStringList itens;
    if (!cbo.isEmpty()) {
        // Only the code is given; the other three criteria stay empty. Entries have the form "code
        // - description".
        for (const auto& ocupacao : TCBO::buscarCBO(QString(), QString(), cbo, QString()))
            itens << ocupacao->getCodigo() + QStringLiteral(" - ") + ocupacao->getDescricao();
    }
    preencherComboCodigo(ui->cbCboProfissionalCad, ui->edPSCboProfissionalCad, itens);
}

void TPaginaProfissional::edPSCnesProfissionalCadKeyUp(int tecla)
{
    // Every establishment, of whatever municipality.
    if (abrirPesquisaEstabelecimento(ui->edPSCnesProfissionalCad, ui->cbCnesProfissionalCad, tecla, 9,
                                     QStringLiteral("S")))
        edPSCnesProfissionalCadExit();
}

void TPaginaProfissional::edPSCboProfissionalCadKeyUp(int tecla)
{
    // After a choice in the search the exit handler runs directly, so the combo shows the
    // description without waiting for the focus to move.
    if (abrirPesquisaCBO(ui->edPSCboProfissionalCad, ui->cbCboProfissionalCad, tecla, 15, nullptr, nullptr))
        edPSCboProfissionalCadExit();
}

void TPaginaProfissional::btnInformacaoProfissionalGravarClick()
{
    // A link needs the code of a professional already stored. A new one has to be saved and then
    // picked from the list before links can be added.
    if (ui->edPSCodigoProfissional->text().isEmpty()) {
        mensagemAviso(QStringLiteral("Selecione primeiramente um profissional."));
        return;
    }
    // The codes as typed now, looked up as on leaving their fields.
    edPSCnesProfissionalCadExit();
    edPSCboProfissionalCadExit();
    // The combo, not the edit, decides: an index below 0 means the lookup just made did not settle
    // on an establishment, whether the field was empty or its code unknown.
    if (ui->cbCnesProfissionalCad->currentIndex() < 0) {
        mensagemAviso(QStringLiteral("Informe CNES da informação Profissional."));
        ui->edPSCnesProfissionalCad->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Same test for the occupation, made after the CNES so that one message appears at a time.
    if (ui->cbCboProfissionalCad->currentIndex() < 0) {
        mensagemAviso(QStringLiteral("Informe CBO da informação Profissional."));
        ui->edPSCboProfissionalCad->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Kept in a local variable because the link, the reload of the grid and the clearing at the
    // end follow one another, and the edit is not to be relied on after that.
    const QString codigo = ui->edPSCodigoProfissional->text();
    TProfissionalCnesCbo link;
    link.setCodProfissional(codigo);
    link.setCodCnes(ui->edPSCnesProfissionalCad->text());
    link.setCodCbo(ui->edPSCboProfissionalCad->text());
    TProfissionalCnesCbo::gravarProfissionalCnesCbo(&link);
    // Reloaded before the fields are cleared, so the grid shows the links of this professional,
    // the new one included if it was stored.
    carregarLinks(codigo);
    limparCamposAtendimento(&janela, 0);
}

void TPaginaProfissional::btnInformacaoProfissionalExcluirClick()
{
    TKUVStringGrid* grade = ui->gridInformacaoProfissional;
    TProfissionalCnesCbo link;
    // A link is named by three values together: professional, CNES and CBO. Columns 2 and 4 are
    // only descriptions and are not read.
    link.setCodProfissional(celulaAtual(grade, 0));
    link.setCodCnes(celulaAtual(grade, 1));
    link.setCodCbo(celulaAtual(grade, 3));
    // An empty professional code means that no link is selected; the other two cells need no check
    // of their own.
    if (link.getCodProfissional().isEmpty()) {
        mensagemInformacao(QStringLiteral("Por Favor, selecione um registro para exclusão!"));
        return;
    }
    Mensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    pergunta.titulo = QStringLiteral("Atenção");
    pergunta.texto = QStringLiteral("Deseja realmente excluir o registro?");
    pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
    // Any answer but Yes keeps the link.
    if (Plataforma::atual().mostrarMensagem(pergunta) != QMessageBox::Yes)
        return;
    TProfissionalCnesCbo::deletarProfissionalCnesCbo(&link);
    // The code comes from the row just removed, not from the edit, so the grid reloads for the
    // professional whose link was deleted.
    carregarLinks(link.getCodProfissional());
    limparCamposAtendimento(&janela, 0);
}
