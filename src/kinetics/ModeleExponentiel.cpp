#include "kinetics/ModeleExponentiel.h"

#include "kinetics/Arrondi.h"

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
        const double a = p[0];
        const double b = p[1];
        auto derA = colonnes.col(0).array();
        auto derB = colonnes.col(1).array();
        auto ecarts = colonnes.col(2).array();
        derA = (-b * t).exp();
        if (loi == Loi::Charge) {
            derB = a * t * derA;
            derA = 1.0 - derA;
        } else {
            derB = -a * t * derA;
        }
        ecarts = a * derA - mesures;

        Eigen::Matrix3d s = Eigen::Matrix3d::Zero(); // upper triangle of [J f]^T [J f]
        for (int i = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j)
                s(i, j) = colonnes.col(i).dot(colonnes.col(j));
        point = p;
        jacobien.setZero();
        if (!s.allFinite()) {
            // e^(-bt) overflowed: the sum of squares is infinite, as the N
            // residuals would give, so the method cuts its step bound tenfold
            // (a NaN compares as no larger and would cut it less).
            residus << std::numeric_limits<double>::infinity(), 0, 0;
            return;
        }
        const double r00 = std::sqrt(s(0, 0));
        const double r01 = r00 > 0 ? s(0, 1) / r00 : 0.0;
        const double r11 = std::sqrt(std::max(0.0, s(1, 1) - r01 * r01));
        const double q0 = r00 > 0 ? s(0, 2) / r00 : 0.0;
        const double q1 = r11 > 0 ? (s(1, 2) - r01 * q0) / r11 : 0.0;
        residus << q0, q1, std::sqrt(std::max(0.0, s(2, 2) - q0 * q0 - q1 * q1));
        jacobien(0, 0) = r00;
        jacobien(0, 1) = r01;
        jacobien(1, 1) = r11;
    }

    Loi loi;
    Eigen::Map<const Eigen::ArrayXd> t;
    Eigen::Map<const Eigen::ArrayXd> mesures;
    // The last evaluation: its point (NaN before the first), the columns J and
    // f at the N points, and the reduced residuals and Jacobian.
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
        valeurs.push_back(arrondirDecimales(v, 4));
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
