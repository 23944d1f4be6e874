/*
 * Keeps the register of health establishments of the station's municipality. Opening the page
 * fills the grid; a click on a row loads that establishment into the fields and remembers its CNES
 * in cnesEditado, which makes the next save an update instead of an insert. Saving runs its checks
 * one after the other, writes, reloads the grid and empties the fields when something was stored.
 * Leaving the municipality field, or picking a municipality in the F10 search, looks up its name
 * through the same exit handler.
 */
#include "reference/pages/unitPaginaEstabelecimento.h"

#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/pages/unitPaginasCadastro.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "ui_unitPaginaEstabelecimento.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Used both to bind the bar item and to ask whether it may be opened; the two calls need the same
// bar and the same index 5.
const QString barraCadastro = QStringLiteral("barCadastro");

// Only "N" is stored by the register for a unit that is no CEO; a unit the
// health-unit update wrote has no indicator at all and is no CEO either.
bool ehCEO(const QString& indicador)
{
    // Trimmed first, so an indicator of blanks counts as missing: "  " and "N " both give false,
    // "S" gives true.
    const QString valor = indicador.trimmed();
    return !valor.isEmpty() && valor != QLatin1String("N");
}

} // namespace

TPaginaEstabelecimento::TPaginaEstabelecimento(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaEstabelecimento>())
{
    ui->setupUi(this);
    for (QLineEdit* campo : {ui->edtCNESEstabelecimentoSaude, ui->edtNomeEstabelecimentoSaude,
                             ui->edtRazaoSocialEstabelecimentoSaude, ui->edtCodigoSIASUSEstabelecimentoSaude,
                             ui->edtMunicipioEstabelecimentoSaude})
        exigirMaiusculas(campo);
    janela.ligarNumeros(ui->edtCNESEstabelecimentoSaude);
    janela.ligarNumeros(ui->edtMunicipioEstabelecimentoSaude);
    // Each code field is made as wide as its maximum length plus one zero, with 16 pixels for
    // frame and margins. A maxLength of 7 gives the width of eight zeros plus 16.
    const QFontMetrics medida(font());
    for (QLineEdit* campo : {ui->edtCNESEstabelecimentoSaude, ui->edtCodigoSIASUSEstabelecimentoSaude,
                             ui->edtMunicipioEstabelecimentoSaude})
        campo->setFixedWidth(medida.horizontalAdvance(QString(campo->maxLength() + 1, QLatin1Char('0'))) + 16);
    // Starts without a choice, so that the save can tell "not answered" (index below 0) from "no"
    // (index 0).
    ui->cbIndicadorCEOEstabelecimentoSaude->setCurrentIndex(-1);

    // The column order has to match the rows built in preencherGridEstabelecimentoSaude, and
    // column 0 has to stay the CNES, because gridEstabelecimentoSaudeClick finds the record by it.
    configurarGrade(ui->gridEstabelecimentoSaude,
                    {QStringLiteral("CNES"), QStringLiteral("Nome"), QStringLiteral("Razão Social"),
                     QStringLiteral("Cód. SIASUS"), QStringLiteral("CEO")},
                    {70, 265, 265, 90, 40});

    // This edit alone is watched: eventFilter turns its loss of focus and its key releases into
    // the two handlers of the municipality.
    ui->edtMunicipioEstabelecimentoSaude->installEventFilter(this);
    connect(ui->gridEstabelecimentoSaude, &TKUVStringGrid::click, this,
            tratador([this] { gridEstabelecimentoSaudeClick(); }));
    connect(ui->btnGravarEstabelecimentoSaude, &QPushButton::clicked, this,
            tratador([this] { btnGravarEstabelecimentoSaudeClick(); }));
    connect(ui->btnCancelarEstabelecimentoSaude, &QPushButton::clicked, this,
            tratador([this] { btnCancelarEstabelecimentoSaudeClick(); }));
    connect(ui->btnConsultarEstabelecimentoSaude, &QPushButton::clicked, this,
            tratador([this] { btnConsultarEstabelecimentoSaudeClick(); }));
    janela.ligarItemBarra(barraCadastro, 5, this, [this] { barCadastroItems5Click(); });
}

