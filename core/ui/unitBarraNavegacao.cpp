/*
 * Paints and runs a foldable navigation bar: a title strip above an area of clickable items, both
 * drawn by hand. A click on the strip flips the folded flag. That change, like adding an item or
 * changing an item's own visibility flag, ends in atualizarItens, the one place that works out
 * which items show and whether their area shows. The bar keeps its items in a list in index order,
 * while Qt's parent tree owns them. A click on an enabled item goes through acionar to the handler
 * stored for it.
 */
#include "core/ui/unitBarraNavegacao.h"

#include "core/platform/unitPlataforma.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor corTitulo(0x21, 0x5D, 0xC6);
const QColor corTituloRealce(0x42, 0x8E, 0xFF);
const QColor corItem(0x21, 0x5D, 0xC6);
const QColor corItemRealce(0x42, 0x8E, 0xFF);
const QColor corItemDesabilitado(0x9A, 0x9A, 0x9A);
const QColor corFundoItens(0xE5, 0xE5, 0xE5);
const QColor corBorda(0xB8, 0xC4, 0xDE);

// The size hints and the painting share this margin, so the room asked for and the place where
// text starts must change together.
constexpr int margemTexto = 14;

// The title strip of a bar: caption on the left, a round button with a
// chevron on the right that points where the bar will move when clicked.
class TJvXPBarCabecalho : public QAbstractButton {
public:
    explicit TJvXPBarCabecalho(TJvXPBar* barra)
        : QAbstractButton(barra)
        , barra(barra)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Qt repaints the strip when the pointer enters or leaves only because of this attribute.
        // paintEvent reads underMouse() afresh, so without a repaint the highlight would come late
        // or stay behind.
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        QFont negrito = font();
        negrito.setBold(true);
        const QFontMetrics medidas(negrito);
        // The caption is painted in bold, so it is measured in bold. The 28 of margins plus 24
        // exceed the 38 that paintEvent takes from the text (10 on the left, 28 on the right for
        // an 18-pixel button), so the caption fits whole at this width.
        return {medidas.horizontalAdvance(barra->caption()) + 2 * margemTexto + 24,
                qMax(24, medidas.height() + 12)};
    }
    // The width may fall below what the caption needs, because paintEvent shortens it with an
    // ellipsis.
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        pintor.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the thin pen on pixel centres and keeps it sharp. The bottom
        // goes half a pixel outwards instead, so its stroke is clipped and the strip stays open
        // towards the items.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0.5);

        QPainterPath contorno;
        contorno.moveTo(area.bottomLeft());
        contorno.lineTo(area.left(), area.top() + 5);
        // The corner itself is the control point, which rounds the two top corners over 5 pixels.
        // The bottom corners stay square to meet the items' area.
        contorno.quadTo(area.topLeft(), QPointF(area.left() + 5, area.top()));
        contorno.lineTo(area.right() - 5, area.top());
        contorno.quadTo(area.topRight(), QPointF(area.right(), area.top() + 5));
        contorno.lineTo(area.bottomRight());
        contorno.closeSubpath();

        QLinearGradient degrade(area.topLeft(), area.topRight());
        degrade.setColorAt(0.0, Qt::white);
        degrade.setColorAt(1.0, QColor(0xC6, 0xD3, 0xF7));
        pintor.fillPath(contorno, degrade);
        pintor.setPen(corBorda);
        pintor.drawPath(contorno);

        const bool realce = underMouse();
        QFont negrito = font();
        negrito.setBold(true);
        pintor.setFont(negrito);
        pintor.setPen(realce ? corTituloRealce : corTitulo);
        const int diametro = qMin(18, height() - 6);
        // The right side gives up the button, the 6 pixels after it and a gap of 4, so a long
        // caption ends before the circle.
        const QRect areaTexto = rect().adjusted(margemTexto - 4, 0, -(diametro + 10), 0);
        pintor.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft,
                        pintor.fontMetrics().elidedText(barra->caption(), Qt::ElideRight, areaTexto.width()));

        // Round button with the chevron.
        const QRectF botao(width() - diametro - 6, (height() - diametro) / 2.0, diametro, diametro);
        pintor.setPen(corBorda);
        pintor.setBrush(Qt::white);
        pintor.drawEllipse(botao);
        QPen caneta(realce ? corTituloRealce : corTitulo, 1.6);
        caneta.setCapStyle(Qt::RoundCap);
        caneta.setJoinStyle(Qt::RoundJoin);
        pintor.setPen(caneta);
        pintor.setBrush(Qt::NoBrush);
        const QPointF centro = botao.center();
        const qreal meia = diametro / 5.0;
        const qreal sentido = barra->collapsed() ? 1.0 : -1.0; // down when folded
        // Draws two stacked chevrons. With an 18-pixel button meia is 3.6, so they sit 2.52 above
        // and below the centre. Each tip lies 1.8 ahead of its own middle and its arms start 1.8
        // behind, and a negative sentido mirrors both.
        for (const qreal deslocamento : {-meia * 0.7, meia * 0.7}) {
            const QPointF meio = centro + QPointF(0, deslocamento + sentido * meia / 2);
            QPolygonF seta;
            seta << meio + QPointF(-meia, -sentido * meia) << meio << meio + QPointF(meia, -sentido * meia);
            pintor.drawPolyline(seta);
        }
    }

