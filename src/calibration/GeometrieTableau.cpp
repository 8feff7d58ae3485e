/*
 * Derives the table's sizes from the display scale factor by dividing base pixel sizes by it; the
 * integer sizes go through truncate. It also decides where the scrolling panel puts the table.
 * Example: at s = 1.25 the entry width is 89 / 1.25 = 71.2, and the button border is
 * nearbyint(1.6) = 2.
 */
#include "calibration/GeometrieTableau.h"

#include "base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace zelvaro {

GeometrieTableau geometrieTableauLoi(double s)
{
    GeometrieTableau g{};
    g.largeurSaisie = 89 / s;
    g.hauteurSaisie = truncate(34 / s);
    g.policeSaisie = truncate(20 / s);
    // 0.39 at exactly 1 and 0.4 from 1.25 on; between (or below 1) the nearest of the two.
    g.relyEntry = s < 1.125 ? 0.39 : 0.4;
    g.largeurBtnX = truncate(92 / s);
    g.hauteurBtnX = truncate(35 / s);
    g.policeBtnX = truncate(20 / s);
    g.bordureBtnX = static_cast<int>(std::nearbyint(2 / s));
    return g;
}

PlacementPanneau placementPanneau(int largeurPanneau, int largeurTable)
{
    if (largeurTable <= largeurPanneau)
        return {false, std::max(0, (largeurPanneau - largeurTable) / 2), 25};
    return {true, 0, 0};
}

} // namespace zelvaro
