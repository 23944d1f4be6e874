/*
 * Lists the occupations and hands their XML exchange to shared helpers. The bar item and a
 * finished import both go through preencherGridCBO, which queries the table afresh and keeps no
 * copy of it. The page itself holds no state besides its widgets.
 */
#include "reference/pages/unitPaginaConsultaCBO.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "reference/exchange/unitIntercambioXML.h"
#include "reference/model/unitCBO.h"
#include "reference/pages/unitConsultas.h"
#include "ui_unitPaginaConsultaCBO.h"


TPaginaConsultaCBO::TPaginaConsultaCBO(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaConsultaCBO>())
{
    ui->setupUi(this);
    configurarGradeConsulta(ui->gridCBO, {{QString(), 87}, {QStringLiteral("Descrição"), 930}});

    connect(ui->JvXPButton5, &QPushButton::clicked, this, tratador([this] { JvXPButton5Click(); }));
    connect(ui->btnExportarCBO, &QPushButton::clicked, this, tratador([this] { btnExportarCBOClick(); }));
    connect(ui->btnImportarCBO, &QPushButton::clicked, this, tratador([this] { btnImportarCBOClick(); }));

    janela.ligarItemBarra(QStringLiteral("barTabelas"), 1, this, [this] { barApoioAoSistemaItems2Click(); });
}

TPaginaConsultaCBO::~TPaginaConsultaCBO() = default;

void TPaginaConsultaCBO::barApoioAoSistemaItems2Click()
{
    // The same bar name and item number as in ligarItemBarra. A refused opening returns before the
    // query, leaving grid and focus untouched.
    if (!janela.abrirSeLiberada(QStringLiteral("barTabelas"), 1))
        return;
    preencherGridCBO();
    ui->gridCBO->setFocus(Qt::OtherFocusReason);
}

void TPaginaConsultaCBO::preencherGridCBO()
{
    // Lives until the method returns, so the wait cursor covers both the query and the filling of
    // the grid.
    const CursorEspera espera;
    std::vector<QStringList> linhas;
    for (const auto& cbo : TCBO::buscarTodosCBOs())
        linhas.push_back({cbo->getCodigo(), cbo->getDescricao()});
    preencherGradeConsulta(ui->gridCBO, linhas);
}

void TPaginaConsultaCBO::JvXPButton5Click()
{
    janela.voltarPaginaInicial();
}

void TPaginaConsultaCBO::btnExportarCBOClick()
{
    exportarXML(QStringLiteral("CBO"), [] { return TIntercambioXML::exportarCBO(); });
}

void TPaginaConsultaCBO::btnImportarCBOClick()
{
    // The second function is the refresh: importarXML runs it only after the import succeeded, so
    // a failure leaves the old rows on screen.
    importarXML(
        this, [](const QString& arquivo) { TIntercambioXML::importarCBO(arquivo); }, [this] { preencherGridCBO(); });
}
