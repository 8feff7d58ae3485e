#include "kinetics/ModeleExponentiel.h"

#include "base/Arrondi.h"

#include <Eigen/Core>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <cmath>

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

// The residuals of one law on the points. It remembers its last evaluation:
// the forward differences start from the point the fit has just evaluated, so
// that evaluation is reused rather than repeated (and not counted again). It
// also keeps e^(-bt) for the last b: the difference step on a leaves it unchanged.
struct Residus : Eigen::DenseFunctor<double>
{
    Residus(Loi l, std::span<const double> x, std::span<const double> y)
        : DenseFunctor(kParametres, int(x.size())), loi(l),
          t(Eigen::Map<const Eigen::ArrayXd>(x.data(), Eigen::Index(x.size()))),
          mesures(Eigen::Map<const Eigen::ArrayXd>(y.data(), Eigen::Index(y.size())))
    {
    }

    int operator()(const InputType &p, ValueType &f) const
    {
        if (dernierValide && p == dernierP) {
            f = dernierF;
            return 0;
        }
        const double a = p[0];
        const double b = p[1];
        if (!dernierValide || b != dernierP[1])
            exponentielle = (-b * t).exp();
        if (loi == Loi::Charge)
            f = (a * (1.0 - exponentielle) - mesures).matrix();
        else
            f = (a * exponentielle - mesures).matrix();
        ++evaluations;
        dernierP = p;
        dernierF = f;
        dernierValide = true;
        return 0;
    }

    Loi loi;
    Eigen::ArrayXd t;
    Eigen::ArrayXd mesures;
    mutable int evaluations = 0;
    mutable bool dernierValide = false;
    mutable InputType dernierP;
    mutable ValueType dernierF;
    mutable Eigen::ArrayXd exponentielle; // e^(-bt) for b = dernierP[1]
};

// Forward differences of the residuals; reports the evaluations really made,
// so the fit counts them as the classic MINPACK routine does.
struct ResidusDerives : Eigen::NumericalDiff<Residus>
{
    explicit ResidusDerives(const Residus &r) : Eigen::NumericalDiff<Residus>(r) {}

    int df(const InputType &x, JacobianType &jac) const
    {
        const int avant = evaluations;
        Eigen::NumericalDiff<Residus>::df(x, jac);
        return evaluations - avant;
    }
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
    ResidusDerives residus(Residus(loi, x, y));
    Eigen::LevenbergMarquardt<ResidusDerives> lm(residus);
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
