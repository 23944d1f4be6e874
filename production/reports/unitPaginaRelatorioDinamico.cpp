/*
 * Lets the user tick columns of an attendance table, narrow the rows with filters and get the
 * result as a workbook. One class serves both pages: m_tipo, fixed at construction, chooses the
 * field list, the table, the page slot and whether a sex filter exists. abrir() fills the check
 * list by crossing the fixed field list with the columns the table has, so it must run before
 * there is anything to tick. imprimir() turns the ticks back into positions of the fixed list and
 * uses those same positions for the headers, the query's column names and the cells, which keeps
 * the three in step.
 */
#include "production/reports/unitPaginaRelatorioDinamico.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/files/unitPlanilha.h"
#include "production/model/unitCampoTabela.h"
#include "production/reports/unitConsultasRelatorios.h"
#include "production/reports/unitPaginaRelatoriosGerais.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const QString tituloPrograma = QStringLiteral("KORVA - Módulo Município");

// Where each tick of a list stands: its position is its index here.
const std::vector<TPaginaRelatorioDinamico::Campo> camposConsolidado = {
    {"cnes", "CNES"},
    {"cbo", "CBO"},
    {"procedimento", "PROCEDIMENTO"},
    {"idade", "IDADE"},
    {"quantidade", "QUANTIDADE"},
    {"mes", "MÊS"},
    {"ano", "ANO"},
    {"cod_programa", "COD. PROGRAMA"},
    {"cod_municipio", "COD. MUNICÍPIO"},
    {"cod_tipo_atendimento", "COD. TIPO DE ATENDIMENTO"},
    {"cns_profissional", "CNS DO PROFISSIONAL"},
};

// The order here is also the order of the workbook's columns, since marcados() returns ascending
// positions. Ticking CID (position 8) and NOME (position 1) puts NOME in column 1 and CID in
// column 2, whichever was ticked first.
const std::vector<TPaginaRelatorioDinamico::Campo> camposIndividualizado = {
    {"cnes", "CNES"},
    {"nome", "NOME"},
    {"data_nascimento", "DATA NASCIMENTO"},
    {"idade", "IDADE"},
    {"sexo", "SEXO"},
    {"raca_cor", "RAÇA/COR"},
    {"etnia", "ETNIA"},
    {"procedimento", "PROCEDIMENTO"},
    {"cid", "CID"},
    {"quantidade", "QUANTIDADE"},
    {"cod_municipio", "COD. MUNICÍPIO"},
    {"cod_programa", "COD. PROGRAMA"},
    {"cod_tipo_atendimento", "COD. TIPO DE ATENDIMENTO"},
    {"cns_profissional", "CNS PROFISSIONAL       "},
    {"cns_paciente", "CNS PACIENTE"},
    {"num_autorizacao", "NUM. AUTORIZAÇÃO"},
    {"data_atendimento", "DATA AUTORIZAÇÃO"},
    {"mes", "MES"},
    {"ano", "ANO"},
    {"cod_municipio_comp", "COD. MUNICÍPIO COMPETENCIA"},
    {"cbo", "CBO"},
};

// The width is measured in the edit's own font for one digit more than the limit, plus 16 pixels
// for the frame: a limit of 4 gives room for five zeros.
QLineEdit* novoFiltro(QWidget* pai, const QString& nome, int tamanho)
{
    auto* edit = new QLineEdit(pai);
    edit->setObjectName(nome);
    edit->setMaxLength(tamanho);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(tamanho + 1, QLatin1Char('0'))) + 16);
    exigirMaiusculas(edit);
    return edit;
}

} // namespace

// The reference is to a constant list of this unit, so it stays valid while the pages live. A
// position taken from one type's list means another column in the other's.
const std::vector<TPaginaRelatorioDinamico::Campo>& TPaginaRelatorioDinamico::campos(Tipo tipo)
{
    return tipo == Tipo::Consolidado ? camposConsolidado : camposIndividualizado;
}

