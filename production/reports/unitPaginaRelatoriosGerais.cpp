/*
 * Produces the monthly production, outpatient morbidity and billing estimate of one competence as
 * workbooks, and the last two also as printed reports. Each click handler first has
 * lerCompetencia() validate and read the month and year, then asks TConsultasRelatorios for the
 * rows and lays them out, turning a failure into a message. Workbooks go through the gerarPlanilha
 * methods and the shared connection; printed reports go through exibirRelatorio() and a connection
 * described by the INI. Both routes leave the path of what they wrote in m_ultimoArquivo. The row
 * layouts rely on field names, so they must change together with the queries' column names.
 */
#include "production/reports/unitPaginaRelatoriosGerais.h"

#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/reports/unitRelatorio.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/files/unitPlanilha.h"
#include "production/reports/unitConsultasRelatorios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace {

const QString sistema = QStringLiteral("Sistema de Informação Ambulatorial");
const QString erroProducao = QStringLiteral("Ocorreu um erro ao gerar a planilha de Exportação da Produção Erro: ");
const QString erroMorbidade = QStringLiteral("Ocorreu um erro ao gerar a planilha de Morbidade Ambulatorial. Erro: ");
const QString erroFaturamento =
    QStringLiteral("Ocorreu um erro ao gerar a planilha de Estimativa de Faturamento. Erro: ");
const QString erroRelatorio = QStringLiteral("Ocorreu algum erro no processo de geração do relatório. Erro: ");
const QString semMes = QStringLiteral("Favor informar o mês da competência.");
const QString semAno = QStringLiteral("Favor informar o ano da competência.");

// A money total as read: null (a procedure not in the table) is 0; kept to
// the four decimal places of a currency value.
double moeda(const QVariant& valor)
{
    // Scaling by 10000 and rounding keeps four places: 12.34567 becomes 123456.7, then 123457,
    // then 12.3457. The null test comes first so that a missing price shows as zero.
    return valor.isNull() ? 0.0 : std::round(valor.toDouble() * 10000.0) / 10000.0;
}

