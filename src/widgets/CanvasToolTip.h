// A delayed tool-tip for one item of a canvas (a QGraphicsItem under a
// QGraphicsView): hand cursor on entering the item, a small yellow tip
// `delay` ms later beside the entry point, following the pointer, gone on leaving.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QGraphicsItem;
class QGraphicsView;
class QLabel;
class QTimer;

namespace zelvaro {

class CanvasToolTipRelais;

class CanvasToolTip
{
public:
    // The default font: ("Calibri", int(12 x scaleFactor), bold).
    static QFont policeParDefaut();

    // `item` must already be in `canvas`'s scene. A later tool-tip on the same
    // item takes over its pointer events from this one. Clicks are left alone.
    CanvasToolTip(QGraphicsView *canvas, QGraphicsItem *item, const QString &text, int delay = 200,
                  std::optional<QFont> font = std::nullopt,
                  const QColor &bg = QColor(QStringLiteral("#f2d10e")),
                  const QColor &fg = QColor(QStringLiteral("#333333")), double alpha = 0.9,
                  int padx = 15, int pady = 6);
    ~CanvasToolTip();
    CanvasToolTip(const CanvasToolTip &) = delete;
    CanvasToolTip &operator=(const CanvasToolTip &) = delete;

    // Pointer handlers; positions are the pointer's screen position in the
    // toolkit's logical pixels, as the pointer events give them.
    void on_enter(QPoint ecran);
    void on_leave();
    void on_motion(QPoint ecran);
    void schedule_tooltip(QPoint ecran);
    void show_tooltip(QPoint ecran);
    void hide_tooltip();

    // A delay timer is pending (the tip will show when it fires).
    bool enAttente() const;

    QPointer<QGraphicsView> canvas;
    QGraphicsItem *item;
    QString text;
    int delay;
    QFont font;
    QColor bg;
    QColor fg;
    double alpha;
    int padx; // real pixels
    int pady;
    QPointer<QLabel> tooltip; // the tip window while shown

private:
    QPointer<QTimer> after_id;
    QPoint entree_; // where the pending timer will show the tip
    QPointer<CanvasToolTipRelais> relais_;
};

} // namespace zelvaro
