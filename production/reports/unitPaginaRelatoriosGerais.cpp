#include "production/reports/unitPaginaRelatoriosGerais.h"

#include "core/reports/unitDMRelatorios.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitPrincipal.h"
#include "core/reports/unitRelatorio.h"
#include "core/platform/unitUteis.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/files/unitPlanilha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <cmath>
#include <set>
#include <stdexcept>

namespace {

const QString sistema = QStringLiteral("Sistema de Informação Ambulatorial");
const QString erroProducao = QStringLiteral("Ocorreu um erro ao gerar a planilha de Exportação da Produção Erro: ");
const QString erroMorbidade = QStringLiteral("Ocorreu um erro ao gerar a planilha de Morbidade Ambulatorial. Erro: ");
const QString erroFaturamento =
    QStringLiteral("Ocorreu um erro ao gerar a planilha de Estimativa de Faturamento. Erro: ");
const QString erroRelatorio = QStringLiteral("Ocorreu algum erro no processo de geração do relatório. Erro: ");
const QString semMes = QStringLiteral("Favor informar o mês da competência.");
const QString semAno = QStringLiteral("Favor informar o ano da competência.");

// The connection the printed reports read through, apart from the shared one.
const QString conexaoRelatorios = QStringLiteral("SQLConnection");

// The seven age bands of the morbidity view: column stem and header.
struct Banda {
    const char* coluna;
    const char* cabecalho;
};
const Banda bandas[] = {
    {"MENOR_UM_QUATRO", "< 1 Ano"},
    {"UM_A_QUATRO", "1 - 4 Anos"},
    {"CINCO_A_NOVE", "5 - 9 Anos"},
    {"DEZ_A_DEZENOVE", "10 - 19 Anos"},
    {"VINTE_A_QUARENTA_NOVE", "20 - 49 Anos"},
    {"CINQUENTA_A_SESENTA_QUANTRO", "50 - 64 Anos"},
    {"SESEENTA_CINCO_ACIMA", "> 65 Anos"},
};

const char* const colunasMorbidade =
    "mm.CODIGO_MUNIC, mm.DESCRICAO_MUNICIPIO, mm.CNES, mm.NOME_ESTABELECIMENTO, mm.CBO, mm.DESCRICAO_CBO, "
    "mm.CID, mm.DESCRICAO_CID, mm.MES, mm.ANO";

// A code kept as text matched with a numeric key: compared as a number when
// it is one, never compared when it is not (an empty or odd code finds no row
// instead of stopping the statement with a conversion error).
QString numeroDoTexto(const QString& coluna)
{
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(%1) AS INTEGER) END").arg(coluna);
}

// The municipality of an establishment is written with or without its check digit.
const char* const juncaoMunicipio = "LEFT JOIN municipio m ON es.cod_municipio = m.codigo OR es.cod_municipio = m.codigo_dv";

QString sqlFaturamento(bool relatorio)
{
    QStringList linhas;
    linhas << QStringLiteral("SELECT m.descricao AS municipio, mi.cnes AS cnes_dv,");
    if (relatorio)
        linhas << QStringLiteral("       es.razao_social AS descricao_cnes, es.nome AS nome,");
    else
        linhas << QStringLiteral("       es.nome AS descricao_cnes,");
    // vlr_sa is kept in hundredths of a real.
    linhas << QStringLiteral("       mi.procedimento AS proc, p.nome AS descricao_proc,")
           << QStringLiteral("       SUM(mi.quantidade) AS quantidade,")
           << QStringLiteral("       SUM((p.vlr_sa / 100.0) * mi.quantidade) AS total")
           << QStringLiteral("FROM mapa_atendimento_indiv mi")
           << QStringLiteral("LEFT JOIN procedimento p ON mi.procedimento = p.codproc")
           << QStringLiteral("LEFT JOIN estabelecimento_saude es ON mi.cnes = es.cod_cnes_dv")
           << QString::fromLatin1(juncaoMunicipio)
           << QStringLiteral("WHERE mi.mes = :mes AND mi.ano = :ano");
    if (relatorio)
        linhas << QStringLiteral("GROUP BY m.descricao, mi.cnes, es.razao_social, es.nome, mi.procedimento, p.nome");
    else
        linhas << QStringLiteral("GROUP BY m.descricao, mi.cnes, es.nome, mi.procedimento, p.nome");
    return linhas.join(QLatin1Char('\n'));
}

