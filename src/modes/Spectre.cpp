// Drawing the measured spectrum on its graph.
#include "app/App.h"

namespace zelvaro {

namespace {

std::vector<double> valeurs(const std::vector<Nombre> &l)
{
    std::vector<double> v;
    v.reserve(l.size());
    for (const Nombre &n : l)
        v.push_back(n.valeur);
    return v;
}

} // namespace

void App::mise_a_jour_spectre_abs()
{
    // The crosshair's read-outs belong to the graph tools; they are blanked by the redraw
    // once that feature draws them.
    redessinerSpectre(fig_spectre, liste_longueur_onde.value_or(std::vector<int>{}),
                      valeurs(liste_absorbances_spectre),
                      {QColor(apparence_abs.couleur_courbe_abs), apparence_abs.epaisseur_trait_graphique_abs, apparence_abs.taille_point_courbe_abs},
                      apparence_abs.var_fond_abs == 0, image_background_spectre, spectre);
}

void App::mise_a_jour_fond__abs()
{
    majFondSpectre(fig_spectre, apparence_abs.var_fond_abs == 0, image_background_spectre, spectre);
}

void App::modifier_couleur_courbe_abs()
{
    appliquerStyleSpectre(fig_spectre,
                          {QColor(apparence_abs.couleur_courbe_abs), apparence_abs.epaisseur_trait_graphique_abs, apparence_abs.taille_point_courbe_abs},
                          spectre);
}

void App::modifier_epaisseur_courbe_abs() { modifier_couleur_courbe_abs(); }

void App::modifier_taille_point_abs() { modifier_couleur_courbe_abs(); }

} // namespace zelvaro
