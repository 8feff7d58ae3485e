// The kinetics graph: the readings' crosses and the axes that follow them, the
// exponential model with its button, the lasso, and the appearance handlers
// that restyle the crosses and the curve.
#include "kinetics/Cinetique.h"

#include "graphs/Graphique.h"
#include "graphs/NuageCroix.h"
#include "kinetics/AxesCinetique.h"
#include "kinetics/ModeleExponentiel.h"
#include "kinetics/TextesCinetique.h"
#include "widgets/IconButtons.h"
#include "widgets/StepWindow.h"
#include "widgets/ToplevelMessage.h"

#include <algorithm>
#include <optional>

namespace zelvaro {

namespace {

// The crosses lie above the model curve, which stays in the plot's main layer.
QCPLayer *calquePoints(QCustomPlot *plot)
{
    // The layer is created on the first call and found by name on later ones, so every call
    // returns the same layer. Placing it just above "main" is what draws the crosses over the
    // model curve, which lives in that layer.
    const QString nom = QStringLiteral("points");
    if (!plot->layer(nom))
        plot->addLayer(nom, plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    return plot->layer(nom);
}

QColor couleur(const QString &texte)
{
    return QColor(texte);
}

// The model curve's pen; a width of 0 draws nothing.
QPen styloCourbe(QCustomPlot *plot, const QColor &c, double epaisseur)
{
    QPen stylo(c, pointsToPixels(plot, epaisseur));
    // In Qt a pen of width 0 is still drawn as a one-pixel cosmetic line, so a width of 0 switches
    // the style to NoPen instead.
    stylo.setStyle(epaisseur > 0 ? Qt::SolidLine : Qt::NoPen);
    return stylo;
}

} // namespace

// Copies the readings' values in reading order, so the fit can take them as a span of doubles.
std::vector<double> Cinetique::absorbances() const
{
    std::vector<double> a;
    a.reserve(liste_absorbance_cinetique.size());
    for (const Nombre &n : liste_absorbance_cinetique)
        a.push_back(n.valeur);
    return a;
}

// Both axes always start at 0. Callers set x_max and y_max before calling this.
void Cinetique::appliquerLimites()
{
    m_.fig_cinetique.y()->setRange(0, y_max);
    m_.fig_cinetique.x()->setRange(0, x_max);
}

void Cinetique::redessinerPlusTard()
{
    zelvaro::redessinerPlusTard(m_.fig_cinetique.plot);
}

// The caption goes both into the button's text_ and onto the widget. Call this after every change
// of var_modelisation_cinetique so the caption stays in step with it.
void Cinetique::legendeModelisation()
{
    const QString legende = legendeBoutonModelisation(var_modelisation_cinetique);
    m_.btn_modelisation_cinetique->text_ = legende;
    m_.btn_modelisation_cinetique->setText(legende);
}

// -------------------------------------------------------------------- the graph

void Cinetique::mise_a_jour_graphique_cinetique()
{
    const ApparenceCinetique &a = m_.apparence;
    // With no readings the limits keep their values. The time maximum is read from
    // liste_temps_min, which runs parallel to liste_absorbance_cinetique and is indexed together
    // with it throughout this file.
    if (!liste_absorbance_cinetique.empty()) {
        const auto plusGrande = std::max_element(
            liste_absorbance_cinetique.begin(), liste_absorbance_cinetique.end(),
            [](const Nombre &u, const Nombre &v) { return u.valeur < v.valeur; });
        const LimitesAxesCinetique limites = limitesApresMesure(
            {x_max, y_max}, plusGrande->valeur, *std::max_element(liste_temps_min.begin(), liste_temps_min.end()));
        x_max = limites.x_max;
        y_max = limites.y_max;
    }
    // The scatter is drawn anew from the lists and the current style; the
    // crosses already on the screen are kept while nothing else changed.
    if (!points_cinetique) {
        points_cinetique = new NuageCroix(m_.fig_cinetique.x(), m_.fig_cinetique.y());
        points_cinetique->setLayer(calquePoints(m_.fig_cinetique.plot));
    }
    const QColor c = couleur(a.couleur_points_cinetique);
    const std::size_t n = liste_absorbance_cinetique.size();
    // Exactly one new reading since the last drawing appends only that cross. Example: 4 crosses
    // shown and 5 readings, so the fifth is added. Any other count, such as the first drawing
    // after a clear, rebuilds all crosses from the two lists.
    if (points_cinetique->taille() + 1 == n) {
        points_cinetique->ajouter({liste_temps_min.back(), liste_absorbance_cinetique.back().valeur}, c);
    } else {
        std::vector<QPointF> p;
        p.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            p.emplace_back(liste_temps_min[i], liste_absorbance_cinetique[i].valeur);
        points_cinetique->remplacer(std::move(p), c);
    }
    // Every cross takes the points colour again, so a lasso's grey colouring does not survive a
    // new reading.
    points_cinetique->colorer(c);
    // The cross size is the appearance size times 40. Its line width is the graph thickness
    // setting, the same one the model curve's pen uses.
    points_cinetique->setStyle(a.taille_point_courbe_cinetique * 40, a.epaisseur_trait_graphique_cinetique);
    points_cinetique->setVisible(true);
    appliquerLimites();
    // A reading that moves no axis adds a cross and nothing else: only its place
    // is drawn again.
    if (const std::optional<QRect> zone = points_cinetique->zoneNouvellesCroix())
        zelvaro::redessinerZonePlusTard(m_.fig_cinetique.plot, *zone);
    else
        redessinerPlusTard();
}

// QCustomPlot deletes a plottable it removes, so the pointer is reset to null. The next update
// then builds a new scatter.
void Cinetique::effacer_graphique_cinetique()
{
    x_max = duree_cinetique;
    y_max = 0.1;
    appliquerLimites();
    if (points_cinetique)
        m_.fig_cinetique.plot->removePlottable(points_cinetique);
    points_cinetique = nullptr;
    // The curve goes off the graph; the reference stays until the next fit.
    if (courbe_modelisation_cinetique)
        courbe_modelisation_cinetique->setVisible(false);
    redessinerPlusTard();
}

// -------------------------------------------------------------------- the model

void Cinetique::clique_btn_modelisation_cinetique()
{
    // While a step window is open the button does nothing.
    if (m_.etape.etape_ouverte())
        return;
    // A run is active, its stop asked or not: until its end is handled a
    // reading may still come.
    if (cinetique_en_cours())
        return;
    if (liste_absorbance_cinetique.empty()) {
        ToplevelMessage::demander(fenetre(), 400, 230, texteAucuneMesure(), QStringLiteral("Ok"), QString(),
                                  m_.image_warning(), 250);
        return;
    }
    // The button toggles. At 1 it hides the curve, forgets the lasso selection, gives every cross
    // its colour back and disarms the lasso. At 0 it fits all readings.
    if (var_modelisation_cinetique == 1) {
        var_modelisation_cinetique = 0;
        legendeModelisation();
        x_points_lasso_cinetique = {};
        y_points_lasso_cinetique = {};
        if (courbe_modelisation_cinetique)
            courbe_modelisation_cinetique->setVisible(false);
        if (points_cinetique)
            points_cinetique->colorer(couleur(m_.apparence.couleur_points_cinetique));
        redessinerPlusTard();
        desactiver_lasso_cinetique();
        return;
    }
    // The flag is set before the fit. message_modelisation_impossible puts it back to 0 if the fit
    // fails.
    var_modelisation_cinetique = 1;
    legendeModelisation();
    const std::vector<double> a = absorbances();
    affichage_modelisation_cinetique(liste_temps_min, a);
}

void Cinetique::affichage_modelisation_cinetique(std::span<const double> coordonnees_x,
                                                 std::span<const double> coordonnees_y)
{
    // An empty selection, such as a lasso around no cross, returns before anything changes, so the
    // current curve stays on the graph.
    if (coordonnees_x.empty())
        return;
    // Hiding the curve first means a failed fit leaves no curve shown. The pointer is kept so the
    // next successful fit can remove it.
    if (courbe_modelisation_cinetique)
        courbe_modelisation_cinetique->setVisible(false);
    // The curve runs to the end of the time axis as it is shown now.
    const std::optional<Modelisation> m = modeliser(coordonnees_x, coordonnees_y,
                                                    m_.fig_cinetique.x()->range().upper, liste_temps_min);
    if (!m) {
        message_modelisation_impossible();
        return;
    }
    // The export lists are replaced only on success. They hold the model at every time of the run,
    // even when only a lasso's points were fitted.
    liste_abs_modelisation_exportation = m->liste_abs_modelisation_exportation;
    liste_temps_modelisation_exportation_cinetique_lasso = m->liste_temps_modelisation_exportation_cinetique_lasso;

    QCustomPlot *plot = m_.fig_cinetique.plot;
    if (courbe_modelisation_cinetique)
        plot->removePlottable(courbe_modelisation_cinetique);
    auto *courbe = new QCPGraph(m_.fig_cinetique.x(), m_.fig_cinetique.y());
    courbe->setLayer(QStringLiteral("main"));
    courbe->setSelectable(QCP::stNone);
    // The final true tells QCustomPlot that the keys are already sorted, which the equally spaced
    // times from tempsCourbe are.
    courbe->setData(QVector<double>(m->courbe_x.begin(), m->courbe_x.end()),
                    QVector<double>(m->courbe_y.begin(), m->courbe_y.end()), true);
    courbe->setLineStyle(QCPGraph::lsLine);
    courbe->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    courbe->setPen(styloCourbe(plot, couleur(m_.apparence.couleur_courbe_cinetique),
                               m_.apparence.epaisseur_trait_graphique_cinetique));
    courbe_modelisation_cinetique = courbe;
    redessinerPlusTard();
    // The lasso is armed after every successful fit, including a lasso refit, so drawing a new
    // contour fits the new selection.
    activer_lasso_cinetique();
}

void Cinetique::message_modelisation_impossible()
{
    ToplevelMessage::demander(fenetre(), 450, 220, texteModelisationImpossible(), QStringLiteral("Ok"), QString(),
                              m_.image_warning());
    // After a failure the flag and the caption go back to the "show" state.
    var_modelisation_cinetique = 0;
    legendeModelisation();
}

// -------------------------------------------------------------------- the lasso

void Cinetique::activer_lasso_cinetique()
{
    // The lasso's indices point into this snapshot and are then used on the live lists. They stay
    // valid only while no reading is added, which onSelect_cinetique checks.
    tableau_points_cinetique.clear();
    for (std::size_t i = 0; i < liste_temps_min.size(); ++i)
        tableau_points_cinetique.emplace_back(liste_temps_min[i], liste_absorbance_cinetique[i].valeur);
    lasso_cinetique.armer(
        m_.fig_cinetique, [this](const std::vector<QPointF> &sommets) { onSelect_cinetique(sommets); },
        StyleLasso{Qt::red, 1.5, 0.8});
}

void Cinetique::onSelect_cinetique(const std::vector<QPointF> &points_lasso)
{
    // A run in progress may add readings at any time, so a selection made during a run is ignored.
    if (cinetique_en_cours())
        return;
    ind_cinetique = pointsDansContour(tableau_points_cinetique, points_lasso);
    if (!ind_cinetique.empty() && points_cinetique) {
        // Example with 5 crosses and the selection {1, 3}: the colours become grey, points colour,
        // grey, points colour, grey. An empty selection leaves the colours as they are.
        std::vector<QColor> couleurs(tableau_points_cinetique.size(), couleur(QStringLiteral("gray")));
        const QColor dedans = couleur(m_.apparence.couleur_points_cinetique);
        for (std::size_t k : ind_cinetique)
            couleurs[k] = dedans;
        points_cinetique->colorer(couleurs);
    }
    redessinerPlusTard();
    modelisation_points_lasso_cinetique();
}

void Cinetique::modelisation_points_lasso_cinetique()
{
    // The selected points are gathered in the order of ind_cinetique and kept as members, so the
    // fit sees exactly the crosses left coloured.
    x_points_lasso_cinetique = {};
    y_points_lasso_cinetique = {};
    for (std::size_t k : ind_cinetique) {
        x_points_lasso_cinetique.push_back(liste_temps_min[k]);
        y_points_lasso_cinetique.push_back(liste_absorbance_cinetique[k].valeur);
    }
    affichage_modelisation_cinetique(x_points_lasso_cinetique, y_points_lasso_cinetique);
}

void Cinetique::desactiver_lasso_cinetique()
{
    // Only an armed lasso is disarmed and redrawn, so repeated calls cost nothing.
    if (!lasso_cinetique.arme())
        return;
    lasso_cinetique.desarmer();
    redessinerPlusTard();
}

// ---------------------------------------------------------------- appearance

void Cinetique::modifier_couleur_points_cinetique()
{
    // Before the first graph update there is no scatter to restyle.
    if (!points_cinetique)
        return;
    points_cinetique->colorer(couleur(m_.apparence.couleur_points_cinetique));
    redessinerPlusTard();
}

void Cinetique::modifier_taille_point_cinetique()
{
    if (!points_cinetique)
        return;
    const double taille = m_.apparence.taille_point_courbe_cinetique;
    // Size 0 hides the crosses and keeps their size for when they come back.
    points_cinetique->setVisible(taille != 0);
    // The line width is read back from the scatter, so only the size changes.
    if (taille != 0)
        points_cinetique->setStyle(taille * 40, points_cinetique->epaisseur());
    redessinerPlusTard();
}

void Cinetique::modifier_couleur_courbe_cinetique()
{
    // Before the first fit there is no curve to restyle.
    if (!courbe_modelisation_cinetique)
        return;
    courbe_modelisation_cinetique->setPen(styloCourbe(m_.fig_cinetique.plot,
                                                      couleur(m_.apparence.couleur_courbe_cinetique),
                                                      m_.apparence.epaisseur_trait_graphique_cinetique));
    redessinerPlusTard();
}

void Cinetique::modifier_epaisseur_courbe_cinetique()
{
    if (!courbe_modelisation_cinetique)
        return;
    // The curve keeps its current colour, read from its pen, and only the width changes. A width
    // of 0 gives NoPen but still keeps that colour.
    courbe_modelisation_cinetique->setPen(styloCourbe(m_.fig_cinetique.plot,
                                                      courbe_modelisation_cinetique->pen().color(),
                                                      m_.apparence.epaisseur_trait_graphique_cinetique));
    redessinerPlusTard();
}

} // namespace zelvaro
