/*
 * Keeps the attendance types: a grid lists them, a click copies one into the edits, and saving
 * either updates that type or inserts a new one. The field edPSCodigoTipoAtendimento carries the
 * state between these steps: filled by the grid click, it makes the save an update; emptied by
 * limparCampos, it makes the next save an insert. A successful save and a cancel both clear
 * through limparCamposAtendimento, which brings the page back to adding.
 */
#include "reference/pages/unitPaginaTipoAtendimento.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/model/codigos/unitTipoAtendimento.h"
#include "reference/pages/unitPaginasCadastro.h"
#include "reference/search/unitCamposPrincipal.h"
#include "ui_unitPaginaTipoAtendimento.h"

namespace {
const QString barraCadastro = QStringLiteral("barCadastro");
}

TPaginaTipoAtendimento::TPaginaTipoAtendimento(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaTipoAtendimento>())
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edPSdescricaoTipoAtendimento);
    exigirMaiusculas(ui->edcodvalido);
    configurarGrade(ui->gridTipoAtendimento,
                    {QString(), QStringLiteral("Tipo de Atendimento"), QStringLiteral("Cód. Válido")}, {60, 520, 110});

    connect(ui->gridTipoAtendimento, &TKUVStringGrid::click, this, tratador([this] { gridTipoAtendimentoClick(); }));
    connect(ui->btnGravarTipoAtendimento, &QPushButton::clicked, this,
            tratador([this] { btnGravarTipoAtendimentoClick(); }));
    connect(ui->btnCancelarTipoAtendimento, &QPushButton::clicked, this,
            tratador([this] { btnCancelarTipoAtendimentoClick(); }));
    janela.ligarItemBarra(barraCadastro, 3, this, [this] { barCadastroItems3Click(); });
}

TPaginaTipoAtendimento::~TPaginaTipoAtendimento() = default;

void TPaginaTipoAtendimento::barCadastroItems3Click()
{
    if (!janela.abrirSeLiberada(barraCadastro, 3))
        return;
    preencherGridTipoAtendimento();
    ui->edPSdescricaoTipoAtendimento->setFocus(Qt::OtherFocusReason);
}

void TPaginaTipoAtendimento::preencherGridTipoAtendimento()
{
    QList<QStringList> linhas;
    for (const auto& tipo : TTipoAtendimento::buscarTiposAtendimento())
        linhas << QStringList{tipo->getCod(), tipo->getDescricao(), tipo->getCodValido()};
    preencherGrade(ui->gridTipoAtendimento, linhas);
}

void TPaginaTipoAtendimento::gridTipoAtendimentoClick()
{
    // Column 0 is the code; celulaAtual gives an empty text for the title row and for the blank
    // row an empty grid keeps, so both end in the message.
    const QString codigo = celulaAtual(ui->gridTipoAtendimento, 0);
    if (codigo.isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("Nenhum Registro selecionado!"));
        return;
    }
    // The type is read again by its code instead of copied from the cells, so the edits get the
    // values stored at the time of the click.
    const auto tipo = TTipoAtendimento::buscarTipoAtendimento(codigo);
    if (!tipo)
        return;
    ui->edPSCodigoTipoAtendimento->setText(tipo->getCod());
    ui->edPSdescricaoTipoAtendimento->setText(tipo->getDescricao());
    ui->edcodvalido->setText(tipo->getCodValido());
}

void TPaginaTipoAtendimento::btnGravarTipoAtendimentoClick()
{
    if (ui->edPSdescricaoTipoAtendimento->text().trimmed().isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("Informe a descrição!"));
        ui->edPSdescricaoTipoAtendimento->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ui->edcodvalido->text().trimmed().isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("Informe o código válido!"));
        ui->edcodvalido->setFocus(Qt::OtherFocusReason);
        return;
    }

    TTipoAtendimento tipo;
    tipo.setDescricao(ui->edPSdescricaoTipoAtendimento->text());
    tipo.setCodValido(ui->edcodvalido->text());
    bool gravado = false;
    // With "5" in the code field, type 5 is updated; with the field empty and a highest code of
    // 41, a type "42" is inserted.
    if (!ui->edPSCodigoTipoAtendimento->text().isEmpty()) {
        tipo.setCod(ui->edPSCodigoTipoAtendimento->text());
        gravado = TTipoAtendimento::atualizarTipoAtendimento(&tipo);
    } else {
        // The highest code of the whole table, the types the grid leaves out included.
        const int maximo = TTipoAtendimento::getMaxCodigo();
        // A negative maximum leaves before anything is written, with the grid and the edits
        // untouched.
        if (maximo < 0)
            return;
        tipo.setCod(QString::number(maximo + 1));
        gravado = TTipoAtendimento::inserirTipoAtendimento(&tipo) > 0;
    }
    // Reloaded whether or not the save worked, so the grid shows the stored rows even after a
    // failure.
    preencherGridTipoAtendimento();
    // What was typed stays when it could not be saved.
    if (gravado)
        limparCamposAtendimento(&janela, 0);
}

void TPaginaTipoAtendimento::btnCancelarTipoAtendimentoClick()
{
    limparCamposAtendimento(&janela, 0);
    janela.voltarPaginaInicial();
}

void TPaginaTipoAtendimento::limparCampos(int modo)
{
    if (modo != 0)
        return;
    // The code field has to be cleared with the other two: a code left behind would turn the next
    // new type into an update of the old one.
    for (QLineEdit* campo : {ui->edPSdescricaoTipoAtendimento, ui->edcodvalido, ui->edPSCodigoTipoAtendimento})
        campo->clear();
}
