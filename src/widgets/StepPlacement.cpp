/*
 * Computes, in real screen pixels, where the step window, its information panel and the canvas go.
 * placerFenetreEtape centres the step window over the main window's geometry (as read by
 * geometrieReelle), shifts it right and keeps it on the screen area. positionPanneauInformation
 * then derives the panel's corner from the centred position that the first call returned.
 */
#include "widgets/StepPlacement.h"

#include "base/Geometry.h"
#include "base/Platform.h"
#include "widgets/Placement.h"

#include <QWidget>

namespace zelvaro {

PlacementEtape placerFenetreEtape(const GeometrieFenetre &principale, int largeur, int hauteur,
                                  double scale, const QRect &zone)
{
    PlacementEtape p;
    p.largeurReelle = truncate(largeur * scale);
    p.hauteurReelle = truncate(hauteur * scale);
    // Floor division keeps a window wider than the main window left of its corner: x 100, width
    // 1000 and 920 x 1.25 = 1150 give 100 + (-150)/2 = 25, then x = 80.
    p.xCustom = principale.x + floorDiv(principale.largeur - p.largeurReelle, 2);
    p.yCustom = principale.y + floorDiv(principale.hauteur - p.hauteurReelle, 2);
    p.x = p.xCustom + kDecalageEtape;
    p.y = p.yCustom;
    if (!zone.isEmpty()) {
        const QPoint coin = placement::dansZone(QRect(p.x, p.y, p.largeurReelle, p.hauteurReelle), zone);
        // The centred position moves by the same amount as the clamped corner, so a panel derived
        // from it later still lines up under the window.
        p.xCustom += coin.x() - p.x;
        p.yCustom += coin.y() - p.y;
        p.x = coin.x();
        p.y = coin.y();
    }
    return p;
}

QPoint positionPanneauInformation(int xCustom, int yCustom, double scale, QSize taille, const QRect &zone)
{
    // The offset keeps its fraction until it is added: int(y + 400 x scale).
    const QPoint coin(xCustom + kDecalageEtape, truncate(yCustom + kDecalagePanneau * scale));
    // With no screen area or no panel size, the corner is returned unclamped.
    if (zone.isEmpty() || taille.isEmpty())
        return coin;
    return placement::dansZone(QRect(coin, taille), zone);
}

// At scale 1.5 the canvas is 654 x 480 real pixels.
QSize tailleCanvasMedias(double scale) { return {truncate(436 * scale), truncate(320 * scale)}; }

GeometrieFenetre geometrieReelle(const QWidget *fenetre)
{
    const QRect cadre = fenetre->frameGeometry();
    return {truncate(toReal(cadre.x())), truncate(toReal(cadre.y())),
            truncate(toReal(fenetre->width())), truncate(toReal(fenetre->height()))};
}

} // namespace zelvaro
