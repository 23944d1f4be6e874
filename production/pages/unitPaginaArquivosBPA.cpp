/*
 * Shows what the two BPA export files of the station's competence would hold, and writes either
 * file on request. Opening it from the bar reads the station's data again, fills the labels and
 * counts for both files, and lists the attendances that fit neither. Both export buttons go
 * through one shared routine, which differs by the generator function it is handed. That routine
 * reads the station's data anew instead of reusing what the labels show, and a written file leads
 * straight into the backup. Failures to read the station while opening leave blanks; failures
 * while exporting are told in a box.
 */
#include "production/pages/unitPaginaArquivosBPA.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "production/files/unitArquivoBPA.h"
#include "production/model/unitAtendimentoConsolidado.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/pages/unitRetornoPaginas.h"
#include "ui_unitPaginaArquivosBPA.h"

#include <QDir>

namespace {

// A button is enabled unless its file would have no record (a count that
// failed, -1, leaves it enabled). The count is of the attendances behind the
// file; the records line says how many the file will hold.
void mostrarContagem(QLabel* rotulo, QPushButton* botao, int registros, QLabel* rotuloArquivo, int noArquivo)
{
    // A failed count is shown as it came, so -1 reads "#-1" beside a button that can still be
    // pressed; 0 is the one value that disables it.
    rotulo->setText(QStringLiteral("Número de registros: #") + QString::number(registros));
    botao->setEnabled(registros != 0);
    rotuloArquivo->setText(QStringLiteral("Registros no arquivo: ") + QString::number(noArquivo));
}

// Shared by the titles, the widths and the values of a row, which must keep the same order: code,
// CNES, patient, reason.
constexpr int colunasFora = 4;

} // namespace

TPaginaArquivosBPA::TPaginaArquivosBPA(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaArquivosBPA>())
{
    ui->setupUi(this);
    TKUVStringGrid* grade = ui->gridForaDosArquivos;
    grade->setFixedCols(0);
    grade->setFixedRows(1);
    grade->setColCount(colunasFora);
    grade->setRowCount(2);
    // Whole rows are selected and columns can be resized, but goEditing is masked out because the
    // cells are a report and nothing reads them back.
    grade->setOptions((grade->options() | TKUVStringGrid::goRowSelect | TKUVStringGrid::goColSizing)
                      & ~TKUVStringGrid::TGridOptions(TKUVStringGrid::goEditing));
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("CNES"), QStringLiteral("Paciente"),
                                 QStringLiteral("Motivo")};
    const int larguras[colunasFora] = {70, 80, 250, 560};
    for (int c = 0; c < colunasFora; ++c) {
        grade->columns()[c]->title().setCaption(titulos[c]);
        grade->setColWidths(c, larguras[c]);
    }
    connect(ui->btnExportarConsolidado, &QPushButton::clicked, this,
            tratador([this] { btnExportarConsolidadoClick(); }));
    connect(ui->btnExportarIndividualizado, &QPushButton::clicked, this,
            tratador([this] { btnExportarIndividualizadoClick(); }));
    connect(ui->btVoltarArquivosBPA, &QPushButton::clicked, this, tratador([this] { JvXPButton12Click(); }));

    // The pair "barRelatorio" and 12 is given again in barRelatorioItems12Click to open the page;
    // the two places must change together.
    janela.ligarItemBarra(QStringLiteral("barRelatorio"), 12, this, [this] { barRelatorioItems12Click(); });
}

TPaginaArquivosBPA::~TPaginaArquivosBPA() = default;

