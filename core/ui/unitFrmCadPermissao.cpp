/*
 * Shows the links as a tree of up to three levels with check boxes, and stores which of them a
 * group may use. The first show builds the tree, writing each link's code, preceded by its
 * ancestors' codes, at the end of the node's text. Clicks and saving read those codes back, so
 * text and parsing must keep the same format. A click passes through the delegate, which notes
 * whether it hit the check box, and then TreeView1Click carries the state to related nodes.
 * Nothing is stored until the save button writes every node.
 */
#include "core/ui/unitFrmCadPermissao.h"

#include "core/model/unitGrupo.h"
#include "core/model/unitLink.h"
#include "core/model/unitPermissao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "ui_unitFrmCadPermissao.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

// The items are not user-checkable (the dialog changes their state itself);
// this delegate only tells where the mouse button was let go, measured as the
// style draws the check box, and turns Space into a click on the check box.
class DelegadoImagemEstado : public QStyledItemDelegate {
public:
    DelegadoImagemEstado(QObject* pai, std::function<void(bool)> aoSoltar, std::function<void()> aoTeclarEspaco)
        : QStyledItemDelegate(pai)
        , aoSoltar(std::move(aoSoltar))
        , aoTeclarEspaco(std::move(aoTeclarEspaco))
    {
    }

    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            QStyleOptionViewItem opcaoItem(opcao);
            // Fills the copy with the item's own data, including that it has a check box; without
            // this the style could not tell where the box lies.
            initStyleOption(&opcaoItem, indice);
            const QWidget* widget = opcao.widget;
            const QStyle* estilo = widget ? widget->style() : QApplication::style();
            const QRect caixa = estilo->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcaoItem, widget);
            aoSoltar(caixa.contains(static_cast<QMouseEvent*>(evento)->position().toPoint()));
            // The release is only observed, not consumed, so the view goes on to emit itemClicked,
            // whose handler uses the result just reported.
            return false;
        }
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
            aoTeclarEspaco();
            // Handled here, so the key goes no further in the view.
            return true;
        }
        return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
    }

private:
    std::function<void(bool)> aoSoltar;
    std::function<void()> aoTeclarEspaco;
};

bool marcado(const QTreeWidgetItem* no)
{
    return no->checkState(0) == Qt::Checked;
}

void marcar(QTreeWidgetItem* no, bool valor)
{
    no->setCheckState(0, valor ? Qt::Checked : Qt::Unchecked);
}

// The codes at the end of a node's text: 2 digits for a top item, 4 for a
// child, 6 for a grandchild.
QString codigosDoNo(const QTreeWidgetItem* no)
{
    const QString texto = no->text(0);
    // Searches from the end because a description may itself contain the separator: "Contas -
    // Pagar - 0203" gives "0203".
    const int separador = texto.lastIndexOf(QLatin1String(" - "));
    return separador < 0 ? texto.right(2) : texto.mid(separador + 3);
}

QString codigoProprio(const QString& codigos)
{
    return codigos.right(2);
}

QString codigoPai(const QString& codigos)
{
    // Counts from the end, so it works at each depth: "010203" gives "02", "0102" gives "01", and
    // a top item's "01" gives an empty string.
    return codigos.size() >= 4 ? codigos.mid(codigos.size() - 4, 2) : QString();
}

QString codigoAvo(const QString& codigos)
{
    // Only six digits hold a grandparent: "010203" gives "01", while shorter codes give an empty
    // string.
    return codigos.size() >= 6 ? codigos.mid(codigos.size() - 6, 2) : QString();
}

QList<QTreeWidgetItem*> todosOsNos(QTreeWidget* arvore)
{
    QList<QTreeWidgetItem*> nos;
    for (QTreeWidgetItemIterator it(arvore); *it; ++it)
        nos << *it;
    return nos;
}

} // namespace

TFrmCadPermissao::TFrmCadPermissao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFrmCadPermissao>())
{
    ui->setupUi(this);
    ui->TreeView1->setItemDelegate(new DelegadoImagemEstado(
        ui->TreeView1, [this](bool naImagem) { soltouNaImagemEstado = naImagem; },
        [this] { executarTratador([this] { TreeView1Click(true); }); }));
    // A press clears the flag, the release sets it through the delegate, and the click then reads
    // it. An old hit on a check box therefore can't leak into the next click.
    connect(ui->TreeView1, &QTreeWidget::itemPressed, this, [this] { soltouNaImagemEstado = false; });
    connect(ui->TreeView1, &QTreeWidget::itemClicked, this,
            tratador([this] { TreeView1Click(soltouNaImagemEstado); }));
    connect(ui->BitBtn1, &QPushButton::clicked, this, tratador([this] { BitBtn1Click(); }));
    connect(ui->Bitbtn5, &QPushButton::clicked, this, tratador([this] { Bitbtn5Click(); }));
}

TFrmCadPermissao::~TFrmCadPermissao() = default;

void TFrmCadPermissao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Loads once only; loading again on a later show would throw away marks not yet saved.
    if (!ativado) {
        ativado = true;
        executarTratador([this] { FormActivate(); });
    }
}

