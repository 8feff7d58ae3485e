// Helpers for tests that need the interface thread's event loop to turn.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <functional>

namespace zelvaro::test {

// Runs the event loop until `done` holds or `timeoutMs` passes; returns `done()`.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Runs `fn` as a handler of a running event loop, as the application's code
// runs: what `fn` leaves to deleteLater() goes once it has returned.
inline void dansUnGestionnaire(const std::function<void()> &fn)
{
    QEventLoop boucle;
    QTimer::singleShot(0, &boucle, [&] {
        fn();
        boucle.quit();
    });
    boucle.exec();
}

} // namespace zelvaro::test
