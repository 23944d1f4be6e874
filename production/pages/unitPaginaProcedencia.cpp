/*
 * Runs the entry page for procedência counts: four code edits, each with a description combo, plus
 * a quantity and a grid of stored rows. Leaving a code edit refills its combo from a lookup, and
 * the save handler then reads three of those combos as proof that the code was found. The record
 * code in edPSCodProcedencia separates an update from an insert: a grid click fills it and
 * limparCampos empties it. Month and year are not kept here but fetched again through the
 * competence helpers for each query or save.
 */
#include "production/pages/unitPaginaProcedencia.h"

#include "core/model/unitMunicipio.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "production/model/unitProcedencia.h"
#include "reference/model/unitProcedimento.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitFrmPesquisar.h"
#include "ui_unitPaginaProcedencia.h"

namespace {

// Gives nine texts per record while the grid is set up with eight headings: the record code goes
// first, ahead of the headed columns. From the second text on, the order has to follow the
// headings given to montarGrade.
std::vector<QStringList> linhasDaGrade(const Lista<TProcedencia>& lista)
{
    std::vector<QStringList> linhas;
    for (const auto& p : lista)
        linhas.push_back({p->getCodigo(), p->getMunicipioOrigem(), p->getDescricaoMunicipio(), p->getCNES(),
                          p->getCBO(), p->getProcedimento(), p->getQuantidade(), p->getMes(), p->getAno()});
    return linhas;
}

} // namespace

