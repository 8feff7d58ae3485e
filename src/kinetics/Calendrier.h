// The schedule of a kinetics run and the clock text of the status band.
#pragma once

#include "kinetics/Reglages.h"

#include <QString>

namespace zelvaro {

// Readings of a run that is not stopped: floor(60 * duree / delta_t) + 1.
int nombreDeMesures(int duree, int delta_t);

// Nominal time of reading k, in seconds from the start of the run: delai + k * delta_t.
int tempsNominalSecondes(const ReglagesCinetique &reglages, int k);
// The same in minutes, by exact division (a reading at 30 s is at 0.5 min).
double tempsNominalMinutes(const ReglagesCinetique &reglages, int k);

// "%02d:%02d:%02d" of a time in seconds, fractions cut off: 754.2 gives
// "00:12:34" and 360005 gives "100:00:05". A negative time (or NaN) gives "00:00:00".
QString texteHorloge(double secondes);
QString texteHorloge(long long secondes);

} // namespace zelvaro
