// The whole application for the window benchmarks: the App on the simulated
// instrument inside the process, started, its zero set, maximised and settled,
// as a pupil has it before the step that is timed.
#pragma once

#include "InProcessInstrument.h"

#include "app/App.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QPushButton;
class QWidget;

namespace zelvaro::bench {

class AppBanc
{
public:
    // Null-safe: ok() tells whether the App reached its zero step and settled.
    AppBanc();
    ~AppBanc();

    bool ok() const { return ok_; }
    App &app() { return *app_; }
    sim::InProcessInstrument &instrument() { return instrument_; }

    // Runs the event loop until `fait` holds (false after `ms`, times the
    // slowness the parent gives in ZELVARO_BANC_LENTEUR, under valgrind say).
    static bool attendre(const std::function<bool()> &fait, int ms = 5000);
    // Runs the event loop for `ms`.
    static void laisserTourner(int ms);
    // The shown button with this text, in any window; null if none.
    static QPushButton *bouton(const QString &texte);

    // A press and a release of the left button at `pos` of `w`, delivered to its
    // window as the platform delivers them.
    static void cliquer(QWidget *w, QPoint pos);
    // A pointer movement to `pos` of `w`, delivered to its window.
    static void bouger(QWidget *w, QPoint pos);

private:
    sim::InProcessInstrument instrument_{'A'};
    std::unique_ptr<App> app_;
    bool ok_ = false;
};

} // namespace zelvaro::bench