TPaginaProcedencia::TPaginaProcedencia(TfrmPrincipal& janela, QWidget* parent)
    : TPaginaMapa(janela, indicePagina, 2, parent)
    , ui(std::make_unique<Ui::TPaginaProcedencia>())
{
    ui->setupUi(this);
    // Headings and widths match by position. The blank second heading stands over the
    // municipality's description, which follows its code.
    montarGrade(ui->gridProcedencia,
                {QStringLiteral("Município de origem"), QString(), QStringLiteral("Estab. Saúde (CNES)"),
                 QStringLiteral("CBO"), QStringLiteral("Procedimento"), QStringLiteral("Quantidade"),
                 QStringLiteral("Mês"), QStringLiteral("Ano")},
                {125, 313, 141, 78, 109, 82, 64, 64});

    // Each code edit gets two callbacks: the first refills its combo on leaving, the second opens
    // the search for that same edit and combo.
    ligarCodigo(ui->edPSMunicipioProcedencia, [this] { edPSMunicipioProcedenciaExit(); }, [this] {
        pesquisar(ui->edPSMunicipioProcedencia, ui->cbMunicipioProcedencia, 2, QStringLiteral("Município"));
    });
    ligarCodigo(ui->edPSCnesProcedencia, [this] { edPSCnesProcedenciaExit(); }, [this] {
        // The establishment search is given the station's municipality, not the municipality of
        // origin typed on this page.
        pesquisar(ui->edPSCnesProcedencia, ui->cbCnesProcedencia, 9, QStringLiteral("Estabelecimento de Saúde"),
                  [](TfrmPesquisar& d) { d.setMunicipio(municipioDaEstacao()); });
    });
    ligarCodigo(ui->edPSCboProcedencia, [this] { edPSCboProcedenciaExit(); }, [this] {
        // Establishment and professional are passed empty, so the CNES already typed does not
        // narrow the occupation search.
        pesquisar(ui->edPSCboProcedencia, ui->cbCboProcedencia, 10, QStringLiteral("CBO"), [](TfrmPesquisar& d) {
            d.setEstabelecimento(QString());
            d.setProfissional(QString());
        });
    });
    ligarCodigo(ui->edPSProcedimentoProcedencia, [this] { edPSProcedimentoProcedenciaExit(); }, [this] {
        // The CBO is read when the search opens, not when the page is built, so it is the one in
        // the field at that moment.
        pesquisar(ui->edPSProcedimentoProcedencia, ui->cbProcedimentoProcedencia, 4, QStringLiteral("Procedimento"),
                  [this](TfrmPesquisar& d) {
                      d.setCodigoRegistro(QString());
                      d.setCBO(ui->edPSCboProcedencia->text());
                  });
    });
    janela.ligarNumeros(ui->edPSQtdProcedencia);

    connect(ui->btnGravarProcedencia, &QPushButton::clicked, this, tratador([this] { btnGravarProcedenciaClick(); }));
    connect(ui->btnCancelarProcedencia, &QPushButton::clicked, this,
            tratador([this] { btnCancelarProcedenciaClick(); }));
    connect(ui->btnExcluirProcedencia, &QPushButton::clicked, this, tratador([this] { btnExcluirProcedenciaClick(); }));
    connect(ui->btnConsultarProcedencia, &QPushButton::clicked, this,
            tratador([this] { btnConsultarProcedenciaClick(); }));
    connect(ui->btnConsultaGeralProcedencia, &QPushButton::clicked, this,
            tratador([this] { btnConsultaGeralProcedenciaClick(); }));
    connect(ui->gridProcedencia, &TKUVStringGrid::click, this, tratador([this] { gridProcedenciaClick(); }));

    // The item index counts from zero, so 2 is the third item.
    janela.ligarItemBarra(QStringLiteral("barProducaoMensal"), 2, this, [this] { barProducaoMensalItems2Click(); });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TPaginaProcedencia::~TPaginaProcedencia() = default;

// When abrirMapa refuses, the grid and the focus stay as they were.
void TPaginaProcedencia::barProducaoMensalItems2Click()
{
    if (!abrirMapa())
        return;
    preencherGridProcedencia();
    ui->edPSMunicipioProcedencia->setFocus(Qt::OtherFocusReason);
}

void TPaginaProcedencia::preencherGridProcedencia()
{
    // competencia fills both variables and tells whether there is a competence. The condition runs
    // before the query is evaluated, so the query sees the filled values; without a competence the
    // grid receives an empty list instead of keeping old rows.
    int mes = 0;
    int ano = 0;
    mostrarLinhas(ui->gridProcedencia,
                  competencia(mes, ano) ? linhasDaGrade(TProcedencia::buscarProcedencias(mes, ano))
                                        : std::vector<QStringList>());
}

// The results of the exigir calls are not looked at, so they can stop the save only by throwing.
// They must therefore all stand before the first write.
void TPaginaProcedencia::btnGravarProcedenciaClick()
{
    int mes = 0;
    int ano = 0;
    exigirCompetencia(mes, ano);
    exigirTexto(ui->edPSMunicipioProcedencia, ui->edPSMunicipioProcedencia->text(),
                QStringLiteral("Informe Município de origem!"));
    exigirTexto(ui->edPSCnesProcedencia, ui->edPSCnesProcedencia->text(), QStringLiteral("Informe CNES!"));
    // A typed code is not enough: the combo is filled from the lookup, so its text shows that the
    // code was found.
    exigirTexto(ui->edPSCnesProcedencia, ui->cbCnesProcedencia->currentText(), QStringLiteral("Verifique CNES!"));
    exigirTexto(ui->edPSCboProcedencia, ui->edPSCboProcedencia->text(), QStringLiteral("Informe CBO!"));
    exigirTexto(ui->edPSCboProcedencia, ui->cbCboProcedencia->currentText(), QStringLiteral("verifique CBO!"));
    exigirTexto(ui->edPSProcedimentoProcedencia, ui->edPSProcedimentoProcedencia->text(),
                QStringLiteral("Informe Procedimento!"));
    // The procedure lookup also takes the CBO, so an empty combo can mean an unknown procedure or
    // one not found for that occupation.
    exigirTexto(ui->edPSProcedimentoProcedencia, ui->cbProcedimentoProcedencia->currentText(),
                QStringLiteral("Procedimento inválido ou incompatível com CBO informado!"));
    exigirTexto(ui->edPSQtdProcedencia, ui->edPSQtdProcedencia->text(), QStringLiteral("Informe Quantidade!"));

    TProcedencia procedencia;
    procedencia.setMunicipioOrigem(ui->edPSMunicipioProcedencia->text());
    procedencia.setCNES(ui->edPSCnesProcedencia->text());
    procedencia.setCBO(ui->edPSCboProcedencia->text());
    procedencia.setProcedimento(ui->edPSProcedimentoProcedencia->text());
    procedencia.setQuantidade(ui->edPSQtdProcedencia->text());
    // The month is stored as two characters, so 3 becomes "03".
    procedencia.setMes(completarComZeros(QString::number(mes), 2));
    procedencia.setAno(QString::number(ano));

    // A code here means the record was loaded from the grid and is updated in place. Without one a
    // record is inserted, but only if getMaxCodigo does not return a negative value; the && skips
    // the insert otherwise.
    const QString codigo = ui->edPSCodProcedencia->text();
    if (!codigo.isEmpty()) {
        procedencia.setCodigo(codigo);
        // A count that was not written keeps its fields for another try.
        if (TProcedencia::atualizarProcedencia(&procedencia) > 0)
            limparCamposAtendimento(this, 0);
    } else if (TProcedencia::getMaxCodigo() >= 0 && TProcedencia::inserirProcedencia(&procedencia) > 0) {
        // Yes clears the quantity but keeps the four codes and their combos, so the next count for
        // the same combination needs little typing. No empties everything and starts again at the
        // municipality.
        if (mensagemConfirmacao(QStringLiteral("Atenção"), QStringLiteral("Deseja alterar apenas Informações adicionais?"))) {
            limparCamposAtendimento(this, 1);
            ui->edPSQtdProcedencia->setFocus(Qt::OtherFocusReason);
        } else {
            limparCamposAtendimento(this, 0);
            ui->edPSMunicipioProcedencia->setFocus(Qt::OtherFocusReason);
        }
    }
    // Reached after a failed write as well, so the grid shows what is stored. It also replaces the
    // result of an earlier filtered search.
    preencherGridProcedencia();
}

void TPaginaProcedencia::gridProcedenciaClick()
{
    const QString codigo = codigoDaLinha(ui->gridProcedencia);
    if (codigo.isEmpty())
        return;
    // The record is read again by its code rather than copied from the grid cells, which may be
    // older than the database.
    const auto procedencia = TProcedencia::carregarProcedencia(codigo);
    if (!procedencia) {
        mensagem(QStringLiteral("O registro não existe mais; a lista foi atualizada."));
        preencherGridProcedencia();
        return;
    }
    ui->edPSCodProcedencia->setText(procedencia->getCodigo());
    ui->edPSMunicipioProcedencia->setText(procedencia->getMunicipioOrigem());
    ui->edPSCnesProcedencia->setText(procedencia->getCNES());
    ui->edPSCboProcedencia->setText(procedencia->getCBO());
    ui->edPSProcedimentoProcedencia->setText(procedencia->getProcedimento());
    ui->edPSQtdProcedencia->setText(procedencia->getQuantidade());
    // Only the edits were filled above. Leaving the municipality runs its lookup and the three
    // others, and that brings the combos in line with the loaded codes.
    ui->edPSMunicipioProcedencia->setFocus(Qt::OtherFocusReason);
}

// Works on the loaded record code, not on the grid's current row, so a row has to be clicked
// first.
void TPaginaProcedencia::btnExcluirProcedenciaClick()
{
    if (ui->edPSCodProcedencia->text().isEmpty()) {
        mensagem(QStringLiteral("Por Favor, selecione um registro para exclusão!"));
        return;
    }
    if (!mensagemConfirmacao(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente excluir o registro?")))
        return;
    TProcedencia procedencia;
    procedencia.setCodigo(ui->edPSCodProcedencia->text());
    // Zero rows is not treated as a failure: if the record was already gone, the fields are still
    // cleared. A negative result keeps them.
    const int excluidas = TProcedencia::excluirProcedencia(&procedencia);
    preencherGridProcedencia();
    // After a failure the loaded count stays in the fields.
    if (excluidas >= 0)
        limparCamposAtendimento(this, 0);
}

void TPaginaProcedencia::btnConsultarProcedenciaClick()
{
    // One filled code is enough; a quantity alone does not count as a criterion.
    if (ui->edPSMunicipioProcedencia->text().isEmpty() && ui->edPSCnesProcedencia->text().isEmpty()
        && ui->edPSCboProcedencia->text().isEmpty() && ui->edPSProcedimentoProcedencia->text().isEmpty()) {
        mensagem(QStringLiteral("Um dos seguintes parâmetros deve ser informado: MUNICÍPIO, CNES, CBO ou PROCEDIMENTO."));
        return;
    }
    // This record only carries the criteria and is not stored. Fields left blank go along as empty
    // texts, and the competence is passed separately.
    TProcedencia filtro;
    filtro.setMunicipioOrigem(ui->edPSMunicipioProcedencia->text());
    filtro.setCNES(ui->edPSCnesProcedencia->text());
    filtro.setCBO(ui->edPSCboProcedencia->text());
    filtro.setProcedimento(ui->edPSProcedimentoProcedencia->text());
    int mes = 0;
    int ano = 0;
    mostrarLinhas(ui->gridProcedencia,
                  competencia(mes, ano) ? linhasDaGrade(TProcedencia::consultarProcedencia(mes, ano, filtro))
                                        : std::vector<QStringList>());
}

void TPaginaProcedencia::btnConsultaGeralProcedenciaClick()
{
    preencherGridProcedencia();
}

void TPaginaProcedencia::btnCancelarProcedenciaClick()
{
    limparCamposAtendimento(this, 0);
    fecharMapa();
}

// The record code goes in both modes, so a later save inserts unless another row is picked first.
void TPaginaProcedencia::limparCampos(int modo)
{
    ui->edPSCodProcedencia->clear();
    ui->edPSQtdProcedencia->clear();
    if (modo != 0)
        return;
    for (QLineEdit* campo : {ui->edPSMunicipioProcedencia, ui->edPSCnesProcedencia, ui->edPSCboProcedencia,
                             ui->edPSProcedimentoProcedencia})
        campo->clear();
    // Clearing a combo removes its items as well as the shown text, so no description outlives its
    // code.
    for (QComboBox* combo : {ui->cbMunicipioProcedencia, ui->cbCnesProcedencia, ui->cbCboProcedencia,
                             ui->cbProcedimentoProcedencia})
        combo->clear();
}

void TPaginaProcedencia::edPSMunicipioProcedenciaExit()
{
    QStringList itens;
    const QString codigo = ui->edPSMunicipioProcedencia->text();
    if (!codigo.isEmpty())
        for (const auto& m : TMunicipio::buscarMunicipios(codigo))
            itens << m->getCodigo() + QStringLiteral(" - ") + m->getDescricao();
    // Also called with an empty list, so that a description from an earlier code does not remain.
    // An emptied municipality stops after this and leaves the three other combos alone.
    preencherComboCodigo(ui->cbMunicipioProcedencia, ui->edPSMunicipioProcedencia, itens);
    if (codigo.isEmpty())
        return;
    edPSCnesProcedenciaExit();
    edPSCboProcedenciaExit();
    edPSProcedimentoProcedenciaExit();
}

void TPaginaProcedencia::edPSCnesProcedenciaExit()
{
    const QString cnes = ui->edPSCnesProcedencia->text();
    preencherComboCodigo(ui->cbCnesProcedencia, ui->edPSCnesProcedencia,
                         cnes.isEmpty() ? QStringList() : itensEstabelecimento(cnes));
}

void TPaginaProcedencia::edPSCboProcedenciaExit()
{
    const QString cbo = ui->edPSCboProcedencia->text();
    preencherComboCodigo(ui->cbCboProcedencia, ui->edPSCboProcedencia, cbo.isEmpty() ? QStringList() : itensCBO(cbo));
}

void TPaginaProcedencia::edPSProcedimentoProcedenciaExit()
{
    // An empty procedure code runs no query and passes on an empty list. Otherwise the CBO typed
    // on the page takes part in the lookup.
    QStringList itens;
    if (!ui->edPSProcedimentoProcedencia->text().isEmpty())
        for (const auto& p : TProcedimento::buscarProcedimentos(ui->edPSProcedimentoProcedencia->text(),
                                                                ui->edPSCboProcedencia->text(), QString(), QString()))
            itens << p->getCodproc() + QStringLiteral(" - ") + p->getNome();
    preencherComboCodigo(ui->cbProcedimentoProcedencia, ui->edPSProcedimentoProcedencia, itens);
}
