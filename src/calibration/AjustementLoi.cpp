/*
 * Fits the calibration line from the sums ΣC, ΣA, ΣC² and ΣCA, accumulated in double-double
 * arithmetic. The normal equations are solved with a quotient rounded once to a double, and R²
 * then comes from the fitted line in plain doubles. The text helpers pick a power-of-ten or
 * three-significant-figure form by thresholds on k and b. lignes_equation assembles them, with the
 * unit and R², into the lines of the equation box.
 */
#include "calibration/AjustementLoi.h"

#include "base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zelvaro {

namespace {

// A number carried as an unevaluated sum hi + lo, about twice the precision of
// a double. The normal equations subtract nearly equal sums (n ΣC² − (ΣC)²);
// in plain doubles that leaves last-digit noise which flips the box's texts at
// their thresholds.
struct Double2
{
    double hi = 0.0;
    double lo = 0.0;
};

// The returned lo is the exact rounding error of a + b only under that ordering.
Double2 sommeRapide(double a, double b) // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// No ordering is needed: s + lo equals a + b exactly unless the sum overflows.
Double2 sommeExacte(double a, double b)
{
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Double2 produitExact(double a, double b)
{
    const double p = a * b;
    // fma rounds a×b − p only once, so lo is exactly the product's rounding error.
    return {p, std::fma(a, b, -p)};
}

Double2 operator+(Double2 x, Double2 y)
{
    Double2 s = sommeExacte(x.hi, y.hi);
    s.lo += x.lo + y.lo;
    // Renormalising leaves |lo| at most half an ulp of hi, so the two parts never overlap.
    return sommeRapide(s.hi, s.lo);
}

Double2 operator-(Double2 x) { return {-x.hi, -x.lo}; }
Double2 operator-(Double2 x, Double2 y) { return x + -y; }

Double2 operator*(Double2 x, Double2 y)
{
    Double2 p = produitExact(x.hi, y.hi);
    p.lo += x.hi * y.lo + x.lo * y.hi;
    return sommeRapide(p.hi, p.lo);
}

// x / y rounded to the nearest double (two correction steps).
double quotient(Double2 x, Double2 y)
{
    // Each step divides the residual, kept in double-double, by y.hi; summing the three partial
    // quotients in double-double and keeping hi gives the rounded result.
    const double q1 = x.hi / y.hi;
    const Double2 r1 = x - y * Double2{q1, 0.0};
    const double q2 = r1.hi / y.hi;
    const Double2 r2 = r1 - y * Double2{q2, 0.0};
    const double q3 = r2.hi / y.hi;
    const Double2 q = sommeRapide(q1, q2);
    return (q + Double2{q3, 0.0}).hi;
}

bool tousEgaux(std::span<const double> v, double valeur)
{
    return std::all_of(v.begin(), v.end(), [valeur](double x) { return x == valeur; });
}

bool tousFinis(std::span<const double> v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// 1 − SS_res / SS_tot; none when every absorbance is equal (SS_tot is 0, or only
// rounding noise when the mean is inexact).
std::optional<double> determination(std::span<const double> C, std::span<const double> A, double k,
                                    double b)
{
    if (tousEgaux(A, A.front()))
        return std::nullopt;
    double somme = 0.0;
    for (double a : A)
        somme += a;
    const double moyenne = somme / double(A.size());
    double residus = 0.0, total = 0.0;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const double r = A[i] - (k * C[i] + b);
        residus += r * r;
        total += (A[i] - moyenne) * (A[i] - moyenne);
    }
    return 1.0 - residus / total;
}

} // namespace

QString nom_modele(Modele modele)
{
    return modele == Modele::Lineaire ? QStringLiteral("lineaire") : QStringLiteral("affine");
}

ResultatAjustement ajuster(Modele modele, std::span<const double> C, std::span<const double> A)
{
    // Extra values in the longer list are dropped before any check, so 3 concentrations and 2
    // absorbances fit 2 points.
    const std::size_t n = std::min(C.size(), A.size());
    C = C.first(n);
    A = A.first(n);
    if (n == 0)
        return {std::nullopt, RefusAjustement::SansPoint};
    if (n < 2)
        return {std::nullopt, RefusAjustement::UnSeulPoint};
    // Finiteness is checked before summing, since one NaN or infinity would spoil every sum.
    if (!tousFinis(C) || !tousFinis(A))
        return {std::nullopt, RefusAjustement::ValeursNonFinies};

    Double2 sc, sa, scc, sca;
    for (std::size_t i = 0; i < n; ++i) {
        sc = sc + Double2{C[i], 0.0};
        sa = sa + Double2{A[i], 0.0};
        scc = scc + produitExact(C[i], C[i]);
        sca = sca + produitExact(C[i], A[i]);
    }

    LawFit fit;
    fit.modele = modele;
    if (modele == Modele::Lineaire) {
        // With every C zero, ΣC² is 0, the denominator of k.
        if (tousEgaux(C, 0.0))
            return {std::nullopt, RefusAjustement::ConcentrationsNulles};
        // Through the origin, k = ΣCA / ΣC²: C = 1, 2 and A = 100, 200 give 500 / 5 = 100 exactly.
        fit.k = quotient(sca, scc);
        fit.b = 0.0;
    } else {
        // Equal concentrations make n ΣC² − (ΣC)² zero, the denominator of both k and b.
        if (tousEgaux(C, C.front()))
            return {std::nullopt, RefusAjustement::ConcentrationsEgales};
        const Double2 nn{double(n), 0.0};
        const Double2 sxx = nn * scc - sc * sc;
        // For C = 1, 2, 3 and A = 3, 5, 7: sxx = 3×14 − 36 = 6, k = (3×34 − 6×15) / 6 = 2, b =
        // (15×14 − 6×34) / 6 = 1.
        fit.k = quotient(nn * sca - sc * sa, sxx);
        fit.b = quotient(sa * scc - sc * sca, sxx);
    }
    // Finite points can still overflow in the sums or the quotients.
    if (!std::isfinite(fit.k) || !std::isfinite(fit.b))
        return {std::nullopt, RefusAjustement::ValeursNonFinies};
    fit.r2 = determination(C, A, fit.k, fit.b);
    return {fit, RefusAjustement::Aucun};
}

QString message_refus(RefusAjustement refus)
{
    switch (refus) {
    case RefusAjustement::Aucun:
    case RefusAjustement::SansPoint:
        return {};
    case RefusAjustement::UnSeulPoint:
        return QStringLiteral("La modélisation nécessite un minimum de deux points.");
    case RefusAjustement::ConcentrationsNulles:
        return QStringLiteral("Modélisation impossible : toutes les concentrations sont nulles.");
    case RefusAjustement::ConcentrationsEgales:
        return QStringLiteral("Modélisation impossible : toutes les concentrations sont identiques.");
    case RefusAjustement::ValeursNonFinies:
        return QStringLiteral("Modélisation impossible : les valeurs mesurées ne permettent pas le calcul.");
    }
    return {};
}

QString unite_coefficient(const QString &uniteConcentration)
{
    if (uniteConcentration == QStringLiteral("mol.L⁻¹"))
        return QStringLiteral(" L.mol⁻¹");
    if (uniteConcentration == QStringLiteral("mmol.L⁻¹"))
        return QStringLiteral(" L.mmol⁻¹");
    if (uniteConcentration == QStringLiteral("g.L⁻¹"))
        return QStringLiteral(" L.g⁻¹");
    return QStringLiteral(" L.mg⁻¹");
}

QString texte_puissance(double v)
{
    if (!std::isfinite(v))
        return texte_non_fini();
    std::array<char, 32> t{};
    // + 0.0 turns a negative zero into zero: "0 × 10⁰", never "-0 × 10⁰".
    const auto r = std::to_chars(t.data(), t.data() + t.size(), v + 0.0, std::chars_format::scientific, 2);
    return scientific_to_unicode_notation(QString::fromLatin1(t.data(), qsizetype(r.ptr - t.data())));
}

QString texte_coefficient(double k, Modele modele)
{
    // k = 100 stays "100" in the linear model and becomes "1 × 10²" in the affine one.
    const bool puissance = modele == Modele::Lineaire ? (k < 0.01 || k > 100) : (k < 0.01 || k >= 100);
    return puissance ? texte_puissance(k) : arrondir_3_chiffres_significatifs(k);
}

QString texte_ordonnee(double b)
{
    const double a = std::abs(b);
    // The thresholds use |b|: -0.005 gives "-5 × 10⁻³" and -5 gives "-5.00".
    return a < 0.01 || a >= 100 ? texte_puissance(b) : arrondir_3_chiffres_significatifs(b);
}

QString texte_r2(std::optional<double> r2)
{
    // Four decimals are shown even when R² is negative; a value that rounds to zero shows no sign.
    return QStringLiteral("R² = ") + (r2 ? texte_fixe(*r2, 4) : texte_non_fini());
}

QStringList lignes_equation(const LawFit &fit, const QString &uniteConcentration, bool avecR2)
{
    QStringList lignes;
    const bool affine = fit.modele == Modele::Affine;
    lignes << (affine ? QStringLiteral("A = k x C + b") : QStringLiteral("A = k x C"));
    lignes << QStringLiteral("k = ") + texte_coefficient(fit.k, fit.modele) + unite_coefficient(uniteConcentration);
    if (affine)
        lignes << QStringLiteral("b = ") + texte_ordonnee(fit.b);
    if (avecR2)
        lignes << texte_r2(fit.r2);
    return lignes;
}

} // namespace zelvaro