TPaginaEstabelecimento::~TPaginaEstabelecimento() = default;

bool TPaginaEstabelecimento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->edtMunicipioEstabelecimentoSaude) {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Switching to another window or opening a popup menu also takes the focus away, but
            // the user has not left the field then, so no lookup is made.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                executarTratador([this] { edtMunicipioEstabelecimentoSaudeExit(); });
        } else if (evento->type() == QEvent::KeyRelease) {
            // F10 is translated to teclaF10 and every other key to 0, so the handler runs on each
            // key release but receives only these two values.
            const int tecla = static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10 ? teclaF10 : 0;
            executarTratador([this, tecla] { edtMunicipioEstabelecimentoSaudeKeyUp(tecla); });
        }
    }
    // The event still goes on to the base class, so the edit does its own focus and key handling
    // too.
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaEstabelecimento::barCadastroItems5Click()
{
    // When the item may not be opened, neither the grid nor the focus is touched.
    if (!janela.abrirSeLiberada(barraCadastro, 5))
        return;
    preencherGridEstabelecimentoSaude(ui->gridEstabelecimentoSaude, nullptr);
    ui->edtCNESEstabelecimentoSaude->setFocus(Qt::OtherFocusReason);
}

// With a null cnes the whole municipality is listed; with an edit, its text narrows the search.
// Both cases stay within the station's municipality.
void TPaginaEstabelecimento::preencherGridEstabelecimentoSaude(TKUVStringGrid* grade, const QLineEdit* cnes)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each one set needs one restore. The destructor does it on
    // every way out, also when a query throws.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;

    QString municipio;
    if (const auto parametro = TParametroUsuario::buscarParametroUsuario())
        municipio = parametro->getMunicipio().getCodigo();
    // Stays empty when there is no municipality or no match, and the grid is then filled with no
    // rows instead of keeping the earlier ones.
    QList<QStringList> linhas;
    // A station without parameters has no municipality of its own: nothing to list.
    if (!municipio.isEmpty()) {
        const Lista<TEstabelecimento> estabelecimentos =
            cnes ? TEstabelecimento::buscarEstabelecimento(municipio, cnes->text())
                 : TEstabelecimento::pesquisarEstabelecimentoPorMunicipio(municipio);
        // One cell for each title given to configurarGrade, in the same order; the stored
        // indicator is shown as SIM or NÃO.
        for (const auto& estabelecimento : estabelecimentos)
            linhas << QStringList{estabelecimento->getCodCnesDv(), estabelecimento->getNome(),
                                  estabelecimento->getRazaoSocial(), estabelecimento->getCodSiasus(),
                                  ehCEO(estabelecimento->getIndCeo()) ? QStringLiteral("SIM") : QStringLiteral("NÃO")};
    }
    preencherGrade(grade, linhas);
}

void TPaginaEstabelecimento::btnConsultarEstabelecimentoSaudeClick()
{
    if (ui->edtCNESEstabelecimentoSaude->text().isEmpty()) {
        mensagemAviso(QStringLiteral("Informe o CNES."));
        ui->edtCNESEstabelecimentoSaude->setFocus(Qt::OtherFocusReason);
        return;
    }
    preencherGridEstabelecimentoSaude(ui->gridEstabelecimentoSaude, ui->edtCNESEstabelecimentoSaude);
}

