#include "kinetics/ModeleExponentiel.h"

#include "base/Arrondi.h"

#include <Eigen/Core>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvaro {

double fonction_charge(double x, double a, double b)
{
    return a * (1 - std::exp(-b * x));
}

double fonction_decharge(double x, double a, double b)
{
    return a * std::exp(-b * x);
}

double valeurModele(Loi loi, double x, double a, double b)
{
    return loi == Loi::Charge ? fonction_charge(x, a, b) : fonction_decharge(x, a, b);
}

Loi choisirLoi(std::span<const double> y)
{
    return y.front() < y.back() ? Loi::Charge : Loi::Decharge;
}

namespace {

constexpr int kParametres = 2;
constexpr int kEvaluationsMax = 200 * (kParametres + 1);

// The step of the forward differences of MINPACK's lmdif with its default
// epsfcn, as SciPy's curve_fit takes it: sqrt(eps) |p|, or sqrt(eps) at 0.
double pasDifference(double p)
{
    constexpr double racineEps = 0x1p-26;
    return p != 0 ? racineEps * std::abs(p) : racineEps;
}

// The least-squares problem of one law, handed to Eigen's Levenberg-Marquardt
// in a reduced form of three residuals. With f the residuals at the N points,
// J their Jacobian and J = QR (R upper triangular, 2 x 2), the residuals
// g = (Q^T f, |f - QQ^T f|) with the Jacobian (R; 0) give the same sum of
// squares |f + J d|^2 for every step d, the same column norms and |g| = |f|:
// the method takes the steps it would take on the N residuals, while its own
// work (norms, QR, copies) no longer grows with N.
//
// Each evaluation computes e^(-bt) once and from it the residuals and the
// closed-form derivatives (1 - e and a t e for the rising law, e and -a t e
// for the falling one). R and Q^T f come from J^T J and J^T f: six sums over
// the points. The squared condition number of J^T J only touches the step's
// direction: |g|^2, on which the method accepts or refuses a step, is the sum
// of the squared residuals itself.
//
// The reference method (SciPy's curve_fit, MINPACK's lmdif) takes forward
// differences: it sees a derivative only as the change of the residual over
// the step h once the model m and the residual m - y are rounded, that is in
// whole ulps of the larger of |m| and |m - y|. Far below one ulp it sees 0: at
// the start b = 1, the e^(-t) of a point after about 22 minutes no longer
// moves its residual, so lmdif moves only a, where the closed form's tiny
// derivative in b would send b towards -10^9. Near one ulp it sees a few ulps
// or none, and where the fit goes from there depends on which. So, for each
// derivative element, with δ its change over h:
//  - δ below 2^-10 ulp: 0 (a difference jumps by an ulp with odds below 2^-10);
//  - δ up to 2^8 ulp: the forward difference itself, computed as lmdif does,
//    from e^(-(b + h)t) for the derivative in b;
//  - above: the closed form, from which the difference's rounding strays by
//    2^-8 at most.
// Most evaluations find every element above in one vectorised pass; the others
// take the points one by one, and only those near the rounding pay for one
// more exponential.
//
// A column of J whose every element is below about 2^-484 has squares that
// underflow, yet lmdif keeps its norm and scales that parameter's steps by it:
// that column is scaled by 2^600, which is exact, and its sums taken again.
struct ResidusReduits : Eigen::DenseFunctor<double>
{
    ResidusReduits(Loi l, std::span<const double> x, std::span<const double> y)
        : DenseFunctor(kParametres, kParametres + 1), loi(l),
          t(x.data(), Eigen::Index(x.size())), mesures(y.data(), Eigen::Index(y.size())),
          point(InputType::Constant(kParametres, std::numeric_limits<double>::quiet_NaN())),
          colonnes(Eigen::Index(x.size()), 3)
    {
    }

    int operator()(const InputType &p, ValueType &g) const
    {
        evaluer(p);
        g = residus;
        return 0;
    }

