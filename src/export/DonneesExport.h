// What the exports take out of the application: a copy of each data set, made
// when an export starts, and the pairs of values an export writes. Every
// export (clipboard, CSV, workbook) reads these same types.
#pragma once

#include "base/Nombre.h"

#include <cstddef>
#include <vector>

namespace zelvaro {

// The three data sets, one per screen.
enum class Jeu { Spectre, Loi, Cinetique };

// Which calibration points leave: all table points or the lasso selection.
enum class ChoixLoi { Tous, Selection };
// Which kinetics points leave: the readings, the model's values or the selection.
enum class ChoixCinetique { Mesures, Modele, Selection };

// One exported row: the quantity across (wavelength, concentration, time in
// seconds) and the absorbance.
struct PointExport
{
    Nombre x;
    Nombre y;
    friend bool operator==(const PointExport &, const PointExport &) = default;
};
using PointsExport = std::vector<PointExport>;

// Joins two parallel columns position by position. Only complete pairs are
// kept: a longer column's tail is left out.
PointsExport apparier(const std::vector<Nombre> &x, const std::vector<Nombre> &y);

// Columns from the application's lists.
std::vector<Nombre> colonneReels(const std::vector<double> &valeurs);
std::vector<Nombre> colonneEntiers(const std::vector<int> &valeurs);

// A lasso selection's absorbances, which the selection keeps as bare doubles,
// with the whole-number tag of the points they were taken from (a clamped 0
// stays "0"). The selection (xSel, ySel) is taken from the points (x, y) in
// their order; a pair found nowhere after the previous one stays a real.
std::vector<Nombre> colonneSelection(const std::vector<double> &xSel, const std::vector<double> &ySel,
                                     const std::vector<double> &x, const std::vector<Nombre> &y);

// The last spectrum: channel wavelengths (whole nm) and one absorbance per channel.
struct DonneesSpectre
{
    std::vector<Nombre> longueurs_onde;
    std::vector<Nombre> absorbances;
};

// The calibration points in table order, and the lasso selection among them.
struct DonneesLoi
{
    std::vector<Nombre> concentrations;
    std::vector<Nombre> absorbances;
    std::vector<Nombre> x_lasso; // concentrations of the selected points
    std::vector<Nombre> y_lasso;
};

// The kinetics readings, the last model's values and the lasso selection.
struct DonneesCinetique
{
    std::vector<Nombre> temps_seconde; // whole seconds
    std::vector<Nombre> absorbances;
    bool modele_affiche = false;
    std::vector<Nombre> temps_min_modele; // every reading's time as of the last fit, minutes
    std::vector<Nombre> abs_modele;       // the model there, already rounded to 4 decimals
    std::vector<Nombre> x_lasso_min;      // times of the selected points, minutes
    std::vector<Nombre> y_lasso;
};

PointsExport pointsSpectre(const DonneesSpectre &d);
PointsExport pointsLoi(const DonneesLoi &d, ChoixLoi choix);
// Times in seconds: the readings' whole seconds as they are, the model's and the
// selection's minutes multiplied by 60 as reals (so 0.5 min gives 30.0).
PointsExport pointsCinetique(const DonneesCinetique &d, ChoixCinetique choix);

// Nothing to export: no calibration point, no kinetics reading.
bool sansMesureLoi(const DonneesLoi &d);
bool sansMesureCinetique(const DonneesCinetique &d);

// The calibration export asks which points only while the selection is a
// non-empty strict part of the points.
bool demanderChoixLoi(const DonneesLoi &d);

struct QuestionCinetique
{
    bool demander = false;         // the model is shown
    bool offrirSelection = false;  // ... and a lasso selection exists
    friend bool operator==(const QuestionCinetique &, const QuestionCinetique &) = default;
};
QuestionCinetique questionCinetique(const DonneesCinetique &d);

} // namespace zelvaro
