/*
 * Loads distributed requisition ranges from a verified XML file into a grid and counts the numbers
 * they cover. Loading reads and checks the ranges first and touches the widgets only once both
 * have succeeded. The counting step works from the grid's text, not from the loaded objects, so
 * the two methods share the column order: first number, last number, kind, month and year,
 * municipality. After the count the page returns to its empty state.
 */
#include "requisitions/pages/unitAbaFaixasDistribuidas.h"

#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/exchange/unitArquivosAtualizacao.h"
#include "requisitions/exchange/unitArquivosFaixa.h"
#include "requisitions/pages/unitGradeFaixas.h"
#include "ui_unitAbaFaixasDistribuidas.h"

#include <QDir>

TAbaFaixasDistribuidas::TAbaFaixasDistribuidas(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TAbaFaixasDistribuidas>())
{
    ui->setupUi(this);
    prepararGradeFaixas(ui->gridFaixaDistribuida,
                        {QStringLiteral("Requisição Inicial"), QStringLiteral("Requisição Final"),
                         QStringLiteral("Tipo de Requisição"), QStringLiteral("Mês/Ano"), QStringLiteral("Município")},
                        {130, 130, 130, 90, 90});
    connect(ui->JvXPButton36, &QPushButton::clicked, this, tratador([this] { JvXPButton36Click(); }));
}

TAbaFaixasDistribuidas::~TAbaFaixasDistribuidas() = default;

void TAbaFaixasDistribuidas::JvXPButton36Click()
{
    const QString arquivo =
        escolherArquivoXMLVerificado(this, QStringLiteral("##Error: Arquivo de \"Faixa Distribuída\" foi violado!"));
    if (arquivo.isEmpty())
        return;
    // Declared outside the lambda because the lambda fills it by reference and the rows are built
    // from it afterwards.
    Lista<TFaixaDistribuida> faixas;
    // A range that cannot be counted never reaches the grid.
    if (!carregarArquivoFaixas(arquivo, [&] {
            // Reading and checking both run inside carregarArquivoFaixas; when it returns false,
            // the path, the grid and the button stay as they were.
            faixas = lerArquivoFaixaDistribuida(arquivo);
            conferirFaixasDistribuidas(faixas);
        }))
        return;
    std::vector<QStringList> linhas;
    for (const auto& d : faixas) {
        const TFaixaRequisicao& f = d->getFaixaRequisicao();
        linhas.push_back({f.getRequisicaoInicial(), f.getRequisicaoFinal(), f.getTipRequisicao(), f.getCompetencia(),
                          d->getMunicipio().getCodigo()});
    }
    ui->FlatEdit5->setText(QDir::toNativeSeparators(arquivo));
    preencherGradeFaixas(ui->gridFaixaDistribuida, linhas);
    ui->btGravarDistribuidas->setEnabled(gradeTemFaixas(ui->gridFaixaDistribuida));
}

void TAbaFaixasDistribuidas::btGravarDistribuidasClick()
{
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    // Without a user parameter the code is empty, so a row that names a municipality is refused.
    const QString municipioEstacao = parametro ? parametro->getMunicipio().getCodigoDv() : QString();
    const TKUVStringGrid* grade = ui->gridFaixaDistribuida;
    int total = 0;
    // Row 0 holds the headings, so with a rowCount of 3 the ranges are in rows 1 and 2.
    for (int linha = 1; linha < grade->rowCount(); ++linha) {
        const QString inicial = grade->cells(0, linha);
        const QString final = grade->cells(1, linha);
        if (grade->cells(4, linha) != municipioEstacao) {
            mensagemErro(QStringLiteral("Faixa não importada...\rA faixa \"") + inicial + QStringLiteral("\" a \"")
                         + final + QStringLiteral("\" não pertence ao seu município!"));
            continue;
        }
        bool valida = false;
        const int quantidade = calcularQuantidadeFaixa(inicial, final, &valida);
        // Leaves the loop, unlike the continue above: later rows are neither counted nor reported,
        // and the message shows the sum reached so far.
        if (!valida)
            break;
        total += quantidade;
    }
    mensagemInformacao(QStringLiteral("Requisições importadas com sucesso...\rTotal de requisições lidas: ")
                       + QString::number(total) + QStringLiteral("\rTotal de novas requisições: 0"));
    ui->FlatEdit5->clear();
    limparGrade(ui->gridFaixaDistribuida);
    ui->btGravarDistribuidas->setEnabled(false);
}
