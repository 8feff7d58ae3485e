// The options windows of the three graphs. Each is built once, hidden, and then
// only shown and hidden. Its controls start from the appearance settings they
// edit; a control stores the new value in the settings, then calls the graph's
// handler that applies it (an empty handler is skipped).
#pragma once

#include "graphs/Apparence.h"
#include "widgets/Placement.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

namespace zelvaro {

class BoutonCouleur;
class CaseACocher;
class SelecteurCouleur;
class Tooltip;

// ---- What the graphs do with a stored value ----------------------------------
// Each runs after the control has stored its value: it reads the settings and
// restyles its graph.
struct GestionnairesSpectre
{
    std::function<void()> modifier_titre_abs;
    std::function<void()> modifier_taille_titre_abs;
    std::function<void()> modifier_couleur_titre_abs;
    std::function<void()> modifier_couleur_courbe_abs;
    std::function<void()> modifier_epaisseur_courbe_abs;
    std::function<void()> modifier_taille_point_abs;
    // var_fond_abs is already toggled: place or take off the picture, redraw.
    std::function<void()> case_a_cocher_fond_abs;
    // Both grid flags are already set (and their boxes ticked to match).
    std::function<void()> affichage_quadrillage_abs;
};

struct GestionnairesLoi
{
    std::function<void()> modifier_titre_loi;
    std::function<void()> modifier_taille_titre_loi;
    std::function<void()> modifier_couleur_titre_loi;
    std::function<void()> modifier_couleur_courbe_loi;
    std::function<void()> modifier_epaisseur_courbe_loi;
    std::function<void()> modifier_couleur_points_loi;
    std::function<void()> modifier_taille_point_loi;
    std::function<void()> affichage_quadrillage_loi;
    // unite_concentration_loi is already stored: relabel the axis, refit a shown model.
    std::function<void()> modifier_unite_concentration_loi;
    // var_coef_determination is already toggled: refit a shown model.
    std::function<void()> case_a_cocher_coef_determination;
};

struct GestionnairesCinetique
{
    std::function<void()> modifier_titre_cinetique;
    std::function<void()> modifier_taille_titre_cinetique;
    std::function<void()> modifier_couleur_titre_cinetique;
    std::function<void()> modifier_taille_point_cinetique;
    std::function<void()> modifier_couleur_points_cinetique;
    std::function<void()> modifier_couleur_courbe_cinetique;
    std::function<void()> modifier_epaisseur_courbe_cinetique;
    std::function<void()> affichage_quadrillage_cinetique;
};

// ---- Where a window goes ----------------------------------------------------------
// An options window `largeur` x `hauteur` centred over the main window's client
// area `principale` (real pixels, as centrer_toplevel does), then kept inside the
// screen's available area `ecran` (real pixels) with its title bar: a window
// taller than the screen (780 at 150 % on a 1080-pixel screen) is made shorter,
// its panel then scrolling, and one that would stick out above or below is moved
// up or down.
placement::Geometrie geometrieOptions(const QRect &principale, const QRect &ecran, int largeur, int hauteur,
                                      double s);

// ---- The frame the three windows share -----------------------------------------
class FenetreOptions : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHauteur = 780;

    // Hides the window: its "Fermer" button and its close box.
    void fermer();
    // Opens the colour picker from the button's colour. On a confirmed choice the
    // button takes the colour, which is returned as "#rrggbb"; otherwise nothing
    // changes and no value is returned.
    std::optional<QString> toplevel_pick_color(BoutonCouleur *ref_bouton);

    QWidget *titre_logo_options = nullptr;
    QScrollArea *defilement_fond = nullptr; // holds frame_fond
    QFrame *frame_fond = nullptr;
    QPushButton *btn_annuler_option = nullptr;

protected:
    // A hidden top-level window over `parent`, largeur x kHauteur, placed once.
    FenetreOptions(QWidget *parent, const QString &nom, int largeur, const QPixmap &icone_options,
                   SelecteurCouleur &selecteur);

    void closeEvent(QCloseEvent *event) override;

    // ---- Rows of the panel, top to bottom ----
    struct LigneTitre
    {
        QLineEdit *saisie;
        BoutonCouleur *bouton;
        QComboBox *liste;
    };
    // "Titre : ", the entry (applied on Return and when the focus leaves it), the
    // colour button and the size list. The colour button's click is the caller's.
    LigneTitre ligneTitre(QString &titre, int &taille, const QString &couleur,
                          const QString &bulleSaisie, const std::function<void()> &modifier_titre,
                          const std::function<void()> &modifier_taille);
    // A label, a slider whose tip shows its value, and a colour button when
    // `couleur` is given (the spectrum's points row has none).
    struct LigneCurseur
    {
        QSlider *curseur;
        Tooltip *bulle;
        BoutonCouleur *bouton;
    };
    LigneCurseur ligneCurseur(const QString &etiquette, double valeur,
                              const std::optional<QString> &couleur);
    // A label and a list of fixed values.
    QComboBox *ligneListe(const QString &etiquette, const QStringList &valeurs, const QString &valeur,
                          int largeur);
    CaseACocher *ligneCase(const QString &texte, int drapeau, int marge_haut, int marge_bas);
    // The rows end here; what is left of the panel stays empty.
    void finirPanneau();

