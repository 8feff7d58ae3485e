#include "kinetics/AxesCinetique.h"

#include "kinetics/Arrondi.h"

namespace zelvaro {

LimitesAxes limitesVides(int duree)
{
    return LimitesAxes{static_cast<double>(duree), 0.1};
}

double hautCandidat(double plusGrandeAbsorbance)
{
    // The outer rounding removes the residue of the addition (0.2 + 0.1).
    return arrondirDecimales(arrondirDecimales(plusGrandeAbsorbance, 1) + 0.1, 1);
}

LimitesAxes limitesApresMesure(LimitesAxes actuelles, double plusGrandeAbsorbance, double plusGrandTempsMin)
{
    LimitesAxes limites = actuelles;
    const double haut = hautCandidat(plusGrandeAbsorbance);
    if (haut > limites.y_max)
        limites.y_max = haut;
    if (plusGrandTempsMin > limites.x_max / 1.1)
        limites.x_max += 5;
    return limites;
}

LimitesAxes limitesFinDeRun(LimitesAxes actuelles, double plusGrandeAbsorbance, double plusGrandTempsMin)
{
    LimitesAxes limites;
    limites.y_max = 1.1 * plusGrandeAbsorbance;
    if (limites.y_max < 0.1)
        limites.y_max = 0.1;
    limites.x_max = 1.1 * plusGrandTempsMin;
    if (!(limites.x_max > 0))
        limites.x_max = actuelles.x_max;
    return limites;
}

} // namespace zelvaro
