// The limits of the kinetics graph's axes: both start at 0; these are their
// right end x_max (minutes) and top y_max (absorbance).
#pragma once

namespace zelvaro {

struct LimitesAxesCinetique
{
    double x_max;
    double y_max;
    friend constexpr bool operator==(const LimitesAxesCinetique &, const LimitesAxesCinetique &) = default;
};

// The empty graph of a run of `duree` minutes: 0 to duree by 0 to 0.1.
LimitesAxesCinetique limitesVides(int duree);

// The top that a largest absorbance asks for during a run: r(r(A) + 0.1),
// with r the rounding to one decimal (0.25 gives 0.3, 0.45 gives 0.6).
double hautCandidat(double plusGrandeAbsorbance);

// The limits after one more reading: the top only grows, to the candidate above
// the largest absorbance; the right end grows by one step of 5 minutes when the
// largest time lies beyond x_max / 1.1.
LimitesAxesCinetique limitesApresMesure(LimitesAxesCinetique actuelles, double plusGrandeAbsorbance,
                                        double plusGrandTempsMin);

// The limits at the end of a run with readings: 1.1 times the largest
// absorbance (at least 0.1) and 1.1 times the largest time. A run whose only
// reading lies at minute 0 keeps the right end it had, rather than an axis
// without width.
LimitesAxesCinetique limitesFinDeRun(LimitesAxesCinetique actuelles, double plusGrandeAbsorbance,
                                     double plusGrandTempsMin);

} // namespace zelvaro
