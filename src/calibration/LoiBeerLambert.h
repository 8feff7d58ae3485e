// The Beer-Lambert calibration of the law screen: the standards table's entries
// and cuvette buttons, the law graph with its calibration line, equation box and
// lasso, the modelling menu, clearing the law, and the unknown cuvettes X1 to X10
// with their markers. It builds and owns the screen's table band, which the main
// window lays out, and is handed the law graph once the graphs exist; everything
// the calibration knows lives in `etat`, and the handlers below (named as
// elsewhere in the application) keep the table and the graph in step with it.
#pragma once

#include "base/Nombre.h"
#include "calibration/EtatLoi.h"
#include "calibration/TableauLoi.h"
#include "graphs/Apparence.h"
#include "graphs/Figures.h"
#include "graphs/Lasso.h"
#include "widgets/Picture.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QGraphicsSimpleTextItem;
class QTimer;
class QWidget;

namespace zelvaro {

class BoiteEquation;
class NuageCroix;
class StepWindow;

// What the calibration uses of the rest of the application.
struct ServicesLoi
{
    explicit ServicesLoi(StepWindow &fenetre_etape) : etape(fenetre_etape) {}

    StepWindow &etape;          // the step window
    QWidget *fenetre = nullptr; // the main window: parent of the boxes and menus
    std::function<bool()> acquisition_arduino_en_cours;
    // The missing-wavelength warning (waited for) when none is chosen; else nothing.
    std::function<std::optional<QString>()> verifier_selection_longueur_onde;
    // One reading; no value when the link failed (its box is the link's business).
    std::function<std::optional<Nombre>()> mesure_absorbance_arduino;
    std::function<void(const QString &)> texte_info_temps; // the status band's centre text, shown at once
    // Pictures, asked for when shown: some load only with the home step window.
    std::function<QPixmap()> image_warning;
    std::function<QPixmap()> image_question;
    std::function<QPixmap()> image_logo_info;
    std::function<QPixmap()> image_cuves_etalons;
};

// The law screen as the main window built it, and the table's pictures.
struct WidgetsLoi
{
    QWidget *frame_loi = nullptr; // the screen: the table band's parent
    std::vector<Picture> cuve, cuve_hover; // the seven cuvette buttons
    Picture icone_fleche_gauche_foncee, icone_fleche_gauche_claire, icone_fleche_droite_foncee,
        icone_fleche_droite_claire;
};

class LoiBeerLambert : public QObject
{
    Q_OBJECT
public:
    // Builds the table band in the law screen; the band goes with the calibration.
    LoiBeerLambert(ServicesLoi services, WidgetsLoi widgets, QObject *parent = nullptr);
    ~LoiBeerLambert() override;
    // The law graph, once it exists, and its settings, which the options window
    // changes. Before this, no handler that draws may run.
    void lierGraphique(const Figure &fig_loi, const ApparenceLoi &apparence);

    // The table band, for the main window to lay out and for a look at its widgets.
    TableauLoi &tableau() const { return *tableau_; }

    // ---------------------------------------------------------------- state
    EtatLoi etat;
    // The calibration points (the complete columns of the table).
    const std::vector<double> &liste_concentrations_loi() const { return etat.tableau.liste_concentrations_loi(); }
    const std::vector<double> &liste_absorbances_loi() const { return etat.tableau.liste_absorbances_loi(); }
    // Return was pressed in entry j: the focus-out that follows is not read again.
    std::array<bool, 7> validation_deja_faite{};
    static constexpr double epaisseur_croix_graphique_loi = 3; // points

    // The law graph's artists; null while absent.
    QPointer<NuageCroix> points_loi;
    QPointer<QCPGraph> droite_modelisation;
    QPointer<BoiteEquation> ab;
    // The unknown cuvette's markers.
    QPointer<QCPGraph> point_cuve_x;
    QPointer<QCPItemLine> trait_concentration_x, trait_absorbance_x;
    QPointer<QCPItemText> texte_trait_vertical_cuveX, texte_trait_horizontal_cuveX;
    // The lasso, armed exactly while a model is shown; the points it tests and
    // the rows of those its last outline held.
    LassoArme lasso_loi;
    std::vector<QPointF> tableau_points;
    std::vector<std::size_t> ind;