    // The method asks for the Jacobian at the point it has just evaluated, so
    // it is already there. It counts as the two evaluations a forward-difference
    // Jacobian costs, as MINPACK's lmdif counts them: the budget of 600
    // evaluations allows the same iterations as with numerical derivatives.
    int df(const InputType &p, JacobianType &jac) const
    {
        if (p != point)
            evaluer(p);
        jac = jacobien;
        return kParametres;
    }

    void evaluer(const InputType &p) const
    {
        point = p;
        colonnesJf(p[0], p[1]);
        Eigen::Matrix3d s = sommes();
        // Columns whose squares underflow are scaled and summed again (an empty
        // one stays empty).
        const auto sousPassement = s.diagonal().array() < 0x1p-968;
        const Eigen::Array3d echelles = sousPassement.select(0x1p600, Eigen::Array3d::Ones());
        if (sousPassement.any()) {
            colonnes *= echelles.matrix().asDiagonal();
            s = sommes();
        }

        jacobien.setZero();
        if (!s.allFinite()) {
            // e^(-bt) overflowed: the sum of squares is infinite, as the N
            // residuals would give, so the method cuts its step bound tenfold
            // (a NaN compares as no larger and would cut it less).
            residus << std::numeric_limits<double>::infinity(), 0, 0;
            return;
        }
        // The Cholesky factor of the scaled [J f]^T [J f]; its column j over
        // the scale of column j is that of the unscaled one.
        const double r00 = std::sqrt(s(0, 0));
        const double r01 = r00 > 0 ? s(0, 1) / r00 : 0.0;
        const double r11 = std::sqrt(std::max(0.0, s(1, 1) - r01 * r01));
        const double q0 = r00 > 0 ? s(0, 2) / r00 : 0.0;
        const double q1 = r11 > 0 ? (s(1, 2) - r01 * q0) / r11 : 0.0;
        const double reste = std::sqrt(std::max(0.0, s(2, 2) - q0 * q0 - q1 * q1));
        residus << q0 / echelles[2], q1 / echelles[2], reste / echelles[2];
        jacobien(0, 0) = r00 / echelles[0];
        jacobien(0, 1) = r01 / echelles[1];
        jacobien(1, 1) = r11 / echelles[1];
    }

    // The columns J and f at the points for the parameters a and b, each
    // derivative element as the forward differences see it (see above).
    void colonnesJf(double a, double b) const
    {
        auto ja = colonnes.col(0).array();
        auto jb = colonnes.col(1).array();
        auto f = colonnes.col(2).array();
        const bool charge = loi == Loi::Charge;
        ja = (-b * t).exp();
        if (charge) {
            jb = a * t * ja;
            ja = 1.0 - ja;
        } else {
            jb = -a * t * ja;
        }
        f = a * ja - mesures;

        // The changes against w 2^-52, which is 1 to 2 ulp of w = max(|m|, |f|):
        // the tiers' bounds need be no sharper. Eigen vectorises neither
        // comparisons nor select(), so the tiers are first ruled out for all
        // points at once.
        const double pasA = pasDifference(a), pasB = pasDifference(b);
        const auto haut = 0x1p-44 * (a * ja).abs().max(f.abs()); // 2^8 ulp
        if (((ja.abs() * pasA).min(jb.abs() * pasB) - haut).minCoeff() >= 0)
            return;
        for (Eigen::Index i = 0; i < t.size(); ++i) {
            const double w = std::max(std::abs(a * ja[i]), std::abs(f[i]));
            const double deltaA = std::abs(ja[i]) * pasA;
            const double deltaB = std::abs(jb[i]) * pasB;
            if (deltaA < 0x1p-62 * w) // 2^-10 ulp
                ja[i] = 0;
            else if (deltaA < 0x1p-44 * w) // (f(a + h, b) - f(a, b)) / h
                ja[i] = ((a + pasA) * ja[i] - mesures[i] - f[i]) / pasA;
            if (deltaB < 0x1p-62 * w) {
                jb[i] = 0;
            } else if (deltaB < 0x1p-44 * w) { // (f(a, b + h) - f(a, b)) / h
                const double e1 = std::exp(-(b + pasB) * t[i]);
                jb[i] = (a * (charge ? 1 - e1 : e1) - mesures[i] - f[i]) / pasB;
            }
        }
    }