// A money total as read: null (a procedure not in the table) is 0; kept to
// the four decimal places of a currency value.
double moeda(const QVariant& valor)
{
    return valor.isNull() ? 0.0 : std::round(valor.toDouble() * 10000.0) / 10000.0;
}

QString reais(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// The monthly production workbook: header and the field each column shows.
struct ColunaProducao {
    const char* cabecalho;
    const char* campo;
};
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

QString sqlProducao()
{
    // Every selected value but the quantity is grouped: attendances that agree
    // in all of them are one line with their quantities summed.
    const QStringList agrupados = {
        QStringLiteral("m.descricao"), QStringLiteral("mi.cnes"), QStringLiteral("es.nome"),
        QStringLiteral("mi.cns_profissional"), QStringLiteral("pf.nome"), QStringLiteral("mi.cbo"),
        QStringLiteral("c.descricao"), QStringLiteral("mi.cns_paciente"), QStringLiteral("mi.nome"),
        QStringLiteral("mi.data_nascimento"), QStringLiteral("mi.sexo"), QStringLiteral("rc.descricao"),
        QStringLiteral("mi.cod_programa"), QStringLiteral("pm.descricao"), QStringLiteral("mi.rec_solicitado_pc"),
        QStringLiteral("mi.rec_solicitado_rd"), QStringLiteral("mi.rec_solicitado_cco"),
        QStringLiteral("mi.rec_solicitado_uso"), QStringLiteral("mi.rec_solicitado_ou"), QStringLiteral("ta.descricao"),
        QStringLiteral("mi.procedimento"), QStringLiteral("p.nome"), QStringLiteral("mi.cid"),
        QStringLiteral("ci.descricao"), QStringLiteral("en.descricao"), QStringLiteral("sp.descricao"),
        QStringLiteral("mi.data_atendimento"), QStringLiteral("mi.num_autorizacao"), QStringLiteral("ssc.cod_servico"),
        QStringLiteral("ssc.cod_classificacao"), QStringLiteral("ssc.dsc_classificacao"),
        QStringLiteral("stl.cod_tipo_logradouro"), QStringLiteral("stl.dsc_tipo_logradouro"),
        QStringLiteral("pac.dsc_endereco"), QStringLiteral("pac.dsc_bairro"), QStringLiteral("pac.num_numero"),
        QStringLiteral("pac.dsc_complemento"), QStringLiteral("pac.num_cep"), QStringLiteral("pac.num_telefone"),
        QStringLiteral("pac.dsc_email"), QStringLiteral("mi.local_tfd"), QStringLiteral("estfd.nome"),
        QStringLiteral("tfd.descricao"), QStringLiteral("mi.qtd_sessoes_tfd")};
    QStringList linhas = {
        QStringLiteral("SELECT m.descricao AS municipio, mi.cnes AS cnes_dv, es.nome AS nome_cnes,"),
        QStringLiteral("       mi.cns_profissional, pf.nome AS nome_profissional, mi.cbo, c.descricao AS dsc_cbo,"),
        QStringLiteral("       mi.cns_paciente, mi.nome, mi.data_nascimento, mi.sexo, rc.descricao AS racacor,"),
        QStringLiteral("       mi.cod_programa AS programa, pm.descricao AS dsc_programa,"),
        QStringLiteral("       mi.rec_solicitado_pc, mi.rec_solicitado_rd, mi.rec_solicitado_cco,"),
        QStringLiteral("       mi.rec_solicitado_uso, mi.rec_solicitado_ou, ta.descricao AS atendimento,"),
        QStringLiteral("       mi.procedimento, p.nome AS dsc_procedimento, mi.cid, ci.descricao AS cid_descricao,"),
        QStringLiteral("       mi.procedimento AS proc, p.nome AS descricao_proc,"),
        QStringLiteral("       en.descricao AS estnutricional, sp.descricao AS saidapaciente,"),
        QStringLiteral("       SUM(mi.quantidade) AS quantidade, mi.data_atendimento, mi.num_autorizacao,"),
        QStringLiteral("       ssc.cod_servico || '/' || ssc.cod_classificacao AS servico_classificacao,"),
        QStringLiteral("       ssc.dsc_classificacao AS descricao_servico_classificacao,"),
        QStringLiteral("       stl.cod_tipo_logradouro, stl.dsc_tipo_logradouro, pac.dsc_endereco, pac.dsc_bairro,"),
        QStringLiteral("       pac.num_numero, pac.dsc_complemento, pac.num_cep, pac.num_telefone, pac.dsc_email,"),
        QStringLiteral("       mi.local_tfd, estfd.nome AS nome_estabelecimento_tfd, tfd.descricao AS descricao_tfd,"),
        QStringLiteral("       mi.qtd_sessoes_tfd"),
        QStringLiteral("FROM mapa_atendimento_indiv mi"),
        QStringLiteral("LEFT JOIN procedimento p ON mi.procedimento = p.codproc"),
        QStringLiteral("LEFT JOIN estabelecimento_saude es ON mi.cnes = es.cod_cnes_dv"),
        QString::fromLatin1(juncaoMunicipio),
        QStringLiteral("LEFT JOIN profissional pf ON mi.cns_profissional = pf.cns"),
        QStringLiteral("LEFT JOIN raca_cor rc ON mi.raca_cor = rc.cod"),
        QStringLiteral("LEFT JOIN tipo_atendimento ta ON ta.cod = ") + numeroDoTexto(QStringLiteral("mi.cod_tipo_atendimento")),
        QStringLiteral("LEFT JOIN programa pm ON pm.cod = ") + numeroDoTexto(QStringLiteral("mi.cod_programa")),
        QStringLiteral("LEFT JOIN cbo c ON mi.cbo = c.codigo"),
        QStringLiteral("LEFT JOIN cid ci ON mi.cid = ci.codigo"),
        QStringLiteral("LEFT JOIN estado_nutricional en ON ") + numeroDoTexto(QStringLiteral("en.cod"))
            + QStringLiteral(" = mi.cod_est_nutricional"),
        QStringLiteral("LEFT JOIN saida_paciente sp ON ") + numeroDoTexto(QStringLiteral("sp.cod"))
            + QStringLiteral(" = mi.cod_saida_paciente"),
        QStringLiteral("LEFT JOIN voq_servico_classificacao ssc ON ssc.cod_servico = mi.cod_servico"),
        QStringLiteral("       AND ssc.cod_classificacao = mi.cod_classificacao"),
        QStringLiteral("LEFT JOIN voq_procedimento_servicoclass sps ON sps.cod_servico = ssc.cod_servico"),
        QStringLiteral("       AND sps.cod_classificacao = ssc.cod_classificacao AND sps.cod_procedimento = mi.procedimento"),
        QStringLiteral("LEFT JOIN paciente pac ON pac.cns = mi.cns_paciente"),
        QStringLiteral("LEFT JOIN voq_tipo_logradouro stl ON stl.cod_tipo_logradouro = pac.cod_tipo_logradouro"),
        QStringLiteral("LEFT JOIN tratamento_tfd tfd ON ") + numeroDoTexto(QStringLiteral("tfd.cod"))
            + QStringLiteral(" = mi.cod_tratamento_tfd"),
        QStringLiteral("LEFT JOIN estabelecimento_saude estfd ON estfd.cod_cnes_dv = mi.local_tfd"),
        QStringLiteral("WHERE mi.mes = :mes AND mi.ano = :ano"),
        QStringLiteral("GROUP BY ") + agrupados.join(QStringLiteral(", "))};
    return linhas.join(QLatin1Char('\n'));
}

// Runs a statement of a workbook on the shared connection.
QSqlQuery abrirConsulta(const QString& sql, const QVariantMap& valores)
{
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    if (!conexao || !conexao->isOpen())
        throw std::runtime_error("Sem conexão com o banco de dados.");
    QSqlQuery query(*conexao);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    for (auto valor = valores.cbegin(); valor != valores.cend(); ++valor)
        query.bindValue(QLatin1Char(':') + valor.key(), valor.value());
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

QString campo(const QSqlRecord& registro, const char* nome)
{
    return TPlanilha::textoDoValor(registro.value(QString::fromLatin1(nome)));
}

// The municipalities of the rows, under the report's title.
void adicionarMunicipios(TRelatorio& relatorio, const std::set<QString>& municipios)
{
    QStringList nomes;
    for (const QString& municipio : municipios)
        if (!municipio.isEmpty())
            nomes << municipio;
    if (!nomes.isEmpty())
        relatorio.adicionarCabecalho(QStringLiteral("Município: ") + nomes.join(QStringLiteral(", ")));
}

QComboBox* novoComboMes(QWidget* pai, const QString& nome)
{
    auto* combo = new QComboBox(pai);
    combo->setObjectName(nome);
    combo->addItems(TPaginaRelatoriosGerais::itensMes());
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

QStringList TPaginaRelatoriosGerais::itensMes()
{
    return {QStringLiteral("1-janeiro"),  QStringLiteral("2-fevereiro"), QStringLiteral("3-março"),
            QStringLiteral("4-abril"),    QStringLiteral("5-maio"),      QStringLiteral("6-junho"),
            QStringLiteral("7-julho"),    QStringLiteral("8-agosto"),    QStringLiteral("9-setembro"),
            QStringLiteral("10-outubro"), QStringLiteral("11-novembro"), QStringLiteral("12-dezembro")};
}

QString TPaginaRelatoriosGerais::nomeMes(int mes)
{
    static const QStringList nomes = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),    QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    return mes >= 1 && mes <= 12 ? nomes.at(mes - 1) : QString();
}

QGroupBox* TPaginaRelatoriosGerais::montarGrupo(const QString& nome, const QString& titulo, const QString& dica,
                                                QLineEdit*& ano, QComboBox*& mes, const QList<QWidget*>& extras,
                                                const QList<QPushButton*>& botoes)
{
    auto* grupo = new QGroupBox(titulo, this);
    grupo->setObjectName(nome);
    auto* layout = new QGridLayout(grupo);
    layout->addWidget(new QLabel(dica, grupo), 0, 0, 1, -1);

    auto* linha = new QHBoxLayout;
    auto* rotuloAno = new QLabel(QStringLiteral("Ano:"), grupo);
    linha->addWidget(rotuloAno);
    ano->setParent(grupo);
    ano->setMaxLength(4);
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
    for (QWidget* extra : extras) {
        linha->addSpacing(12);
        extra->setParent(grupo);
        linha->addWidget(extra);
    }
    linha->addStretch(1);
    for (QPushButton* botao : botoes) {
        botao->setParent(grupo);
        linha->addWidget(botao);
    }
    layout->addLayout(linha, 1, 0, 1, -1);
    return grupo;
}

void TPaginaRelatoriosGerais::montarTela()
{
    auto* principal = new QVBoxLayout(this);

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
    for (auto [rotulo, campo] : {std::pair{QStringLiteral("CNES:"), edtCNESMorbidadeAmbulatorial},
                                 std::pair{QStringLiteral("CBO:"), edtCBOMorbidadeAmbulatorial}}) {
        campo->setMaxLength(7);
        campo->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
        janela.ligarNextTab(campo);
        auto* texto = new QLabel(rotulo, this);
        texto->setBuddy(campo);
        filtros << texto << campo;
    }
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
    janela.aplicarPermissoesUsuario();
    janela.exibirAba(TfrmPrincipal::paginaInicial);
}

void TPaginaRelatoriosGerais::lerCompetencia(QComboBox* combo, QLineEdit* edit, QString& mes, QString& ano)
{
    validarComboObrigatorio(combo, semMes);
    validarCampoObrigatorio(edit, semAno);
    ano = edit->text();
    obterCodigoDoCombo(combo, mes);
}

QString TPaginaRelatoriosGerais::tituloMunicipio(const QString& municipio)
{
    return municipio + QStringLiteral("  -  ") + getDiaDaSemana() + QStringLiteral(", ")
        + Plataforma::atual().agora().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------------------
// Workbooks

void TPaginaRelatoriosGerais::btnCarregarPlanilhaExportacaoDaProducaoClick()
{
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaExportacaoDaProducao, edtAnoCompetenciaExportacaoDaProducao, mes, ano);
    try {
        gerarPlanilhaProducaoMensal(mes, ano);
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroProducao + QString::fromUtf8(erro.what()));
    }
}

void TPaginaRelatoriosGerais::btnCarregarPlanilhaMorbidadeAmbulatorialClick()
{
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
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroFaturamento + QString::fromUtf8(erro.what()));
    }
}

