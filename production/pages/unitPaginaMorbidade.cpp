/*
 * Lets the user list, search, enter, change and delete the morbidity counts of the open
 * competence. Clicking a grid row reads that record again and puts its code in edPSCodMorbidade;
 * this field then decides whether a save updates or inserts, and it names the record a deletion
 * removes. Each typed code has a combo filled when the edit is left, and the save demands text in
 * both. The grid is refilled after a save or a deletion, so it shows what is stored and not what
 * was typed.
 */
#include "production/pages/unitPaginaMorbidade.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "production/model/unitMorbidade.h"
#include "reference/model/unitCID.h"
#include "reference/search/unitCamposPrincipal.h"
#include "reference/search/unitFrmPesquisar.h"
#include "ui_unitPaginaMorbidade.h"

namespace {

// The cell order is tied to montarGrade's titles in the constructor: the code goes first into the
// hidden column, then eight values under the eight titles. Adding a column means changing both
// places.
std::vector<QStringList> linhasDaGrade(const Lista<TMorbidade>& lista)
{
    std::vector<QStringList> linhas;
    for (const auto& m : lista)
        linhas.push_back({m->getCodigo(), m->getCNES(), m->getCBO(), m->getCID(), m->getIdade(), m->getQtdMasculino(),
                          m->getQtdFeminino(), m->getMes(), m->getAno()});
    return linhas;
}

} // namespace