    // The upper triangle of [J f]^T [J f], as six dot products: Eigen's matrix
    // product would first copy the columns into blocks.
    Eigen::Matrix3d sommes() const
    {
        Eigen::Matrix3d s = Eigen::Matrix3d::Zero();
        for (int i = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j)
                s(i, j) = colonnes.col(i).dot(colonnes.col(j));
        return s;
    }

    Loi loi;
    Eigen::Map<const Eigen::ArrayXd> t;
    Eigen::Map<const Eigen::ArrayXd> mesures;
    // The current evaluation: its point (NaN before the first), the columns J
    // and f at the points, and its reduced residuals and Jacobian.
    mutable InputType point;
    mutable Eigen::Matrix<double, Eigen::Dynamic, 3> colonnes;
    mutable Eigen::Vector3d residus;
    mutable Eigen::Matrix<double, 3, kParametres> jacobien;
};

bool convergence(Eigen::LevenbergMarquardtSpace::Status statut)
{
    using namespace Eigen::LevenbergMarquardtSpace;
    return statut == RelativeReductionTooSmall || statut == RelativeErrorTooSmall
           || statut == RelativeErrorAndReductionTooSmall || statut == CosinusTooSmall;
}

// The law's values at `temps`, rounded to 4 decimals; false as soon as one is
// not finite.
bool valeursArrondies(const Ajustement &aj, std::span<const double> temps, std::vector<double> &valeurs)
{
    valeurs.clear();
    valeurs.reserve(temps.size());
    for (const double t : temps) {
        const double v = valeurModele(aj.loi, t, aj.a, aj.b);
        if (!std::isfinite(v))
            return false;
        valeurs.push_back(arrondirParEchelle(v, 4));
    }
    return true;
}

} // namespace

std::optional<Ajustement> ajuster(std::span<const double> x, std::span<const double> y)
{
    if (x.size() != y.size() || x.size() < size_t(kParametres))
        return std::nullopt;
    const Loi loi = choisirLoi(y);
    ResidusReduits residus(loi, x, y);
    Eigen::LevenbergMarquardt<ResidusReduits> lm(residus);
    lm.setMaxfev(kEvaluationsMax);
    Eigen::VectorXd p(kParametres);
    p << 1.0, 1.0;
    const auto statut = lm.minimize(p);
    if (!convergence(statut) || !std::isfinite(p[0]) || !std::isfinite(p[1]))
        return std::nullopt;
    return Ajustement{loi, p[0], p[1]};
}

std::vector<double> tempsCourbe(double fin)
{
    std::vector<double> temps(kPointsCourbeModele);
    const double pas = fin / (kPointsCourbeModele - 1);
    for (int i = 0; i < kPointsCourbeModele; ++i)
        temps[size_t(i)] = i * pas;
    temps.back() = fin;
    return temps;
}

std::optional<Modelisation> modeliser(std::span<const double> x, std::span<const double> y,
                                      double finAxeTemps, std::span<const double> liste_temps_min)
{
    const auto ajustement = ajuster(x, y);
    if (!ajustement)
        return std::nullopt;
    Modelisation m{*ajustement, tempsCourbe(finAxeTemps), {}, {}, {}};
    if (!valeursArrondies(*ajustement, m.courbe_x, m.courbe_y)
        || !valeursArrondies(*ajustement, liste_temps_min, m.liste_abs_modelisation_exportation))
        return std::nullopt;
    m.liste_temps_modelisation_exportation_cinetique_lasso.assign(liste_temps_min.begin(),
                                                                  liste_temps_min.end());
    return m;
}

} // namespace zelvaro