void TPaginaArquivosBPA::barRelatorioItems12Click()
{
    janela.abrirSeLiberada(QStringLiteral("barRelatorio"), 12);

    // Declared outside the try so that a failed read leaves an empty origin and the rest of the
    // method still runs, with blank names and a competence of "/".
    TOrigemBPA origem;
    try {
        origem = TArquivoBPA::lerOrigem();
    } catch (const ErroArquivoBPA&) {
        // No station parameters: the labels show nothing of them.
    }
    // The competence is the month in two digits followed by the year in four: "032024" gives "03"
    // and "2024", shown as "03/2024".
    const QString mes = origem.competencia.left(2);
    const QString ano = origem.competencia.mid(2, 4);
    const QString orgao = QStringLiteral("Orgão: ") + origem.nomeOrgao;
    const QString competencia = QStringLiteral("Competência: ") + mes + QLatin1Char('/') + ano;
    const QString municipio = QStringLiteral("Município: ") + origem.codMunicipio + QStringLiteral(" - ")
                              + origem.nomeMunicipio;
    for (QLabel* rotulo : {ui->lbOrgaoPublico, ui->lbOrgaoPublicoIndividualizado})
        rotulo->setText(orgao);
    for (QLabel* rotulo : {ui->lbCompetencia, ui->lbCompetenciaIndividualizado})
        rotulo->setText(competencia);
    for (QLabel* rotulo : {ui->lbMunicipio, ui->lbMunicipioIndividualizado})
        rotulo->setText(municipio);

    // The BPA-I carries one record an attendance of its selection, the BPA-C
    // one a line of the aggregation.
    const int individualizados = TAtendimentoIndividualizado::getNumRegistros(mes, ano);
    // The button follows the number of attendances, while the second label takes the size of the
    // aggregated list. Ten attendances that aggregate into four lines show 10 and 4. For the BPA-I
    // below, one number serves for both.
    mostrarContagem(ui->lbNumRegistrosConsolidado, ui->btnExportarConsolidado,
                    TAtendimentoConsolidado::getNumRegistros(mes, ano), ui->lbRegistrosArquivoConsolidado,
                    int(TAtendimentoConsolidado::buscarAtendimentosConsolidados(mes.toInt(), ano.toInt(), true).size()));
    mostrarContagem(ui->lbNumRegistrosIndividualizado, ui->btnExportarIndividualizado, individualizados,
                    ui->lbRegistrosArquivoIndividualizado, individualizados);
    mostrarForaDosArquivos(origem.competencia);
}

void TPaginaArquivosBPA::mostrarForaDosArquivos(const QString& competencia)
{
    std::vector<TAtendimentoForaBPA> fora;
    try {
        // On an exception the vector stays empty, so the label says 0 and the grid has no lines,
        // instead of the page failing to open.
        fora = TArquivoBPA::atendimentosForaDosArquivos(competencia);
    } catch (const ErroArquivoBPA&) {
        // No competence at the station: nothing of it to list.
    }
    ui->lbForaDosArquivos->setText(QStringLiteral("Atendimentos da competência que não vão para nenhum dos dois "
                                                  "arquivos: ")
                                   + QString::number(fora.size()));
    TKUVStringGrid* grade = ui->gridForaDosArquivos;
    limparGrade(grade);
    // One row more than the attendances, for the titles, and at least two so that a row remains
    // under the fixed one: 0 and 1 attendances give 2 rows, 5 give 6.
    grade->setRowCount(std::max(2, int(fora.size()) + 1));
    for (int i = 0; i < int(fora.size()); ++i) {
        const TAtendimentoForaBPA& a = fora[size_t(i)];
        // A patient without a recorded name is shown by the CNS, so the line can still be traced
        // to someone.
        const QStringList valores = {a.codigo, a.cnes, a.nome.isEmpty() ? a.cnsPaciente : a.nome,
                                     TArquivoBPA::motivoForaDosArquivos(a)};
        for (int c = 0; c < colunasFora; ++c)
            grade->setCells(c, i + 1, valores[c]);
    }
}

void TPaginaArquivosBPA::btnExportarConsolidadoClick()
{
    exportar(QStringLiteral("exportarConsolidado"), &TArquivoBPA::exportarConsolidado);
}

void TPaginaArquivosBPA::btnExportarIndividualizadoClick()
{
    exportar(QStringLiteral("exportarIndividualizado"), &TArquivoBPA::exportarIndividualizado);
}

// The path comes back from the generator and is needed after the try, for the message. The return
// in the general handler keeps the success messages and the backup from following a failed export.
void TPaginaArquivosBPA::exportar(const QString& operacao, const std::function<QString(const TOrigemBPA&)>& gerar)
{
    QString caminho;
    try {
        // Lives as long as the try block, so the wait cursor is gone before any message box opens.
        const CursorEspera espera;
        caminho = gerar(TArquivoBPA::lerOrigem());
    } catch (const EAbortoSilencioso&) {
        // Caught ahead of std::exception and passed on, so that a silent abort does not end up in
        // the "Erro" box.
        throw;
    } catch (const std::exception& erro) {
        mensagemCaixa(QStringLiteral("Erro"), QStringLiteral("#Erro : unitPrincipal.") + operacao
                                                  + QStringLiteral("\r\n") + QString::fromUtf8(erro.what()));
        return;
    }
    mensagemInformacao(QStringLiteral("Arquivo exportado com sucesso!"));
    mensagemInformacao(QStringLiteral("Diretório do Arquivo: \r\n") + QDir::toNativeSeparators(caminho));
    // The backup tells where it went and ends the program; one that failed says so.
    janela.flagSaida = QStringLiteral("N");
    // Comes last because the program ends with it: both messages must have been read by then, and
    // flagSaida is set before the call.
    realizarBackup(janela);
}

void TPaginaArquivosBPA::JvXPButton12Click()
{
    ::JvXPButton12Click(janela);
}
