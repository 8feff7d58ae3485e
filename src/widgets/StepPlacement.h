// Where the step window, its information panel and the canvas tips go.
// Everything here is in real screen pixels; callers convert to the toolkit's
// logical pixels (toLogical) only when they place a window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zelvaro {

// The main window as the placement reads it: outer top-left corner (title bar
// and frame included) and the size of its client area, in real pixels.
struct GeometrieFenetre
{
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
};

struct PlacementEtape
{
    int largeurReelle = 0; // int(largeur x scale)
    int hauteurReelle = 0;
    int xCustom = 0; // centred position, before the shift to the right
    int yCustom = 0;
    int x = 0; // where the window's top-left corner goes
    int y = 0;
};

// The step window sits this many screen pixels right of the centred position.
inline constexpr int kDecalageEtape = 55;
// The information panel's top is this far below the step window's top (x scale).
inline constexpr int kDecalagePanneau = 400;
// The canvas tip shows this many screen pixels right of and below the pointer.
inline constexpr int kDecalageInfoBulle = 10;

// Centres a window of `largeur` x `hauteur` (sizes before display scaling) over
// `principale`; a main window smaller than the window gives offsets left of or
// above its corner (floor division). Given the screen's available area `zone`,
// the window is then kept on it, and the centred position moves with it, so
// that the information panel stays under the window.
PlacementEtape placerFenetreEtape(const GeometrieFenetre &principale, int largeur, int hauteur,
                                  double scale, const QRect &zone = {});

// Top-left corner of the information panel, from the stored centred position;
// a panel of `taille` real pixels is kept on the screen area `zone` when given.
QPoint positionPanneauInformation(int xCustom, int yCustom, double scale, QSize taille = {},
                                  const QRect &zone = {});

// Size of the step window's picture canvas in real pixels.
QSize tailleCanvasMedias(double scale);

// The main window's outer corner and client size, converted to real pixels.
GeometrieFenetre geometrieReelle(const QWidget *fenetre);

} // namespace zelvaro
