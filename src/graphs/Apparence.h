// The appearance settings of the three graphs (spectrum, calibration law,
// kinetics), with their values at start. The options windows are the only
// place that changes them; the drawing code and the exports read them.
#pragma once

#include <QString>
#include <QStringList>

namespace zelvaro {

// Absorbance spectrum.
struct ApparenceSpectre
{
    QString titre_graphique_abs = QStringLiteral("Spectre d'absorbance");
    int taille_titre_graphique = 32; // points
    QString couleur_titre_graphique_spectre = QStringLiteral("#56b72e");
    // Colour of the curve and of every channel point: a name or "#rrggbb".
    QString couleur_courbe_abs = QStringLiteral("black");
    double epaisseur_trait_graphique_abs = 2; // points, 0 to 10
    double taille_point_courbe_abs = 2;       // 0 to 10, marker area x 20; 0 hides the points
    int var_fond_abs = 0;                     // 0: picture under the curve, 1: white background
    int var_quadrillage1_abs = 1;             // main grid shown
    int var_quadrillage2_abs = 1;             // secondary grid (minor ticks) shown
};

// Beer-Lambert calibration.
struct ApparenceLoi
{
    QString titre_graphique_loi = QStringLiteral("Loi de Beer-Lambert");
    int taille_titre_graphique_loi = 32;
    QString couleur_titre_graphique_loi = QStringLiteral("#56b72e");
    QString couleur_courbe_loi = QStringLiteral("#2090ff"); // the fitted line
    double epaisseur_trait_graphique_loi = 4;
    QString couleur_points_loi = QStringLiteral("red");
    double taille_point_courbe_loi = 5; // marker area x 40; 0 hides the points
    int var_quadrillage1_loi = 1;
    int var_quadrillage2_loi = 1;
    // A label only: changing it converts no number.
    QString unite_concentration_loi = QStringLiteral("mol.L⁻¹");
    int var_coef_determination = 0; // 1 shows R² in the equation box
};

// Kinetics.
struct ApparenceCinetique
{
    QString titre_graphique_cinetique = QStringLiteral("Cinétique");
    int taille_titre_graphique_cinetique = 32;
    QString couleur_titre_graphique_cinetique = QStringLiteral("#56b72e");
    QString couleur_points_cinetique = QStringLiteral("red");
    double taille_point_courbe_cinetique = 4; // marker area x 40; 0 hides the points
    QString couleur_courbe_cinetique = QStringLiteral("#2090ff"); // the model curve
    // Width of the model curve, and stroke width of the point crosses.
    double epaisseur_trait_graphique_cinetique = 3;
    int var_quadrillage1_cinetique = 1;
    int var_quadrillage2_cinetique = 1;
};

// The title sizes offered in the options windows, and the concentration units.
QStringList taillesTitre();        // "20" … "56"
QStringList unitesConcentration(); // "mol.L⁻¹", "mmol.L⁻¹", "g.L⁻¹", "mg.L⁻¹"

// ---- The two grid switches of a graph ---------------------------------------
// The secondary grid never shows without the main one: from (1, 1) the reachable
// pairs are (1, 1), (1, 0) and (0, 0).
struct Grilles
{
    int principale = 1;
    int secondaire = 1;
    friend bool operator==(const Grilles &, const Grilles &) = default;
};

// A click on the main-grid box: switching it off takes the secondary grid with it;
// switching it on leaves the secondary grid as it was.
Grilles basculerGrillePrincipale(Grilles g);
// A click on the secondary-grid box: switching it on brings the main grid too;
// switching it off leaves the main grid as it was.
Grilles basculerGrilleSecondaire(Grilles g);

} // namespace zelvaro
