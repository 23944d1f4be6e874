/*
 * Lists the municipal programs in a grid and adds new ones from a single description field.
 * Opening the page and a successful save both reload the grid through preencherGridPrograma, so it
 * follows what TGrupoPrograma returns. Clearing goes through limparCamposAtendimento on the main
 * window, and limparCampos is this page's share of it.
 */
#include "reference/pages/unitPaginaPrograma.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/model/unitGrupoPrograma.h"
#include "reference/pages/unitPaginasCadastro.h"
#include "reference/search/unitCamposPrincipal.h"
#include "ui_unitPaginaPrograma.h"

namespace {
const QString barraCadastro = QStringLiteral("barCadastro");
}

TPaginaPrograma::TPaginaPrograma(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaPrograma>())
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edPSDescricaoPrograma);
    // The group column is kept hidden.
    configurarGrade(ui->gridPrograma, {QString(), QStringLiteral("Programa"), QStringLiteral("Grupo")}, {60, 600, 0});
    connect(ui->btnProgramaGravar, &QPushButton::clicked, this, tratador([this] { gravarPrograma(); }));
    connect(ui->btnProgramaCancelar, &QPushButton::clicked, this, tratador([this] { btnProgramaCancelarClick(); }));
    // The index 1 here and the one barCadastroItems1Click passes to abrirSeLiberada name the same
    // bar item, so they must change together.
    janela.ligarItemBarra(barraCadastro, 1, this, [this] { barCadastroItems1Click(); });
}

TPaginaPrograma::~TPaginaPrograma() = default;

void TPaginaPrograma::barCadastroItems1Click()
{
    if (!janela.abrirSeLiberada(barraCadastro, 1))
        return;
    preencherGridPrograma();
    ui->edPSDescricaoPrograma->setFocus(Qt::OtherFocusReason);
}

void TPaginaPrograma::preencherGridPrograma()
{
    // Each row carries two cells for three columns; preencherGrade stops at the end of the row, so
    // the hidden group column stays empty.
    QList<QStringList> linhas;
    for (const auto& programa : TGrupoPrograma::pesquisarProgramas(QString()))
        linhas << QStringList{programa->getCodPrograma(), programa->getDescricaoPrograma()};
    preencherGrade(ui->gridPrograma, linhas);
}

void TPaginaPrograma::gravarPrograma()
{
    if (ui->edPSDescricaoPrograma->text().trimmed().isEmpty()) {
        mensagemAviso(QStringLiteral("Informe a descrição!"));
        ui->edPSDescricaoPrograma->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A highest code of 41 gives the new program "42"; a negative result ends the save with the
    // description still in its field.
    const int maximo = TGrupoPrograma::getMaxCodigo();
    if (maximo < 0)
        return;
    TGrupoPrograma programa;
    programa.setCodPrograma(QString::number(maximo + 1));
    programa.setDescricaoPrograma(ui->edPSDescricaoPrograma->text());
    // Zero or less counts as not saved: the grid and the typed description stay as they are.
    if (TGrupoPrograma::inserirPrograma(&programa) <= 0)
        return;
    preencherGridPrograma();
    limparCamposAtendimento(&janela, 0);
}

void TPaginaPrograma::btnProgramaCancelarClick()
{
    limparCamposAtendimento(&janela, 0);
    janela.voltarPaginaInicial();
}

void TPaginaPrograma::limparCampos(int modo)
{
    if (modo == 0)
        ui->edPSDescricaoPrograma->clear();
}