void TPaginaEstabelecimento::gridEstabelecimentoSaudeClick()
{
    const QString cnes = celulaAtual(ui->gridEstabelecimentoSaude, 0);
    if (cnes.isEmpty())
        return;
    const auto estabelecimento = TEstabelecimento::pesquisarCodDVEstabelecimento(cnes);
    // An establishment deleted meanwhile leaves the fields as they are.
    if (!estabelecimento)
        return;
    // The CNES field can be retyped before the save, so the stored key is kept apart. It later
    // finds the row to update and shows whether the CNES was changed.
    cnesEditado = estabelecimento->getCodCnesDv();
    ui->edtCNESEstabelecimentoSaude->setText(estabelecimento->getCodCnesDv());
    ui->edtNomeEstabelecimentoSaude->setText(estabelecimento->getNome());
    ui->edtRazaoSocialEstabelecimentoSaude->setText(estabelecimento->getRazaoSocial());
    ui->edtCodigoSIASUSEstabelecimentoSaude->setText(estabelecimento->getCodSiasus());
    // Holds the six-digit CNES as stored. The save reads it to recognise an edit and to write the
    // same value back when the CNES stays the same.
    ui->edtCNESControleEstabelecimentoSaude->setText(estabelecimento->getCodCnes());
    // The units of the state's list name their municipality with the check
    // digit; the edit takes the code without it.
    ui->edtMunicipioEstabelecimentoSaude->setText(estabelecimento->getMunicipio().getCodigo().left(6));
    // Setting the text in code causes no loss of focus, so the lookup of the municipality's name
    // is called directly.
    edtMunicipioEstabelecimentoSaudeExit();
    // Index 1 stands for a CEO unit and 0 for any other, including one stored without an
    // indicator; a loaded record thus always has an answer.
    ui->cbIndicadorCEOEstabelecimentoSaude->setCurrentIndex(ehCEO(estabelecimento->getIndCeo()) ? 1 : 0);
    ui->edtNomeEstabelecimentoSaude->setFocus(Qt::OtherFocusReason);
}

void TPaginaEstabelecimento::edtMunicipioEstabelecimentoSaudeExit()
{
    // Shared by the loss of focus, the F10 search and the click on the grid. Only the code edit
    // and the name combo are passed; the optional targets stay null.
    carregarMunicipio(ui->edtMunicipioEstabelecimentoSaude, ui->cbNomeMunicipioEstabelecimentoSaude, nullptr, nullptr,
                      nullptr, nullptr, QString());
}

void TPaginaEstabelecimento::edtMunicipioEstabelecimentoSaudeKeyUp(int tecla)
{
    // When the search reports a choice, the exit handler runs at once, so the combo matches the
    // new code before the user leaves the field.
    if (abrirPesquisaMunicipio(ui->edtMunicipioEstabelecimentoSaude, ui->cbNomeMunicipioEstabelecimentoSaude, tecla,
                               2))
        edtMunicipioEstabelecimentoSaudeExit();
}