QString reais(double valor)
{
    // Brazilian format whatever the system's locale: 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// The monthly production workbook: header and the field each column shows.
struct ColunaProducao {
    const char* cabecalho;
    const char* campo;
};
// The position in this table is the workbook column. The header row and the data rows both walk
// it, so an entry added, moved or removed here changes the two together. Each field name has to
// exist in the rows of producaoMensal().
const ColunaProducao colunasProducao[] = {
    {"ESTABELECIMENTO DE SAÚDE", "cnes_dv"},
    {"NOME ESTAB. SAÚDE.", "nome_cnes"},
    {"CNS PROFISSIONAL", "cns_profissional"},
    {"NOME PROFISSIONAL", "nome_profissional"},
    {"CBO", "cbo"},
    {"DESCRIÇÃO CBO", "dsc_cbo"},
    {"CNS PACIENTE", "cns_paciente"},
    {"NOME PACIENTE", "nome"},
    {"DATA NASCIMENTO", "data_nascimento"},
    {"SEXO", "sexo"},
    {"RAÇA/COR", "racacor"},
    {"TIPO DE ATENDIMENTO", "atendimento"},
    {"PROCEDIMENTO", "procedimento"},
    {"DESCRIÇÃO PROCEDIMENTO", "dsc_procedimento"},
    {"CID", "cid"},
    {"DESCRIÇÃO CID", "cid_descricao"},
    {"PROGRAMA", "programa"},
    {"DESCRIÇÃO PROGRAMA", "dsc_programa"},
    {"REC. SOLICITADOS - PC", "rec_solicitado_pc"},
    {"REC. SOLICITADOS - RD", "rec_solicitado_rd"},
    {"REC. SOLICITADOS - CCO", "rec_solicitado_cco"},
    {"REC. SOLICITADOS - USO", "rec_solicitado_uso"},
    {"REC. SOLICITADOS - OU", "rec_solicitado_ou"},
    {"ESTADO NUTRICIONAL", "estnutricional"},
    {"SAÍDA PACIENTE", "saidapaciente"},
    {"QUANTIDADE", "quantidade"},
    {"DATA ATENDIMENTO", "data_atendimento"},
    {"Nº AUTORIZAÇÃO", "num_autorizacao"},
    {"SERVIÇO/CLASSIFICAÇÃO", "servico_classificacao"},
    {"DESCRIÇÃO SERVIÇO/CLASSIFICAÇÃO", "descricao_servico_classificacao"},
    {"CÓDIGO LOGRADOURO", "cod_tipo_logradouro"},
    {"DESCRIÇÃO LOGRADOURO", "dsc_tipo_logradouro"},
    {"ENDEREÇO", "dsc_endereco"},
    {"BAIRRO", "dsc_bairro"},
    {"NÚMERO", "num_numero"},
    {"COMPLEMENTO ENDEREÇO", "dsc_complemento"},
    {"CEP", "num_cep"},
    {"TELEFONE", "num_telefone"},
    {"EMAIL", "dsc_email"},
    {"LOCALIDADE TFD", "local_tfd"},
    {"NOME LOCALIDADE TFD", "nome_estabelecimento_tfd"},
    {"TIPO DE TRATAMENTO TFD", "descricao_tfd"},
    {"NÚMERO DE SESSÕES", "qtd_sessoes_tfd"},
};

// QSqlRecord finds fields by name without regard to case, so the callers' upper and lower case
// names both work. A name that is not in the record gives an invalid value instead of an error, so
// a misspelt field does not stop the report.
QString campo(const QSqlRecord& registro, const char* nome)
{
    return TPlanilha::textoDoValor(registro.value(QString::fromLatin1(nome)));
}

// The municipalities of the rows, under the report's title.
void adicionarMunicipios(TRelatorio& relatorio, const std::set<QString>& municipios)
{
    // The set has already removed repeated names and sorted them. Blank names are dropped, and
    // when none is left no "Município" line is added at all.
    QStringList nomes;
    for (const QString& municipio : municipios)
        if (!municipio.isEmpty())
            nomes << municipio;
    if (!nomes.isEmpty())
        relatorio.adicionarCabecalho(QStringLiteral("Município: ") + nomes.join(QStringLiteral(", ")));
}

// The printed reports' database as the INI holds it now (empty when the INI
// is incomplete).
TConsultasRelatorios::Banco bancoDosRelatorios(const TfrmPrincipal& janela)
{
    TConsultasRelatorios::Banco banco;
    // Both tests are needed: the window may have no INI object, and an existing one may be
    // incomplete. Either way the default Banco is returned, with empty names and port 0. The
    // settings are read again for each report, so a change takes effect without reopening the
    // page.
    if (janela.arquivoINI && janela.arquivoINI->isConfigurado()) {
        banco.database = janela.arquivoINI->getDatabase();
        banco.hostname = janela.arquivoINI->getHostname();
        banco.porta = janela.arquivoINI->getPorta();
    }
    return banco;
}

QComboBox* novoComboMes(QWidget* pai, const QString& nome)
{
    auto* combo = new QComboBox(pai);
    combo->setObjectName(nome);
    combo->addItems(TPaginaRelatoriosGerais::itensMes());
    // A combo filled with addItems() would select its first item; index -1 undoes that, so January
    // is never taken as the user's choice.
    combo->setCurrentIndex(-1);
    combo->setMaxVisibleItems(12);
    return combo;
}

} // namespace

TPaginaRelatoriosGerais::TPaginaRelatoriosGerais(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
{
    setObjectName(QStringLiteral("TPaginaRelatoriosGerais"));
    montarTela();
}

TPaginaRelatoriosGerais::~TPaginaRelatoriosGerais() = default;

// The number before the dash is data, not decoration: the dynamic report page cuts the text there
// to get the month, and lerCompetencia() takes the code from these same items. Both the
// "number-name" form and the order from 1 to 12 should be kept.
QStringList TPaginaRelatoriosGerais::itensMes()
{
    return {QStringLiteral("1-janeiro"),  QStringLiteral("2-fevereiro"), QStringLiteral("3-março"),
            QStringLiteral("4-abril"),    QStringLiteral("5-maio"),      QStringLiteral("6-junho"),
            QStringLiteral("7-julho"),    QStringLiteral("8-agosto"),    QStringLiteral("9-setembro"),
            QStringLiteral("10-outubro"), QStringLiteral("11-novembro"), QStringLiteral("12-dezembro")};
}

// Months count from 1 and the list from 0, so 3 gives nomes.at(2), "MARÇO". A number outside 1 to
// 12 gives an empty text and never reaches at(), which would fail on a bad index.
QString TPaginaRelatoriosGerais::nomeMes(int mes)
{
    static const QStringList nomes = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),    QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    return mes >= 1 && mes <= 12 ? nomes.at(mes - 1) : QString();
}

