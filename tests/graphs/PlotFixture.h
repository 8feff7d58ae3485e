// A graph laid out offscreen, and pointer events sent straight to it.
#pragma once

#include "graphs/Figures.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>

namespace zelvaro::test {

// Owns the plot through owner while f keeps the figure's pointers. The plot is shown at 800×600
// and replotted, so coordToPixel gives real widget pixels before any event is sent.
struct Graphe
{
    Figure f;
    std::unique_ptr<QCustomPlot> owner;

    explicit Graphe(Figure figure) : f(figure), owner(figure.plot)
    {
        f.plot->resize(800, 600);
        f.plot->show();
        f.plot->replot(); // lays out the axes
    }

    // The widget pixel of the data point (x, y).
    QPointF pixel(double x, double y) const { return {f.x()->coordToPixel(x), f.y()->coordToPixel(y)}; }

    void souris(QEvent::Type type, QPointF pos, Qt::MouseButton bouton, Qt::MouseButtons boutons) const
    {
        // The global position is mapped from the widget position; sendEvent delivers the event
        // synchronously, before souris returns.
        QMouseEvent event(type, pos, f.plot->mapToGlobal(pos), bouton, boutons, Qt::NoModifier);
        QApplication::sendEvent(f.plot, &event);
    }
    void bouger(double x, double y, Qt::MouseButtons boutons = Qt::NoButton) const
    {
        souris(QEvent::MouseMove, pixel(x, y), Qt::NoButton, boutons);
    }
    void bougerPixel(QPointF pos) const { souris(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void presser(double x, double y, Qt::MouseButton bouton = Qt::LeftButton) const
    {
        // A press reports bouton both as the changed button and as held.
        souris(QEvent::MouseButtonPress, pixel(x, y), bouton, bouton);
    }
    // A move with the left button held, as a drag.
    void glisser(double x, double y) const { bouger(x, y, Qt::LeftButton); }
    void relacher(double x, double y, Qt::MouseButton bouton = Qt::LeftButton) const
    {
        // On release the button is no longer held, so the held set is NoButton.
        souris(QEvent::MouseButtonRelease, pixel(x, y), bouton, Qt::NoButton);
    }
};

} // namespace zelvaro::test
