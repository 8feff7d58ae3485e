// The calibration line fitted to the standards by least squares, in closed
// form: A = k × C through the origin, or A = k × C + b. Also the texts of the
// equation box drawn on the law graph.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace zelvaro {

enum class Modele { Lineaire, Affine };

// "lineaire" or "affine".
QString nom_modele(Modele modele);

struct LawFit
{
    Modele modele = Modele::Lineaire;
    double k = 0.0;           // slope
    double b = 0.0;           // intercept, exactly 0 for the linear model
    std::optional<double> r2; // none when every absorbance is equal (R² undefined)
};

// Why no line was fitted.
enum class RefusAjustement {
    Aucun,                // a line was fitted
    SansPoint,            // nothing to fit: the caller changes nothing and says nothing
    UnSeulPoint,          // one point
    ConcentrationsNulles, // linear model, every concentration 0: no slope through the origin
    ConcentrationsEgales, // affine model, every concentration equal: no slope
    ValeursNonFinies,     // a value, or the line it gives, is not a finite number
};

struct ResultatAjustement
{
    std::optional<LawFit> ajustement; // set exactly when refus is Aucun
    RefusAjustement refus = RefusAjustement::Aucun;
};

// Fits `modele` to the points (C[i], A[i]) (parallel lists; values past the
// shorter one are ignored). k and b are worked out in twice the precision of a
// double, so exact data give exact slopes (k = 100 is 100, not 99.99999999999999),
// which keeps the box's texts from flipping at their thresholds. R² = 1 − SS_res /
// SS_tot over these points, SS_tot about the mean absorbance for both models, so
// a poor line through the origin gives a negative R².
ResultatAjustement ajuster(Modele modele, std::span<const double> C, std::span<const double> A);

// The message box text for a refusal (400 × 230, "Ok", warning picture, wrap 250);
// empty for Aucun and SansPoint, which show nothing.
QString message_refus(RefusAjustement refus);

// The unit of k for a concentration unit: "mol.L⁻¹" gives " L.mol⁻¹",
// "mmol.L⁻¹" " L.mmol⁻¹", "g.L⁻¹" " L.g⁻¹", any other " L.mg⁻¹".
QString unite_coefficient(const QString &uniteConcentration);

// v in powers of ten with at most two decimals in the mantissa: "1.4 × 10⁻³",
// "1 × 10²", "0 × 10⁰".
QString texte_puissance(double v);

// k as the box shows it: powers of ten when k < 0.01 or k > 100 (linear) or
// k >= 100 (affine), compared with its sign; three significant figures otherwise.
QString texte_coefficient(double k, Modele modele);

// b as the box shows it: powers of ten when |b| < 0.01 or |b| >= 100, three
// significant figures otherwise.
QString texte_ordonnee(double b);

// "R² = 0.9997" (four decimals); "R² = —" when R² is undefined.
QString texte_r2(std::optional<double> r2);

// The equation box, top to bottom: "A = k x C" or "A = k x C + b", the k line
// with its unit, the b line (affine only), the R² line when asked for.
QStringList lignes_equation(const LawFit &fit, const QString &uniteConcentration, bool avecR2);

} // namespace zelvaro