// Builds one box of the page from widgets the caller has already created: the hint on top and,
// below it, year, month, extras and buttons in a single line. The widgets move under the new box,
// which then owns them; the caller's pointers stay valid and go on serving the handlers. The box
// itself belongs to the page, and the caller still has to place it in a layout.
QGroupBox* TPaginaRelatoriosGerais::montarGrupo(const QString& nome, const QString& titulo, const QString& dica,
                                                QLineEdit*& ano, QComboBox*& mes, const QList<QWidget*>& extras,
                                                const QList<QPushButton*>& botoes)
{
    auto* grupo = new QGroupBox(titulo, this);
    grupo->setObjectName(nome);
    auto* layout = new QGridLayout(grupo);
    // A column span of -1 stretches the cell to the grid's right edge, so the hint is not squeezed
    // into the first column.
    layout->addWidget(new QLabel(dica, grupo), 0, 0, 1, -1);

    auto* linha = new QHBoxLayout;
    auto* rotuloAno = new QLabel(QStringLiteral("Ano:"), grupo);
    linha->addWidget(rotuloAno);
    // The edit was created as a child of the page; from here on it is deleted with the box.
    ano->setParent(grupo);
    ano->setMaxLength(4);
    // Room for five digits where four can be typed, so the full year is visible with the cursor
    // after it.
    ano->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    exigirMaiusculas(ano);
    janela.ligarNumeros(ano);
    rotuloAno->setBuddy(ano);
    linha->addWidget(ano);
    linha->addSpacing(12);
    auto* rotuloMes = new QLabel(QStringLiteral("Mês:"), grupo);
    rotuloMes->setBuddy(mes);
    linha->addWidget(rotuloMes);
    mes->setParent(grupo);
    linha->addWidget(mes);
    // Extras come as a flat list in display order, labels included, so the caller decides what
    // stands next to what.
    for (QWidget* extra : extras) {
        linha->addSpacing(12);
        extra->setParent(grupo);
        linha->addWidget(extra);
    }
    // The stretch takes the spare width and pushes the buttons to the right edge of the box.
    linha->addStretch(1);
    for (QPushButton* botao : botoes) {
        botao->setParent(grupo);
        linha->addWidget(botao);
    }
    layout->addLayout(linha, 1, 0, 1, -1);
    return grupo;
}

