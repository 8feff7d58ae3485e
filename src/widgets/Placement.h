// Where windows go on screen. The formulas work in real screen pixels (the
// toolkit's logical pixel times the display ratio) and are pure, so they are
// tested by tables; the few Qt helpers at the end convert to logical pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace zelvaro::placement {

// Room kept above a window for the window manager's title bar, in the
// toolkit's units.
inline constexpr int kBarreTitre = 32;

// Message boxes sit this many real pixels right of their parent's centre.
inline constexpr int kDecalageMessage = 45;
inline constexpr int kDecalageConnexion = 47;

// A message box of themed size largeur x hauteur over a parent client area
// `parent` (real pixels): its on-screen rectangle, size int(largeur x s) x
// int(hauteur x s), centred by floor division, then moved `decalage` right.
QRect boiteMessage(const QRect &parent, int largeur, int hauteur, double s, int decalage);

// A window's size as the toolkit takes it (it scales it) and its offsets in real pixels.
struct Geometrie
{
    int largeur = 0;
    int hauteur = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const Geometrie &, const Geometrie &) = default;
};

// The main window's initial placement on a screen of the given size: X =
// int((screen_width / 2 - width / 2) x s), likewise Y, with fractions.
Geometrie centreEcran(int screen_width, int screen_height, int width, int height,
                      double scale_factor = 1.0);
// The same as the text "WxH+X+Y". Each offset keeps its '+', so a negative one
// reads "+-128".
QString center_fenetre_ecran(int screen_width, int screen_height, int width, int height,
                             double scale_factor = 1.0);

// A secondary window placed over the main window: size as given (the toolkit
// scales it), offsets in real pixels, 46 x s right of the centre.
Geometrie centrer_toplevel(const QRect &app, int width_toplevel, int height_toplevel, double s);
// "%dx%d%+d%+d": a negative offset is written with its minus sign only.
QString texteGeometrie(const Geometrie &g);

// The splash window's top-left corner on a screen of the given size.
QPoint positionSplash(int screen_width, int screen_height, double s);

// Top-left corner of `fenetre` moved the least so that it lies in `zone` (both
// in one unit): up or left where it would cross the bottom or right edge, and
// never before the top or left edge (a window larger than the zone keeps its
// corner on the zone's).
QPoint dansZone(const QRect &fenetre, const QRect &zone);

// A window placed at `g` with a title bar of `barre` (0 for a frameless one),
// kept on the screen area `zone` (real pixels): its offsets, which place the
// frame, moved as dansZone moves it.
Geometrie garderSurEcran(const Geometrie &g, const QRect &zone, double s, int barre);

// The factor, 1 at most, that brings a window of `largeur` x `hauteur` (the
// toolkit's units) with a title bar of `barre` within the screen area `zone`
// (real pixels); 1 when the zone is unknown (empty).
double reductionPourZone(int largeur, int hauteur, const QRect &zone, double s, int barre);

// Top-left corner of a tip of size `taille` shown `decalage` right of and below
// the pointer, kept on the screen area `ecran`: it goes to the left of (above)
// the pointer where it would cross the right (bottom) edge, and never starts
// before the left (top) edge. One unit for all.
QPoint positionBulle(QPoint pointeur, QSize taille, QPoint decalage, const QRect &ecran);

// ---- For Qt callers ---------------------------------------------------------
// A widget's client area in real screen pixels.
QRect rectangleReel(const QWidget *widget);
// The available area (without task bars) of the screen that holds `widget`, or of
// the primary screen, in real pixels; empty when there is no screen.
QRect zoneEcranReelle(const QWidget *widget);
// The height of the title bar the window manager gave `fenetre` (a shown,
// decorated window), in the toolkit's units; 0 where nothing decorates it.
int barreTitre(const QWidget *fenetre);
// Where a top-level window of logical size `taille` goes for a wished corner
// `coin` (logical screen position): kept on the available area of the screen
// under that corner, as dansZone keeps it.
QPoint dansEcran(QPoint coin, QSize taille);
// The size in real pixels of the screen that holds `widget` (the primary screen
// while it has none).
QSize tailleEcranReelle(const QWidget *widget);
// Where a tip window of logical size `taille` goes for a pointer at `pointeur`
// (logical screen position), `decalageReel` real pixels away, kept on the
// available area of the pointer's screen.
QPoint positionBulleEcran(QPoint pointeur, QSize taille, QPoint decalageReel);
// Gives a top-level widget the geometry: size as logical pixels, offsets converted
// from real pixels.
void appliquer(QWidget *fenetre, const Geometrie &g);

} // namespace zelvaro::placement
