// The three graph figures of the main window and their bindings.
#include "app/App.h"

#include "base/Platform.h"
#include "kinetics/Cinetique.h"

#include <QGridLayout>

namespace zelvaro {

namespace {

// The drawing surface's padding in its frame, in real pixels (the surface is not
// one of the toolkit's themed widgets).
void placerGraphique(QFrame *frame, QCustomPlot *plot, int gauche, int haut, int bas)
{
    auto *g = static_cast<QGridLayout *>(frame->layout());
    g->setContentsMargins(toLogical(gauche), toLogical(haut), 0, toLogical(bas));
    g->addWidget(plot, 0, 0);
}

// A subsystem's handler for the graph tools, which are made before the subsystem:
// it does nothing while the subsystem is not there.
template <class Sous>
std::function<void()> siPresent(const std::unique_ptr<Sous> &sous, void (Sous::*handler)())
{
    return [&sous, handler] {
        if (sous)
            (sous.get()->*handler)();
    };
}

} // namespace

void App::construireGraphiques()
{
    setPlotFontFamily(QStringLiteral("Calibri"));

    // Law graph
    // The titles and grids take their settings from the graph tools below.
    fig_loi = createLawFigure(frame_graphique_loi, lawTitle());
    ax_loi = fig_loi.axes;
    ref_titre_loi = fig_loi.titre;
    canvas_graphique_loi = fig_loi.plot;
    placerGraphique(frame_graphique_loi, canvas_graphique_loi, 15, 15, 15);

    // Spectrum graph
    fig_spectre = createSpectrumFigure(frame_graphique_abs, spectrumTitle());
    ax_spectre = fig_spectre.axes;
    ref_titre_abs = fig_spectre.titre;
    canvas_graphique_spectre = fig_spectre.plot;
    placerGraphique(frame_graphique_abs, canvas_graphique_spectre, 25, 25, 25);

    // Kinetics graph: the kinetics sets its axes' limits, the graph tools its title.
    fig_cinetique = createKineticsFigure(frame_graphique_cinetique, kineticsTitle());
    ax_cinetique = fig_cinetique.axes;
    ref_titre_cinetique = fig_cinetique.titre;
    canvas_graphique_cinetique = fig_cinetique.plot;
    placerGraphique(frame_graphique_cinetique, canvas_graphique_cinetique, 15, 15, 15);

    construireOutilsGraphiques();
}

void App::construireOutilsGraphiques()
{
    OutilsGraphiques::Liens l;
    l.fenetre_principale = this;
    l.fig_spectre = fig_spectre;
    l.fig_loi = fig_loi;
    l.fig_cinetique = fig_cinetique;
    // The widgets in the layout cells: the right-hand panels sit in margin holders.
    l.cadres.frame_boutons_gauche = frame_boutons_gauche;
    l.cadres.marges_centrale = frame_centrale->parentWidget()->layout();
    l.cadres.droite_abs = frame_btn_droite_abs->parentWidget();
    l.cadres.fermer_abs = btn_fermer_abs;
    l.cadres.droite_loi = frame_btn_droite_loi->parentWidget();
    l.cadres.tableau_loi = &loi->tableau();
    l.cadres.fermer_loi = btn_fermer_loi;
    l.cadres.droite_cinetique = frame_btn_droite_cinetique->parentWidget();
    l.cadres.fermer_cinetique = btn_fermer_cinetique;
    // "Options" shows nothing over a step window or during an exchange; before the
    // first step window was ever made, always.
    l.gardes.etape_creee = [this] { return etape().x_custom_toplevel().has_value(); };
    l.gardes.etape_ouverte = [this] { return etape().etape_ouverte(); };
    l.gardes.echange_en_cours = [this] { return modes->acquisition_arduino_en_cours(); };
    l.icone_options = icone_options.pixmap;

    // The modes restyle the spectrum and place its background; they are made
    // after the graph tools, whose settings they read.
    l.artistes_spectre.modifier_couleur_courbe_abs = siPresent(modes, &ModesMesure::modifier_couleur_courbe_abs);
    l.artistes_spectre.modifier_epaisseur_courbe_abs = siPresent(modes, &ModesMesure::modifier_epaisseur_courbe_abs);
    l.artistes_spectre.modifier_taille_point_abs = siPresent(modes, &ModesMesure::modifier_taille_point_abs);
    l.artistes_spectre.mise_a_jour_fond__abs = siPresent(modes, &ModesMesure::mise_a_jour_fond__abs);
    // The calibration restyles its points and model line, and refits for the unit
    // and the R² switch. It is handed the graph tools' settings once they exist.
    l.artistes_loi.modifier_couleur_courbe_loi = siPresent(loi, &LoiBeerLambert::modifier_couleur_courbe_loi);
    l.artistes_loi.modifier_epaisseur_courbe_loi = siPresent(loi, &LoiBeerLambert::modifier_epaisseur_courbe_loi);
    l.artistes_loi.modifier_couleur_points_loi = siPresent(loi, &LoiBeerLambert::modifier_couleur_points_loi);
    l.artistes_loi.modifier_taille_point_loi = siPresent(loi, &LoiBeerLambert::modifier_taille_point_loi);
    l.artistes_loi.modifier_unite_concentration_loi =
        siPresent(loi, &LoiBeerLambert::modifier_unite_concentration_loi);
    l.artistes_loi.case_a_cocher_coef_determination =
        siPresent(loi, &LoiBeerLambert::case_a_cocher_coef_determination);
    // The kinetics restyles its points and model curve; it is made last.
    l.artistes_cinetique.modifier_couleur_points_cinetique =
        siPresent(cinetique, &Cinetique::modifier_couleur_points_cinetique);
    l.artistes_cinetique.modifier_taille_point_cinetique =
        siPresent(cinetique, &Cinetique::modifier_taille_point_cinetique);
    l.artistes_cinetique.modifier_couleur_courbe_cinetique =
        siPresent(cinetique, &Cinetique::modifier_couleur_courbe_cinetique);
    l.artistes_cinetique.modifier_epaisseur_courbe_cinetique =
        siPresent(cinetique, &Cinetique::modifier_epaisseur_courbe_cinetique);
    outils = std::make_unique<OutilsGraphiques>(std::move(l));

    onRightClick(fig_spectre, [this](const QPoint &p) { outils->menu_contextuel_graphique_spectre(p); });
    onRightClick(fig_loi, [this](const QPoint &p) { outils->menu_contextuel_graphique_loi(p); });
    onRightClick(fig_cinetique, [this](const QPoint &p) { outils->menu_contextuel_graphique_cinetique(p); });
}

} // namespace zelvaro