// The window is kept by reference and must outlive the page.
TPaginaRelatorioDinamico::TPaginaRelatorioDinamico(TfrmPrincipal& janela, Tipo tipo, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , m_tipo(tipo)
{
    setObjectName(tipo == Tipo::Consolidado ? QStringLiteral("TPaginaRelatorioDinamicoConsolidado")
                                            : QStringLiteral("TPaginaRelatorioDinamicoIndiv"));
    montarTela();

    // Item 15 opens the individualized page, though it is not shown; item 14
    // is bound to nothing (its page opens only through abrir()).
    if (tipo == Tipo::Individualizado) {
        // navegacaoLiberada() is asked at each activation and not once at construction, so the
        // item does nothing while the navigation is locked.
        janela.ligarItemBarra(QStringLiteral("barRelatorio"), 15, this, [this, &janela] {
            if (janela.navegacaoLiberada())
                barRelatorioItems15Click();
        });
    }
}

TPaginaRelatorioDinamico::~TPaginaRelatorioDinamico() = default;

int TPaginaRelatorioDinamico::indicePagina() const
{
    return m_tipo == Tipo::Consolidado ? indiceConsolidado : indiceIndividualizado;
}

// abrir() uses this name to look up the table's columns. The row query does not take it: it is
// told the table by a bool.
QString TPaginaRelatorioDinamico::tabela() const
{
    return m_tipo == Tipo::Consolidado ? QStringLiteral("MAPA_ATENDIMENTO_CONSOLIDADO")
                                       : QStringLiteral("MAPA_ATENDIMENTO_INDIV");
}

void TPaginaRelatorioDinamico::montarTela()
{
    const bool consolidado = m_tipo == Tipo::Consolidado;
    // The suffix keeps the object names of the two pages apart, as both are built by this method.
    const QString sufixo = consolidado ? QStringLiteral("Consolidado") : QStringLiteral("Indiv");

    auto* principal = new QVBoxLayout(this);
    auto* emissao = new QGroupBox(QStringLiteral("Emissão de Relatório"), this);
    principal->addWidget(emissao, 1);
    auto* layoutEmissao = new QVBoxLayout(emissao);
    auto* interno = new QGroupBox(consolidado ? QStringLiteral("Atendimento Consolidado")
                                              : QStringLiteral("Relatório Dinâmico de Produção Mensal"),
                                  emissao);
    layoutEmissao->addWidget(interno);
    auto* layoutInterno = new QHBoxLayout(interno);

    // Campos
    auto* grupoCampos = new QGroupBox(QStringLiteral("Campos"), interno);
    auto* layoutCampos = new QVBoxLayout(grupoCampos);
    listaCampos = new QListWidget(grupoCampos);
    listaCampos->setObjectName(QStringLiteral("chckCamposTabela") + sufixo);
    listaCampos->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("COD_TIPO_ATENDIMENTO")) + 60);
    layoutCampos->addWidget(listaCampos);
    layoutInterno->addWidget(grupoCampos, 1);

    // Filtros
    auto* grupoFiltros = new QGroupBox(QStringLiteral("Filtros"), interno);
    auto* filtros = new QFormLayout(grupoFiltros);
    cbMes = new QComboBox(grupoFiltros);
    cbMes->setObjectName(QStringLiteral("cbFiltroMes") + sufixo);
    cbMes->addItems(TPaginaRelatoriosGerais::itensMes());
    // No month chosen is a valid state: imprimir() reads index -1 as no month filter.
    cbMes->setCurrentIndex(-1);
    cbMes->setMaxVisibleItems(12);
    edAno = novoFiltro(grupoFiltros, QStringLiteral("edPSFiltroAno") + sufixo, 4);
    edCnes = novoFiltro(grupoFiltros, QStringLiteral("edPSFiltroCnes") + sufixo, 7);
    edPrograma = novoFiltro(grupoFiltros, QStringLiteral("edPSFiltroPrograma") + sufixo, 4);
    edProcedimento = novoFiltro(grupoFiltros, QStringLiteral("edPSFiltroProcedimento") + sufixo, 10);
    for (QLineEdit* filtro : {edAno, edCnes, edPrograma, edProcedimento})
        janela.ligarNumeros(filtro);
    // The widgets common to both pages are already created above; the branches differ in the order
    // of the rows and in the sex filter.
    if (consolidado) {
        filtros->addRow(QStringLiteral("Mês:"), cbMes);
        filtros->addRow(QStringLiteral("Ano:"), edAno);
        filtros->addRow(QStringLiteral("CNES:"), edCnes);
        filtros->addRow(QStringLiteral("Cod. Programa:"), edPrograma);
        filtros->addRow(QStringLiteral("Procedimento:"), edProcedimento);
    } else {
        // Created on the individualized page only. On the consolidated page cbSexo stays null, so
        // it must be tested before use.
        cbSexo = new QComboBox(grupoFiltros);
        cbSexo->setObjectName(QStringLiteral("cbFiltroSexoIndiv"));
        cbSexo->addItems({QStringLiteral("M"), QStringLiteral("F")});
        cbSexo->setCurrentIndex(-1);
        filtros->addRow(QStringLiteral("Ano:"), edAno);
        filtros->addRow(QStringLiteral("Mês:"), cbMes);
        filtros->addRow(QStringLiteral("Procedimento:"), edProcedimento);
        filtros->addRow(QStringLiteral("CNES:"), edCnes);
        filtros->addRow(QStringLiteral("Cod. Programa:"), edPrograma);
        filtros->addRow(QStringLiteral("Sexo:"), cbSexo);
    }

    // Ordenação: two columns, nothing chosen at first.
    auto* ordenacao = new QGroupBox(QStringLiteral("Ordenação"), grupoFiltros);
    ordenacao->setObjectName(QStringLiteral("rgFiltroOrdenacao") + sufixo);
    auto* layoutOrdenacao = new QHBoxLayout(ordenacao);
    rbCrescente = new QRadioButton(QStringLiteral("Crescente"), ordenacao);
    rbCrescente->setObjectName(QStringLiteral("rgFiltroOrdenacao") + sufixo + QStringLiteral("Crescente"));
    rbDecrescente = new QRadioButton(QStringLiteral("Decrescente"), ordenacao);
    rbDecrescente->setObjectName(QStringLiteral("rgFiltroOrdenacao") + sufixo + QStringLiteral("Decrescente"));
    // The group is exclusive: both buttons start unchecked, which means the table's own order, but
    // after one is chosen a click can only switch to the other.
    auto* grupoOrdem = new QButtonGroup(ordenacao);
    grupoOrdem->addButton(rbCrescente);
    grupoOrdem->addButton(rbDecrescente);
    layoutOrdenacao->addWidget(rbCrescente);
    layoutOrdenacao->addWidget(rbDecrescente);
    filtros->addRow(ordenacao);

    progresso = new QProgressBar(grupoFiltros);
    progresso->setObjectName(QStringLiteral("progBarPercent") + sufixo);
    // The range is provisional; imprimir() replaces the maximum with the number of rows while it
    // fills the workbook.
    progresso->setRange(0, 100);
    progresso->setValue(0);
    filtros->addRow(progresso);

    auto* botaoImprimir = new QPushButton(QStringLiteral("Imprimir"), grupoFiltros);
    botaoImprimir->setObjectName(consolidado ? QStringLiteral("btRelatorioDinamicoConsolidado")
                                             : QStringLiteral("btRelatorioDinamicoIndiv"));
    filtros->addRow(botaoImprimir);
    layoutInterno->addWidget(grupoFiltros, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    auto* botaoVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    botaoVoltar->setObjectName(consolidado ? QStringLiteral("JvXPButton52") : QStringLiteral("JvXPButton53"));
    rodape->addWidget(botaoVoltar);
    principal->addLayout(rodape);

    connect(botaoImprimir, &QPushButton::clicked, this, tratador([this] { imprimir(); }));
    connect(botaoVoltar, &QPushButton::clicked, this, tratador([this] { voltar(); }));
}

