// The graph tools of the main window: the crosshairs, the right-click menus, the
// full-screen views, the Escape key, the options windows and the appearance
// settings of the three graphs (spectrum, calibration law, kinetics) with the
// handlers that restyle a figure. Handlers that restyle a drawn artist (curve,
// points, model line) belong to the artist's owner and are handed in.
#pragma once

#include "graphs/Apparence.h"
#include "graphs/Crosshair.h"
#include "graphs/Figures.h"
#include "graphs/FullScreen.h"
#include "graphs/options/OptionsGraphiques.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QLayout;
class QWidget;

namespace zelvaro {

// ---- What the artists' owners do with a stored value -------------------------
// Each runs after the options window stored the new value in the settings; an
// empty one is skipped.
struct ArtistesSpectre
{
    std::function<void()> modifier_couleur_courbe_abs;
    std::function<void()> modifier_epaisseur_courbe_abs;
    std::function<void()> modifier_taille_point_abs;
    // Places or takes off the background picture after var_fond_abs changed.
    std::function<void()> mise_a_jour_fond__abs;
};

struct ArtistesLoi
{
    std::function<void()> modifier_couleur_courbe_loi;
    std::function<void()> modifier_epaisseur_courbe_loi;
    std::function<void()> modifier_couleur_points_loi;
    std::function<void()> modifier_taille_point_loi;
    std::function<void()> modifier_unite_concentration_loi;
    std::function<void()> case_a_cocher_coef_determination;
};

struct ArtistesCinetique
{
    std::function<void()> modifier_couleur_points_cinetique;
    std::function<void()> modifier_taille_point_cinetique;
    std::function<void()> modifier_couleur_courbe_cinetique;
    std::function<void()> modifier_epaisseur_courbe_cinetique;
};

// ---- The main window's widgets that a full-screen view takes out -------------
// Each is the widget that sits in the layout cell (for a widget wrapped in a
// margin holder, the holder).
struct CadresPleinEcran
{
    QWidget *frame_boutons_gauche = nullptr;
    QLayout *marges_centrale = nullptr; // whose margins place the central frame
    QWidget *droite_abs = nullptr, *fermer_abs = nullptr;
    QWidget *droite_loi = nullptr, *tableau_loi = nullptr, *fermer_loi = nullptr;
    QWidget *droite_cinetique = nullptr, *fermer_cinetique = nullptr;
};

class OutilsGraphiques
{
public:
    struct Liens
    {
        QWidget *fenetre_principale = nullptr; // parent of the menus and options windows
        Figure fig_spectre, fig_loi, fig_cinetique;
        CadresPleinEcran cadres;
        GardesOptions gardes; // what "Options" asks first
        QPixmap icone_options;
        ArtistesSpectre artistes_spectre;
        ArtistesLoi artistes_loi;
        ArtistesCinetique artistes_cinetique;
        std::unique_ptr<SelecteurCouleur> selecteur; // QColorDialog when not given
    };

    // Every full-screen view reads the normal layout now: build once the window is
    // laid out in its start state. The figures are given the settings' titles and
    // grids.
    explicit OutilsGraphiques(Liens liens);
    ~OutilsGraphiques();
    OutilsGraphiques(const OutilsGraphiques &) = delete;
    OutilsGraphiques &operator=(const OutilsGraphiques &) = delete;

    // ---- Appearance settings, changed only by the options windows ----------
    const ApparenceSpectre &apparence_abs() const { return apparence_abs_; }
    const ApparenceLoi &apparence_loi() const { return apparence_loi_; }
    const ApparenceCinetique &apparence_cinetique() const { return apparence_cinetique_; }