QString TPaginaRelatoriosGerais::sqlMorbidade(bool comCnes, bool comCbo)
{
    QStringList somas;
    // A band's sum stays a number when one sex has no count.
    for (const Banda& banda : bandas)
        somas << QStringLiteral("SUM(COALESCE(mm.%1_M, 0) + COALESCE(mm.%1_F, 0)) AS %1")
                     .arg(QString::fromLatin1(banda.coluna));
    QStringList linhas = {QStringLiteral("SELECT ") + QString::fromLatin1(colunasMorbidade) + QStringLiteral(","),
                          QStringLiteral("       ") + somas.join(QStringLiteral(",\n       ")),
                          QStringLiteral("FROM VW_MAPA_MORBIDADE mm"),
                          QStringLiteral("WHERE mm.mes = :mes AND mm.ano = :ano")};
    if (comCnes)
        linhas << QStringLiteral("AND mm.cnes = :cnes");
    if (comCbo)
        linhas << QStringLiteral("AND mm.cbo = :cbo");
    linhas << QStringLiteral("GROUP BY ") + QString::fromLatin1(colunasMorbidade);
    return linhas.join(QLatin1Char('\n'));
}

QVariantMap TPaginaRelatoriosGerais::filtrosMorbidade(int mes, int ano, QString& sql) const
{
    const QString cnes = edtCNESMorbidadeAmbulatorial->text();
    const QString cbo = edtCBOMorbidadeAmbulatorial->text();
    QVariantMap valores = {{QStringLiteral("mes"), mes}, {QStringLiteral("ano"), ano}};
    if (!cnes.isEmpty())
        valores.insert(QStringLiteral("cnes"), cnes);
    if (!cbo.isEmpty())
        valores.insert(QStringLiteral("cbo"), cbo);
    sql = sqlMorbidade(!cnes.isEmpty(), !cbo.isEmpty());
    return valores;
}

