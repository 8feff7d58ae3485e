#include "widgets/Tooltip.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace zelvaro {

Tooltip::Tooltip(QWidget *widget, const QString &text)
    : QObject(widget), widget_(widget), texte_(text)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDelaiMs);
    connect(&timer_, &QTimer::timeout, this, &Tooltip::montrer);
    // An event filter comes on top of the widget's own enter/leave handling.
    widget->installEventFilter(this);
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
        texte_tip_->setText(text);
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
    return QObject::eventFilter(watched, event);
}

void Tooltip::montrer()
{
    if (!widget_ || !widget_->isVisible())
        return;
    if (!tip_) {
        tip_ = new QWidget;
        tip_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        tip_->setAttribute(Qt::WA_TranslucentBackground);
        tip_->setAttribute(Qt::WA_ShowWithoutActivating);
        tip_->setWindowOpacity(0.9);
        auto *cadre = new QHBoxLayout(tip_);
        cadre->setContentsMargins(0, 0, 0, 0);
        texte_tip_ = new QLabel(tip_);
        texte_tip_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        texte_tip_->setStyleSheet(QStringLiteral(
            "QLabel { color: #333333; background: #f2d10e; border-radius: 6px;"
            " padding: 2px 10px; font-family: calibri; font-size: 16px; font-weight: bold; }"));
        cadre->addWidget(texte_tip_);
    }
    texte_tip_->setText(texte_);
    tip_->adjustSize();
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
        tip_->move(globalPos + QPoint(kDecalageX, kDecalageY));
}

} // namespace zelvaro
