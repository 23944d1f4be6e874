/*
 * Prints filtered listings of the reference tables and shows how many rows some of them hold. A
 * click on a link label reaches eventFilter, which calls escolherTabela; that stores the label's
 * tag on the search edit. btDatasusFiltrarClick reads the tag back and hands it with the typed
 * text to listar, which finds the matching Listagem, runs its query and fills a TRelatorio. The
 * tags set in the constructor and the ones in listagens() therefore have to agree. A report that
 * was really printed is kept in relatorio for ultimoRelatorio.
 */
#include "reference/pages/unitPaginaDatasus.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/reports/unitDMRelatorios.h"
#include "core/reports/unitRelatorio.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "ui_unitPaginaDatasus.h"

#include <QMouseEvent>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Name of the dynamic Qt property with two uses: on a label it marks a link and its table, on
// edPQNome it holds the table chosen last.
const char* const propriedadeTag = "tag";

// What each table's listing reads (the search of a query of the report data
// module) and prints.
struct Listagem {
    // Has to equal the tag a label gets in the constructor. The numbers have gaps (no 5, no 8 to
    // 11), so a tag is not an index into the list.
    int tag;
    const char* consulta;   // query of the report data module
    const char* titulo;     // the report's title
    // The order here is the order printed: listar takes both the headings and the cells of each
    // row from this list, so the two cannot drift apart.
    std::vector<std::pair<const char*, const char*>> colunas;   // field, column title
};

const std::vector<Listagem>& listagens()
{
    // Built once on the first call and kept until the program ends, so the pointers listagemDaTag
    // hands out stay valid.
    static const std::vector<Listagem> todas = {
        {1, "qryProcedimento", "Procedimentos SIA/SUS",
         {{"CODPROC", "Código"}, {"NOME", "Procedimento"}, {"VLR_TOTA", "Valor total"}}},
        {2, "qryAtividades", "CBO", {{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}}},
        {3, "qryMunicipio", "Municípios", {{"CODIGO", "Código"}, {"DESCRICAO", "Município"}}},
        {4, "qryGrupoProcedimento", "Grupos de Procedimento", {{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}}},
        {6, "qryUnidades", "Unidades de Saúde", {{"CODIGO", "CNES"}, {"NOME", "Unidade de Saúde"}}},
        {7, "qrySubgrupoProcedimento", "Subgrupos de Procedimento",
         {{"COD_GRUPO", "Grupo"}, {"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}}},
        {12, "qryProcedimentoOrigem", "Procedimentos - Código Antigo",
         {{"CODIGO_ORIGEM", "Código antigo"}, {"CODPROC", "Código"}, {"NOME", "Procedimento"}}},
    };
    return todas;
}

// Gives nullptr for a tag without a listing, such as the 0 that toInt() makes of a search edit on
// which no table has been set yet.
const Listagem* listagemDaTag(int tag)
{
    for (const Listagem& listagem : listagens())
        if (listagem.tag == tag)
            return &listagem;
    return nullptr;
}

} // namespace

TPaginaDatasus::TPaginaDatasus(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaDatasus>())
{
    ui->setupUi(this);
    const std::pair<QLabel*, int> rotulos[] = {
        {ui->JvLabel31, 1}, {ui->JvLabel32, 2}, {ui->JvLabel36, 3},         {ui->JvLabel30, 4},
        {ui->JvLabel37, 6}, {ui->JvLabel34, 7}, {ui->procedimentoorigem, 12},
    };
    for (const auto& [rotulo, tag] : rotulos) {
        rotulo->setProperty(propriedadeTag, tag);
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
        // QLabel has no clicked signal, so eventFilter picks up the mouse release instead.
        rotulo->installEventFilter(this);
    }
    ui->edPQNome->setMaxLength(250);
    // Both stay hidden until escolherTabela shows them, once there is a table to search.
    ui->gbRelPesquisa->setVisible(false);
    ui->panelRelNota->setVisible(false);

    // The search is typed in upper case.
    connect(ui->edPQNome, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // setText does not emit textEdited, so this handler does not call itself again. It does
        // move the cursor to the end, hence the position saved and put back: a letter typed in the
        // middle of a word leaves the cursor where it was.
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            const int cursor = ui->edPQNome->cursorPosition();
            ui->edPQNome->setText(maiusculo);
            ui->edPQNome->setCursorPosition(cursor);
        }
    });
    connect(ui->edPQNome, &QLineEdit::returnPressed, this, tratador([this] { btDatasusFiltrarClick(); }));
    connect(ui->btDatasusFiltrar, &QPushButton::clicked, this, tratador([this] { btDatasusFiltrarClick(); }));
    connect(ui->JvXPButton15, &QPushButton::clicked, this, tratador([this] { JvXPButton15Click(); }));
}

TPaginaDatasus::~TPaginaDatasus() = default;