    // ---- What the controls do ----
    // Slider: the tip shows the value, the value is stored as it is, then applied.
    static void glisser(double value, Tooltip *bulle, double &attribut,
                        const std::function<void()> &appliquer);
    // Colour button: on a confirmed choice, store it and apply it.
    void choisirCouleur(BoutonCouleur *ref_bouton, QString &attribut,
                        const std::function<void()> &appliquer);
    // A click on one of the two grid boxes (`principale` tells which): the pair
    // keeps its rule, both boxes show it, then the grids are applied.
    static void cliquerGrille(bool principale, int &var_quadrillage1, int &var_quadrillage2,
                              CaseACocher *case1, CaseACocher *case2,
                              const std::function<void()> &affichage);
    static void basculer(int &drapeau);
    static void appeler(const std::function<void()> &f);

private:
    void ajouter(QBoxLayout *ligne, QWidget *w, int gauche, int haut, int droite, int bas,
                 int etirement = 0);

    SelecteurCouleur &selecteur_;
    QVBoxLayout *lignes_ = nullptr;
    int largeurEtiquette_ = 0;
};

// ---- Spectrum ------------------------------------------------------------------
class FenetreOptionsSpectre : public FenetreOptions
{
    Q_OBJECT
public:
    FenetreOptionsSpectre(QWidget *parent, ApparenceSpectre &apparence, GestionnairesSpectre gestionnaires,
                          const QPixmap &icone_options, SelecteurCouleur &selecteur);

    void slider_event_epaisseur_abs(double value);
    void slider_event_point_abs(double value);
    void choix_couleur_titre_abs(BoutonCouleur *ref_bouton);
    void choix_couleur_abs(BoutonCouleur *ref_bouton);
    void case_a_cocher_fond_abs();
    void case_a_cocher_quadrillage1_abs();
    void case_a_cocher_quadrillage2_abs();

    QLineEdit *saisie_titre_abs = nullptr;
    BoutonCouleur *btn_couleur_titre_graphique_abs = nullptr;
    QComboBox *combobox_taille_police = nullptr;
    QSlider *slider_abs = nullptr;
    Tooltip *tooltip_slider_abs = nullptr;
    BoutonCouleur *btn_couleur_courbe_abs = nullptr;
    QSlider *slider_points_abs = nullptr;
    Tooltip *tooltip_slider_point_abs = nullptr;
    CaseACocher *case_fond_abs = nullptr;
    CaseACocher *case_quadrillage1_abs = nullptr;
    CaseACocher *case_quadrillage2_abs = nullptr;

private:
    ApparenceSpectre &a_;
    GestionnairesSpectre g_;
};

// ---- Calibration law -------------------------------------------------------------
class FenetreOptionsLoi : public FenetreOptions
{
    Q_OBJECT
public:
    FenetreOptionsLoi(QWidget *parent, ApparenceLoi &apparence, GestionnairesLoi gestionnaires,
                      const QPixmap &icone_options, SelecteurCouleur &selecteur);

    void slider_event_taille_points_loi(double value); // the width of the model line
    void slider_event_point_loi(double value);
    void choix_couleur_titre_loi(BoutonCouleur *ref_bouton);
    void choix_couleur(BoutonCouleur *ref_bouton); // the model line
    void choix_couleur_points_loi(BoutonCouleur *ref_bouton);
    void case_a_cocher_quadrillage1_loi();
    void case_a_cocher_quadrillage2_loi();
    void case_a_cocher_coef_determination();

    QLineEdit *saisie_titre_loi = nullptr;
    BoutonCouleur *btn_couleur_titre_graphique_loi = nullptr;
    QComboBox *combobox_taille_police_loi = nullptr;
    QSlider *slider = nullptr; // width of the model line
    Tooltip *tooltip_slider_loi = nullptr;
    BoutonCouleur *btn_couleur_courbe_loi = nullptr;
    QSlider *slider_points_loi = nullptr;
    Tooltip *tooltip_slider_point = nullptr;
    BoutonCouleur *btn_couleur_points_loi = nullptr;
    QComboBox *combobox_unite_loi = nullptr;
    CaseACocher *case_quadrillage1_loi = nullptr;
    CaseACocher *case_quadrillage2_loi = nullptr;
    CaseACocher *case_coef_determination = nullptr;

private:
    ApparenceLoi &a_;
    GestionnairesLoi g_;
};

// ---- Kinetics --------------------------------------------------------------------
class FenetreOptionsCinetique : public FenetreOptions
{
    Q_OBJECT
public:
    FenetreOptionsCinetique(QWidget *parent, ApparenceCinetique &apparence,
                            GestionnairesCinetique gestionnaires, const QPixmap &icone_options,
                            SelecteurCouleur &selecteur);

    void slider_event_point_cinetique(double value);
    void slider_event_taille_modelisation_cinetique(double value);
    void choix_couleur_titre_cinetique(BoutonCouleur *ref_bouton);
    void choix_couleur_points_cinetique(BoutonCouleur *ref_bouton);
    void choix_couleur_modelisation_cinetique(BoutonCouleur *ref_bouton);
    void case_a_cocher_quadrillage1_cinetique();
    void case_a_cocher_quadrillage2_cinetique();

    QLineEdit *saisie_titre_cinetique = nullptr;
    BoutonCouleur *btn_couleur_titre_graphique_cinetique = nullptr;
    QComboBox *combobox_taille_police_cinetique = nullptr;
    QSlider *slider_points_cinetique = nullptr;
    Tooltip *tooltip_slider_point_cinetique = nullptr;
    BoutonCouleur *btn_couleur_points_cinetique = nullptr;
    QSlider *slider_modelisation_cinetique = nullptr;
    Tooltip *tooltip_slider_modelisation_cinetique = nullptr;
    BoutonCouleur *btn_couleur_courbe_cinetique = nullptr;
    CaseACocher *case_quadrillage1_cinetique = nullptr;
    CaseACocher *case_quadrillage2_cinetique = nullptr;

private:
    ApparenceCinetique &a_;
    GestionnairesCinetique g_;
};

} // namespace zelvaro
