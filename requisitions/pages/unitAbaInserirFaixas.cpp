/*
 * Loads the requisition ranges of a verified XML file into a grid, then replaces the stored ranges
 * with what the grid holds. The two steps are separate clicks, and the grid is the only thing that
 * carries the ranges between them. Both therefore depend on the same column order: first number,
 * last number, kind, month and year, validity. The save button is enabled after a load that gave
 * rows and disabled again after a successful save.
 */
#include "requisitions/pages/unitAbaInserirFaixas.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/exchange/unitArquivosAtualizacao.h"
#include "requisitions/exchange/unitArquivosFaixa.h"
#include "requisitions/pages/unitGradeFaixas.h"
#include "ui_unitAbaInserirFaixas.h"

#include <QDir>

TAbaInserirFaixas::TAbaInserirFaixas(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TAbaInserirFaixas>())
{
    ui->setupUi(this);
    prepararGradeFaixas(ui->gridFaixaRequisicao,
                        {QStringLiteral("Requisição Inicial"), QStringLiteral("Requisição Final"),
                         QStringLiteral("Tipo de Requisição"), QStringLiteral("Mês/Ano"), QStringLiteral("Validade")},
                        {130, 130, 130, 90, 90});
    connect(ui->JvXPButton11, &QPushButton::clicked, this, tratador([this] { JvXPButton11Click(); }));
    connect(ui->btGravarFaixas, &QPushButton::clicked, this, tratador([this] { btGravarFaixasClick(); }));
}

TAbaInserirFaixas::~TAbaInserirFaixas() = default;

void TAbaInserirFaixas::JvXPButton11Click()
{
    const QString arquivo =
        escolherArquivoXMLVerificado(this, QStringLiteral("##Error: Arquivo de \"Faixa de Requisição\" foi violado!"));
    if (arquivo.isEmpty())
        return;
    Lista<TFaixaRequisicao> faixas;
    // Every range is checked before the grid shows any: "&Gravar" replaces
    // the stored ranges only by a file that is sound as a whole.
    if (!carregarArquivoFaixas(arquivo, [&] {
            // Filled by reference, so the checked ranges outlive the lambda. If either step makes
            // carregarArquivoFaixas return false, the path, the grid and the button keep their
            // earlier state.
            faixas = lerArquivoFaixaRequisicao(arquivo);
            conferirFaixasRequisicao(faixas);
        }))
        return;
    std::vector<QStringList> linhas;
    for (const auto& f : faixas)
        linhas.push_back({f->getRequisicaoInicial(), f->getRequisicaoFinal(), f->getTipRequisicao(),
                          f->getCompetencia(), f->getValidade()});
    ui->edAtualizarFaixas->setText(QDir::toNativeSeparators(arquivo));
    preencherGradeFaixas(ui->gridFaixaRequisicao, linhas);
    ui->btGravarFaixas->setEnabled(gradeTemFaixas(ui->gridFaixaRequisicao));
}

void TAbaInserirFaixas::btGravarFaixasClick()
{
    const TKUVStringGrid* grade = ui->gridFaixaRequisicao;
    // Stops an empty grid from reaching substituirFaixas, which would otherwise be asked to
    // replace the stored ranges with an empty list.
    if (!gradeTemFaixas(grade)) {
        mensagemAviso(QStringLiteral("Nenhuma faixa foi atualizada ou já foram cadastrada(s)!"));
        return;
    }
    Lista<TFaixaRequisicao> faixas;
    for (int linha = 1; linha < grade->rowCount(); ++linha) {
        // Rebuilt from the grid because the list read from the file was local to the load handler.
        // Only these five columns carry over, so a further field would need its own column in the
        // constructor, the load and here.
        auto faixa = std::make_unique<TFaixaRequisicao>();
        faixa->setRequisicaoInicial(grade->cells(0, linha));
        faixa->setRequisicaoFinal(grade->cells(1, linha));
        faixa->setTipRequisicao(grade->cells(2, linha));
        faixa->setCompetencia(grade->cells(3, linha));
        faixa->setValidade(grade->cells(4, linha));
        faixas.push_back(std::move(faixa));
    }
    // The whole list goes in one call, so the outcome is all or nothing for the user: on false the
    // stored ranges stand.
    if (!TFaixaRequisicao::substituirFaixas(faixas)) {
        // The grid stays for another try.
        mensagemAviso(QStringLiteral("As faixas de requisição não foram atualizadas: as faixas já cadastradas foram "
                                     "mantidas."));
        return;
    }
    mensagemInformacao(QStringLiteral("Faixas de Requisição atualizadas com sucesso..."));
    ui->edAtualizarFaixas->clear();
    limparGrade(ui->gridFaixaRequisicao);
    ui->btGravarFaixas->setEnabled(false);
}