// Creates the input widgets before the boxes, because montarGrupo() uses the pointers it receives
// and creates neither the year edit nor the month combo. The signals are connected last, when the
// buttons exist.
void TPaginaRelatoriosGerais::montarTela()
{
    auto* principal = new QVBoxLayout(this);

    // The page is the first parent, so nothing is left without an owner before montarGrupo() moves
    // the widget into its box.
    auto botao = [this](const char* nome, const QString& texto) {
        auto* novo = new QPushButton(texto, this);
        novo->setObjectName(QString::fromLatin1(nome));
        return novo;
    };
    auto edit = [this](const char* nome) {
        auto* novo = new QLineEdit(this);
        novo->setObjectName(QString::fromLatin1(nome));
        return novo;
    };

    // Exportação da Produção
    edtAnoCompetenciaExportacaoDaProducao = edit("edtAnoCompetenciaExportacaoDaProducao");
    cbMesCompetenciaExportacaoDaProducao = novoComboMes(this, QStringLiteral("cbMesCompetenciaExportacaoDaProducao"));
    auto* btnProducao = botao("btnCarregarPlanilhaExportacaoDaProducao", QStringLiteral("Carregar Planilha"));
    principal->addWidget(montarGrupo(QStringLiteral("gbExportacaoDaProducao"), QStringLiteral("Exportação da Produção"),
                                     QStringLiteral("Informe o Mês e Ano da Competência"),
                                     edtAnoCompetenciaExportacaoDaProducao, cbMesCompetenciaExportacaoDaProducao, {},
                                     {btnProducao}));

    // Morbidade Ambulatorial, with its CNES and CBO filters.
    edtAnoCompetenciaMorbidadeAmbulatorial = edit("edtAnoCompetenciaMorbidadeAmbulatorial");
    cbMesCompetenciaMorbidadeAmbulatorial = novoComboMes(this, QStringLiteral("cbMesCompetenciaMorbidadeAmbulatorial"));
    edtCNESMorbidadeAmbulatorial = edit("edtCNESMorbidadeAmbulatorial");
    edtCBOMorbidadeAmbulatorial = edit("edtCBOMorbidadeAmbulatorial");
    QList<QWidget*> filtros;
    // The loop works on copies of the pointers, so the settings reach the page's own edits. Inside
    // it campo is the edit and hides the function campo() that reads a record.
    for (auto [rotulo, campo] : {std::pair{QStringLiteral("CNES:"), edtCNESMorbidadeAmbulatorial},
                                 std::pair{QStringLiteral("CBO:"), edtCBOMorbidadeAmbulatorial}}) {
        campo->setMaxLength(7);
        campo->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
        janela.ligarNextTab(campo);
        auto* texto = new QLabel(rotulo, this);
        texto->setBuddy(campo);
        // Label and edit go in pairs, giving CNES label, CNES edit, CBO label, CBO edit, the order
        // in which montarGrupo() lays them out.
        filtros << texto << campo;
    }
    // These two buttons share the box's year, month, CNES and CBO, so the workbook and the printed
    // report are always asked for with the same input.
    auto* btnPlanilhaMorbidade = botao("btnCarregarPlanilhaMorbidadeAmbulatorial", QStringLiteral("Carregar Planilha"));
    auto* btnRelatorioMorbidade =
        botao("btnCarregarRelatorioMorbidadeAmbulatorial", QStringLiteral("Carregar Relatório"));
    principal->addWidget(montarGrupo(QStringLiteral("gbMobidadeAmbulatorial"), QStringLiteral("Morbidade Ambulatorial"),
                                     QStringLiteral("Informe o Mês e Ano da Competência, CNES ou CBO"),
                                     edtAnoCompetenciaMorbidadeAmbulatorial, cbMesCompetenciaMorbidadeAmbulatorial,
                                     filtros, {btnPlanilhaMorbidade, btnRelatorioMorbidade}));

    // Estimativa de Faturamento
    edtAnoCompetenciaEstimativaDeFaturamento = edit("edtAnoCompetenciaEstimativaDeFaturamento");
    cbMesCompetenciaEstimativaDeFaturamento =
        novoComboMes(this, QStringLiteral("cbMesCompetenciaEstimativaDeFaturamento"));
    auto* btnPlanilhaFaturamento =
        botao("btnCarregarPlanilhaEstimativaDeFaturamento", QStringLiteral("Carregar Planilha"));
    auto* btnRelatorioFaturamento =
        botao("btnCarregarRelatorioEstimativaDeFaturamento", QStringLiteral("Carregar Relatório"));
    principal->addWidget(montarGrupo(QStringLiteral("gbEstimativaFaturamento"),
                                     QStringLiteral("Estimativa de Faturamento"),
                                     QStringLiteral("Informe o Mês e Ano da Competência"),
                                     edtAnoCompetenciaEstimativaDeFaturamento, cbMesCompetenciaEstimativaDeFaturamento,
                                     {}, {btnPlanilhaFaturamento, btnRelatorioFaturamento}));
    principal->addStretch(1);

    // The bottom panel with "Voltar".
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    auto* voltar = botao("JvXPButton50", QStringLiteral("Voltar"));
    rodape->addWidget(voltar);
    principal->addLayout(rodape);

    // The page is the receiver, so the connections end with it and the lambdas never run on a
    // destroyed page.
    connect(btnProducao, &QPushButton::clicked, this,
            tratador([this] { btnCarregarPlanilhaExportacaoDaProducaoClick(); }));
    connect(btnPlanilhaMorbidade, &QPushButton::clicked, this,
            tratador([this] { btnCarregarPlanilhaMorbidadeAmbulatorialClick(); }));
    connect(btnPlanilhaFaturamento, &QPushButton::clicked, this,
            tratador([this] { btnCarregarPlanilhaEstimativaDeFaturamentoClick(); }));
    connect(btnRelatorioMorbidade, &QPushButton::clicked, this,
            tratador([this] { btnCarregarRelatorioMorbidadeAmbulatorialClick(); }));
    connect(btnRelatorioFaturamento, &QPushButton::clicked, this,
            tratador([this] { btnCarregarRelatorioEstimativaDeFaturamentoClick(); }));
    connect(voltar, &QPushButton::clicked, this, tratador([this] { JvXPButton50Click(); }));
}

void TPaginaRelatoriosGerais::JvXPButton50Click()
{
    janela.voltarPaginaInicial(TfrmPrincipal::Retorno::permissoesAntes);
}

// Fills mes and ano for a click handler; the month is checked before the year, and both are
// checked before either output is written. Handlers call it outside their try block, so anything a
// validation throws is not reported as a failure to generate the file.
void TPaginaRelatoriosGerais::lerCompetencia(QComboBox* combo, QLineEdit* edit, QString& mes, QString& ano)
{
    validarComboObrigatorio(combo, semMes);
    validarCampoObrigatorio(edit, semAno);
    ano = edit->text();
    // mes receives the code of the chosen item, not its text; the callers convert it to a number
    // for the query.
    obterCodigoDoCombo(combo, mes);
}

