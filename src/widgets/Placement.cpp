/*
 * Computes where windows, message boxes and tips go. The pure formulas take real screen pixels and
 * a scale factor, and return rectangles, corners or geometry texts. The Qt helpers read screens
 * and widgets and convert between real and logical pixels with toReal and toLogical. dansZone is
 * the shared clamp behind garderSurEcran and dansEcran, and positionBulleEcran feeds
 * positionBulle. appliquer turns a Geometrie back into a widget's size and logical position.
 */
#include "widgets/Placement.h"

#include "base/Geometry.h"
#include "base/Platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

namespace zelvaro::placement {

QRect boiteMessage(const QRect &parent, int largeur, int hauteur, double s, int decalage)
{
    const int w = truncate(largeur * s);
    const int h = truncate(hauteur * s);
    // floorDiv rounds down, so a box wider than its parent starts left of it: a parent width of
    // 300 and w 301 give an offset of -1, not 0.
    const int x = parent.x() + floorDiv(parent.width() - w, 2);
    const int y = parent.y() + floorDiv(parent.height() - h, 2);
    return QRect(x + decalage, y, w, h);
}

Geometrie centreEcran(int screen_width, int screen_height, int width, int height, double scale_factor)
{
    // Example: screen 1920 x 1080, window 800 x 600, s 1.5 gives X = (960 - 400) x 1.5 = 840 and Y
    // = (540 - 300) x 1.5 = 360, with the size left unscaled.
    return Geometrie{width, height, truncate((screen_width / 2.0 - width / 2.0) * scale_factor),
                     truncate((screen_height / 2.0 - height / 2.0) * scale_factor)};
}

QString center_fenetre_ecran(int screen_width, int screen_height, int width, int height,
                             double scale_factor)
{
    const Geometrie g = centreEcran(screen_width, screen_height, width, height, scale_factor);
    const std::string texte = std::to_string(g.largeur) + 'x' + std::to_string(g.hauteur) + '+'
                              + std::to_string(g.x) + '+' + std::to_string(g.y);
    return QString::fromStdString(texte);
}

Geometrie centrer_toplevel(const QRect &app, int width_toplevel, int height_toplevel, double s)
{
    // Example: app x 100, width 1000, window 400, s 1.5: floor((1000 - 600) / 2) = 200, so x =
    // 300, then 300 + 69 = 369.
    const double x = app.x() + std::floor((app.width() - width_toplevel * s) / 2.0);
    const double y = app.y() + std::floor((app.height() - height_toplevel * s) / 2.0);
    return Geometrie{width_toplevel, height_toplevel, truncate(x + 46 * s), truncate(y)};
}

static std::string avecSigne(int v)
{
    // Zero takes the '+', so an offset of 0 reads "+0"; a negative one keeps only the minus that
    // to_string writes.
    return (v < 0 ? "" : "+") + std::to_string(v);
}

QString texteGeometrie(const Geometrie &g)
{
    const std::string texte = std::to_string(g.largeur) + 'x' + std::to_string(g.hauteur)
                              + avecSigne(g.x) + avecSigne(g.y);
    return QString::fromStdString(texte);
}

QPoint positionSplash(int screen_width, int screen_height, double s)
{
    // Example: screen 1920 x 1080, s 1.25 gives ((960 - 260) x 1.25, (540 - 160) x 1.25) = (875,
    // 475).
    return QPoint(truncate((floorDiv(screen_width, 2) - 260) * s),
                  truncate((floorDiv(screen_height, 2) - 160) * s));
}

QPoint dansZone(const QRect &fenetre, const QRect &zone)
{
    // min comes before max, so for a window wider than the zone the max wins and the corner lands
    // on the zone's left edge.
    const int x = std::max(std::min(fenetre.x(), zone.x() + zone.width() - fenetre.width()), zone.x());
    const int y = std::max(std::min(fenetre.y(), zone.y() + zone.height() - fenetre.height()), zone.y());
    return {x, y};
}

Geometrie garderSurEcran(const Geometrie &g, const QRect &zone, double s, int barre)
{
    if (zone.isEmpty())
        return g;
    // The frame's height includes the title bar, and ceil counts a fractional scaled pixel as a
    // whole one in the clamp.
    const QRect cadre(g.x, g.y, static_cast<int>(std::ceil(g.largeur * s)),
                      static_cast<int>(std::ceil((g.hauteur + barre) * s)));
    const QPoint coin = dansZone(cadre, zone);
    // Only the offsets move; the size stays in the toolkit's units.
    return Geometrie{g.largeur, g.hauteur, coin.x(), coin.y()};
}

double reductionPourZone(int largeur, int hauteur, const QRect &zone, double s, int barre)
{
    if (zone.isEmpty() || largeur <= 0 || hauteur <= 0 || !(s > 0))
        return 1.0;
    // The width is compared in real pixels, and the height is taken back to toolkit units so that
    // the bar is subtracted first. Example: zone 1280 x 720, window 1000 x 700, s 1, bar 32 gives
    // min(1.28, 688 / 700) ≈ 0.983.
    const double k = std::min(zone.width() / (largeur * s), (zone.height() / s - barre) / hauteur);
    // The clamp means a window is never enlarged, and a zone shorter than the bar gives 0.
    return std::clamp(k, 0.0, 1.0);
}

// One axis of positionBulle: from `debut` over `longueur`.
static int placerSurAxe(int pointeur, int taille, int decalage, int debut, int longueur)
{
    int v = pointeur + decalage;
    // The tip flips to the other side of the pointer only when it crosses the far edge; the clamp
    // after it keeps it in the zone, and the start edge wins.
    if (v + taille > debut + longueur)
        v = pointeur - decalage - taille;
    return std::max(std::min(v, debut + longueur - taille), debut);
}

QPoint positionBulle(QPoint pointeur, QSize taille, QPoint decalage, const QRect &ecran)
{
    return {placerSurAxe(pointeur.x(), taille.width(), decalage.x(), ecran.x(), ecran.width()),
            placerSurAxe(pointeur.y(), taille.height(), decalage.y(), ecran.y(), ecran.height())};
}

QRect rectangleReel(const QWidget *widget)
{
    const QPoint coin = widget->mapToGlobal(QPoint(0, 0));
    // mapToGlobal gives logical coordinates, which toReal converts and truncate cuts to whole real
    // pixels.
    return QRect(truncate(toReal(coin.x())), truncate(toReal(coin.y())),
                 truncate(toReal(widget->width())), truncate(toReal(widget->height())));
}

QRect zoneEcranReelle(const QWidget *widget)
{
    // A null widget, or one with no screen yet, falls back to the primary screen.
    const QScreen *ecran = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return {};
    const QRect dispo = ecran->availableGeometry();
    return QRect(QPointF(toReal(dispo.x()), toReal(dispo.y())).toPoint(),
                 QSizeF(toReal(dispo.width()), toReal(dispo.height())).toSize());
}

int barreTitre(const QWidget *fenetre)
{
    // geometry() is the client area and frameGeometry() adds the decorations, so the gap between
    // their tops is the title bar, floored at 0.
    return fenetre ? std::max(0, fenetre->geometry().y() - fenetre->frameGeometry().y()) : 0;
}

QPoint dansEcran(QPoint coin, QSize taille)
{
    const QScreen *ecran = QGuiApplication::screenAt(coin);
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    // With no screen at all, the wished corner is returned as given.
    return ecran ? dansZone(QRect(coin, taille), ecran->availableGeometry()) : coin;
}

QSize tailleEcranReelle(const QWidget *widget)
{
    const QScreen *ecran = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return {1920, 1080};
    const QSize logique = ecran->geometry().size();
    return {truncate(toReal(logique.width())), truncate(toReal(logique.height()))};
}

QPoint positionBulleEcran(QPoint pointeur, QSize taille, QPoint decalageReel)
{
    const QScreen *ecran = QGuiApplication::screenAt(pointeur);
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    // The offset becomes logical first, because the pointer and the screen area are both logical.
    const QPoint decalage(toLogical(decalageReel.x()), toLogical(decalageReel.y()));
    if (!ecran)
        return pointeur + decalage;
    // In logical pixels, so that the conversion cannot push the tip off the screen.
    return positionBulle(pointeur, taille, decalage, ecran->availableGeometry());
}

void appliquer(QWidget *fenetre, const Geometrie &g)
{
    fenetre->resize(g.largeur, g.hauteur);
    // The size goes through unchanged, since the toolkit scales it itself; only the offsets are
    // converted.
    fenetre->move(toLogical(g.x), toLogical(g.y));
}

} // namespace zelvaro::placement
