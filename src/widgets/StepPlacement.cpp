#include "widgets/StepPlacement.h"

#include "base/Geometry.h"
#include "base/Platform.h"

#include <QWidget>

namespace zelvaro {

PlacementEtape placerFenetreEtape(const GeometrieFenetre &principale, int largeur, int hauteur,
                                  double scale)
{
    PlacementEtape p;
    p.largeurReelle = truncate(largeur * scale);
    p.hauteurReelle = truncate(hauteur * scale);
    p.xCustom = principale.x + floorDiv(principale.largeur - p.largeurReelle, 2);
    p.yCustom = principale.y + floorDiv(principale.hauteur - p.hauteurReelle, 2);
    p.x = p.xCustom + kDecalageEtape;
    p.y = p.yCustom;
    return p;
}

QPoint positionPanneauInformation(int xCustom, int yCustom, double scale)
{
    // The offset keeps its fraction until it is added: int(y + 400 x scale).
    return {xCustom + kDecalageEtape, truncate(yCustom + kDecalagePanneau * scale)};
}

QSize tailleCanvasMedias(double scale) { return {truncate(436 * scale), truncate(320 * scale)}; }

GeometrieFenetre geometrieReelle(const QWidget *fenetre)
{
    const QRect cadre = fenetre->frameGeometry();
    return {truncate(toReal(cadre.x())), truncate(toReal(cadre.y())),
            truncate(toReal(fenetre->width())), truncate(toReal(fenetre->height()))};
}

} // namespace zelvaro