private:
    TJvXPBar* barra;
};

// The items' area under the title: the bars' background framed on three sides.
class TJvXPBarAreaItens : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        pintor.fillRect(rect(), corFundoItens);
        pintor.setPen(corBorda);
        const QRect area = rect().adjusted(0, 0, -1, -1);
        pintor.drawLine(area.topLeft(), area.bottomLeft());
        pintor.drawLine(area.bottomLeft(), area.bottomRight());
        pintor.drawLine(area.bottomRight(), area.topRight());
    }
};

} // namespace

// ---------------------------------------------------------------------------
// TJvXPBarItem

TJvXPBarItem::TJvXPBarItem(TJvXPBar* barra, int indice, const QString& legenda, const QString& nome,
                           int tag, bool visivel)
    : QAbstractButton(barra)
    , barraDona(barra)
    , posicao(indice)
    , valorTag(tag)
    , visivel(visivel)
{
    setObjectName(nome);
    setText(legenda);
    // Like the old bars, items never take the focus away from the page.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt emits clicked only for an enabled button, and that is what keeps a disabled item from
    // running its handler. acionar makes no such check.
    connect(this, &QAbstractButton::clicked, this, &TJvXPBarItem::acionar);
}

void TJvXPBarItem::setVisivel(bool valor)
{
    visivel = valor;
    // The bar does the showing because only it knows whether it is folded; a direct show here
    // would reveal an item inside a folded bar.
    barraDona->atualizarItens();
}

void TJvXPBarItem::definirTratador(std::function<void()> tratador)
{
    // An empty function removes the handler, after which temTratador is false and clicks do
    // nothing.
    tratadorClique = std::move(tratador);
}

void TJvXPBarItem::acionar()
{
    if (tratadorClique)
        executarTratador(tratadorClique);
}

QSize TJvXPBarItem::sizeHint() const
{
    // Text turns bold only while the item is checked, but the hint always measures bold, so
    // checking an item never needs more width.
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics medidas(negrito);
    return {medidas.horizontalAdvance(text()) + 2 * margemTexto, medidas.height() + 8};
}

QSize TJvXPBarItem::minimumSizeHint() const
{
    return {2 * margemTexto, sizeHint().height()};
}

