#include "reference/pages/unitPaginaConsultaCID.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "reference/model/unitCID.h"
#include "reference/pages/unitConsultas.h"
#include "ui_unitPaginaConsultaCID.h"


namespace {

// The order of the texts must match the columns set in the constructor: code, description,
// chapter. An empty list gives no rows, which clears the grid.
std::vector<QStringList> linhasCID(const Lista<TCID>& cids)
{
    std::vector<QStringList> linhas;
    for (const auto& cid : cids)
        linhas.push_back({cid->getCodigo(), cid->getDescricao(), QString::number(cid->getCapitulo())});
    return linhas;
}

} // namespace

TPaginaConsultaCID::TPaginaConsultaCID(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaConsultaCID>())
{
    ui->setupUi(this);
    configurarGradeConsulta(ui->gridCID, {{QString(), 117},
                                          {QStringLiteral("Descrição"), 751},
                                          {QStringLiteral("Capítulo"), 111}});
    // Typed letters become capitals, the form in which the code reaches the search.
    exigirMaiusculas(ui->edPSCIDConsultaCod);
    janela.ligarNextTab(ui->edPSCIDConsultaCod);

    connect(ui->btnPesquisarCID, &QPushButton::clicked, this, tratador([this] { btnPesquisarCIDClick(); }));
    connect(ui->btnCancelaPesquisaCID, &QPushButton::clicked, this, tratador([this] { btnCancelaPesquisaCIDClick(); }));
    connect(ui->JvXPButton20, &QPushButton::clicked, this, tratador([this] { JvXPButton20Click(); }));

    janela.ligarItemBarra(QStringLiteral("barTabelas"), 2, this, [this] { barTabelasItems2Click(); });
}

TPaginaConsultaCID::~TPaginaConsultaCID() = default;

void TPaginaConsultaCID::barTabelasItems2Click()
{
    // Bar name and item number repeat those of ligarItemBarra; change them together. When the
    // opening is refused, no query is made.
    if (!janela.abrirSeLiberada(QStringLiteral("barTabelas"), 2))
        return;
    preencherGridCID();
    ui->edPSCIDConsultaCod->setFocus(Qt::OtherFocusReason);
}

void TPaginaConsultaCID::preencherGridCID()
{
    const CursorEspera espera;
    preencherGradeConsulta(ui->gridCID, linhasCID(TCID::buscarTodosCIDs()));
}

void TPaginaConsultaCID::btnPesquisarCIDClick()
{
    const QString codigo = ui->edPSCIDConsultaCod->text();
    // Stops before the query, so the rows already listed stay. A code of blanks is not empty and
    // is searched as typed.
    if (codigo.isEmpty()) {
        mensagemCaixa(QString(), QStringLiteral("Informe o código!"));
        return;
    }
    preencherGradeConsulta(ui->gridCID, linhasCID(TCID::buscarCIDs(codigo, QString())));
}

void TPaginaConsultaCID::btnCancelaPesquisaCIDClick()
{
    janela.voltarPaginaInicial();
}

void TPaginaConsultaCID::JvXPButton20Click()
{
    // Refills the grid but leaves the typed code in its field, ready for another search.
    preencherGridCID();
}
