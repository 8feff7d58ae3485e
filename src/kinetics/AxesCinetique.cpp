/*
 * Computes the kinetics graph's axis limits at three moments: the empty graph of a new run, the
 * graph after each reading, and the graph at the run's end. During a run the limits start from the
 * ones passed in and never shrink. At the end they are recomputed from the largest absorbance and
 * time, and the previous limits serve only as the fallback right end.
 */
#include "kinetics/AxesCinetique.h"

#include "base/Arrondi.h"

namespace zelvaro {

LimitesAxesCinetique limitesVides(int duree)
{
    // Same as the constructor's start: x_max is the run's duration, y_max is 0.1.
    return LimitesAxesCinetique{static_cast<double>(duree), 0.1};
}

double hautCandidat(double plusGrandeAbsorbance)
{
    // The outer rounding removes the residue of the addition (0.2 + 0.1).
    return arrondirDecimales(arrondirDecimales(plusGrandeAbsorbance, 1) + 0.1, 1);
}

LimitesAxesCinetique limitesApresMesure(LimitesAxesCinetique actuelles, double plusGrandeAbsorbance,
                                        double plusGrandTempsMin)
{
    LimitesAxesCinetique limites = actuelles;
    const double haut = hautCandidat(plusGrandeAbsorbance);
    // The top only grows. A smaller candidate after a larger one keeps the earlier top.
    if (haut > limites.y_max)
        limites.y_max = haut;
    // One 5-minute step per call, however far the time lies beyond. For example, x_max 20 gives a
    // threshold of about 18.18, so a reading at 18.5 min gives 25.
    if (plusGrandTempsMin > limites.x_max / 1.1)
        limites.x_max += 5;
    return limites;
}

LimitesAxesCinetique limitesFinDeRun(LimitesAxesCinetique actuelles, double plusGrandeAbsorbance,
                                     double plusGrandTempsMin)
{
    LimitesAxesCinetique limites;
    limites.y_max = 1.1 * plusGrandeAbsorbance;
    if (limites.y_max < 0.1)
        limites.y_max = 0.1;
    limites.x_max = 1.1 * plusGrandTempsMin;
    // This catches a time of 0 and also NaN. The negated test is true for both, where a plain "<=
    // 0" would let NaN through.
    if (!(limites.x_max > 0))
        limites.x_max = actuelles.x_max;
    return limites;
}

} // namespace zelvaro
