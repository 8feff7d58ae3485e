#include "widgets/Placement.h"

#include "base/Geometry.h"
#include "base/Platform.h"

#include <QWidget>

#include <cmath>
#include <string>

namespace zelvaro::placement {

QRect boiteMessage(const QRect &parent, int largeur, int hauteur, double s, int decalage)
{
    const int w = truncate(largeur * s);
    const int h = truncate(hauteur * s);
    const int x = parent.x() + floorDiv(parent.width() - w, 2);
    const int y = parent.y() + floorDiv(parent.height() - h, 2);
    return QRect(x + decalage, y, w, h);
}

QString center_fenetre_ecran(int screen_width, int screen_height, int width, int height,
                             double scale_factor)
{
    const int x = truncate((screen_width / 2.0 - width / 2.0) * scale_factor);
    const int y = truncate((screen_height / 2.0 - height / 2.0) * scale_factor);
    const std::string texte = std::to_string(width) + 'x' + std::to_string(height) + '+'
                              + std::to_string(x) + '+' + std::to_string(y);
    return QString::fromStdString(texte);
}

Geometrie centrer_toplevel(const QRect &app, int width_toplevel, int height_toplevel, double s)
{
    const double x = app.x() + std::floor((app.width() - width_toplevel * s) / 2.0);
    const double y = app.y() + std::floor((app.height() - height_toplevel * s) / 2.0);
    return Geometrie{width_toplevel, height_toplevel, truncate(x + 46 * s), truncate(y)};
}

static std::string avecSigne(int v)
{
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
    return QPoint(truncate((floorDiv(screen_width, 2) - 260) * s),
                  truncate((floorDiv(screen_height, 2) - 160) * s));
}

QRect rectangleReel(const QWidget *widget)
{
    const QPoint coin = widget->mapToGlobal(QPoint(0, 0));
    return QRect(truncate(toReal(coin.x())), truncate(toReal(coin.y())),
                 truncate(toReal(widget->width())), truncate(toReal(widget->height())));
}

void appliquer(QWidget *fenetre, const Geometrie &g)
{
    fenetre->resize(g.largeur, g.hauteur);
    fenetre->move(toLogical(g.x), toLogical(g.y));
}

} // namespace zelvaro::placement