void TFrmCadPermissao::FormActivate()
{
    if (!grupo)
        return;
    CursorEspera cursor;
    ui->Panel->setText(grupo->getDescricao());
    const int codGrupo = grupo->getCodGrupo();
    const auto novoNo = [codGrupo](QTreeWidgetItem* no, const TLink& link, const QString& codigos) {
        no->setText(0, link.getDescricao() + QStringLiteral(" - ") + codigos);
        // Leaves out the user-checkable flag, so Qt doesn't toggle the box itself and
        // TreeView1Click remains the only place where a click changes it.
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marcar(no, TPermissao::selecionado(codGrupo, link.getCodLink()));
    };
    ui->TreeView1->clear();
    for (const auto& topo : TLink::buscarPais()) {
        const QString codTopo = formatarNumero(topo->getCodLink());
        auto* noTopo = new QTreeWidgetItem(ui->TreeView1);
        novoNo(noTopo, *topo, codTopo);
        for (const auto& filho : TLink::buscarFilhos(topo->getCodLink())) {
            // Codes are joined from the top down: link 03 under 02 under 01 ends its text with
            // "010203".
            const QString codFilho = codTopo + formatarNumero(filho->getCodLink());
            auto* noFilho = new QTreeWidgetItem(noTopo);
            novoNo(noFilho, *filho, codFilho);
            for (const auto& neto : TLink::buscarFilhos(filho->getCodLink()))
                novoNo(new QTreeWidgetItem(noFilho), *neto, codFilho + formatarNumero(neto->getCodLink()));
        }
    }
    ui->TreeView1->expandAll();
}

void TFrmCadPermissao::TreeView1Click(bool naImagemEstado)
{
    QTreeWidgetItem* selecionado = ui->TreeView1->currentItem();
    if (!selecionado)
        return;
    // A click beside the box keeps the node's own state, but the code below still brings its
    // relatives into line with it.
    if (naImagemEstado)
        marcar(selecionado, !marcado(selecionado));
    const bool estado = marcado(selecionado);

    const QString codigos = codigosDoNo(selecionado);
    const QString codigo = codigoProprio(codigos);
    const QString pai = codigoPai(codigos);
    const QString avo = codigoAvo(codigos);
    QTreeWidgetItem* noPai = nullptr;
    QTreeWidgetItem* noAvo = nullptr;
    bool irmaoMarcado = false;
    bool mesmoAvoMarcado = false;

    for (QTreeWidgetItem* no : todosOsNos(ui->TreeView1)) {
        if (no == selecionado)
            continue;
        const QString codigosNo = codigosDoNo(no);
        const QString proprioNo = codigoProprio(codigosNo);
        // Relatives are found by their two-digit codes, not by their place in the tree, so a
        // link's code must be unique over the whole tree and fit in two digits.
        if (!pai.isEmpty() && proprioNo == pai)
            noPai = no;
        if (!avo.isEmpty() && proprioNo == avo)
            noAvo = no;
        const QString paiNo = codigoPai(codigosNo);
        const QString avoNo = codigoAvo(codigosNo);
        // Other marks matter only when clearing, to decide whether the nodes above stay. When
        // 010203 is cleared, a marked 010204 keeps both 02 and 01, while a marked 010503 keeps
        // only 01.
        if (!estado && marcado(no)) {
            if (!pai.isEmpty() && paiNo == pai)
                irmaoMarcado = true;
            if (!avo.isEmpty() && avoNo == avo)
                mesmoAvoMarcado = true;
        }
        // What is below the node follows it.
        if (paiNo == codigo || avoNo == codigo)
            marcar(no, estado);
    }

    // Marking a node marks its parent and grandparent as well, so it doesn't hang under an
    // unmarked one.
    if (estado) {
        if (noPai)
            marcar(noPai, true);
        if (noAvo)
            marcar(noAvo, true);
    } else {
        if (noPai && !irmaoMarcado)
            marcar(noPai, false);
        if (noAvo && !mesmoAvoMarcado)
            marcar(noAvo, false);
    }
}

void TFrmCadPermissao::BitBtn1Click()
{
    if (!grupo)
        return;
    bool gravou = true;
    {
        CursorEspera cursor;
        // Unmarked nodes are written too, so that a permission taken away is stored as well. The
        // first failure ends the loop.
        for (const QTreeWidgetItem* no : todosOsNos(ui->TreeView1)) {
            TPermissao permissao;
            permissao.setCodGrupo(grupo->getCodGrupo());
            // The last two digits are the link's own code at every level: "010203" gives 3.
            permissao.setCodLink(no->text(0).right(2).toInt());
            if (!TPermissao::atualizaPermissao(&permissao, marcado(no))) {
                gravou = false;
                break;
            }
        }
    }
    // The block above has ended, so its cursor object is gone before a message box opens. The
    // dialog stays open after either message.
    if (gravou)
        mensagemInformacao(QStringLiteral("Gravação concluida."));
    else
        mensagemErro(QStringLiteral("Não foi possível gravar as permissões do grupo. A gravação não foi concluída."));
}

void TFrmCadPermissao::Bitbtn5Click()
{
    reject();
}
