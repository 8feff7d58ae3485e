/*
 * Builds the whole App on the in-process simulated instrument and drives it through its first
 * screens with synthetic clicks, so that a benchmark starts from a settled main window. The
 * constructor feeds the instrument's port and opener into the App's options, clicks each expected
 * button as it appears, waits for the zero step to close and the window to be exposed, and only
 * then sets ok_. The static helpers pump the event loop, find shown buttons by their text, and
 * send mouse events to a widget's window as real input would arrive.
 */
#include "BenchApp.h"

#include "support/UiWait.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zelvaro::bench {

bool AppBanc::attendre(const std::function<bool()> &fait, int ms)
{
    // Read once, on the first call; an unset, unparsable, zero or negative value gives 1, so a
    // deadline is never shorter than `ms`. E.g. ZELVARO_BANC_LENTEUR=50 turns the default 5000 ms
    // into 250 s.
    static const int lenteur = std::max(1, qEnvironmentVariableIntValue("ZELVARO_BANC_LENTEUR"));
    return test::waitUntil(fait, ms * lenteur);
}

void AppBanc::laisserTourner(int ms)
{
    test::waitPast(ms);
}

QPushButton *AppBanc::bouton(const QString &texte)
{
    // Only visible top-level windows and visible buttons count, and the first match wins, so two
    // shown buttons with the same text are not told apart.
    for (QWidget *fenetre : QApplication::topLevelWidgets()) {
        if (!fenetre->isVisible())
            continue;
        for (QPushButton *b : fenetre->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == texte)
                return b;
    }
    return nullptr;
}

namespace {

void envoyer(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton bouton, Qt::MouseButtons boutons)
{
    QWidget *fenetre = w->window();
    QWindow *handle = fenetre->windowHandle();
    // The local position is in top-level window coordinates because the event goes to that
    // window's QWindow, which routes it to the widget under the point as for real input.
    const QPoint local = w->mapTo(fenetre, pos);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(pos)), bouton, boutons, Qt::NoModifier);
    // Without a native window handle the event goes straight to `w`, still carrying the
    // window-relative position.
    if (handle)
        QCoreApplication::sendEvent(handle, &e);
    else
        QCoreApplication::sendEvent(w, &e);
}

} // namespace

void AppBanc::cliquer(QWidget *w, QPoint pos)
{
    envoyer(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    // The release reports no buttons held, since the left one has just come up.
    envoyer(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void AppBanc::bouger(QWidget *w, QPoint pos)
{
    envoyer(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

AppBanc::AppBanc()
{
    AppOptions o;
    // The App sees exactly one port, the simulated instrument's, and opens it through the
    // instrument's own opener.
    o.ports = [this] { return std::vector<PortDescription>{instrument_.port()}; };
    o.ouvrirPort = instrument_.opener();
    o.avisPorts = [](QObject *parent) { return new PortWatch(PortNotices::None, parent); };
    app_ = std::make_unique<App>(o);

    // The home step window, then the zero, as a lesson starts; the first button
    // comes once the whole App is built.
    for (const char *texte : {"Démarrer", "Mesurer", "Fermer"}) {
        // The first button gets 10 s, the others 5 s each, both times the slowness factor; any
        // missing button leaves ok_ false.
        if (!attendre([&] { return bouton(QString::fromUtf8(texte)) != nullptr; },
                      std::strcmp(texte, "Démarrer") == 0 ? 10000 : 5000)) {
            std::fprintf(stderr, "no button \"%s\" came\n", texte);
            return;
        }
        // Looked up again, as the pointer found inside the wait is not kept.
        bouton(QString::fromUtf8(texte))->click();
    }
    // Uses the default 5 s deadline.
    if (!attendre([&] { return !app_->etape().etape_ouverte() && app_->modes->reglage_blanc(); })) {
        std::fprintf(stderr, "the zero was not set\n");
        return;
    }
    // Maximised by the window manager, and past the options windows' construction
    // two seconds after start.
    if (!attendre([&] { return app_->isVisible() && app_->windowHandle() && app_->windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "the main window was never shown\n");
        return;
    }
    laisserTourner(2500);
    ok_ = true;
}

AppBanc::~AppBanc() = default;

} // namespace zelvaro::bench
