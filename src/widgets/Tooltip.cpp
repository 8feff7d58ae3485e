/*
 * Shows a hover tip for one widget. An event filter on the widget starts a single-shot timer when
 * the pointer enters. The timeout builds the tip window on first use and shows it beside the
 * pointer, and mouse moves keep it there. Leaving, hiding or clicking stops the timer and hides
 * the tip. The tip window is kept for reuse between hovers and is released with deleteLater when
 * the Tooltip is destroyed, which happens with the widget it is a child of.
 */
#include "widgets/Tooltip.h"

#include "widgets/Placement.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace zelvaro {

namespace {

// Corner radius in pixels, shared by the painted background and the mask so the two outlines
// match.
constexpr int kRayon = 6;

// The tip's window paints its own rounded background: a tool-tip window shows
// nothing of a style sheet's background (a black box without a compositor). The
// corners outside the rounding are cut off by a mask, which needs no compositor.
class BulleAide : public QLabel
{
public:
    BulleAide() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        // The tip never takes activation or focus, so keyboard input stays with the window under
        // the pointer.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont police(QStringLiteral("calibri"));
        police.setPixelSize(16);
        police.setBold(true);
        setFont(police);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, QColor(QStringLiteral("#333333")));
        setPalette(palette);
        setContentsMargins(10, 2, 10, 2);
        setWindowOpacity(0.9);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The painter lives in its own block so it has ended before QLabel::paintEvent opens
            // its own painter on the same widget.
            QPainter peintre(this);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setPen(Qt::NoPen);
            peintre.setBrush(QColor(QStringLiteral("#f2d10e")));
            peintre.drawRoundedRect(rect(), kRayon, kRayon);
        }
        QLabel::paintEvent(event); // the text
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        QPainterPath forme;
        forme.addRoundedRect(rect(), kRayon, kRayon);
        // The mask depends on rect(), so it is rebuilt on every resize, for example after
        // adjustSize for a longer text.
        setMask(QRegion(forme.toFillPolygon().toPolygon()));
    }
};

} // namespace

Tooltip::Tooltip(QWidget *widget, const QString &text)
    : QObject(widget), widget_(widget), texte_(text)
{
    // Each Enter restarts the same single-shot timer, so only a pointer that stays for the whole
    // delay shows the tip.
    timer_.setSingleShot(true);
    timer_.setInterval(kDelaiMs);
    connect(&timer_, &QTimer::timeout, this, &Tooltip::montrer);
    // An event filter comes on top of the widget's own enter/leave handling.
    widget->installEventFilter(this);
    // Without mouse tracking, MouseMove would only arrive while a button is held, and the tip
    // would not follow the pointer.
    widget->setMouseTracking(true);
}

Tooltip::~Tooltip()
{
    if (tip_)
        tip_->deleteLater();
}

void Tooltip::setText(const QString &text)
{
    texte_ = text;
    if (tip_) {
        tip_->setText(text);
        tip_->adjustSize();
    }
}

bool Tooltip::isShown() const { return tip_ && tip_->isVisible(); }

bool Tooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget_) {
        switch (event->type()) {
        case QEvent::Enter:
            timer_.start();
            break;
        case QEvent::MouseMove:
            suivre(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            timer_.stop();
            cacher();
            break;
        default:
            break;
        }
    }
    // The filter never consumes an event, so the widget still handles its own enter, leave and
    // clicks.
    return QObject::eventFilter(watched, event);
}

void Tooltip::montrer()
{
    // widget_ turns null once the widget is destroyed, and a hidden widget gets no tip, so a late
    // timeout does nothing.
    if (!widget_ || !widget_->isVisible())
        return;
    if (!tip_)
        tip_ = new BulleAide;
    // The text is set again on each show, so a setText made while no tip existed is picked up
    // here.
    tip_->setText(texte_);
    tip_->adjustSize();
    // The tip is moved before show() so it never appears, even briefly, where it was shown last
    // time.
    suivre(QCursor::pos());
    tip_->show();
    tip_->raise();
}

void Tooltip::cacher()
{
    if (tip_)
        tip_->hide();
}

void Tooltip::suivre(const QPoint &globalPos)
{
    if (tip_)
        tip_->move(placement::positionBulleEcran(globalPos, tip_->size(), QPoint(kDecalageX, kDecalageY)));
}

} // namespace zelvaro