QString TPaginaRelatoriosGerais::tituloMunicipio(const QString& municipio)
{
    // Gives the municipality, a dash, the weekday and the date, as in "Name  -  weekday,
    // 05/03/2024". The date comes from the platform's clock, so it is the day of generation and
    // not the competence.
    return municipio + QStringLiteral("  -  ") + getDiaDaSemana() + QStringLiteral(", ")
        + Plataforma::atual().agora().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------------------
// Workbooks

void TPaginaRelatoriosGerais::btnCarregarPlanilhaExportacaoDaProducaoClick()
{
    // The two steps are kept apart: input first, with its own messages, then generation under the
    // try.
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaExportacaoDaProducao, edtAnoCompetenciaExportacaoDaProducao, mes, ano);
    try {
        gerarPlanilhaProducaoMensal(mes, ano);
    } catch (const EAbortoSilencioso&) {
        // This handler must stand before the one for std::exception. A silent abort is passed on
        // untouched, so the user does not get an error box for it.
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroProducao + QString::fromUtf8(erro.what()));
    }
}

void TPaginaRelatoriosGerais::btnCarregarPlanilhaMorbidadeAmbulatorialClick()
{
    // Only the competence is read here; gerarPlanilhaMorbidadeAmbulatorial() takes the CNES and
    // CBO straight from their edits.
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaMorbidadeAmbulatorial, edtAnoCompetenciaMorbidadeAmbulatorial, mes, ano);
    try {
        gerarPlanilhaMorbidadeAmbulatorial(mes, ano);
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroMorbidade + QString::fromUtf8(erro.what()));
    }
}

void TPaginaRelatoriosGerais::btnCarregarPlanilhaEstimativaDeFaturamentoClick()
{
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaEstimativaDeFaturamento, edtAnoCompetenciaEstimativaDeFaturamento, mes, ano);
    try {
        gerarPlanilhaEstimativaDeFaturamento(mes, ano);
    } catch (const EAbortoSilencioso&) {
        // Rethrown as it came, so the abort leaves through the click handler without the message
        // below.
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroFaturamento + QString::fromUtf8(erro.what()));
    }
}

// Writes the headers in row 5 and the data from row 7 on, one row for each combination of
// establishment, occupation and CID. CNES and CBO may be empty, and an empty one does not restrict
// the rows.
void TPaginaRelatoriosGerais::gerarPlanilhaMorbidadeAmbulatorial(const QString& mes, const QString& ano)
{
    TPlanilha planilha(QStringLiteral("Morbidade Ambulatorial de Atendimento de 1ª vez"));
    // Filled by a lambda called on the spot so that the list can be const. It comes to 3 fixed
    // columns, 7 age bands and the month/year, 11 in all.
    const QStringList cabecalhos = [] {
        QStringList lista = {QStringLiteral("Unidade de Saúde"), QStringLiteral("Especialidade(CBO)"),
                             QStringLiteral("CID")};
        for (const TConsultasRelatorios::Banda& banda : TConsultasRelatorios::bandas())
            lista << QString::fromUtf8(banda.cabecalho);
        return lista << QStringLiteral("Mês/Ano");
    }();
    for (int coluna = 0; coluna < cabecalhos.size(); ++coluna)
        planilha.escreverTexto(5, coluna + 1, cabecalhos.at(coluna));
    planilha.setLinhaCabecalho(5);

    const auto linhas = TConsultasRelatorios::morbidade(converterInteiro(mes), converterInteiro(ano),
                                                        edtCNESMorbidadeAmbulatorial->text(),
                                                        edtCBOMorbidadeAmbulatorial->text());
    const bool comDados = planilha.preencher(linhas, 7, [&planilha](const QSqlRecord& r, int linha) {
        // The municipality is known only from the rows, so the title lines are written inside the
        // row callback, again for each record.
        planilha.escreverTexto(1, 1, tituloMunicipio(campo(r, "DESCRICAO_MUNICIPIO")));
        planilha.escreverTexto(2, 1, sistema);
        planilha.escreverTexto(3, 1, QStringLiteral("Morbidade Ambulatorial"));
        planilha.escreverTexto(linha, 1, campo(r, "CNES") + QStringLiteral(" - ") + campo(r, "NOME_ESTABELECIMENTO"));
        planilha.escreverTexto(linha, 2, campo(r, "CBO") + QStringLiteral(" - ") + campo(r, "DESCRICAO_CBO"));
        // Only the CID's description is shown here; the printed report puts the code in front of
        // it.
        planilha.escreverTexto(linha, 3, campo(r, "DESCRICAO_CID"));
        // The bands take columns 4 to 10, in the order of bandas(), the same order used for the
        // headers.
        int coluna = 4;
        for (const TConsultasRelatorios::Banda& banda : TConsultasRelatorios::bandas())
            planilha.escreverTexto(linha, coluna++, campo(r, banda.coluna));
        // Column 11 is the first after the seven bands; a change in their number has to move this
        // one too. March 2024 is written as "3-2024", without a leading zero.
        planilha.escreverTexto(linha, 11, campo(r, "MES") + QStringLiteral("-") + campo(r, "ANO"));
    });
    // When there are no rows the workbook is dropped unseen, and the last path stays as it was.
    if (comDados)
        m_ultimoArquivo = planilha.exibir(QStringLiteral("MorbidadeAmbulatorial"));
}