bool TPaginaDatasus::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        // The tag check keeps out other watched objects. Returning true ends the event here, so
        // the label does not process the release as well.
        if (auto* rotulo = qobject_cast<QLabel*>(objeto); rotulo && rotulo->property(propriedadeTag).isValid()) {
            executarTratador([this, rotulo] { escolherTabela(rotulo); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaDatasus::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Counting is left to the shows the program causes, so restoring the window does not
    // query the tables again.
    if (!evento->spontaneous())
        executarTratador([this] { contarRegistrosTabelas(); });
}

void TPaginaDatasus::barRelatorioItems10Click()
{
    janela.exibirAba(indicePagina);
    janela.desabilitarMenus();
    // Has to follow desabilitarMenus, which would otherwise switch this item off again.
    if (TJvXPBarItem* item = janela.itemBarra(QStringLiteral("barRelatorio"), 10))
        item->setEnabled(true);
}

void TPaginaDatasus::contarRegistrosTabelas()
{
    TDMRelatorios& dm = TDMRelatorios::instancia();
    const std::pair<const char*, QLabel*> contagens[] = {
        {"procedimento", ui->lbTotalProcedimento},        {"grupo", ui->lbTotalGrupoProcedimento},
        {"subgrupo", ui->lbTotalSubGrupoProcedimento},    {"cbo", ui->lbTotalAtividades},
        {"municipio", ui->lbTotalMunicipio},              {"estabelecimento_saude", ui->lbTotalEstabelecimentoSaude},
    };
    for (const auto& [tabela, rotulo] : contagens)
        rotulo->setText(dm.contarRegistros(QLatin1String(tabela)) + QStringLiteral(" registros cadastrados"));
}

void TPaginaDatasus::escolherTabela(QLabel* rotulo)
{
    const int tag = rotulo->property(propriedadeTag).toInt();
    ui->gbRelPesquisa->setVisible(true);
    ui->panelRelNota->setVisible(true);
    // From here on the search edit carries the choice; btDatasusFiltrarClick no longer needs to
    // know the label.
    ui->edPQNome->setProperty(propriedadeTag, tag);
    ui->LabPesquisaRel->setText(rotulo->text() + QStringLiteral(" ::"));
    ui->edPQNome->setFocus(Qt::OtherFocusReason);
    ui->memoRelNota->clear();
    ui->memoRelNota->setPlainText(tag == 12
                                      ? QStringLiteral("Digite sua pesquisa, passando um trecho do código")
                                      : QStringLiteral("Digite sua pesquisa, passando um trecho do código ou da descrição"));
}

QString TPaginaDatasus::listar(int tabela, const QString& texto)
{
    // An unknown tag ends with an empty path before any query is run, the same result as a search
    // without matches.
    const Listagem* listagem = listagemDaTag(tabela);
    if (!listagem)
        return {};
    TDMRelatorios& dm = TDMRelatorios::instancia();
    TRelatorio impresso(QString::fromUtf8(listagem->titulo));
    if (tabela == 12) {
        // The station's header.
        const std::vector<QSqlRecord> parametro = dm.lerLinhas(QStringLiteral("qryParametro"));
        if (!parametro.empty())
            impresso.adicionarCabecalho(parametro.front().value(QStringLiteral("NOME")).toString().trimmed());
    }
    impresso.adicionarCabecalho(QStringLiteral("Pesquisa: ") + (texto.isEmpty() ? QStringLiteral("(todos)") : texto));

    QStringList titulos;
    for (const auto& coluna : listagem->colunas)
        titulos << QString::fromUtf8(coluna.second);
    impresso.setColunas(titulos);
    for (const QSqlRecord& registro : dm.pesquisar(QString::fromLatin1(listagem->consulta), texto)) {
        QStringList linha;
        for (const auto& coluna : listagem->colunas)
            linha << TRelatorio::formatarValor(registro.value(QString::fromLatin1(coluna.first)));
        impresso.adicionarLinha(linha);
    }
    // Columns count from 0, so 2 is "Valor total", the third column of the procedures.
    if (tabela == 1)
        impresso.setAlinhamento(2, Qt::AlignRight);
    const QString caminho = impresso.exibir();
    // An empty path means no row matched and leaves relatorio empty. The path was taken before the
    // move, because impresso is not to be read afterwards.
    if (!caminho.isEmpty())
        relatorio = std::move(impresso);
    return caminho;
}

void TPaginaDatasus::btDatasusFiltrarClick()
{
    // Text and tag are read before anything else, since the destructor of restaurar clears the
    // edit on the way out.
    const QString texto = ui->edPQNome->text();
    const int tabela = ui->edPQNome->property(propriedadeTag).toInt();
    ui->btDatasusFiltrar->setEnabled(false);
    // Whatever happens, the button, the cursor and the search edit come back.
    struct Restaurar {
        Ui::TPaginaDatasus* ui;
        ~Restaurar()
        {
            ui->btDatasusFiltrar->setEnabled(true);
            ui->edPQNome->setFocus(Qt::OtherFocusReason);
            ui->edPQNome->clear();
        }
    } restaurar{ui.get()};
    // Declared after restaurar and so destroyed before it: espera ends first, then the button and
    // the edit are restored.
    CursorEspera espera;
    // The earlier report goes before the new search starts, so a search that finds nothing or
    // fails does not leave old rows in ultimoRelatorio. A pointer obtained from it before is no
    // longer valid after this line.
    relatorio.reset();
    listar(tabela, texto);
}

void TPaginaDatasus::JvXPButton15Click()
{
    if (TJvXPBarItem* item = janela.itemBarra(QStringLiteral("barTulpe"), 1))
        item->setEnabled(true);
    janela.voltarPaginaInicial();
}
