// The three graph figures of the main window and their bindings.
#include "app/App.h"

#include "graphs/Annotation.h"
#include "graphs/LawAxis.h"

#include <QGridLayout>

namespace zelvaro {

namespace {

void placerGraphique(QFrame *frame, QCustomPlot *plot, int gauche, int haut, int bas)
{
    auto *g = static_cast<QGridLayout *>(frame->layout());
    g->setContentsMargins(gauche, haut, 0, bas);
    g->addWidget(plot, 0, 0);
}

} // namespace

void App::construireGraphiques()
{
    setPlotFontFamily(QStringLiteral("Calibri"));

    // Law graph
    fig_loi = createLawFigure(frame_graphique_loi,
                              {apparence_loi.titre_graphique_loi, apparence_loi.couleur_titre_graphique_loi, double(apparence_loi.taille_titre_graphique_loi)});
    ax_loi = fig_loi.axes;
    ref_titre_loi = fig_loi.titre;
    canvas_graphique_loi = fig_loi.plot;
    points_loi = nullptr;
    placerGraphique(frame_graphique_loi, canvas_graphique_loi, 15, 15, 15);
    notation_axe_loi();
    onRightClick(fig_loi, [this](const QPoint &p) { menu_contextuel_graphique_loi(p); });

    // Spectrum graph
    fig_spectre = createSpectrumFigure(frame_graphique_abs, {apparence_abs.titre_graphique_abs, apparence_abs.couleur_titre_graphique_spectre,
                                                             double(apparence_abs.taille_titre_graphique)});
    ax_spectre = fig_spectre.axes;
    ref_titre_abs = fig_spectre.titre;
    canvas_graphique_spectre = fig_spectre.plot;
    placerGraphique(frame_graphique_abs, canvas_graphique_spectre, 25, 25, 25);
    onRightClick(fig_spectre, [this](const QPoint &p) { menu_contextuel_graphique_spectre(p); });
    annotation_abs = new WavelengthAnnotation(fig_spectre);

    // Kinetics graph; the kinetics sets its axes' limits.
    fig_cinetique = createKineticsFigure(frame_graphique_cinetique,
                                         {apparence_cinetique.titre_graphique_cinetique, apparence_cinetique.couleur_titre_graphique_cinetique,
                                          double(apparence_cinetique.taille_titre_graphique_cinetique)});
    ax_cinetique = fig_cinetique.axes;
    ref_titre_cinetique = fig_cinetique.titre;
    canvas_graphique_cinetique = fig_cinetique.plot;
    placerGraphique(frame_graphique_cinetique, canvas_graphique_cinetique, 15, 15, 15);
    onRightClick(fig_cinetique, [this](const QPoint &p) { menu_contextuel_graphique_cinetique(p); });
}

void App::notation_axe_loi()
{
    applyLawAxisNotation(fig_loi, apparence_loi.unite_concentration_loi);
    canvas_graphique_loi->replot();
}

} // namespace zelvaro