void TPaginaRelatoriosGerais::gerarPlanilhaMorbidadeAmbulatorial(const QString& mes, const QString& ano)
{
    TPlanilha planilha(QStringLiteral("Morbidade Ambulatorial de Atendimento de 1ª vez"));
    const QStringList cabecalhos = [] {
        QStringList lista = {QStringLiteral("Unidade de Saúde"), QStringLiteral("Especialidade(CBO)"),
                             QStringLiteral("CID")};
        for (const Banda& banda : bandas)
            lista << QString::fromUtf8(banda.cabecalho);
        return lista << QStringLiteral("Mês/Ano");
    }();
    for (int coluna = 0; coluna < cabecalhos.size(); ++coluna)
        planilha.escreverTexto(5, coluna + 1, cabecalhos.at(coluna));
    planilha.setLinhaCabecalho(5);

    QString sql;
    const QVariantMap valores = filtrosMorbidade(converterInteiro(mes), converterInteiro(ano), sql);
    QSqlQuery query = abrirConsulta(sql, valores);
    const bool comDados = planilha.preencher(query, 7, [&planilha](const QSqlRecord& r, int linha) {
        planilha.escreverTexto(1, 1, tituloMunicipio(campo(r, "DESCRICAO_MUNICIPIO")));
        planilha.escreverTexto(2, 1, sistema);
        planilha.escreverTexto(3, 1, QStringLiteral("Morbidade Ambulatorial"));
        planilha.escreverTexto(linha, 1, campo(r, "CNES") + QStringLiteral(" - ") + campo(r, "NOME_ESTABELECIMENTO"));
        planilha.escreverTexto(linha, 2, campo(r, "CBO") + QStringLiteral(" - ") + campo(r, "DESCRICAO_CBO"));
        planilha.escreverTexto(linha, 3, campo(r, "DESCRICAO_CID"));
        int coluna = 4;
        for (const Banda& banda : bandas)
            planilha.escreverTexto(linha, coluna++, campo(r, banda.coluna));
        planilha.escreverTexto(linha, 11, campo(r, "MES") + QStringLiteral("-") + campo(r, "ANO"));
    });
    if (comDados)
        m_ultimoArquivo = planilha.exibir(QStringLiteral("MorbidadeAmbulatorial"));
}

