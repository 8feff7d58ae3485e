/*
 * Wraps the table's and the cuvettes' transitions so that the lasso selection is dropped whenever
 * the standards' points are rebuilt or cleared. It also keeps the flags that say whether a model
 * is shown and whether the lasso hint is due.
 */
#include "calibration/EtatLoi.h"

namespace zelvaro {

namespace {

void viderSelection(EtatLoi &e)
{
    e.x_points_lasso.clear();
    e.y_points_lasso.clear();
}

} // namespace

TableauEtalons::ResultatSaisie EtatLoi::saisir_concentration(int j, const TableauEtalons::Textes &textes)
{
    const auto r = tableau.lire_saisie(j, textes);
    if (r.points_refaits)
        viderSelection(*this);
    return r;
}

bool EtatLoi::mesurer_etalon(int j, Nombre absorbance, const TableauEtalons::Textes &textes)
{
    const bool refaits = tableau.mesurer(j, absorbance, textes);
    if (refaits)
        viderSelection(*this);
    return refaits;
}

std::optional<Modele> EtatLoi::apres_changement_donnees()
{
    viderSelection(*this);
    // A refit needs at least two concentrations: with one or none, the model is removed even if it
    // was shown.
    if (afficher_modelisation_loi && modele_choisi && tableau.liste_concentrations_loi().size() > 1)
        return modele_choisi;
    supprimer_modelisation();
    return std::nullopt;
}

void EtatLoi::appliquer(const LawFit &fit)
{
    ajustement = fit;
    modele_choisi = fit.modele;
    afficher_modelisation_loi = true;
    cuves.recalculer(fit.k, fit.b);
}

void EtatLoi::supprimer_modelisation()
{
    afficher_modelisation_loi = false;
}

void EtatLoi::menu_supprimer_modelisation()
{
    supprimer_modelisation();
    viderSelection(*this);
}

bool EtatLoi::prendre_message_lasso()
{
    // With fewer than two absorbances the hint is not taken and stays due for a later modelling.
    if (!message_modelisation_loi || tableau.liste_absorbances_loi().size() < 2)
        return false;
    message_modelisation_loi = false;
    return true;
}

std::vector<double> EtatLoi::x_a_ajuster() const
{
    // The selection is tested on x alone, since both selection lists are filled and cleared
    // together.
    return x_points_lasso.empty() ? tableau.liste_concentrations_loi() : x_points_lasso;
}

std::vector<double> EtatLoi::y_a_ajuster() const
{
    return x_points_lasso.empty() ? tableau.liste_absorbances_loi() : y_points_lasso;
}

void EtatLoi::supprimer_mesures()
{
    tableau.effacer();
    cuves.effacer();
    viderSelection(*this);
}

} // namespace zelvaro
