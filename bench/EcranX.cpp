/*
 * Watches an X display's damage through a connection of its own and answers questions about where
 * windows lie on it. The constructor opens the display, installs Xlib's process-wide error
 * handlers, checks the DAMAGE extension and registers raw-rectangle damage on the root window;
 * lire() then drains the connection into time-stamped batches kept in lots_. place() and
 * fenetresDessus() make round trips to the server, which pull in damage events too, so each calls
 * lire() before and after to stamp them at once. Zone is a plain rectangle in root coordinates
 * with intersection and X geometry text.
 */
#include "EcranX.h"

#include "BenchSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelvaro::bench {

Zone Zone::inter(const Zone &o) const
{
    // Intersection by overlapping spans; disjoint rectangles give a zero or negative width or
    // height, which vide() treats as empty. E.g. {0,0,10,10} and {5,5,10,10} give {5,5,5,5};
    // {0,0,10,10} and {20,0,5,5} give width -10.
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string Zone::texte() const
{
    char t[64];
    // %+d always prints a sign, so a 100x50 rectangle at (10,-3) reads "100x50+10-3".
    std::snprintf(t, sizeof t, "%dx%d%+d%+d", w, h, x, y);
    return t;
}

bool LotDommages::touche(const Zone &z) const
{
    // True when any rectangle of the batch overlaps `z` by at least one pixel.
    return std::any_of(zones.begin(), zones.end(), [&](const Zone &d) { return !d.inter(z).vide(); });
}

struct EcranX::Prive
{
    Display *dpy = nullptr;
    // The DAMAGE extension's base event code; a notify event's type is this plus XDamageNotify.
    int evenementDommage = 0;
    Atom pid = None;
};

namespace {

// Every protocol error is ignored, so a request about a window that has just gone fails quietly
// instead of ending the process.
int ignorer(Display *, XErrorEvent *) { return 0; }

// Set by direEnCours and printed only when the connection breaks; shared by every EcranX of the
// process.
std::string g_enCours;
std::string g_display;

int connexionPerdue(Display *)
{
    std::fprintf(stderr, "the X server %s went away (ended by another program?)%s%s\n", g_display.c_str(),
                 g_enCours.empty() ? "" : " while ", g_enCours.c_str());
    std::exit(1); // as Xlib's own handler does
}

} // namespace

EcranX::EcranX(const std::string &display) : d_(std::make_unique<Prive>())
{
    d_->dpy = XOpenDisplay(display.c_str());
    if (!d_->dpy)
        return;
    g_display = display;
    XSetErrorHandler(ignorer); // a window may go at any moment
    // Both handlers are global to Xlib, so they also apply to any other connection this process
    // opens.
    XSetIOErrorHandler(connexionPerdue);
    int erreur = 0, majeure = 0, mineure = 0;
    // On failure dpy is left null, so ok() is false and every method returns at once.
    if (!XDamageQueryExtension(d_->dpy, &d_->evenementDommage, &erreur) ||
        !XDamageQueryVersion(d_->dpy, &majeure, &mineure)) {
        XCloseDisplay(d_->dpy);
        d_->dpy = nullptr;
        return;
    }
    d_->pid = XInternAtom(d_->dpy, "_NET_WM_PID", False);
    // Drawing into any window shows as damage to the root window's area.
    XDamageCreate(d_->dpy, DefaultRootWindow(d_->dpy), XDamageReportRawRectangles);
    // Makes the server process the damage request before the constructor returns, so drawing from
    // then on is reported.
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
    // -1 without a connection, which poll() skips.
    return d_->dpy ? ConnectionNumber(d_->dpy) : -1;
}

void EcranX::direEnCours(const std::string &quoi)
{
    g_enCours = quoi;
}

void EcranX::lire()
{
    if (!d_->dpy)
        return;
    // The outer loop reads the socket; the inner one empties only what that read queued, so events
    // that arrived together form one batch with one stamp. Non-damage events are dropped, and a
    // batch with no damage rectangle is not kept.
    while (XEventsQueued(d_->dpy, QueuedAfterReading) > 0) {
        LotDommages lot;
        lot.ms = nowMs();
        do {
            XEvent ev;
            XNextEvent(d_->dpy, &ev);
            if (ev.type != d_->evenementDommage + XDamageNotify)
                continue;
            XDamageNotifyEvent d;
            // Copies the generic XEvent into the damage event layout rather than casting the
            // pointer.
            std::memcpy(&d, &ev, sizeof d);
            lot.zones.push_back({d.area.x, d.area.y, d.area.width, d.area.height});
        } while (XEventsQueued(d_->dpy, QueuedAlready) > 0);
        if (!lot.zones.empty())
            lots_.push_back(std::move(lot));
    }
}

std::optional<Zone> EcranX::place(unsigned long fenetre)
{
    if (!d_->dpy)
        return std::nullopt;
    lire();
    XWindowAttributes a{};
    Window enfant = 0;
    int x = 0, y = 0;
    // Both requests must succeed; the translation gives the window's origin in root coordinates,
    // and the attributes' width and height exclude its border.
    const bool connue = XGetWindowAttributes(d_->dpy, fenetre, &a) &&
                        XTranslateCoordinates(d_->dpy, fenetre, DefaultRootWindow(d_->dpy), 0, 0, &x, &y, &enfant);
    lire();
    // An unmapped window, or one whose ancestor is unmapped, gives none.
    if (!connue || a.map_state != IsViewable)
        return std::nullopt;
    return Zone{x, y, a.width, a.height};
}

namespace {

// The process that made `w` or, for a window manager's frame, the window it
// holds (_NET_WM_PID), 0 when none says; `nom` gets its title or class.
long processus(Display *dpy, Atom atome, Window w, std::string &nom, int profondeur = 0)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *donnees = nullptr;
    long pid = 0;
    // Asks for a single 32-bit CARDINAL; any other type, format or count leaves pid at 0. Xlib
    // hands format-32 data back as longs, hence the unsigned long read.
    if (XGetWindowProperty(dpy, w, atome, 0, 1, False, XA_CARDINAL, &type, &format, &n, &reste, &donnees) ==
            Success &&
        donnees && format == 32 && n == 1)
        pid = long(*reinterpret_cast<unsigned long *>(donnees));
    if (donnees)
        XFree(donnees);
    // The name comes from the first window on the descent that has a title, else a class.
    if (nom.empty()) {
        char *texte = nullptr;
        XClassHint classe{};
        if (XFetchName(dpy, w, &texte) && texte && *texte) {
            nom = texte;
        } else if (XGetClassHint(dpy, w, &classe)) {
            nom = classe.res_class ? classe.res_class : "";
        }
        if (texte)
            XFree(texte);
        if (classe.res_name)
            XFree(classe.res_name);
        if (classe.res_class)
            XFree(classe.res_class);
    }
    // The search goes depth-first through the window and two levels below it, and the first
    // nonzero pid wins.
    if (pid || profondeur >= 2)
        return pid;
    Window racine = 0, parent = 0, *enfants = nullptr;
    unsigned int nEnfants = 0;
    if (!XQueryTree(dpy, w, &racine, &parent, &enfants, &nEnfants))
        return 0;
    for (unsigned int i = 0; i < nEnfants && !pid; ++i)
        pid = processus(dpy, atome, enfants[i], nom, profondeur + 1);
    if (enfants)
        XFree(enfants);
    return pid;
}

} // namespace