// Five columns, with headers in row 5 and data from row 7 on. The rows come already grouped, with
// quantity and total, so nothing is summed here.
void TPaginaRelatoriosGerais::gerarPlanilhaEstimativaDeFaturamento(const QString& mes, const QString& ano)
{
    TPlanilha planilha(QStringLiteral("Estimativa de Faturamento"));
    const QStringList cabecalhos = {QStringLiteral("UNI. FATURAMENTO"), QStringLiteral("PROCEDIMENTO"),
                                    QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL")};
    for (int coluna = 0; coluna < cabecalhos.size(); ++coluna)
        planilha.escreverTexto(5, coluna + 1, cabecalhos.at(coluna));
    planilha.setLinhaCabecalho(5);

    const auto linhas = TConsultasRelatorios::estimativaFaturamento(converterInteiro(mes), converterInteiro(ano));
    const bool comDados = planilha.preencher(linhas, 7, [&planilha](const QSqlRecord& r, int linha) {
        planilha.escreverTexto(1, 1, tituloMunicipio(campo(r, "municipio")));
        planilha.escreverTexto(2, 1, sistema);
        planilha.escreverTexto(3, 1, QStringLiteral("Estimativa de Faturamento"));
        planilha.escreverTexto(linha, 1, campo(r, "cnes_dv") + QStringLiteral(" - ") + campo(r, "descricao_cnes"));
        planilha.escreverTexto(linha, 2, campo(r, "proc"));
        planilha.escreverTexto(linha, 3, campo(r, "descricao_proc"));
        planilha.escreverTexto(linha, 4, campo(r, "quantidade"));
        // The total is the one cell written as money and not as text. moeda() turns a null total
        // into 0 first, so a procedure without a price still has a value in the column.
        planilha.escreverMoeda(linha, 5, moeda(r.value(QStringLiteral("total"))));
    });
    if (comDados)
        m_ultimoArquivo = planilha.exibir(QStringLiteral("EstimativaFaturamento"));
}

// This workbook has one heading line more than the other two, the competence in row 4, so its
// headers are in row 6 and its data starts in row 8.
void TPaginaRelatoriosGerais::gerarPlanilhaProducaoMensal(const QString& mes, const QString& ano)
{
    const int numeroMes = converterInteiro(mes);
    const int numeroAno = converterInteiro(ano);
    TPlanilha planilha(QStringLiteral("Produção Mensal"));
    // The month is named and the year is kept as typed: "Competência: MARÇO/2024". It comes from
    // the input and not from the rows, so it can be written before the query runs.
    planilha.escreverTexto(4, 1, QStringLiteral("Competência: ") + nomeMes(numeroMes) + QLatin1Char('/') + ano);
    int coluna = 1;
    for (const ColunaProducao& definicao : colunasProducao)
        planilha.escreverTexto(6, coluna++, QString::fromUtf8(definicao.cabecalho));
    planilha.setLinhaCabecalho(6);

    const auto linhas = TConsultasRelatorios::producaoMensal(numeroMes, numeroAno);
    // preencher() decides whether there was data; the callback only says how one record fills one
    // row.
    const bool comDados = planilha.preencher(linhas, 8, [&planilha](const QSqlRecord& r, int linha) {
        planilha.escreverTexto(1, 1, tituloMunicipio(campo(r, "municipio")));
        planilha.escreverTexto(2, 1, sistema);
        planilha.escreverTexto(3, 1, QStringLiteral("Produção Mensal"));
        // A counter of its own, starting again at 1 for each record; it hides the outer one, which
        // has already run past the last header.
        int coluna = 1;
        // CNS numbers and dates are text cells like every other value.
        for (const ColunaProducao& definicao : colunasProducao)
            planilha.escreverTexto(linha, coluna++, campo(r, definicao.campo));
    });
    if (comDados)
        m_ultimoArquivo = planilha.exibir(QStringLiteral("ProducaoMensal"));
}

// ---------------------------------------------------------------------------
// Printed reports

void TPaginaRelatoriosGerais::exibirRelatorio(const QString& nome, const std::function<void(TRelatorio&)>& montar)
{
    // The report lives only during this call. montar runs at once, before exibir(), so the
    // handlers' lambdas can safely capture their local rows and numbers by reference.
    TRelatorio relatorio;
    relatorio.setNomeArquivo(nome);
    montar(relatorio);
    const QString caminho = relatorio.exibir();
    // An empty path means there is no new file to remember, so the previous one is kept.
    if (!caminho.isEmpty())
        m_ultimoArquivo = caminho;
}

void TPaginaRelatoriosGerais::btnCarregarRelatorioMorbidadeAmbulatorialClick()
{
    // Reads the rows first and composes the report afterwards, adding up the totals while the
    // lines are added. Unlike the workbook, it does not test for an empty result: without rows the
    // report is still composed, with every total at 0.
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaMorbidadeAmbulatorial, edtAnoCompetenciaMorbidadeAmbulatorial, mes, ano);
    try {
        const int numeroMes = converterInteiro(mes);
        const int numeroAno = converterInteiro(ano);
        // The filters are copied once, so the query and the heading lines show the same values.
        const QString cnes = edtCNESMorbidadeAmbulatorial->text();
        const QString cbo = edtCBOMorbidadeAmbulatorial->text();
        // The INI is read and the rows are fetched inside the try, so an exception from the
        // connection ends in the message at the bottom, before any report is begun.
        const auto linhas =
            TConsultasRelatorios::relatorioMorbidade(bancoDosRelatorios(janela), numeroMes, numeroAno, cnes, cbo);
        const auto& bandas = TConsultasRelatorios::bandas();
        exibirRelatorio(QStringLiteral("MorbidadeAmbulatorial"), [&](TRelatorio& relatorio) {
            relatorio.setTitulo(QStringLiteral("Morbidade Ambulatorial de Atendimento de 1ª vez"));
            relatorio.setPaisagem(true);
            relatorio.adicionarCabecalho(sistema);
            // The month is padded to two digits and the year is used as typed, so March gives
            // "03/2024".
            relatorio.adicionarCabecalho(QStringLiteral("Competência: ")
                                         + QStringLiteral("%1/%2").arg(numeroMes, 2, 10, QLatin1Char('0')).arg(ano));
            // A filter is named in the heading only when it was used, so a report without these
            // lines covers all establishments or occupations.
            if (!cnes.isEmpty())
                relatorio.adicionarCabecalho(QStringLiteral("CNES: ") + cnes);
            if (!cbo.isEmpty())
                relatorio.adicionarCabecalho(QStringLiteral("CBO: ") + cbo);
            QStringList colunas = {QStringLiteral("Unidade de Saúde"), QStringLiteral("Especialidade(CBO)"),
                                   QStringLiteral("CID")};
            for (const TConsultasRelatorios::Banda& banda : bandas)
                colunas << QString::fromUtf8(banda.cabecalho);
            // The operator appends to colunas itself and not to a copy, so the loop below already
            // counts "Total". With seven bands the size is 11, and columns 3 to 10, counted from
            // 0, are aligned to the right.
            relatorio.setColunas(colunas << QStringLiteral("Total"));
            for (int coluna = 3; coluna < colunas.size(); ++coluna)
                relatorio.setAlinhamento(coluna, Qt::AlignRight);

            // One sum for each band, in the order of bandas(), and a last slot for the grand
            // total; with seven bands that is indexes 0 to 6 and 7.
            std::vector<qlonglong> totais(bandas.size() + 1, 0);
            std::set<QString> municipios;
            for (const QSqlRecord& r : linhas) {
                municipios.insert(campo(r, "DESCRICAO_MUNICIPIO"));
                QStringList linha = {campo(r, "CNES") + QStringLiteral(" - ") + campo(r, "NOME_ESTABELECIMENTO"),
                                     campo(r, "CBO") + QStringLiteral(" - ") + campo(r, "DESCRICAO_CBO"),
                                     campo(r, "CID") + QStringLiteral(" - ") + campo(r, "DESCRICAO_CID")};
                // Counts of 2, 0, 1, 0, 0, 3 and 0 make a line total of 6. Each count goes to its
                // band's sum and the 6 to the last slot, so the grand total equals the sum of the
                // band totals.
                qlonglong soma = 0;
                for (size_t i = 0; i < bandas.size(); ++i) {
                    // Read as a number and not through campo(), because it is added up; a null
                    // count converts to 0 and is printed as "0".
                    const qlonglong valor = r.value(QString::fromLatin1(bandas[i].coluna)).toLongLong();
                    linha << QString::number(valor);
                    totais[i] += valor;
                    soma += valor;
                }
                totais.back() += soma;
                relatorio.adicionarLinha(linha << QString::number(soma));
            }
            // The names are complete only after the loop, so this heading line is added after the
            // data lines.
            adicionarMunicipios(relatorio, municipios);
            // The band totals are joined into a single footer line, each behind its header, such
            // as "header: 12; header: 7".
            QStringList rodape;
            for (size_t i = 0; i < bandas.size(); ++i)
                rodape << QString::fromUtf8(bandas[i].cabecalho) + QStringLiteral(": ") + QString::number(totais[i]);
            relatorio.adicionarRodape(QStringLiteral("Totais - ") + rodape.join(QStringLiteral("; ")));
            relatorio.adicionarRodape(QStringLiteral("Total de atendimentos: ") + QString::number(totais.back()));
        });
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroRelatorio + QString::fromUtf8(erro.what()));
    }
}

