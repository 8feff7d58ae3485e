#include "EcranX.h"

#include "BenchSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstring>

namespace zelvaro::bench {

Zone Zone::inter(const Zone &o) const
{
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool LotDommages::touche(const Zone &z) const
{
    return std::any_of(zones.begin(), zones.end(), [&](const Zone &d) { return !d.inter(z).vide(); });
}

struct EcranX::Prive
{
    Display *dpy = nullptr;
    int evenementDommage = 0;
};

namespace {

int ignorer(Display *, XErrorEvent *) { return 0; }

} // namespace

EcranX::EcranX(const std::string &display) : d_(std::make_unique<Prive>())
{
    d_->dpy = XOpenDisplay(display.c_str());
    if (!d_->dpy)
        return;
    XSetErrorHandler(ignorer);
    int erreur = 0, majeure = 0, mineure = 0;
    if (!XDamageQueryExtension(d_->dpy, &d_->evenementDommage, &erreur) ||
        !XDamageQueryVersion(d_->dpy, &majeure, &mineure)) {
        XCloseDisplay(d_->dpy);
        d_->dpy = nullptr;
        return;
    }
    // Drawing into any window shows as damage to the root window's area.
    XDamageCreate(d_->dpy, DefaultRootWindow(d_->dpy), XDamageReportRawRectangles);
    XSync(d_->dpy, False);
}

EcranX::~EcranX()
{
    if (d_->dpy)
        XCloseDisplay(d_->dpy);
}

bool EcranX::ok() const
{
    return d_->dpy != nullptr;
}

int EcranX::descripteur() const
{
    return d_->dpy ? ConnectionNumber(d_->dpy) : -1;
}

void EcranX::lire()
{
    if (!d_->dpy)
        return;
    while (XEventsQueued(d_->dpy, QueuedAfterReading) > 0) {
        LotDommages lot;
        lot.ms = nowMs();
        do {
            XEvent ev;
            XNextEvent(d_->dpy, &ev);
            if (ev.type != d_->evenementDommage + XDamageNotify)
                continue;
            XDamageNotifyEvent d;
            std::memcpy(&d, &ev, sizeof d);
            lot.zones.push_back({d.area.x, d.area.y, d.area.width, d.area.height});
        } while (XEventsQueued(d_->dpy, QueuedAlready) > 0);
        if (!lot.zones.empty())
            lots_.push_back(std::move(lot));
    }
}

} // namespace zelvaro::bench