std::vector<std::string> EcranX::fenetresDessus(unsigned long fenetre, const Zone &z, long pid,
                                                bool aussiDuProcessus)
{
    std::vector<std::string> lignes;
    if (!d_->dpy)
        return lignes;
    lire();
    Display *dpy = d_->dpy;
    const Window racine = DefaultRootWindow(dpy);
    // The top-level window that holds ours: the window manager's frame, or itself.
    Window haut = fenetre;
    for (;;) {
        Window r = 0, parent = 0, *enfants = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy, haut, &r, &parent, &enfants, &n))
            break;
        if (enfants)
            XFree(enfants);
        // Climbs until the parent is the root, so `haut` is the root's child that holds the window
        // (a frame, or the window itself).
        if (parent == racine || parent == 0)
            break;
        haut = parent;
    }
    Window r = 0, parent = 0, *enfants = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, racine, &r, &parent, &enfants, &n)) {
        // From the bottom of the stack to its top.
        bool audessus = false;
        // XQueryTree lists the root's children from bottom to top, so only those listed after
        // `haut` are above it.
        for (unsigned int i = 0; i < n; ++i) {
            const Window w = enfants[i];
            if (w == haut) {
                audessus = true;
                continue;
            }
            if (!audessus)
                continue;
            XWindowAttributes a{};
            // InputOnly windows draw nothing, so they are skipped with the unviewable ones.
            if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable || a.c_class != InputOutput)
                continue;
            // For a child of the root, x and y are the outer corner in root coordinates; the
            // border on both sides is added to the size.
            const Zone place{a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
            if (place.inter(z).vide())
                continue;
            std::string nom;
            const long sien = processus(dpy, d_->pid, w, nom);
            // With aussiDuProcessus false, windows naming process `pid` are left out; those naming
            // another process or none are listed.
            if (sien == pid && !aussiDuProcessus)
                continue;
            char ligne[512];
            if (sien == 0)
                std::snprintf(ligne, sizeof ligne, "window 0x%lx at %s, \"%s\", of a process it does not name", w,
                              place.texte().c_str(), nom.c_str());
            else
                std::snprintf(ligne, sizeof ligne, "window 0x%lx at %s, \"%s\", %s %ld", w, place.texte().c_str(),
                              nom.c_str(), sien == pid ? "the benchmark's own, process" : "process", sien);
            lignes.push_back(ligne);
        }
        if (enfants)
            XFree(enfants);
    }
    lire();
    return lignes;
}

} // namespace zelvaro::bench