void TJvXPBarItem::enterEvent(QEnterEvent* evento)
{
    sobMouse = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void TJvXPBarItem::leaveEvent(QEvent* evento)
{
    sobMouse = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void TJvXPBarItem::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const bool ativo = isEnabled();
    // A disabled item gets neither underline nor highlight, even with the pointer over it.
    const bool realce = ativo && sobMouse;

    QFont fonte = font();
    fonte.setBold(isChecked());
    fonte.setUnderline(realce);
    pintor.setFont(fonte);

    // A small square in place of the old item pictures.
    const int lado = 5;
    // With a margin of 14 the square starts at 7 - 2 + 1 = 6 and covers pixels 6 to 10, clear of
    // the text at 14.
    const QRect marca(margemTexto / 2 - lado / 2 + 1, (height() - lado) / 2, lado, lado);
    pintor.fillRect(marca, ativo ? (realce ? corItemRealce : corItem) : corItemDesabilitado);

    pintor.setPen(ativo ? (realce ? corItemRealce : corItem) : corItemDesabilitado);
    const QRect areaTexto = rect().adjusted(margemTexto, 0, -4, 0);
    pintor.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft,
                    pintor.fontMetrics().elidedText(text(), Qt::ElideRight, areaTexto.width()));
}

// ---------------------------------------------------------------------------
// TJvXPBar

TJvXPBar::TJvXPBar(QWidget* pai)
    : QWidget(pai)
{
    // Maximum stops a layout from stretching the bar beyond its hint, so a folded bar shrinks to
    // its strip.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    botaoCabecalho = new TJvXPBarCabecalho(this);
    botaoCabecalho->setObjectName(QStringLiteral("cabecalho"));
    layout->addWidget(botaoCabecalho);
    connect(botaoCabecalho, &QAbstractButton::clicked, this, [this] { setCollapsed(!recolhida); });

    areaItens = new TJvXPBarAreaItens(this);
    areaItens->setObjectName(QStringLiteral("areaItens"));
    layoutItens = new QVBoxLayout(areaItens);
    layoutItens->setContentsMargins(6, 4, 4, 6);
    layoutItens->setSpacing(0);
    layout->addWidget(areaItens);
    // There are no items yet, so this hides the area and an empty bar shows just its title.
    atualizarItens();
}

void TJvXPBar::setCaption(const QString& texto)
{
    legenda = texto;
    // The strip reads the caption from the bar and Qt can't notice the change: the layout must be
    // told that the size hint moved, and the strip must be repainted.
    botaoCabecalho->updateGeometry();
    botaoCabecalho->update();
}

void TJvXPBar::setCollapsed(bool valor)
{
    // Setting the same value emits nothing, so a listener that writes the value back does not
    // start a loop.
    if (recolhida == valor)
        return;
    recolhida = valor;
    atualizarItens();
    botaoCabecalho->update();
    // Emitted last, so listeners find the items already shown or hidden.
    emit collapsedChanged(recolhida);
}

void TJvXPBar::setGrupoRadio(bool valor)
{
    // Kept as well as applied, because items added later take it from here.
    radio = valor;
    for (TJvXPBarItem* elemento : itens) {
        elemento->setCheckable(radio);
        elemento->setAutoExclusive(radio);
    }
}

TJvXPBarItem* TJvXPBar::adicionarItem(const QString& legenda, const QString& nome, int tag, bool visivel)
{
    // count() is read before the append, so the third item gets index 2.
    auto* novo = new TJvXPBarItem(this, count(), legenda, nome, tag, visivel);
    // The constructor needs the bar to record it as owner, but the widget must live in the items'
    // area. Auto-exclusive buttons group by parent, so sharing this parent is also what makes the
    // radio group work. setParent hides the widget until atualizarItens shows it.
    novo->setParent(areaItens);
    novo->setCheckable(radio);
    novo->setAutoExclusive(radio);
    layoutItens->addWidget(novo);
    itens.append(novo);
    atualizarItens();
    return novo;
}

TJvXPBarItem* TJvXPBar::item(int indice) const
{
    return indice >= 0 && indice < count() ? itens.at(indice) : nullptr;
}

void TJvXPBar::atualizarItens()
{
    bool algumVisivel = false;
    for (TJvXPBarItem* elemento : itens) {
        elemento->setVisible(elemento->isVisivel() && !recolhida);
        // Asks for the item's own flag, not Qt's isVisible(), which is false while the window is
        // not shown yet. If no item has the flag, the area is hidden too and leaves no empty
        // frame.
        algumVisivel = algumVisivel || elemento->isVisivel();
    }
    areaItens->setVisible(!recolhida && algumVisivel);
}