    // ---- Crosshairs ---------------------------------------------------------
    void afficher_reticule_abs();
    void masquer_reticule_abs();
    void afficher_reticule_loi();
    void masquer_reticule_loi();
    void afficher_reticule_cinetique();
    void masquer_reticule_cinetique();
    bool reticule_abs() const { return reticule_abs_->affiche(); }
    bool reticule_loi() const { return reticule_loi_->affiche(); }
    bool reticule_cinetique() const { return reticule_cinetique_->affiche(); }
    Reticule &reticule_spectre_outil() const { return *reticule_abs_; }
    Reticule &reticule_loi_outil() const { return *reticule_loi_; }
    Reticule &reticule_cinetique_outil() const { return *reticule_cinetique_; }
    // The Escape key: hides every shown crosshair; the full-screen views stay.
    void touche_escape_loi();

    // ---- Right-click menus, posted at the pointer -------------------------------
    void menu_contextuel_graphique_spectre(const QPoint &posEcran);
    void menu_contextuel_graphique_loi(const QPoint &posEcran);
    void menu_contextuel_graphique_cinetique(const QPoint &posEcran);

    // ---- Full-screen views ------------------------------------------------------
    void afficher_plein_ecran_spectre();
    void reduire_plein_ecran_spectre();
    void afficher_plein_ecran_loi();
    void reduire_plein_ecran_loi();
    void afficher_plein_ecran_cinetique();
    void reduire_plein_ecran_cinetique();
    bool plein_ecran_spectre() const { return plein_ecran_spectre_.actif(); }
    bool plein_ecran_loi() const { return plein_ecran_loi_.actif(); }
    bool plein_ecran_cinetique() const { return plein_ecran_cinetique_.actif(); }

    // ---- Options windows ----------------------------------------------------------
    // Builds the three windows, hidden (the main window calls it once, 2000 ms
    // after start).
    void toplevels();
    void ouvrir_toplevel_options_abs();
    void ouvrir_toplevel_options_loi();
    void ouvrir_toplevel_options_cinetique();
    void fermer_toplevel_options_abs();
    void fermer_toplevel_options_loi();
    void fermer_toplevel_options_cinetique();
    const OptionsGraphiques &options() const { return *options_; }

    // ---- Figure-level appearance: each applies its settings and queues a replot --
    void modifier_titre_abs();
    void modifier_taille_titre_abs();
    void modifier_couleur_titre_abs();
    void affichage_quadrillage_abs();
    // var_fond_abs was toggled: the picture follows, then a replot.
    void case_a_cocher_fond_abs();
    void modifier_titre_loi();
    void modifier_taille_titre_loi();
    void modifier_couleur_titre_loi();
    void affichage_quadrillage_loi();
    void modifier_titre_cinetique();
    void modifier_taille_titre_cinetique();
    void modifier_couleur_titre_cinetique();
    void affichage_quadrillage_cinetique();

private:
    // A figure and whether its widget still exists.
    struct Graphe
    {
        Figure figure;
        QPointer<QCustomPlot> plot;
        bool existe() const { return plot && figure.axes && figure.titre; }
    };
    // Applies a setting to a graph that exists, then queues its replot.
    static void restyler(const Graphe &graphe, const std::function<void(const Figure &)> &changer);
    static void grilles(const Figure &figure, int principale, int secondaire);
    static void redessiner(const Graphe &graphe);
    void menu(bool reticule, bool plein_ecran, std::function<void()> afficher_reticule,
              std::function<void()> masquer_reticule, std::function<void()> afficher_plein_ecran,
              std::function<void()> reduire_plein_ecran, const QPoint &posEcran);

    QPointer<QWidget> principale_;
    Graphe spectre_, loi_, cinetique_;
    ArtistesSpectre artistes_spectre_;

    ApparenceSpectre apparence_abs_;
    ApparenceLoi apparence_loi_;
    ApparenceCinetique apparence_cinetique_;

    std::unique_ptr<Reticule> reticule_abs_, reticule_loi_, reticule_cinetique_;
    VuePleinEcran plein_ecran_spectre_, plein_ecran_loi_, plein_ecran_cinetique_;
    std::unique_ptr<OptionsGraphiques> options_; // refers to the settings above
};

} // namespace zelvaro
