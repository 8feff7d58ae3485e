// The kinetics screen of the whole application in the middle of a long run: a
// reading a second, a slow rise with noise, 10 000 readings on the graph.
#pragma once

#include "BenchApp.h"

#include "kinetics/Cinetique.h"

#include <cmath>

namespace zelvaro::bench {

inline MesureCinetique lectureCinetique(int k)
{
    const double t = k / 60.0;
    const double a = 0.8 * (1 - std::exp(-0.02 * t)) + 0.004 * std::sin(1.7 * k);
    return {k, Nombre::reel(std::nearbyint(1000 * a) / 1000), k, t};
}

// Raises the kinetics screen of `app` and hands it `n` readings as the run's
// worker would, as a run of 180 minutes has them.
inline void remplirCinetique(App &app, int n)
{
    app.frame_cinetique->raise();
    Cinetique &c = *app.cinetique;
    c.duree_cinetique = 180;
    c.effacer_graphique_cinetique();
    for (int k = 0; k < n; ++k)
        c.mesure_cinetique(lectureCinetique(k));
    AppBanc::laisserTourner(500);
}

} // namespace zelvaro::bench