void TPaginaRelatoriosGerais::gerarPlanilhaEstimativaDeFaturamento(const QString& mes, const QString& ano)
{
    TPlanilha planilha(QStringLiteral("Estimativa de Faturamento"));
    const QStringList cabecalhos = {QStringLiteral("UNI. FATURAMENTO"), QStringLiteral("PROCEDIMENTO"),
                                    QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL")};
    for (int coluna = 0; coluna < cabecalhos.size(); ++coluna)
        planilha.escreverTexto(5, coluna + 1, cabecalhos.at(coluna));
    planilha.setLinhaCabecalho(5);

    QSqlQuery query = abrirConsulta(sqlFaturamento(false), {{QStringLiteral("mes"), converterInteiro(mes)},
                                                            {QStringLiteral("ano"), converterInteiro(ano)}});
    const bool comDados = planilha.preencher(query, 7, [&planilha](const QSqlRecord& r, int linha) {
        planilha.escreverTexto(1, 1, tituloMunicipio(campo(r, "municipio")));
        planilha.escreverTexto(2, 1, sistema);
        planilha.escreverTexto(3, 1, QStringLiteral("Estimativa de Faturamento"));
        planilha.escreverTexto(linha, 1, campo(r, "cnes_dv") + QStringLiteral(" - ") + campo(r, "descricao_cnes"));
        planilha.escreverTexto(linha, 2, campo(r, "proc"));
        planilha.escreverTexto(linha, 3, campo(r, "descricao_proc"));
        planilha.escreverTexto(linha, 4, campo(r, "quantidade"));
        planilha.escreverMoeda(linha, 5, moeda(r.value(QStringLiteral("total"))));
    });
    if (comDados)
        m_ultimoArquivo = planilha.exibir(QStringLiteral("EstimativaFaturamento"));
}

void TPaginaRelatoriosGerais::gerarPlanilhaProducaoMensal(const QString& mes, const QString& ano)
{
    const int numeroMes = converterInteiro(mes);
    const int numeroAno = converterInteiro(ano);
    TPlanilha planilha(QStringLiteral("Produção Mensal"));
    planilha.escreverTexto(4, 1, QStringLiteral("Competência: ") + nomeMes(numeroMes) + QLatin1Char('/') + ano);
    int coluna = 1;
    for (const ColunaProducao& definicao : colunasProducao)
        planilha.escreverTexto(6, coluna++, QString::fromUtf8(definicao.cabecalho));
    planilha.setLinhaCabecalho(6);

    QSqlQuery query =
        abrirConsulta(sqlProducao(), {{QStringLiteral("mes"), numeroMes}, {QStringLiteral("ano"), numeroAno}});
    const bool comDados = planilha.preencher(query, 8, [&planilha](const QSqlRecord& r, int linha) {
        planilha.escreverTexto(1, 1, tituloMunicipio(campo(r, "municipio")));
        planilha.escreverTexto(2, 1, sistema);
        planilha.escreverTexto(3, 1, QStringLiteral("Produção Mensal"));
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

void TPaginaRelatoriosGerais::gerarRelatorio(const QString& nome, const QString& sql, const QVariantMap& valores,
                                             const std::function<void(QSqlQuery&, TRelatorio&)>& montar)
{
    TDMRelatorios& modulo = TDMRelatorios::instancia();
    modulo.setSql(nome, sql);

    // The settings as the INI holds them now; an incomplete INI leaves the
    // database empty and the connection fails with the driver's reason.
    QString database, hostname;
    int porta = 0;
    if (janela.arquivoINI && janela.arquivoINI->isConfigurado()) {
        database = janela.arquivoINI->getDatabase();
        hostname = janela.arquivoINI->getHostname();
        porta = janela.arquivoINI->getPorta();
    }

    TRelatorio relatorio;
    relatorio.setNomeArquivo(nome);
    {
        // Opened for this run only and closed once the rows are read, so no
        // attachment of the reports outlives it.
        struct Conexao {
            QSqlDatabase banco;
            ~Conexao()
            {
                banco.close();
                banco = QSqlDatabase();
                QSqlDatabase::removeDatabase(conexaoRelatorios);
            }
        } conexao{TConexaoFirebird::abrirConexaoAvulsa(conexaoRelatorios, database, hostname, porta)};
        if (!conexao.banco.isOpen())
            throw std::runtime_error(conexao.banco.lastError().text().toStdString());
        QSqlQuery query = modulo.abrir(nome, valores, conexao.banco);
        montar(query, relatorio);
    }
    const QString caminho = relatorio.exibir();
    if (!caminho.isEmpty())
        m_ultimoArquivo = caminho;
}

void TPaginaRelatoriosGerais::btnCarregarRelatorioMorbidadeAmbulatorialClick()
{
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaMorbidadeAmbulatorial, edtAnoCompetenciaMorbidadeAmbulatorial, mes, ano);
    try {
        const int numeroMes = converterInteiro(mes);
        const int numeroAno = converterInteiro(ano);
        QString sql;
        const QVariantMap valores = filtrosMorbidade(numeroMes, numeroAno, sql);
        const QString cnes = edtCNESMorbidadeAmbulatorial->text();
        const QString cbo = edtCBOMorbidadeAmbulatorial->text();
        gerarRelatorio(QStringLiteral("MorbidadeAmbulatorial"), sql, valores,
                       [&](QSqlQuery& query, TRelatorio& relatorio) {
            relatorio.setTitulo(QStringLiteral("Morbidade Ambulatorial de Atendimento de 1ª vez"));
            relatorio.setPaisagem(true);
            relatorio.adicionarCabecalho(sistema);
            relatorio.adicionarCabecalho(QStringLiteral("Competência: ")
                                         + QStringLiteral("%1/%2").arg(numeroMes, 2, 10, QLatin1Char('0')).arg(ano));
            if (!cnes.isEmpty())
                relatorio.adicionarCabecalho(QStringLiteral("CNES: ") + cnes);
            if (!cbo.isEmpty())
                relatorio.adicionarCabecalho(QStringLiteral("CBO: ") + cbo);
            QStringList colunas = {QStringLiteral("Unidade de Saúde"), QStringLiteral("Especialidade(CBO)"),
                                   QStringLiteral("CID")};
            for (const Banda& banda : bandas)
                colunas << QString::fromUtf8(banda.cabecalho);
            relatorio.setColunas(colunas << QStringLiteral("Total"));
            for (int coluna = 3; coluna < colunas.size(); ++coluna)
                relatorio.setAlinhamento(coluna, Qt::AlignRight);

            std::vector<qlonglong> totais(std::size(bandas) + 1, 0);
            std::set<QString> municipios;
            while (query.next()) {
                const QSqlRecord r = query.record();
                municipios.insert(campo(r, "DESCRICAO_MUNICIPIO"));
                QStringList linha = {campo(r, "CNES") + QStringLiteral(" - ") + campo(r, "NOME_ESTABELECIMENTO"),
                                     campo(r, "CBO") + QStringLiteral(" - ") + campo(r, "DESCRICAO_CBO"),
                                     campo(r, "CID") + QStringLiteral(" - ") + campo(r, "DESCRICAO_CID")};
                qlonglong soma = 0;
                for (size_t i = 0; i < std::size(bandas); ++i) {
                    const qlonglong valor = r.value(QString::fromLatin1(bandas[i].coluna)).toLongLong();
                    linha << QString::number(valor);
                    totais[i] += valor;
                    soma += valor;
                }
                totais.back() += soma;
                relatorio.adicionarLinha(linha << QString::number(soma));
            }
            adicionarMunicipios(relatorio, municipios);
            QStringList rodape;
            for (size_t i = 0; i < std::size(bandas); ++i)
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
    QString mes, ano;
    lerCompetencia(cbMesCompetenciaEstimativaDeFaturamento, edtAnoCompetenciaEstimativaDeFaturamento, mes, ano);
    try {
        const int numeroMes = converterInteiro(mes);
        const int numeroAno = converterInteiro(ano);
        gerarRelatorio(QStringLiteral("EstimativaFaturamento"), sqlFaturamento(true),
                       {{QStringLiteral("mes"), numeroMes}, {QStringLiteral("ano"), numeroAno}},
                       [&](QSqlQuery& query, TRelatorio& relatorio) {
            relatorio.setTitulo(QStringLiteral("Estimativa de Faturamento"));
            relatorio.setPaisagem(true);
            relatorio.adicionarCabecalho(sistema);
            relatorio.adicionarCabecalho(QStringLiteral("Competência: ")
                                         + QStringLiteral("%1/%2").arg(numeroMes, 2, 10, QLatin1Char('0')).arg(ano));
            relatorio.setColunas({QStringLiteral("UNI. FATURAMENTO"), QStringLiteral("Estabelecimento"),
                                  QStringLiteral("PROCEDIMENTO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL (R$)")});
            relatorio.setAlinhamento(4, Qt::AlignRight);
            relatorio.setAlinhamento(5, Qt::AlignRight);
            std::set<QString> municipios;
            double total = 0;
            qlonglong quantidade = 0;
            while (query.next()) {
                const QSqlRecord r = query.record();
                const double valor = moeda(r.value(QStringLiteral("total")));
                total += valor;
                quantidade += r.value(QStringLiteral("quantidade")).toLongLong();
                municipios.insert(campo(r, "municipio"));
                relatorio.adicionarLinha({campo(r, "cnes_dv") + QStringLiteral(" - ") + campo(r, "descricao_cnes"),
                                          campo(r, "nome"), campo(r, "proc"), campo(r, "descricao_proc"),
                                          campo(r, "quantidade"), reais(valor)});
            }
            adicionarMunicipios(relatorio, municipios);
            relatorio.adicionarRodape(QStringLiteral("Quantidade total: ") + QString::number(quantidade));
            relatorio.adicionarRodape(QStringLiteral("Total geral: R$ ") + reais(total));
        });
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        mensagemErro(erroRelatorio + QString::fromUtf8(erro.what()));
    }
}