    // ------------------------------------------------------ screen and table
    // The "Loi de Beer-Lambert" button: the screen, and its first step window
    // while no column is complete.
    void loi_beert_lambert();
    // Entry j (0 to 6) left, or Return in it (the focus then goes to the next one).
    void lecture_saisie_concentration_loi(int num_cellule_saisie, bool parRetour);
    // Cuvette button n (1 to 7): measures that standard.
    void clique_bouton_tab_loi(int num_bouton);
    void desactive_btn_tableau();
    void active_btn_tableau();
    // Brings the cuvette buttons back 1000 ms after the end of a measurement.
    QTimer *reactivation_btn_tableau = nullptr;
    // The seven entries' texts.
    std::array<QString, 7> textes_saisies() const;

    // ------------------------------------------------------------ law graph
    // After any change of the calibration data: the points again, and a shown
    // model refitted on all of them, or removed.
    void mise_a_jour_graphique_loi();
    // The concentration axis's title with its power of ten; draws the graph at once.
    void notation_axe_loi();
    // Every fit goes through here: the line, the equation box, the axes, the
    // unknown cuvettes read again, the lasso armed. One point: a notice and a
    // redraw; data that give no line: a notice and no model.
    void modelisation_loi(Modele modele_choisi, std::vector<double> coordonnees_x,
                          std::vector<double> coordonnees_y);
    void supprimer_modelisation_loi();

    // ------------------------------------------------------- modelling menu
    void menu_context_modelisation_loi(QPoint posEcran);
    void menu_modelisation_loi(Modele modele_choisi);
    void menu_supprimer_modelisation_loi();

    // ------------------------------------------------------------------ lasso
    void activer_lasso_loi();
    void onSelect_loi(const std::vector<QPointF> &points_lasso);
    void modelisation_points_lasso_loi();
    void desactiver_lasso_loi();

    // ------------------------------------------------------ clearing the law
    // The "Supprimer" button: asks, then clears and shows the first step again.
    void btn_effacer_mesures_loi();
    void supprimer_mesures_loi();

    // ------------------------------------------------------ unknown cuvettes
    void clique_btn_x();
    void mise_a_jour_cuve_x(Nombre valeur_abs_cuveX);
    void modifier_texte_champ_cuve_x();
    void modifier_texte_btn_X();
    void cuve_x_suivante();
    void cuve_x_precedente();
    void supprimer_cuve_x();
    void on_enter_fleche_doite();
    void on_leave_fleche_droite();
    void on_enter_fleche_gauche();
    void on_leave_fleche_gauche();
    // The markers of an unknown cuvette at `point` (none: only the old ones go).
    void mise_a_jour_graphique_cuveX(std::optional<CuvesInconnues::Point> point);
    void supprimer_traits_cuve_x();

    // ---------------------------------------- appearance (the options window)
    // Each applies the setting already stored in the appearance to what is drawn;
    // with nothing drawn yet it changes nothing.
    void modifier_couleur_points_loi();
    void modifier_taille_point_loi();
    void modifier_couleur_courbe_loi();
    void modifier_epaisseur_courbe_loi();
    // The unit (already stored) in the axis title; a shown model refitted, so k
    // takes its new unit.
    void modifier_unite_concentration_loi();
    // The R² switch (already toggled): a shown model refitted on the same points.
    void case_a_cocher_coef_determination();

private:
    bool etapeOuverte() const;
    void redessinerPlusTard();
    void reajuster();
    void restylerDroite();
    void avertir(int largeur, int hauteur, const QString &message, int wraplength);
    void afficherFleches();
    void afficherCuve();
    void ecrireCellule(QGraphicsSimpleTextItem *item, const QString &texte);
    void dessinerDroite(const LawFit &fit, const std::vector<double> &abscisses, double xFin);
    QPen stylo(const QString &couleur, double points) const;

    ServicesLoi s_;
    WidgetsLoi w_;
    QPointer<TableauLoi> tableau_;
    Figure fig_;
    const ApparenceLoi *apparence_ = nullptr;
};

} // namespace zelvaro
