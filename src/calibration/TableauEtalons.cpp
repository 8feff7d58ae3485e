/*
 * Keeps the concentration and absorbance cells of the standards table's columns and derives the
 * calibration points from them. Each change (an entry read or a measurement) ends in valider,
 * which rereads every entry text and rebuilds the three parallel point lists. effacer resets
 * everything to a fresh table.
 */
#include "calibration/TableauEtalons.h"

#include "calibration/SaisieConcentration.h"

#include <algorithm>

namespace zelvaro {

// An incorrect text stops the loop with false and leaves the point lists as they were.
bool TableauEtalons::valider(const Textes &textes)
{
    for (int j = 0; j < kColonnes; ++j) {
        const SaisieConcentration s = lire_concentration(textes[std::size_t(j)]);
        if (s.etat == SaisieConcentration::Etat::Incorrecte)
            return false;
        concentrations_[std::size_t(j)] =
            s.etat == SaisieConcentration::Etat::Vide ? Cellule() : Cellule(Nombre::reel(s.valeur));
    }
    pointsC_.clear();
    pointsA_.clear();
    pointsNombres_.clear();
    // Only columns with both cells filled give a point, in column order. For example,
    // concentrations in columns 0 and 2 and absorbances in 0 and 1 give one point, from column 0.
    for (int j = 0; j < kColonnes; ++j) {
        const Cellule &conc = concentrations_[std::size_t(j)];
        const Cellule &abs = absorbances_[std::size_t(j)];
        if (conc && abs) {
            pointsC_.push_back(conc->valeur);
            pointsA_.push_back(abs->valeur);
            pointsNombres_.push_back(*abs);
        }
    }
    return true;
}

TableauEtalons::ResultatSaisie TableauEtalons::lire_saisie(int j, const Textes &textes)
{
    ResultatSaisie r;
    // An out-of-range column changes nothing and returns the default result.
    if (j < 0 || j >= kColonnes)
        return r;
    const std::size_t jj = std::size_t(j);
    const SaisieConcentration s = lire_concentration(textes[jj]);
    switch (s.etat) {
    case SaisieConcentration::Etat::Incorrecte:
        r.incorrecte = true;
        return r;
    case SaisieConcentration::Etat::Nombre:
        concentrations_[jj] = Nombre::reel(s.valeur);
        break;
    // Emptying a filled concentration also drops its absorbance, and absorbance_effacee tells the
    // caller whether one was lost.
    case SaisieConcentration::Etat::Vide:
        if (concentrations_[jj]) {
            concentrations_[jj].reset();
            r.absorbance_effacee = absorbances_[jj].has_value();
            absorbances_[jj].reset();
        }
        break;
    }
    r.points_refaits = valider(textes);
    return r;
}

bool TableauEtalons::mesurer(int j, Nombre absorbance, const Textes &textes)
{
    if (j < 0 || j >= kColonnes)
        return false;
    // The absorbance is stored before the texts are read again.
    absorbances_[std::size_t(j)] = absorbance;
    return valider(textes);
}

void TableauEtalons::effacer()
{
    *this = TableauEtalons();
}

bool TableauEtalons::a_des_donnees() const
{
    auto rempli = [](const Cellule &c) { return c.has_value(); };
    return !pointsA_.empty() || !pointsC_.empty() || std::any_of(absorbances_.begin(), absorbances_.end(), rempli) ||
           std::any_of(concentrations_.begin(), concentrations_.end(), rempli);
}

bool TableauEtalons::aucune_mesure_disponible() const
{
    auto vide = [](const Cellule &c) { return !c.has_value(); };
    return pointsA_.empty() || pointsC_.empty() || std::all_of(absorbances_.begin(), absorbances_.end(), vide) ||
           std::all_of(concentrations_.begin(), concentrations_.end(), vide);
}

} // namespace zelvaro
