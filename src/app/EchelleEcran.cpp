/*
 * Finds the scale to lay the interface out at. It keeps the system's scale when everything fits at
 * it; otherwise it tries scales 5 % apart, going down, and falls back to 100 % when none of them
 * fits.
 */
#include "app/EchelleEcran.h"

#include <algorithm>
#include <cmath>

namespace zelvaro {

namespace {

bool tient(QSize disponible, double echelle, double echelleSysteme)
{
    const double largeur = std::max(kTailleMinimaleFenetre.width(), kLargeurFenetreEtape) * echelle;
    const double hauteur = kTailleMinimaleFenetre.height() * echelle + placement::kBarreTitre * echelleSysteme;
    return largeur <= disponible.width() && hauteur <= disponible.height();
}

} // namespace

double echelleQuiTient(QSize disponible, double echelleSysteme)
{
    // For 1.5, floor(30 - 1e-9) gives 29, so 1.45 is the first scale tried; the epsilon keeps 1.5
    // itself from being tried again.
    if (!(echelleSysteme > 1.0) || !std::isfinite(echelleSysteme) || tient(disponible, echelleSysteme, echelleSysteme))
        return echelleSysteme;
    // Whole steps of 5 % below the system's scale, down to 100 %.
    for (int pas = int(std::floor(echelleSysteme * 20 - 1e-9)); pas > 20; --pas)
        if (tient(disponible, pas / 20.0, echelleSysteme))
            return pas / 20.0;
    return 1.0;
}

} // namespace zelvaro
