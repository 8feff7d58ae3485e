/*
 * Keeps ten slots for the unknown cuvettes and a cursor, numero_, which runs from 1 to 10 and
 * picks the cuvette shown. Each slot holds an optional reading and the concentration derived from
 * the calibration line. The cell texts and arrow flags are derived state. mesurer writes the
 * fresh-reading text itself, and the moves, deletion and refit refresh the texts through
 * afficherStocke. Measured slots stay packed from X1 because supprimer shifts the later ones down.
 */
#include "calibration/CuvesInconnues.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace zelvaro {

namespace {

QString texteConcentration(const std::optional<double> &c)
{
    return c ? texte_concentration(*c) : texte_non_fini();
}

} // namespace

std::optional<double> concentration_inconnue(double A, double k, double b)
{
    // Example: A = 0.5, b = 0.1, k = 2 gives 0.2. A slope of 0 gives an infinity, or NaN when A
    // equals b, and both are rejected below.
    const double c = (A - b) / k;
    if (!std::isfinite(c))
        return std::nullopt;
    return c;
}

int CuvesInconnues::nombre_mesurees() const
{
    return int(std::count_if(absorbances_.begin(), absorbances_.end(),
                             [](const std::optional<Nombre> &a) { return a.has_value(); }));
}

QString CuvesInconnues::texte_bouton() const
{
    return QStringLiteral("X") + indice_unicode(numero_);
}

std::optional<CuvesInconnues::Point> CuvesInconnues::point_affiche() const
{
    // numero_ counts from 1 and the slots from 0.
    const std::size_t i = std::size_t(numero_ - 1);
    if (!absorbances_[i] || !concentrations_[i])
        return std::nullopt;
    return Point{*concentrations_[i], absorbances_[i]->valeur};
}

void CuvesInconnues::mesurer(Nombre absorbance, double k, double b)
{
    const std::size_t i = std::size_t(numero_ - 1);
    derniereLecture_ = absorbance;
    absorbances_[i] = absorbance;
    concentrations_[i] = concentration_inconnue(absorbance.valeur, k, b);
    texteA_ = texte_fixe(absorbance.valeur, 3);
    texteC_ = texteConcentration(concentrations_[i]);
    // The right arrow shows once X1 is measured, whichever cuvette was read, but never at X10.
    if (mesuree(1) && numero_ < kNombre)
        flecheDroite_ = true;
}

void CuvesInconnues::suivante()
{
    if (numero_ >= kNombre)
        return;
    ++numero_;
    // Stepping onto X10 or an empty slot hides the right arrow, so the user can go at most one
    // cuvette past the last one measured.
    if (numero_ == kNombre || !mesuree(numero_))
        flecheDroite_ = false;
    flecheGauche_ = true;
    afficherStocke();
}

void CuvesInconnues::precedente()
{
    if (numero_ <= 1)
        return;
    --numero_;
    if (numero_ == 1)
        flecheGauche_ = false;
    else
        flecheDroite_ = true;
    afficherStocke();
}

void CuvesInconnues::supprimer()
{
    const auto i = std::ptrdiff_t(numero_ - 1);
    // rotate moves slot i to the end and pulls the later ones down one place: deleting X2 out of
    // X1 to X4 leaves X1, the old X3, the old X4, then an empty slot.
    std::rotate(absorbances_.begin() + i, absorbances_.begin() + i + 1, absorbances_.end());
    std::rotate(concentrations_.begin() + i, concentrations_.begin() + i + 1, concentrations_.end());
    absorbances_.back().reset();
    concentrations_.back().reset();
    // Shows the cuvette before the deleted one, but never goes below X1.
    numero_ = std::max(1, numero_ - 1);
    afficherStocke();
    flecheGauche_ = numero_ != 1;
    // The right arrow shows only when the slot now shown is measured.
    flecheDroite_ = mesuree(numero_);
}

void CuvesInconnues::recalculer(double k, double b)
{
    for (std::size_t i = 0; i < absorbances_.size(); ++i)
        if (absorbances_[i])
            concentrations_[i] = concentration_inconnue(absorbances_[i]->valeur, k, b);
    // Before the first reading the cell is blank and stays so.
    if (derniereLecture_)
        afficherStocke();
}

// Assigning a default-built object resets every slot, the cursor, the texts and both arrows at
// once.
void CuvesInconnues::effacer()
{
    *this = CuvesInconnues();
}

void CuvesInconnues::afficherStocke()
{
    const std::size_t i = std::size_t(numero_ - 1);
    if (!absorbances_[i]) {
        texteA_.clear();
        texteC_.clear();
        return;
    }
    // A stored slot shows its reading in its short form, unlike the fixed three decimals mesurer
    // writes.
    texteA_ = texte_court(*absorbances_[i]);
    texteC_ = texteConcentration(concentrations_[i]);
}

} // namespace zelvaro