// The indicePagina passed on is this class's constant, 34, which hides the base's private member
// of the same name.
TPaginaMorbidade::TPaginaMorbidade(TfrmPrincipal& janela, QWidget* parent)
    : TPaginaMapa(janela, indicePagina, 3, parent)
    , ui(std::make_unique<Ui::TPaginaMorbidade>())
{
    ui->setupUi(this);
    // Titles and widths pair by position: "CBO" is the second of each list, so it gets width 123
    // and stands in grid column 2, after the hidden code.
    montarGrade(ui->gridMorbidade,
                {QStringLiteral("Estab. Saúde (CNES)"), QStringLiteral("CBO"), QStringLiteral("CID"),
                 QStringLiteral("Idade"), QStringLiteral("Qtd. Masculino"), QStringLiteral("Qtd. Feminino"),
                 QStringLiteral("Mês"), QStringLiteral("Ano")},
                {125, 123, 75, 50, 96, 88, 47, 83});

    // Only this search gets a filter: it is held to the station's municipality, as
    // itensEstabelecimento is, so that both look among the same establishments.
    ligarCodigo(ui->edPSCnesMorbidade, [this] { edPSCnesMorbidadeExit(); }, [this] {
        pesquisar(ui->edPSCnesMorbidade, ui->cbCnesMorbidade, 9, QStringLiteral("Estabelecimento de Saúde"),
                  [](TfrmPesquisar& d) { d.setMunicipio(municipioDaEstacao()); });
    });
    ligarCodigo(ui->edPSCboMorbidade, [this] { edPSCboMorbidadeExit(); },
                [this] { pesquisar(ui->edPSCboMorbidade, ui->cbCboMorbidade, 10, QStringLiteral("CBO")); });
    ligarCodigo(ui->edPSCidMorbidade, [this] { edPSCidMorbidadeExit(); },
                [this] { pesquisar(ui->edPSCidMorbidade, ui->cbCidMorbidade, 11, QStringLiteral("CID")); });
    for (QLineEdit* campo : {ui->edPSQtdMorbidadeMasc, ui->edPSQtdMorbidadeFemi, ui->edPSIdadeMorbidade})
        janela.ligarNumeros(campo);

    connect(ui->btnGravarMorbidade, &QPushButton::clicked, this, tratador([this] { btnGravarMorbidadeClick(); }));
    connect(ui->btnCancelarMorbidade, &QPushButton::clicked, this, tratador([this] { btnCancelarMorbidadeClick(); }));
    connect(ui->btnExcluirMorbidade, &QPushButton::clicked, this, tratador([this] { btnExcluirMorbidadeClick(); }));
    connect(ui->btnConsultarMorbidade, &QPushButton::clicked, this, tratador([this] { btnConsultarMorbidadeClick(); }));
    connect(ui->btnConsultarGeralMorbidade, &QPushButton::clicked, this,
            tratador([this] { btnConsultarGeralMorbidadeClick(); }));
    connect(ui->gridMorbidade, &TKUVStringGrid::click, this, tratador([this] { gridMorbidadeClick(); }));

    // The 3 must match the item number given to the base constructor, because abrirMapa opens the
    // page through that one.
    janela.ligarItemBarra(QStringLiteral("barProducaoMensal"), 3, this, [this] { barProducaoMensalItems3Click(); });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TPaginaMorbidade::~TPaginaMorbidade() = default;

void TPaginaMorbidade::barProducaoMensalItems3Click()
{
    // While the navigation is locked the grid and the focus stay as they are.
    if (!abrirMapa())
        return;
    preencherGridMorbidade();
    ui->edPSCnesMorbidade->setFocus(Qt::OtherFocusReason);
}

void TPaginaMorbidade::preencherGridMorbidade()
{
    int mes = 0;
    int ano = 0;
    // The condition runs first, so mes and ano are already filled when the query takes them.
    // Without a competence an empty list is shown, which keeps rows of an earlier one from staying
    // in the grid.
    mostrarLinhas(ui->gridMorbidade, competencia(mes, ano) ? linhasDaGrade(TMorbidade::buscarMorbidades(mes, ano))
                                                           : std::vector<QStringList>());
}

void TPaginaMorbidade::btnGravarMorbidadeClick()
{
    int mes = 0;
    int ano = 0;
    // The competence is asked first, as mes and ano go into the record below. Then each typed code
    // is checked before its combo: a CNES typed but with an empty combo gets past "Informe CNES!"
    // and stops at "Verifique CNES!", because the lookup gave no entry for it.
    exigirCompetencia(mes, ano);
    exigirTexto(ui->edPSCnesMorbidade, ui->edPSCnesMorbidade->text(), QStringLiteral("Informe CNES!"));
    exigirTexto(ui->edPSCnesMorbidade, ui->cbCnesMorbidade->currentText(), QStringLiteral("Verifique CNES!"));
    exigirTexto(ui->edPSCboMorbidade, ui->edPSCboMorbidade->text(), QStringLiteral("Informe CBO!"));
    exigirTexto(ui->edPSCboMorbidade, ui->cbCboMorbidade->currentText(), QStringLiteral("Verifique CBO!"));
    exigirTexto(ui->edPSCidMorbidade, ui->edPSCidMorbidade->text(), QStringLiteral("Informe CID!"));
    exigirTexto(ui->edPSCidMorbidade, ui->cbCidMorbidade->currentText(), QStringLiteral("Verifique CID!"));
    exigirTexto(ui->edPSQtdMorbidadeMasc, ui->edPSQtdMorbidadeMasc->text(),
                QStringLiteral("Informe valor 0 para Masculino, caso não exista informação!"));
    exigirTexto(ui->edPSQtdMorbidadeFemi, ui->edPSQtdMorbidadeFemi->text(),
                QStringLiteral("Informe valor 0 para Feminino, caso não exista informação!"));

    TMorbidade morbidade;
    morbidade.setCNES(ui->edPSCnesMorbidade->text());
    morbidade.setCBO(ui->edPSCboMorbidade->text());
    morbidade.setCID(ui->edPSCidMorbidade->text());
    morbidade.setIdade(ui->edPSIdadeMorbidade->text());
    morbidade.setQtdMasculino(ui->edPSQtdMorbidadeMasc->text());
    morbidade.setQtdFeminino(ui->edPSQtdMorbidadeFemi->text());
    // The month is stored as two digits, so 3 becomes "03", while the year is written as it is.
    morbidade.setMes(completarComZeros(QString::number(mes), 2));
    morbidade.setAno(QString::number(ano));

    // gridMorbidadeClick puts the code here when a record is loaded, so a filled field means an
    // update and an empty one an insert. The insert is only tried when getMaxCodigo gives zero or
    // more.
    const QString codigo = ui->edPSCodMorbidade->text();
    if (!codigo.isEmpty()) {
        morbidade.setCodigo(codigo);
        // A count that was not written keeps its fields for another try.
        if (TMorbidade::atualizarMorbidade(&morbidade) > 0)
            limparCamposAtendimento(this, 0);
    } else if (TMorbidade::getMaxCodigo() >= 0 && TMorbidade::inserirMorbidade(&morbidade) > 0) {
        // Yes keeps CNES, CBO and CID with their combos, so that several ages can be entered in a
        // row for the same three codes; the focus goes to the age. No empties everything and
        // starts again at the CNES.
        if (mensagemConfirmacao(QStringLiteral("Atenção"), QStringLiteral("Deseja alterar apenas Informações adicionais?"))) {
            limparCamposAtendimento(this, 1);
            ui->edPSIdadeMorbidade->setFocus(Qt::OtherFocusReason);
        } else {
            limparCamposAtendimento(this, 0);
            ui->edPSCnesMorbidade->setFocus(Qt::OtherFocusReason);
        }
    }
    // Runs after a failed write too, leaving the grid in step with what is stored.
    preencherGridMorbidade();
}

void TPaginaMorbidade::gridMorbidadeClick()
{
    const QString codigo = codigoDaLinha(ui->gridMorbidade);
    if (codigo.isEmpty())
        return;
    // The record is read again by its code instead of being taken from the cells, since it may
    // have changed or gone since the grid was filled.
    const auto morbidade = TMorbidade::carregarMorbidade(codigo);
    if (!morbidade) {
        mensagem(QStringLiteral("O registro não existe mais; a lista foi atualizada."));
        preencherGridMorbidade();
        return;
    }
    ui->edPSCodMorbidade->setText(morbidade->getCodigo());
    ui->edPSCnesMorbidade->setText(morbidade->getCNES());
    ui->edPSCboMorbidade->setText(morbidade->getCBO());
    ui->edPSCidMorbidade->setText(morbidade->getCID());
    ui->edPSIdadeMorbidade->setText(morbidade->getIdade());
    ui->edPSQtdMorbidadeMasc->setText(morbidade->getQtdMasculino());
    ui->edPSQtdMorbidadeFemi->setText(morbidade->getQtdFeminino());
    // setText runs no exit handler, so the combos are not filled yet. Leaving this edit fills the
    // CNES combo and then those of the CBO and the CID, which the save needs.
    ui->edPSCnesMorbidade->setFocus(Qt::OtherFocusReason);
}

void TPaginaMorbidade::btnExcluirMorbidadeClick()
{
    // The deletion goes by the record loaded in the fields, not by the row the grid happens to
    // stand on.
    if (ui->edPSCodMorbidade->text().isEmpty()) {
        mensagem(QStringLiteral("Por Favor, selecione um registro para exclusão!"));
        return;
    }
    if (!mensagemConfirmacao(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente excluir o registro?")))
        return;
    TMorbidade morbidade;
    morbidade.setCodigo(ui->edPSCodMorbidade->text());
    // A negative result is the failure; zero, when no row was removed, clears the fields just like
    // a success.
    const int excluidas = TMorbidade::excluirMorbidade(&morbidade);
    preencherGridMorbidade();
    // After a failure the loaded count stays in the fields.
    if (excluidas >= 0)
        limparCamposAtendimento(this, 0);
}

void TPaginaMorbidade::btnConsultarMorbidadeClick()
{
    // One criterion is enough: with only a CID typed, the other two go into the filter as empty
    // texts, and the competence still narrows the search.
    if (ui->edPSCnesMorbidade->text().isEmpty() && ui->edPSCboMorbidade->text().isEmpty()
        && ui->edPSCidMorbidade->text().isEmpty()) {
        mensagem(QStringLiteral("Um dos seguintes parâmetros deve ser informado: CNES, CBO ou CID."));
        return;
    }
    TMorbidade filtro;
    filtro.setCNES(ui->edPSCnesMorbidade->text());
    filtro.setCBO(ui->edPSCboMorbidade->text());
    filtro.setCID(ui->edPSCidMorbidade->text());
    int mes = 0;
    int ano = 0;
    mostrarLinhas(ui->gridMorbidade, competencia(mes, ano)
                                         ? linhasDaGrade(TMorbidade::consultarMorbidade(mes, ano, filtro))
                                         : std::vector<QStringList>());
}

void TPaginaMorbidade::btnConsultarGeralMorbidadeClick()
{
    // Brings back the unfiltered list after a search.
    preencherGridMorbidade();
}

void TPaginaMorbidade::btnCancelarMorbidadeClick()
{
    limparCamposAtendimento(this, 0);
    fecharMapa();
}

void TPaginaMorbidade::limparCampos(int modo)
{
    // The code is cleared in both modes, and that is what makes the next save insert a new record
    // instead of overwriting the last one.
    for (QLineEdit* campo : {ui->edPSCodMorbidade, ui->edPSIdadeMorbidade, ui->edPSQtdMorbidadeMasc,
                             ui->edPSQtdMorbidadeFemi})
        campo->clear();
    if (modo != 0)
        return;
    for (QLineEdit* campo : {ui->edPSCnesMorbidade, ui->edPSCboMorbidade, ui->edPSCidMorbidade})
        campo->clear();
    for (QComboBox* combo : {ui->cbCnesMorbidade, ui->cbCboMorbidade, ui->cbCidMorbidade})
        combo->clear();
}

void TPaginaMorbidade::edPSCnesMorbidadeExit()
{
    const QString cnes = ui->edPSCnesMorbidade->text();
    preencherComboCodigo(ui->cbCnesMorbidade, ui->edPSCnesMorbidade,
                         cnes.isEmpty() ? QStringList() : itensEstabelecimento(cnes));
    // An empty CNES empties its own combo and stops there, leaving the CBO and CID combos
    // untouched.
    if (cnes.isEmpty())
        return;
    edPSCboMorbidadeExit();
    edPSCidMorbidadeExit();
}

void TPaginaMorbidade::edPSCboMorbidadeExit()
{
    const QString cbo = ui->edPSCboMorbidade->text();
    // An empty edit gives an empty list without running a query.
    preencherComboCodigo(ui->cbCboMorbidade, ui->edPSCboMorbidade, cbo.isEmpty() ? QStringList() : itensCBO(cbo));
}

void TPaginaMorbidade::edPSCidMorbidadeExit()
{
    QStringList itens;
    if (!ui->edPSCidMorbidade->text().isEmpty())
        for (const auto& c : TCID::buscarCIDs(ui->edPSCidMorbidade->text(), QString()))
            itens << c->getCodigo() + QStringLiteral(" - ") + c->getDescricao();
    // A CID is chosen at any length: a three-character code is complete too.
    preencherComboCodigo(ui->cbCidMorbidade, ui->edPSCidMorbidade, itens, true);
}
