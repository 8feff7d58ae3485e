// The exponential models of a kinetics run, A against t in minutes: the rising
// law a(1 - e^(-bt)) and the falling law a e^(-bt), fitted by Levenberg-Marquardt.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace zelvaro {

enum class Loi { Charge, Decharge };

double fonction_charge(double x, double a, double b);   // a(1 - e^(-bx))
double fonction_decharge(double x, double a, double b); // a e^(-bx)
double valeurModele(Loi loi, double x, double a, double b);

// The rising law when the first absorbance is strictly below the last, else
// the falling law. `y` holds at least one value.
Loi choisirLoi(std::span<const double> y);

struct Ajustement
{
    Loi loi;
    double a;
    double b;
};

// Fits the law chosen from `y` to the points, unweighted, from a = b = 1 with
// at most 600 evaluations of the model, as SciPy's curve_fit fits it: the
// derivatives in closed form, or as its forward differences see them where the
// rounding of the residuals hides them. nullopt when the fit fails: fewer
// points than parameters, no convergence, or parameters that are not finite.
std::optional<Ajustement> ajuster(std::span<const double> x, std::span<const double> y);

inline constexpr int kPointsCourbeModele = 400;

// 400 equally spaced times from 0 to `fin`, both ends included.
std::vector<double> tempsCourbe(double fin);

// Everything a fit leaves behind: the curve drawn on the graph and the values
// kept for the exports, all rounded to 4 decimals.
struct Modelisation
{
    Ajustement ajustement;
    std::vector<double> courbe_x; // 400 times, 0 to the end of the time axis
    std::vector<double> courbe_y;
    // The model at every time of the run, whichever points were fitted, and those times.
    std::vector<double> liste_abs_modelisation_exportation;
    std::vector<double> liste_temps_modelisation_exportation_cinetique_lasso;
};

// Fits (x, y) (at least one point; the points of the run or of a lasso
// selection) and computes the curve up to `finAxeTemps` and the values at each
// of `liste_temps_min`. nullopt when the fit fails, or when the model is not a
// finite number somewhere on the curve or at a time of the run (e^(-bt)
// overflowing): both are shown to the user as a failed fit.
std::optional<Modelisation> modeliser(std::span<const double> x, std::span<const double> y,
                                      double finAxeTemps, std::span<const double> liste_temps_min);

} // namespace zelvaro