// Of the page's input only the check list is reset here. The filters, the ordering and the path of
// the last workbook are left as they were.
void TPaginaRelatorioDinamico::abrir()
{
    listaCampos->clear();
    janela.exibirAba(indicePagina());
    janela.desabilitarMenus();

    // Only the fixed columns the table really has are offered; each item
    // keeps its position in the fixed list.
    QSet<QString> existentes;
    // Names are put in upper case on both sides of the comparison, so the case in which the
    // database reports its columns does not matter.
    for (const auto& campo : TCampoTabela::buscarCampos(tabela()))
        existentes.insert(campo->getNome().toUpper());
    const std::vector<Campo>& fixos = campos(m_tipo);
    for (int posicao = 0; posicao < static_cast<int>(fixos.size()); ++posicao) {
        const QString coluna = QString::fromLatin1(fixos[static_cast<size_t>(posicao)].coluna).toUpper();
        if (!existentes.contains(coluna))
            continue;
        // Giving the list as parent appends the item and hands its ownership to the list; clear()
        // deletes it on the next opening.
        auto* item = new QListWidgetItem(coluna, listaCampos);
        // Without the selectable flag an item can be ticked but not highlighted, so the tick is
        // the one state to read.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        // The row number cannot stand for the column once one is skipped. If the table lacked CBO
        // (position 1), PROCEDIMENTO would sit in row 1 and still carry position 2.
        item->setData(Qt::UserRole, posicao);
    }

    // This has to follow desabilitarMenus(), or the page's own item would be locked with the rest.
    // The item is looked up by number and may not be found, hence the test.
    if (TJvXPBarItem* item = janela.itemBarra(QStringLiteral("barRelatorio"), m_tipo == Tipo::Consolidado ? 14 : 15))
        item->setEnabled(true);
}

