/*
 * Lists the attendance groups and adds new ones. Opening the page loads the grid; gravarGrupo
 * takes the typed description, gives it the next free number after the highest code, inserts it
 * and reloads the grid. Groups are only added here: the grid has no click handler, so a row cannot
 * be loaded for editing.
 */
#include "reference/pages/unitPaginaGrupo.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/model/unitGrupoPrograma.h"
#include "reference/pages/unitPaginasCadastro.h"
#include "reference/search/unitCamposPrincipal.h"
#include "ui_unitPaginaGrupo.h"

namespace {
const QString barraCadastro = QStringLiteral("barCadastro");
}

TPaginaGrupo::TPaginaGrupo(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaGrupo>())
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edPSDescricaoGrupo);
    // The first column, without a title, holds the group's code.
    configurarGrade(ui->gridGrupo, {QString(), QStringLiteral("Grupo")}, {60, 600});
    connect(ui->btnGrupoGravar, &QPushButton::clicked, this, tratador([this] { gravarGrupo(); }));
    connect(ui->btnGrupoCancelar, &QPushButton::clicked, this, tratador([this] { btnGrupoCancelarClick(); }));
    janela.ligarItemBarra(barraCadastro, 2, this, [this] { barCadastroItems2Click(); });
}

TPaginaGrupo::~TPaginaGrupo() = default;

void TPaginaGrupo::barCadastroItems2Click()
{
    if (!janela.abrirSeLiberada(barraCadastro, 2))
        return;
    preencherGridGrupo();
    ui->edPSDescricaoGrupo->setFocus(Qt::OtherFocusReason);
}

void TPaginaGrupo::preencherGridGrupo()
{
    QList<QStringList> linhas;
    for (const auto& grupo : TGrupoPrograma::carregarGrupos())
        linhas << QStringList{grupo->getCodGrupo(), grupo->getDescricaoGrupo()};
    preencherGrade(ui->gridGrupo, linhas);
}

void TPaginaGrupo::gravarGrupo()
{
    if (ui->edPSDescricaoGrupo->text().trimmed().isEmpty()) {
        mensagemAviso(QStringLiteral("Informe a descrição!"));
        ui->edPSDescricaoGrupo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A negative value signals that the highest code could not be read, and nothing is inserted
    // then. Otherwise the new code is one higher: 7 gives "8", and 0 gives "1".
    const int maximo = TGrupoPrograma::getMaxCodigoGrupo();
    if (maximo < 0)
        return;
    TGrupoPrograma grupo;
    grupo.setCodGrupo(QString::number(maximo + 1));
    grupo.setDescricaoGrupo(ui->edPSDescricaoGrupo->text());
    // Zero or less means nothing was inserted; the description stays in the field for another try.
    if (TGrupoPrograma::inserirGrupo(&grupo) <= 0)
        return;
    preencherGridGrupo();
    limparCamposAtendimento(&janela, 0);
}

void TPaginaGrupo::btnGrupoCancelarClick()
{
    limparCamposAtendimento(&janela, 0);
    janela.voltarPaginaInicial();
}

void TPaginaGrupo::limparCampos(int modo)
{
    // Other modes leave the description as typed.
    if (modo == 0)
        ui->edPSDescricaoGrupo->clear();
}
