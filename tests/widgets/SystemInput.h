// Mouse and key input delivered the way the window system delivers it, so that
// application modality applies (QCoreApplication::sendEvent would bypass it).
// These are the entry points the Qt test library itself uses, exported by QtGui.
#pragma once

#include <QEvent>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtGui/qtguiglobal.h>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local,
                                      const QPointF &global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers mods, const QString &text,
                                    bool autorep, ushort count);

namespace zelvaro::test {

// A pointer that stays where it was put on the screen while windows move under
// it. presser() puts it on a point of `widget`; glisser() moves it by `delta`.
class Souris
{
public:
    void presser(QWidget *widget, QPoint local)
    {
        fenetre_ = widget->window();
        global_ = widget->mapToGlobal(local);
        envoyer(Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    }
    void glisser(QPoint delta)
    {
        global_ += delta;
        envoyer(Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
    }
    void relacher() { envoyer(Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease); }
    void cliquer(QWidget *widget, QPoint local)
    {
        presser(widget, local);
        relacher();
    }

private:
    void envoyer(Qt::MouseButtons etat, Qt::MouseButton bouton, QEvent::Type type)
    {
        const QPoint local = global_ - fenetre_->mapToGlobal(QPoint(0, 0));
        // Far-apart timestamps: two presses never make a double click.
        temps_ += 1000;
        qt_handleMouseEvent(fenetre_->windowHandle(), local, global_, etat, bouton, type,
                            Qt::NoModifier, temps_);
    }
    QWidget *fenetre_ = nullptr;
    QPoint global_;
    int temps_ = 0;
};

inline void appuyerTouche(QWidget *widget, int touche)
{
    QWindow *fenetre = widget->window()->windowHandle();
    qt_handleKeyEvent(fenetre, QEvent::KeyPress, touche, Qt::NoModifier, QString(), false, 1);
    qt_handleKeyEvent(fenetre, QEvent::KeyRelease, touche, Qt::NoModifier, QString(), false, 1);
}

} // namespace zelvaro::test
