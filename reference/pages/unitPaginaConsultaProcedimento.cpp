/*
 * Lists the procedures, looks one up by code and hands the XML exchange to shared helpers. The
 * listing and the lookup build their rows with linhaProcedimento and replace the grid's content,
 * so both show the same columns. The bar item, JvXPButton3 and a finished import all reload the
 * full list through preencherGridProcedimento.
 */
#include "reference/pages/unitPaginaConsultaProcedimento.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/exchange/unitIntercambioXML.h"
#include "reference/model/unitProcedimento.h"
#include "reference/pages/unitConsultas.h"
#include "ui_unitPaginaConsultaProcedimento.h"


namespace {

// The single place that decides the order of a row; it must follow the columns of the constructor:
// code, "Nome", "Complexidade". Takes a reference, so callers check for null first.
QStringList linhaProcedimento(const TProcedimento& procedimento)
{
    return {procedimento.getCodproc(), procedimento.getNome(), procedimento.getComplexidade()};
}

} // namespace

TPaginaConsultaProcedimento::TPaginaConsultaProcedimento(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaConsultaProcedimento>())
{
    ui->setupUi(this);
    configurarGradeConsulta(ui->gridProcedimento, {{QString(), 117},
                                                   {QStringLiteral("Nome"), 686},
                                                   {QStringLiteral("Complexidade"), 193}});
    // Letters typed in the code become capitals before btnPesquisarProcedimentoClick reads them.
    exigirMaiusculas(ui->edPSProcedimentoConsultaCod);
    janela.ligarNextTab(ui->edPSProcedimentoConsultaCod);

    connect(ui->btnPesquisarProcedimento, &QPushButton::clicked, this,
            tratador([this] { btnPesquisarProcedimentoClick(); }));
    connect(ui->btnCancelarPesquisaProcedimento, &QPushButton::clicked, this,
            tratador([this] { btnCancelarPesquisaProcedimentoClick(); }));
    connect(ui->JvXPButton3, &QPushButton::clicked, this, tratador([this] { JvXPButton3Click(); }));
    connect(ui->btnImportarProcedimento, &QPushButton::clicked, this,
            tratador([this] { btnImportarProcedimentoClick(); }));
    connect(ui->btnExportarProcedimento, &QPushButton::clicked, this,
            tratador([this] { btnExportarProcedimentoClick(); }));

    janela.ligarItemBarra(QStringLiteral("barTabelas"), 0, this, [this] { barApoioAoSistemaItems1Click(); });
}

TPaginaConsultaProcedimento::~TPaginaConsultaProcedimento() = default;

void TPaginaConsultaProcedimento::barApoioAoSistemaItems1Click()
{
    // Item 0 of the bar, as bound in the constructor. If the page may not be opened, neither the
    // query nor the change of focus happens.
    if (!janela.abrirSeLiberada(QStringLiteral("barTabelas"), 0))
        return;
    preencherGridProcedimento();
    ui->edPSProcedimentoConsultaCod->setFocus(Qt::OtherFocusReason);
}

void TPaginaConsultaProcedimento::preencherGridProcedimento()
{
    // Kept to the end of the method, so the wait cursor also covers the filling of the grid.
    const CursorEspera espera;
    std::vector<QStringList> linhas;
    for (const auto& procedimento : TProcedimento::carregarProcedimentos())
        linhas.push_back(linhaProcedimento(*procedimento));
    preencherGradeConsulta(ui->gridProcedimento, linhas);
}

void TPaginaConsultaProcedimento::btnPesquisarProcedimentoClick()
{
    const QString codigo = ui->edPSProcedimentoConsultaCod->text();
    // An empty field is answered with the message and the current rows stay; the lookup is never
    // asked for an empty code.
    if (codigo.isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("Informe o código!"));
        return;
    }
    std::vector<QStringList> linhas;
    // The lookup gives one procedure or nothing. Found, the grid gets one row; not found, linhas
    // stays empty and the grid is cleared, which is the only sign of a code that does not exist.
    if (const auto procedimento = TProcedimento::buscarProcedimento(codigo))
        linhas.push_back(linhaProcedimento(*procedimento));
    preencherGradeConsulta(ui->gridProcedimento, linhas);
}

void TPaginaConsultaProcedimento::btnCancelarPesquisaProcedimentoClick()
{
    janela.voltarPaginaInicial();
}

void TPaginaConsultaProcedimento::JvXPButton3Click()
{
    // Undoes a search: the grid goes from the one row found back to the full list, while the typed
    // code stays in its field.
    preencherGridProcedimento();
}

void TPaginaConsultaProcedimento::btnImportarProcedimentoClick()
{
    // The last function reloads the grid once the import is done; without it the page would go on
    // showing the procedures from before.
    importarXML(
        this, [](const QString& arquivo) { TIntercambioXML::importarProcedimentos(arquivo); },
        [this] { preencherGridProcedimento(); });
}

void TPaginaConsultaProcedimento::btnExportarProcedimentoClick()
{
    // The first argument is only the name shown in the success message; the file and its path come
    // from the function that follows.
    exportarXML(QStringLiteral("Procedimentos"),
                [] { return TIntercambioXML::exportarProcedimentos(); });
}
