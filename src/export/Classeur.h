// The three workbooks (spectrum, calibration, kinetics): one sheet each, headed by
// the "Zelvaro" banner and the logo, with a table of the values and a scatter chart
// whose series refer to the table's cells. Each builder takes a plain description
// of what to write, filled from the application's state, writes the whole file and
// says whether it succeeded; the caller shows the notices.
#pragma once

#include "base/Nombre.h"
#include "export/Equation.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvaro {

// What a file export came to.
struct ResultatEcriture
{
    bool reussi = true;
    QString raison; // why it failed; empty on success

    static ResultatEcriture succes() { return {}; }
    static ResultatEcriture echec(QString pourquoi) { return {false, std::move(pourquoi)}; }
    explicit operator bool() const { return reussi; }
};

// The spectrum workbook. With no absorbance the workbook holds one empty sheet
// with the writer's default name, and that is a success.
struct EntreeClasseurSpectre
{
    std::vector<int> longueursOnde;     // liste_longueur_onde, ascending
    std::vector<Nombre> absorbances;    // liste_absorbances_spectre, one per wavelength
    QString titre;                      // titre_graphique_abs
    QString couleurTitre;               // couleur_titre_graphique_spectre
    QString couleurCourbe;              // couleur_courbe_abs: the line and the markers
    bool grillePrincipale = true;       // var_quadrillage1_abs
    bool fondBlanc = false;             // var_fond_abs: no gradient under the curve
};

// The calibration model while it is shown on the graph.
struct ModeleLoiClasseur
{
    GenreModeleLoi genre = GenreModeleLoi::Lineaire;
    double k = 0; // coefficient
    double b = 0; // ordonne_origine; the linear model's trend line passes through 0 whatever b
};

struct EntreeClasseurLoi
{
    // The exported points (all of them or the lasso selection), 7 at most.
    std::vector<double> concentrations;
    std::vector<double> absorbances;
    // The ten slots of the unknown cuvettes (liste_concentrations_cuveX and
    // liste_valeurs_abs_cuveX): as many are listed as there are readings, from the
    // first slot on; a reading without a concentration gets an empty cell.
    std::vector<std::optional<double>> concentrationsCuves;
    std::vector<std::optional<Nombre>> absorbancesCuves;
    QString unite;        // unite_concentration_loi
    QString longueurOnde; // longueur_onde_selection, "555 nm"
    QString titre;        // titre_graphique_loi
    QString couleurTitre; // couleur_titre_graphique_loi
    QString couleurPoints; // couleur_points_loi
    QString couleurCourbe; // couleur_courbe_loi: the trend line
    std::optional<ModeleLoiClasseur> modele; // present while afficher_modelisation_loi
};

// The kinetics workbook: one chosen set of points (measured, selected or the
// model's), times in seconds.
struct EntreeClasseurCinetique
{
    std::vector<double> temps;
    std::vector<double> absorbances;
    QString longueurOnde; // longueur_onde_selection
};

// Each writes `fichier` whole, the logo read from `logo` ("images/logo.png").
// Columns are paired up to the shorter one. A failure (a folder that cannot be
// written, a file held open, a missing logo, a number that is not finite, an
// unknown colour) leaves in the file what was built before it.
ResultatEcriture ecrireClasseurSpectre(const QString &fichier, const EntreeClasseurSpectre &entree,
                                       const QString &logo);
ResultatEcriture ecrireClasseurLoi(const QString &fichier, const EntreeClasseurLoi &entree,
                                   const QString &logo);
ResultatEcriture ecrireClasseurCinetique(const QString &fichier, const EntreeClasseurCinetique &entree,
                                         const QString &logo);

} // namespace zelvaro
