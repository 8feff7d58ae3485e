// Drawing the measured spectrum on its graph.
#include "modes/ModesMesure.h"

#include "graphs/Crosshair.h"

namespace zelvaro {

namespace {

// Copies each value in order, dropping everything else in Nombre.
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
    // Builds the curve's style from the spectrum's settings: colour, line width and point size.
    return {QColor(a.couleur_courbe_abs), a.epaisseur_trait_graphique_abs, a.taille_point_courbe_abs};
}

} // namespace

void ModesMesure::enregistrer_spectre_abs(std::vector<Nombre> absorbances)
{
    // The spectrum is kept first, because the redraw reads the member.
    liste_absorbances_spectre_ = std::move(absorbances);
    mise_a_jour_spectre_abs();
}

void ModesMesure::mise_a_jour_spectre_abs()
{
    const ApparenceSpectre &a = m_.apparence;
    // With no announced channels the x list is empty. A background setting of 0 is passed as true.
    redessinerSpectre(m_.fig_spectre, liste_longueur_onde_.value_or(std::vector<int>{}),
                      valeurs(liste_absorbances_spectre_), styleSpectre(a), a.var_fond_abs == 0,
                      image_background_spectre_, spectre_);
    // The redraw took the crosshair's lines off: its read-outs turn blank until the
    // pointer moves again.
    m_.reticule_spectre.effacerTrace();
}

void ModesMesure::mise_a_jour_fond__abs()
{
    // Changes only the background and leaves the curve as it is.
    majFondSpectre(m_.fig_spectre, m_.apparence.var_fond_abs == 0, image_background_spectre_, spectre_);
}

void ModesMesure::modifier_couleur_courbe_abs()
{
    appliquerStyleSpectre(m_.fig_spectre, styleSpectre(m_.apparence), spectre_);
}

// Width and point size reapply the whole style, like the colour does.
void ModesMesure::modifier_epaisseur_courbe_abs() { modifier_couleur_courbe_abs(); }

void ModesMesure::modifier_taille_point_abs() { modifier_couleur_courbe_abs(); }

} // namespace zelvaro
