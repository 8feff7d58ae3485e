// Helpers for tests that need the interface thread's event loop to turn.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <functional>
#include <utility>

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

// Runs the event loop until a timer of `ms`, started now, has fired. Timers fire
// in the order they fall due, so by then every timer due earlier has fired too,
// however late the machine runs: what a check that nothing happened waits for.
// (A QTimer object is coarse and may fire up to 5 % late: wait past that.)
inline void waitPast(int ms)
{
    bool echu = false;
    QTimer temoin;
    temoin.setTimerType(Qt::PreciseTimer);
    temoin.setSingleShot(true);
    QObject::connect(&temoin, &QTimer::timeout, [&echu] { echu = true; });
    temoin.start(ms);
    while (!echu)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Runs the event loop until every event posted so far has been handled: queued
// calls, and the deferred deletes that the current loop level allows.
inline void flushPosted()
{
    bool vu = false;
    QObject repere;
    QMetaObject::invokeMethod(&repere, [&vu] { vu = true; }, Qt::QueuedConnection);
    while (!vu)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The same as waitPast(), under the name older tests know it by.
inline void spin(int ms) { waitPast(ms); }

// Runs `action` once `condition` holds, checked every few milliseconds from
// whatever event loop runs (a wait of the code under test included); the checks
// stop when `contexte` goes.
inline void quandVrai(std::function<bool()> condition, std::function<void()> action, QObject *contexte)
{
    auto *essai = new QTimer(contexte);
    essai->setInterval(5);
    QObject::connect(essai, &QTimer::timeout, [essai, condition = std::move(condition), action = std::move(action)] {
        if (!condition())
            return;
        essai->stop();
        essai->deleteLater();
        action();
    });
    essai->start();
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