void TPaginaRelatorioDinamico::voltar()
{
    janela.voltarPaginaInicial(TfrmPrincipal::Retorno::permissoesAntes);
}

// Returns positions of the fixed list, not rows of the widget. The sort guarantees the ascending
// order that fixes the column order in imprimir(), whatever the order of the items shown.
std::vector<int> TPaginaRelatorioDinamico::marcados() const
{
    std::vector<int> posicoes;
    for (int i = 0; i < listaCampos->count(); ++i) {
        const QListWidgetItem* item = listaCampos->item(i);
        if (item->checkState() == Qt::Checked)
            posicoes.push_back(item->data(Qt::UserRole).toInt());
    }
    std::sort(posicoes.begin(), posicoes.end());
    return posicoes;
}

void TPaginaRelatorioDinamico::imprimir()
{
    // The items read as "10-outubro", so the part before the dash is the month number, here "10".
    const QString mes = cbMes->currentIndex() < 0 ? QString() : cbMes->currentText().section(QLatin1Char('-'), 0, 0);
    const std::vector<int> posicoes = marcados();
    const std::vector<Campo>& fixos = campos(m_tipo);

    TPlanilha planilha(QStringLiteral("Relatório Dinâmico"));
    // Headers go to row 5 from column 1 on, one for each tick and without gaps, so the i-th
    // position (from 0) always belongs to column i + 1.
    int coluna = 1;
    for (int posicao : posicoes)
        planilha.escreverTexto(5, coluna++, QString::fromUtf8(fixos[static_cast<size_t>(posicao)].cabecalho));
    planilha.setLinhaCabecalho(5);

    // The year is the one required filter. Leaving here drops the local workbook with its headers:
    // no query runs and m_ultimoArquivo keeps its earlier value.
    if (edAno->text().isEmpty()) {
        mensagemCaixa(tituloPrograma, QStringLiteral("Informe no mínimo Ano de Competência!"));
        return;
    }

    // The columns come from the fixed list only.
    QStringList colunas;
    // Same order as the headers above. The query puts the key in front, so entry i of this list
    // comes back as value i + 1 of the record.
    for (int posicao : posicoes)
        colunas << QString::fromLatin1(fixos[static_cast<size_t>(posicao)].coluna);
    TConsultasRelatorios::FiltrosDinamico filtros;
    filtros.ano = converterInteiro(edAno->text());
    // Without a choice the optional stays unset, which is what tells the query to leave the month
    // out; a 0 would be a value to match.
    if (!mes.isEmpty())
        filtros.mes = converterInteiro(mes);
    filtros.cnes = edCnes->text();
    filtros.programa = edPrograma->text();
    filtros.procedimento = edProcedimento->text();
    // The pointer test covers the consolidated page, where the combo does not exist, and the index
    // test an untouched combo. In both cases sexo stays empty and does not filter.
    if (cbSexo && cbSexo->currentIndex() >= 0)
        filtros.sexo = cbSexo->currentText();
    if (rbCrescente->isChecked())
        filtros.ordem = TConsultasRelatorios::Ordem::Crescente;
    else if (rbDecrescente->isChecked())
        filtros.ordem = TConsultasRelatorios::Ordem::Decrescente;
    const auto linhas = TConsultasRelatorios::relatorioDinamico(m_tipo == Tipo::Consolidado, colunas, filtros);

    const QString titulo = QStringLiteral("Relatório Dinâmico - ") + getDiaDaSemana() + QStringLiteral(", ")
        + Plataforma::atual().agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Data starts in row 7, leaving row 6 blank under the headers. The two title lines are written
    // inside the row callback, with the same text for each record.
    const bool comDados = planilha.preencher(
        linhas, 7,
        [&](const QSqlRecord& registro, int linha) {
            planilha.escreverTexto(2, 1, QStringLiteral("Sistema de Informação Ambulatorial"));
            planilha.escreverTexto(3, 1, titulo);
            // The key is selected first and not written.
            for (int i = 0; i < static_cast<int>(posicoes.size()); ++i)
                planilha.escreverTexto(linha, i + 1, TPlanilha::textoDoValor(registro.value(i + 1)));
        },
        [this](int feitos, int total) {
            progresso->setMaximum(total);
            progresso->setValue(feitos);
        });
    // Puts the bar back to empty whether or not there were rows.
    progresso->setValue(0);
    // Without data nothing is shown and the path of the previous workbook is kept.
    if (comDados)
        m_ultimoArquivo = planilha.exibir(m_tipo == Tipo::Consolidado ? QStringLiteral("RelatorioDinamicoConsolidado")
                                                                      : QStringLiteral("RelatorioDinamico"));
}
