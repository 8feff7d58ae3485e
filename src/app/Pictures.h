// The interface pictures loaded once at start-up, in loading order, with the
// size each is shown at for a given display scale factor.
#pragma once

#include <QSize>
#include <QString>

#include <vector>

namespace zelvaro {

struct PictureSpec
{
    QString attribut; // the App attribute ("cuve[0]" for the first entry of a list)
    QString fichier;  // as the application names it, "images\\..." or "images/..."
    bool themed;      // themed: shown at `taille` in toolkit units; plain: real pixels
    QSize taille;     // empty: as stored
};

std::vector<PictureSpec> interfacePictures(double scale);

// Plain step pictures (home, zero, cuvettes): 435 x 324 times the scale factor, truncated.
QSize tailleImageEtape(double scale);

} // namespace zelvaro
