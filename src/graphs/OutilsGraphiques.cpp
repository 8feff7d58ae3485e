/*
 * Owns the tools of the spectrum, law and kinetics graphs: one crosshair and one full-screen view
 * per graph, a right-click menu built on demand from their state, the appearance settings and the
 * options windows that edit them. The constructor wires each options control either to one of its
 * own title and grid handlers or to a handler supplied by an artist's owner, then applies titles
 * and grids once. Each own handler goes through restyler, which skips a graph that is gone,
 * applies one setting read from the apparence members, and queues a replot. The destructor
 * releases the options windows before any other member.
 */
#include "graphs/OutilsGraphiques.h"

#include "base/NumberText.h"
#include "graphs/GraphMenu.h"
#include "widgets/MenuSurgissant.h"

#include <QColor>

namespace zelvaro {

namespace {

// Returned as a one-entry list, the form the full-screen views take; every view gets the same
// entry.
std::vector<MargesPleinEcran> margesCentrale(const CadresPleinEcran &c)
{
    // In every view the central frame keeps 20 pixels on each side.
    return {{c.marges_centrale, QMargins(20, 20, 20, 20)}};
}

} // namespace

// The crosshairs are built from the figures here. Each full-screen view receives the widgets it
// takes out of the layout: the left button frame, that graph's right panel and close button, and
// for the law view the law table too.
OutilsGraphiques::OutilsGraphiques(Liens l)
    : principale_(l.fenetre_principale), spectre_{l.fig_spectre, l.fig_spectre.plot},
      loi_{l.fig_loi, l.fig_loi.plot}, cinetique_{l.fig_cinetique, l.fig_cinetique.plot},
      artistes_spectre_(std::move(l.artistes_spectre)),
      reticule_abs_(creerReticuleSpectre(l.fig_spectre)),
      reticule_loi_(creerReticuleLoi(l.fig_loi, texte_concentration)),
      reticule_cinetique_(creerReticuleCinetique(l.fig_cinetique)),
      plein_ecran_spectre_({l.cadres.frame_boutons_gauche, l.cadres.droite_abs, l.cadres.fermer_abs},
                           margesCentrale(l.cadres)),
      plein_ecran_loi_({l.cadres.frame_boutons_gauche, l.cadres.droite_loi, l.cadres.tableau_loi,
                        l.cadres.fermer_loi},
                       margesCentrale(l.cadres)),
      plein_ecran_cinetique_({l.cadres.frame_boutons_gauche, l.cadres.fermer_cinetique,
                              l.cadres.droite_cinetique},
                             margesCentrale(l.cadres))
{
    // What each control of the options windows calls once it stored its value:
    // the figure-level handlers are ours, the artists' are their owners'.
    GestionnairesSpectre gs;
    // These lambdas capture this, which stays valid because options_ is released before the other
    // members.
    gs.modifier_titre_abs = [this] { modifier_titre_abs(); };
    gs.modifier_taille_titre_abs = [this] { modifier_taille_titre_abs(); };
    gs.modifier_couleur_titre_abs = [this] { modifier_couleur_titre_abs(); };
    // The spectrum artists' handlers are copied rather than moved, because artistes_spectre_ keeps
    // them and case_a_cocher_fond_abs later calls mise_a_jour_fond__abs from it.
    gs.modifier_couleur_courbe_abs = artistes_spectre_.modifier_couleur_courbe_abs;
    gs.modifier_epaisseur_courbe_abs = artistes_spectre_.modifier_epaisseur_courbe_abs;
    gs.modifier_taille_point_abs = artistes_spectre_.modifier_taille_point_abs;
    gs.case_a_cocher_fond_abs = [this] { case_a_cocher_fond_abs(); };
    gs.affichage_quadrillage_abs = [this] { affichage_quadrillage_abs(); };

    GestionnairesLoi gl;
    gl.modifier_titre_loi = [this] { modifier_titre_loi(); };
    gl.modifier_taille_titre_loi = [this] { modifier_taille_titre_loi(); };
    gl.modifier_couleur_titre_loi = [this] { modifier_couleur_titre_loi(); };
    // The law and kinetics artists' handlers are moved out of the Liens; this object keeps no copy
    // of them.
    gl.modifier_couleur_courbe_loi = std::move(l.artistes_loi.modifier_couleur_courbe_loi);
    gl.modifier_epaisseur_courbe_loi = std::move(l.artistes_loi.modifier_epaisseur_courbe_loi);
    gl.modifier_couleur_points_loi = std::move(l.artistes_loi.modifier_couleur_points_loi);
    gl.modifier_taille_point_loi = std::move(l.artistes_loi.modifier_taille_point_loi);
    gl.affichage_quadrillage_loi = [this] { affichage_quadrillage_loi(); };
    gl.modifier_unite_concentration_loi = std::move(l.artistes_loi.modifier_unite_concentration_loi);
    gl.case_a_cocher_coef_determination = std::move(l.artistes_loi.case_a_cocher_coef_determination);

    GestionnairesCinetique gc;
    gc.modifier_titre_cinetique = [this] { modifier_titre_cinetique(); };
    gc.modifier_taille_titre_cinetique = [this] { modifier_taille_titre_cinetique(); };
    gc.modifier_couleur_titre_cinetique = [this] { modifier_couleur_titre_cinetique(); };
    gc.modifier_taille_point_cinetique = std::move(l.artistes_cinetique.modifier_taille_point_cinetique);
    gc.modifier_couleur_points_cinetique = std::move(l.artistes_cinetique.modifier_couleur_points_cinetique);
    gc.modifier_couleur_courbe_cinetique = std::move(l.artistes_cinetique.modifier_couleur_courbe_cinetique);
    gc.modifier_epaisseur_courbe_cinetique = std::move(l.artistes_cinetique.modifier_epaisseur_courbe_cinetique);
    gc.affichage_quadrillage_cinetique = [this] { affichage_quadrillage_cinetique(); };

    // Built once all three handler sets are complete. The apparence members passed here are what
    // the handlers read, so a value the window stores is in place when its handler runs.
    options_ = std::make_unique<OptionsGraphiques>(l.fenetre_principale, apparence_abs_, apparence_loi_,
                                                   apparence_cinetique_, std::move(gs), std::move(gl),
                                                   std::move(gc), std::move(l.gardes), l.icone_options,
                                                   std::move(l.selecteur));

    // The figures show the settings from the start.
    for (const auto &appliquer :
         {&OutilsGraphiques::modifier_titre_abs, &OutilsGraphiques::modifier_taille_titre_abs,
          &OutilsGraphiques::modifier_couleur_titre_abs, &OutilsGraphiques::affichage_quadrillage_abs,
          &OutilsGraphiques::modifier_titre_loi, &OutilsGraphiques::modifier_taille_titre_loi,
          &OutilsGraphiques::modifier_couleur_titre_loi, &OutilsGraphiques::affichage_quadrillage_loi,
          &OutilsGraphiques::modifier_titre_cinetique, &OutilsGraphiques::modifier_taille_titre_cinetique,
          &OutilsGraphiques::modifier_couleur_titre_cinetique,
          &OutilsGraphiques::affichage_quadrillage_cinetique})
        (this->*appliquer)();
}

// The options windows go first: their controls call back into this object.
OutilsGraphiques::~OutilsGraphiques() { options_.reset(); }

void OutilsGraphiques::redessiner(const Graphe &graphe)
{
    // Schedules the replot through redessinerPlusTard instead of replotting here.
    redessinerPlusTard(graphe.plot);
}

void OutilsGraphiques::restyler(const Graphe &graphe, const std::function<void(const Figure &)> &changer)
{
    // A graph whose plot, axes or title is gone is neither changed nor replotted, so a handler may
    // still run after its widget was destroyed.
    if (!graphe.existe())
        return;
    changer(graphe.figure);
    redessiner(graphe);
}

void OutilsGraphiques::grilles(const Figure &figure, int principale, int secondaire)
{
    // A setting of 1 shows its grid; any other value, 0 included, hides it.
    setMainGridVisible(figure, principale == 1);
    setMinorGridVisible(figure, secondaire == 1);
}

// ---- Crosshairs -------------------------------------------------------------------

void OutilsGraphiques::afficher_reticule_abs() { reticule_abs_->afficher(); }
void OutilsGraphiques::masquer_reticule_abs() { reticule_abs_->masquer(); }
void OutilsGraphiques::afficher_reticule_loi() { reticule_loi_->afficher(); }
void OutilsGraphiques::masquer_reticule_loi() { reticule_loi_->masquer(); }
void OutilsGraphiques::afficher_reticule_cinetique() { reticule_cinetique_->afficher(); }
void OutilsGraphiques::masquer_reticule_cinetique() { reticule_cinetique_->masquer(); }

void OutilsGraphiques::touche_escape_loi()
{
    // All three crosshairs are passed, so Escape hides one shown on any graph.
    masquerReticulesAffiches({reticule_abs_.get(), reticule_loi_.get(), reticule_cinetique_.get()});
}

// ---- Right-click menus -------------------------------------------------------------

void OutilsGraphiques::menu(bool reticule, bool plein_ecran, std::function<void()> afficher_reticule,
                            std::function<void()> masquer_reticule, std::function<void()> afficher_plein_ecran,
                            std::function<void()> reduire_plein_ecran, const QPoint &posEcran)
{
    // The two flags choose which entries the menu offers, showing or hiding the crosshair and
    // entering or leaving full screen. The four actions move into the entries.
    const EntreesMenuGraphique entrees{reticule,
                                       plein_ecran,
                                       std::move(afficher_reticule),
                                       std::move(masquer_reticule),
                                       std::move(afficher_plein_ecran),
                                       std::move(reduire_plein_ecran)};
    // A new menu is built for each right-click, so its entries match the crosshair and full-screen
    // state at that moment.
    posterMenu(creerMenuGraphique(principale_, entrees), posEcran);
}

void OutilsGraphiques::menu_contextuel_graphique_spectre(const QPoint &posEcran)
{
    // Both states are read now. The lambdas call back into this object only when an entry is
    // chosen.
    menu(reticule_abs(), plein_ecran_spectre(), [this] { afficher_reticule_abs(); },
         [this] { masquer_reticule_abs(); }, [this] { afficher_plein_ecran_spectre(); },
         [this] { reduire_plein_ecran_spectre(); }, posEcran);
}

void OutilsGraphiques::menu_contextuel_graphique_loi(const QPoint &posEcran)
{
    menu(reticule_loi(), plein_ecran_loi(), [this] { afficher_reticule_loi(); },
         [this] { masquer_reticule_loi(); }, [this] { afficher_plein_ecran_loi(); },
         [this] { reduire_plein_ecran_loi(); }, posEcran);
}

void OutilsGraphiques::menu_contextuel_graphique_cinetique(const QPoint &posEcran)
{
    menu(reticule_cinetique(), plein_ecran_cinetique(), [this] { afficher_reticule_cinetique(); },
         [this] { masquer_reticule_cinetique(); }, [this] { afficher_plein_ecran_cinetique(); },
         [this] { reduire_plein_ecran_cinetique(); }, posEcran);
}

// ---- Full-screen views ----------------------------------------------------------------

void OutilsGraphiques::afficher_plein_ecran_spectre() { plein_ecran_spectre_.afficher(); }
void OutilsGraphiques::reduire_plein_ecran_spectre() { plein_ecran_spectre_.reduire(); }
void OutilsGraphiques::afficher_plein_ecran_loi() { plein_ecran_loi_.afficher(); }
void OutilsGraphiques::reduire_plein_ecran_loi() { plein_ecran_loi_.reduire(); }
void OutilsGraphiques::afficher_plein_ecran_cinetique() { plein_ecran_cinetique_.afficher(); }
void OutilsGraphiques::reduire_plein_ecran_cinetique() { plein_ecran_cinetique_.reduire(); }

// ---- Options windows ----------------------------------------------------------------------

void OutilsGraphiques::toplevels() { options_->toplevels(); }
// Forwarded to options_, which exists from the constructor's end until the destructor.
void OutilsGraphiques::ouvrir_toplevel_options_abs() { options_->ouvrir_toplevel_options_abs(); }
void OutilsGraphiques::ouvrir_toplevel_options_loi() { options_->ouvrir_toplevel_options_loi(); }
void OutilsGraphiques::ouvrir_toplevel_options_cinetique() { options_->ouvrir_toplevel_options_cinetique(); }
void OutilsGraphiques::fermer_toplevel_options_abs() { options_->fermer_toplevel_options_abs(); }
void OutilsGraphiques::fermer_toplevel_options_loi() { options_->fermer_toplevel_options_loi(); }
void OutilsGraphiques::fermer_toplevel_options_cinetique() { options_->fermer_toplevel_options_cinetique(); }

// ---- Figure-level appearance -------------------------------------------------------------

void OutilsGraphiques::modifier_titre_abs()
{
    // The setting is read when the handler runs, so the options window must have stored it first.
    restyler(spectre_, [this](const Figure &f) { setTitleText(f, apparence_abs_.titre_graphique_abs); });
}

void OutilsGraphiques::modifier_taille_titre_abs()
{
    restyler(spectre_, [this](const Figure &f) { setTitleSize(f, apparence_abs_.taille_titre_graphique); });
}

void OutilsGraphiques::modifier_couleur_titre_abs()
{
    restyler(spectre_, [this](const Figure &f) {
        // The stored colour setting is turned into a QColor at each call.
        setTitleColour(f, QColor(apparence_abs_.couleur_titre_graphique_spectre));
    });
}

void OutilsGraphiques::affichage_quadrillage_abs()
{
    restyler(spectre_, [this](const Figure &f) {
        grilles(f, apparence_abs_.var_quadrillage1_abs, apparence_abs_.var_quadrillage2_abs);
    });
}

void OutilsGraphiques::case_a_cocher_fond_abs()
{
    // An empty handler is skipped, but the replot is still queued, and without restyler's check
    // that the graph exists.
    if (artistes_spectre_.mise_a_jour_fond__abs)
        artistes_spectre_.mise_a_jour_fond__abs();
    redessiner(spectre_);
}

void OutilsGraphiques::modifier_titre_loi()
{
    restyler(loi_, [this](const Figure &f) { setTitleText(f, apparence_loi_.titre_graphique_loi); });
}

void OutilsGraphiques::modifier_taille_titre_loi()
{
    restyler(loi_, [this](const Figure &f) { setTitleSize(f, apparence_loi_.taille_titre_graphique_loi); });
}

void OutilsGraphiques::modifier_couleur_titre_loi()
{
    restyler(loi_, [this](const Figure &f) { setTitleColour(f, QColor(apparence_loi_.couleur_titre_graphique_loi)); });
}

void OutilsGraphiques::affichage_quadrillage_loi()
{
    // Both grid settings are applied together, whichever of them changed.
    restyler(loi_, [this](const Figure &f) {
        grilles(f, apparence_loi_.var_quadrillage1_loi, apparence_loi_.var_quadrillage2_loi);
    });
}

void OutilsGraphiques::modifier_titre_cinetique()
{
    restyler(cinetique_,
             [this](const Figure &f) { setTitleText(f, apparence_cinetique_.titre_graphique_cinetique); });
}

void OutilsGraphiques::modifier_taille_titre_cinetique()
{
    restyler(cinetique_,
             [this](const Figure &f) { setTitleSize(f, apparence_cinetique_.taille_titre_graphique_cinetique); });
}

void OutilsGraphiques::modifier_couleur_titre_cinetique()
{
    // Same pattern as the spectrum and law colour handlers, applied to the kinetics figure.
    restyler(cinetique_, [this](const Figure &f) {
        setTitleColour(f, QColor(apparence_cinetique_.couleur_titre_graphique_cinetique));
    });
}

void OutilsGraphiques::affichage_quadrillage_cinetique()
{
    restyler(cinetique_, [this](const Figure &f) {
        grilles(f, apparence_cinetique_.var_quadrillage1_cinetique, apparence_cinetique_.var_quadrillage2_cinetique);
    });
}

} // namespace zelvaro
