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

StyleSpectre styleSpectre(const ApparenceSpectre &a)
{
    return {QColor(a.couleur_courbe_abs), a.epaisseur_trait_graphique_abs, a.taille_point_courbe_abs};
}

} // namespace

void App::mise_a_jour_spectre_abs()
{
    const ApparenceSpectre &a = outils->apparence_abs();
    redessinerSpectre(fig_spectre, liste_longueur_onde.value_or(std::vector<int>{}),
                      valeurs(liste_absorbances_spectre), styleSpectre(a), a.var_fond_abs == 0,
                      image_background_spectre, spectre);
    // The redraw took the crosshair's lines off: its read-outs turn blank until the
    // pointer moves again.
    outils->reticule_spectre_outil().effacerTrace();
}

void App::mise_a_jour_fond__abs()
{
    majFondSpectre(fig_spectre, outils->apparence_abs().var_fond_abs == 0, image_background_spectre, spectre);
}

void App::modifier_couleur_courbe_abs()
{
    appliquerStyleSpectre(fig_spectre, styleSpectre(outils->apparence_abs()), spectre);
}

void App::modifier_epaisseur_courbe_abs() { modifier_couleur_courbe_abs(); }

void App::modifier_taille_point_abs() { modifier_couleur_courbe_abs(); }

} // namespace zelvaro
