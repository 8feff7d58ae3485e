#include "widgets/CanvasToolTip.h"

#include "base/Geometry.h"
#include "base/Platform.h"
#include "widgets/Placement.h"
#include "widgets/StepPlacement.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace zelvaro {

// Watches the pointer events of one item through the scene's event filters, so
// the item needs no subclass and keeps every event (clicks included) for itself.
class CanvasToolTipRelais : public QGraphicsObject
{
public:
    CanvasToolTipRelais(CanvasToolTip *tip, QGraphicsItem *cible) : tip_(tip), cible_(cible)
    {
        setFlag(ItemHasNoContents);
    }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    QGraphicsItem *cible() const { return cible_; }
    // Another tool-tip has taken over the item's pointer events.
    void desactiver()
    {
        cible_->removeSceneEventFilter(this);
        tip_ = nullptr;
    }

protected:
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override
    {
        if (watched != cible_ || !tip_)
            return false;
        switch (event->type()) {
        case QEvent::GraphicsSceneHoverEnter:
            tip_->on_enter(static_cast<QGraphicsSceneHoverEvent *>(event)->screenPos());
            break;
        case QEvent::GraphicsSceneHoverMove:
            tip_->on_motion(static_cast<QGraphicsSceneHoverEvent *>(event)->screenPos());
            break;
        case QEvent::GraphicsSceneHoverLeave:
            tip_->on_leave();
            break;
        default:
            break;
        }
        return false; // the item still gets the event
    }

private:
    CanvasToolTip *tip_;
    QGraphicsItem *cible_;
};

// The tip is drawn pixel for pixel, as the canvas: its points are at 96 dots an
// inch in real pixels (the scale factor is already in the default size). The
// toolkit's own points would grow once more with the display.
static QFont policeAffichee(QFont police)
{
    if (police.pointSizeF() > 0)
        police.setPixelSize(std::max(1, qRound(police.pointSizeF() * 96.0 / 72.0 / scaleFactor())));
    return police;
}

QFont CanvasToolTip::policeParDefaut()
{
    QFont f(QStringLiteral("Calibri"), truncate(12 * scaleFactor()));
    f.setBold(true);
    return f;
}

CanvasToolTip::CanvasToolTip(QGraphicsView *canvas_, QGraphicsItem *item_, const QString &text_,
                             int delay_, std::optional<QFont> font_, const QColor &bg_,
                             const QColor &fg_, double alpha_, int padx_, int pady_)
    : canvas(canvas_), item(item_), text(text_), delay(delay_),
      font(font_ ? *font_ : policeParDefaut()), bg(bg_), fg(fg_), alpha(alpha_), padx(padx_),
      pady(pady_)
{
    QGraphicsScene *scene = item->scene();
    // Each binding replaces an earlier one on the same item.
    for (QGraphicsItem *autre : scene->items()) {
        auto *relais = dynamic_cast<CanvasToolTipRelais *>(autre);
        if (relais && relais->cible() == item)
            relais->desactiver();
    }
    relais_ = new CanvasToolTipRelais(this, item);
    scene->addItem(relais_);
    item->setAcceptHoverEvents(true);
    item->installSceneEventFilter(relais_);

    after_id = new QTimer(canvas);
    after_id->setSingleShot(true);
    QObject::connect(after_id, &QTimer::timeout, after_id, [this] { show_tooltip(entree_); });
}

CanvasToolTip::~CanvasToolTip()
{
    hide_tooltip();
    delete after_id.data();
    delete relais_.data(); // the scene forgets its filter with it
}

void CanvasToolTip::on_enter(QPoint ecran)
{
    schedule_tooltip(ecran);
    if (canvas)
        canvas->viewport()->setCursor(Qt::PointingHandCursor);
}

void CanvasToolTip::on_leave()
{
    if (canvas)
        canvas->viewport()->setCursor(Qt::ArrowCursor);
    hide_tooltip();
    if (after_id)
        after_id->stop();
}

void CanvasToolTip::on_motion(QPoint ecran)
{
    if (!tooltip)
        return;
    tooltip->move(placement::positionBulleEcran(ecran, tooltip->size(),
                                                QPoint(kDecalageInfoBulle, kDecalageInfoBulle)));
}

void CanvasToolTip::schedule_tooltip(QPoint ecran)
{
    if (!after_id)
        return;
    after_id->stop();
    entree_ = ecran;
    after_id->start(delay);
}

void CanvasToolTip::show_tooltip(QPoint ecran)
{
    if (!canvas)
        return;
    hide_tooltip(); // never two tips for one item
    auto *label = new QLabel(text, canvas, Qt::ToolTip | Qt::FramelessWindowHint
                                               | Qt::WindowStaysOnTopHint);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setTextFormat(Qt::PlainText);
    label->setFont(policeAffichee(font));
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, bg);
    pal.setColor(QPalette::WindowText, fg);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    // Padding in real pixels, as the tip is drawn pixel for pixel.
    label->setContentsMargins(toLogical(padx), toLogical(pady), toLogical(padx), toLogical(pady));
    label->setWindowOpacity(alpha);
    label->adjustSize();
    tooltip = label;
    on_motion(ecran);
    label->show();
}

void CanvasToolTip::hide_tooltip()
{
    if (!tooltip)
        return;
    tooltip->hide();
    tooltip->deleteLater();
    tooltip = nullptr;
}

bool CanvasToolTip::enAttente() const { return after_id && after_id->isActive(); }

} // namespace zelvaro