void TPaginaEstabelecimento::btnGravarEstabelecimentoSaudeClick()
{
    // Shows the message, puts the focus on the field at fault and ends the whole save. The code
    // below relies on abortarSilenciosamente not returning: after each call to recusar there is no
    // return, and the next lines take the check as passed.
    const auto recusar = [](QWidget* campo, const QString& texto) {
        mensagemAviso(texto);
        campo->setFocus(Qt::OtherFocusReason);
        abortarSilenciosamente();
    };
    const QString cnes = ui->edtCNESEstabelecimentoSaude->text();
    if (cnes.trimmed().isEmpty())
        recusar(ui->edtCNESEstabelecimentoSaude, QStringLiteral("Informe CNES do Estabelecimento."));
    // Counts the characters as typed: "123456" is refused, "1234567" goes on.
    if (cnes.size() < 7)
        recusar(ui->edtCNESEstabelecimentoSaude, QStringLiteral("Verifique CNES, tamanho máximo = 07."));
    if (ui->edtNomeEstabelecimentoSaude->text().trimmed().isEmpty())
        recusar(ui->edtNomeEstabelecimentoSaude, QStringLiteral("Informe o Nome do Estabelecimento."));
    if (ui->edtRazaoSocialEstabelecimentoSaude->text().trimmed().isEmpty())
        recusar(ui->edtRazaoSocialEstabelecimentoSaude, QStringLiteral("Informe a Razão Social do Estabelecimento."));
    const QString municipio = ui->edtMunicipioEstabelecimentoSaude->text();
    if (municipio.trimmed().isEmpty())
        recusar(ui->edtMunicipioEstabelecimentoSaude, QStringLiteral("Informe o Município do Estabelecimento."));
    // A code only begun ("27") lists its municipalities without being one.
    if (!TMunicipio::buscarMunicipio(municipio))
        recusar(ui->edtMunicipioEstabelecimentoSaude, QStringLiteral("Município inválido."));
    if (ui->cbIndicadorCEOEstabelecimentoSaude->currentIndex() < 0)
        recusar(ui->cbIndicadorCEOEstabelecimentoSaude, QStringLiteral("Informe se o Estabelecimento é uma unidade CEO."));

    // An edit needs both marks left by a click on the grid. limparCampos empties cnesEditado, so
    // after a save or a cancel the next record is an insert.
    const bool edicao = !ui->edtCNESControleEstabelecimentoSaude->text().isEmpty() && !cnesEditado.isEmpty();
    // Professional links and attendances name the establishment by its CNES:
    // a CNES one of them names is not changed, or they would lose it.
    if (edicao && cnes != cnesEditado) {
        // Asked for the stored CNES, not the typed one, because links and attendances refer to the
        // old value.
        const int vinculos = TEstabelecimento::contarVinculos(cnesEditado);
        if (vinculos > 0)
            recusar(ui->edtCNESEstabelecimentoSaude,
                    QStringLiteral("O CNES %1 tem profissionais ou atendimentos vinculados e não pode ser alterado.")
                        .arg(cnesEditado));
        // The count failed: its box was shown.
        if (vinculos < 0)
            abortarSilenciosamente();
    }
    // A CNES is one establishment's: a new one, or one typed over the one
    // picked, is refused when another establishment has it.
    if (!edicao || cnes != cnesEditado) {
        // An edit that keeps its CNES does not get here, since the lookup would find the very
        // record being edited and refuse it.
        if (TEstabelecimento::pesquisarCodDVEstabelecimento(cnes))
            recusar(ui->edtCNESEstabelecimentoSaude,
                    QStringLiteral("O CNES %1 já pertence a outro Estabelecimento de Saúde.").arg(cnes));
    }

    TEstabelecimento estabelecimento;
    estabelecimento.setCodCnesDv(cnes);
    // The six-digit code is the CNES without its last digit: "1234567" gives "123456". An edit
    // with an unchanged CNES replaces it further down by the stored one.
    estabelecimento.setCodCnes(cnes.left(6));
    estabelecimento.setNome(ui->edtNomeEstabelecimentoSaude->text());
    estabelecimento.setRazaoSocial(ui->edtRazaoSocialEstabelecimentoSaude->text());
    estabelecimento.setCodSiasus(ui->edtCodigoSIASUSEstabelecimentoSaude->text());
    estabelecimento.getMunicipio().setCodigo(municipio);
    estabelecimento.setIndCeo(obterIndicadorCEO(ui->cbIndicadorCEOEstabelecimentoSaude));

    // Above 0 means stored and 0 that no row was there to update. A negative count matches neither
    // branch at the end, so the fields stay filled and no message is shown here.
    int gravados = 0;
    if (edicao) {
        // The six-digit CNES stored stays while the CNES itself is the same.
        if (cnes == cnesEditado)
            estabelecimento.setCodCnes(ui->edtCNESControleEstabelecimentoSaude->text());
        // The object already carries the new CNES, so the old one is passed separately to find the
        // row.
        gravados = TEstabelecimento::atualizarEstabSaude(&estabelecimento, cnesEditado);
    } else {
        gravados = TEstabelecimento::inserirEstabelecimento(&estabelecimento);
    }
    // Reloaded whatever the result, so the grid shows what the table holds now. The null argument
    // brings back the whole list even if a single CNES was searched before.
    preencherGridEstabelecimentoSaude(ui->gridEstabelecimentoSaude, nullptr);
    // No message confirms a save; what was typed stays when nothing was saved.
    if (gravados > 0) {
        limparCampos();
    } else if (gravados == 0) {
        mensagemAviso(QStringLiteral("O Estabelecimento de Saúde não foi atualizado: ele não existe mais."));
    }
}

void TPaginaEstabelecimento::limparCampos()
{
    // cnesEditado is no widget and is therefore emptied separately. If it kept its value, the page
    // would still remember a record that is no longer in the fields.
    limparCamposEstabelecimento(this);
    cnesEditado.clear();
}

void TPaginaEstabelecimento::btnCancelarEstabelecimentoSaudeClick()
{
    limparCampos();
    janela.voltarPaginaInicial();
}