void TPaginaRelatoriosGerais::btnCarregarRelatorioEstimativaDeFaturamentoClick()
{
    // Follows the same path as the morbidity report, with the competence as its only filter.
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaEstimativaDeFaturamento, edtAnoCompetenciaEstimativaDeFaturamento, mes, ano);
    try {
        const int numeroMes = converterInteiro(mes);
        const int numeroAno = converterInteiro(ano);
        const auto linhas =
            TConsultasRelatorios::relatorioEstimativaFaturamento(bancoDosRelatorios(janela), numeroMes, numeroAno);
        exibirRelatorio(QStringLiteral("EstimativaFaturamento"), [&](TRelatorio& relatorio) {
            relatorio.setTitulo(QStringLiteral("Estimativa de Faturamento"));
            relatorio.setPaisagem(true);
            relatorio.adicionarCabecalho(sistema);
            relatorio.adicionarCabecalho(QStringLiteral("Competência: ")
                                         + QStringLiteral("%1/%2").arg(numeroMes, 2, 10, QLatin1Char('0')).arg(ano));
            // The workbook's five columns plus the corporate name in second place, which only the
            // query for the printed report brings.
            relatorio.setColunas({QStringLiteral("UNI. FATURAMENTO"), QStringLiteral("Estabelecimento"),
                                  QStringLiteral("PROCEDIMENTO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL (R$)")});
            // Columns count from 0 here, so 4 and 5 are the quantity and the total; in the
            // workbooks they count from 1.
            relatorio.setAlinhamento(4, Qt::AlignRight);
            relatorio.setAlinhamento(5, Qt::AlignRight);
            std::set<QString> municipios;
            double total = 0;
            qlonglong quantidade = 0;
            for (const QSqlRecord& r : linhas) {
                // Rounded to four places before it is added, so the grand total is the sum of
                // these values and not of the two-decimal texts. Two lines of 10.004 are printed
                // as "10,00" each and add up to "20,01".
                const double valor = moeda(r.value(QStringLiteral("total")));
                total += valor;
                // The sum needs the number, while the line below prints the field's own text; a
                // null quantity adds 0.
                quantidade += r.value(QStringLiteral("quantidade")).toLongLong();
                municipios.insert(campo(r, "municipio"));
                relatorio.adicionarLinha({campo(r, "cnes_dv") + QStringLiteral(" - ") + campo(r, "descricao_cnes"),
                                          campo(r, "nome"), campo(r, "proc"), campo(r, "descricao_proc"),
                                          campo(r, "quantidade"), reais(valor)});
            }
            // Added after the loop, once the municipalities of all the rows have been collected.
            adicionarMunicipios(relatorio, municipios);
            relatorio.adicionarRodape(QStringLiteral("Quantidade total: ") + QString::number(quantidade));
            // The accumulated value is formatted only here, so the cut to two decimals happens
            // once, at the end of the sum.
            relatorio.adicionarRodape(QStringLiteral("Total geral: R$ ") + reais(total));
        });
    } catch (const EAbortoSilencioso&) {
        // The same order of handlers as in the workbooks: the silent abort passes through, and
        // other standard exceptions become a message.
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroRelatorio + QString::fromUtf8(erro.what()));
    }
}
