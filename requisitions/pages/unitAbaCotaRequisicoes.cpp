/*
 * Shows the requisition quotas of a text file the user picks. One click runs the whole path:
 * choose the file, show its path, read the quotas, turn each into a row of text and fill the grid.
 * The object keeps no copy of the quotas apart from the grid.
 */
#include "requisitions/pages/unitAbaCotaRequisicoes.h"

#include "core/platform/unitPlataforma.h"
#include "reference/exchange/unitArquivosAtualizacao.h"
#include "requisitions/exchange/unitArquivosFaixa.h"
#include "requisitions/pages/unitGradeFaixas.h"
#include "ui_unitAbaCotaRequisicoes.h"

#include <QDir>

TAbaCotaRequisicoes::TAbaCotaRequisicoes(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TAbaCotaRequisicoes>())
{
    ui->setupUi(this);
    prepararGradeFaixas(ui->KUVStringGrid1,
                        {QStringLiteral("Município"), QStringLiteral("Competência"), QStringLiteral("Tipo de Requisição"),
                         QStringLiteral("Série"), QStringLiteral("Requisição Inicial"),
                         QStringLiteral("Requisição Final")},
                        {80, 90, 130, 60, 120, 120});
    connect(ui->JvXPButton43, &QPushButton::clicked, this, tratador([this] { JvXPButton43Click(); }));
}

TAbaCotaRequisicoes::~TAbaCotaRequisicoes() = default;

void TAbaCotaRequisicoes::JvXPButton43Click()
{
    const QString arquivo = escolherArquivoDados(this);
    if (arquivo.isEmpty())
        return;
    ui->fleArquivo->setText(QDir::toNativeSeparators(arquivo));
    std::vector<QStringList> linhas;
    // Each quota's fields are copied in their own order, so that order has to match the six
    // headings set in the constructor.
    for (const CotaRequisicao& cota : lerArquivoCotaRequisicoes(arquivo))
        linhas.push_back(QStringList(cota.begin(), cota.end()));
    preencherGradeFaixas(ui->KUVStringGrid1, linhas);
}
