#include "kinetics/ModeleExponentiel.h"

#include "kinetics/Arrondi.h"

#include <Eigen/Core>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

// Eigen's own SIMD layer (its packet functions), at the width this build
// vectorises doubles with. The per-point code is written once for a packet and
// for a single double (the last points), with Eigen's generic versions of the
// same operations.
using Paquet = Eigen::internal::packet_traits<double>::type;
constexpr Eigen::Index kLargeur = Eigen::internal::packet_traits<double>::size;
// Points whose exponentials Eigen computes in one go, then used from the cache.
constexpr Eigen::Index kBloc = 256;

// The sums over the points that one evaluation needs: the upper triangle of
// [J f]^T [J f], row by row.
enum Somme { JaJa, JaJb, JaF, JbJb, JbF, FF, kSommes };

// What the fit keeps of each block of points: its earliest and latest times,
// where they are in the block, and its largest |absorbance|.
struct Bloc
{
    double tMin = 0, tMax = 0;
    Eigen::Index iMin = 0, iMax = 0;
    double yMax = 0;
};

// How the derivatives of a block's points are taken: all in closed form (none
// near the rounding step), the derivative in a in closed form and that in b 0
// (far below it), or point by point.
enum class Traitement { FormeFermee, SansB, ParPoint };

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
// the points, in one pass. The squared condition number of J^T J only touches
// the step's direction: |g|^2, on which the method accepts or refuses a step,
// is the sum of the squared residuals itself.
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
// Bounds over each block of points mostly settle the case for the whole block;
// only the packets that hold points near the rounding pay for one more
// exponential.
//
// A column of J whose every element is below about 2^-484 has squares that
// underflow, yet lmdif keeps its norm and scales that parameter's steps by it:
// its sums are taken again scaled by 2^600, which is exact.
struct ResidusReduits : Eigen::DenseFunctor<double>
{
    ResidusReduits(Loi l, std::span<const double> x, std::span<const double> y)
        : DenseFunctor(kParametres, kParametres + 1), loi(l),
          t(x.data(), Eigen::Index(x.size())), mesures(y.data(), Eigen::Index(y.size())),
          point(InputType::Constant(kParametres, std::numeric_limits<double>::quiet_NaN()))
    {
        blocs.reserve(size_t((t.size() + kBloc - 1) / kBloc));
        for (Eigen::Index debut = 0; debut < t.size(); debut += kBloc) {
            const Eigen::Index taille = std::min(kBloc, t.size() - debut);
            Bloc bloc;
            bloc.tMin = bloc.tMax = t[debut];
            for (Eigen::Index i = 1; i < taille; ++i) {
                const double ti = t[debut + i];
                if (ti < bloc.tMin) {
                    bloc.tMin = ti;
                    bloc.iMin = i;
                }
                if (ti > bloc.tMax) {
                    bloc.tMax = ti;
                    bloc.iMax = i;
                }
            }
            bloc.yMax = mesures.segment(debut, taille).abs().maxCoeff();
            blocs.push_back(bloc);
        }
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
        a = p[0];
        b = p[1];
        pasA = pasDifference(a);
        pasB = pasDifference(b);
        echelles.setOnes();
        Eigen::Matrix3d s = sommes(false);
        // Columns whose squares underflow are summed again, scaled (an empty
        // one stays empty).
        const auto sousPassement = s.diagonal().array() < 0x1p-968;
        if (sousPassement.any()) {
            echelles = sousPassement.select(0x1p600, echelles);
            s = sommes(true);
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

    Eigen::Matrix3d sommes(bool aEchelle) const
    {
        if (loi == Loi::Charge)
            return aEchelle ? sommes<Loi::Charge, true>() : sommes<Loi::Charge, false>();
        return aEchelle ? sommes<Loi::Decharge, true>() : sommes<Loi::Decharge, false>();
    }

    // The six sums of the current evaluation, by blocks of points whose
    // exponentials Eigen computes first.
    template <Loi L, bool aEchelle>
    Eigen::Matrix3d sommes() const
    {
        using namespace Eigen::internal;
        Paquet paquets[kSommes];
        std::fill_n(paquets, kSommes, pset1<Paquet>(0.0));
        double restes[kSommes] = {};
        const Eigen::Index n = t.size();
        for (Eigen::Index debut = 0; debut < n; debut += kBloc) {
            const Eigen::Index taille = std::min(kBloc, n - debut);
            exponentielles.head(taille) = (-b * t.segment(debut, taille)).exp();
            const double *pt = t.data() + debut;
            const double *py = mesures.data() + debut;
            const double *pe = exponentielles.data();
            // The block's own sums, which the compiler keeps in registers.
            Paquet somBloc[kSommes];
            std::fill_n(somBloc, kSommes, pset1<Paquet>(0.0));
            Eigen::Index i = 0;
            switch (traitement<L>(blocs[size_t(debut / kBloc)])) {
            case Traitement::FormeFermee:
                i = ajouterPaquets<L, aEchelle, Traitement::FormeFermee>(pt, py, pe, taille, somBloc);
                break;
            case Traitement::SansB:
                i = ajouterPaquets<L, aEchelle, Traitement::SansB>(pt, py, pe, taille, somBloc);
                break;
            case Traitement::ParPoint:
                i = ajouterPaquets<L, aEchelle, Traitement::ParPoint>(pt, py, pe, taille, somBloc);
                break;
            }
            for (int k = 0; k < kSommes; ++k)
                paquets[k] = padd(paquets[k], somBloc[k]);
            for (; i < taille; ++i)
                ajouter<L, aEchelle, Traitement::ParPoint>(pt[i], py[i], pe[i], restes);
        }
        Eigen::Matrix3d s = Eigen::Matrix3d::Zero();
        for (int i = 0, k = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j, ++k)
                s(i, j) = predux(paquets[k]) + restes[k];
        return s;
    }

    // Adds the terms of a block's whole packets; returns how many points they
    // hold.
    template <Loi L, bool aEchelle, Traitement T>
    Eigen::Index ajouterPaquets(const double *pt, const double *py, const double *pe, Eigen::Index taille,
                                Paquet (&som)[kSommes]) const
    {
        using namespace Eigen::internal;
        Eigen::Index i = 0;
        for (; i + kLargeur <= taille; i += kLargeur)
            ajouter<L, aEchelle, T>(ploadu<Paquet>(pt + i), ploadu<Paquet>(py + i), pload<Paquet>(pe + i), som);
        return i;
    }

    // How a block's points can be taken, from bounds over the block: each
    // change over its step lies between its bounds, and w = max(|m|, |f|)
    // between |a| min|ja| and |a| max|ja| + max|y|. e^(-bt) is monotonic in t,
    // so its extremes are at the block's first and last times. A factor 2
    // covers the bounds' own rounding.
    template <Loi L>
    Traitement traitement(const Bloc &bloc) const
    {
        const double e1 = exponentielles[bloc.iMin];
        const double e2 = exponentielles[bloc.iMax];
        const double eBas = std::min(e1, e2);
        const double eHaut = std::max(e1, e2);
        double jaMin, jaMax;
        if constexpr (L == Loi::Charge) {
            const double u = 1 - eHaut, v = 1 - eBas; // 1 - e lies in [u, v]
            jaMin = u <= 0 && v >= 0 ? 0.0 : std::min(std::abs(u), std::abs(v));
            jaMax = std::max(std::abs(u), std::abs(v));
        } else {
            jaMin = eBas;
            jaMax = eHaut;
        }
        const double haut = 2 * 0x1p-44 * (std::abs(a) * jaMax + bloc.yMax);
        const double bas = 0.5 * 0x1p-62 * std::abs(a) * jaMin;
        if (!(bloc.tMin >= 0 && jaMin * pasA >= haut))
            return Traitement::ParPoint;
        if (std::abs(a) * bloc.tMin * eBas * pasB >= haut)
            return Traitement::FormeFermee;
        if (std::abs(a) * bloc.tMax * eHaut * pasB < bas)
            return Traitement::SansB;
        return Traitement::ParPoint;
    }

    // Adds the terms of the points of one packet (P = Paquet) or of one point
    // (P = double): times tp, absorbances yp, and e = e^(-b tp), with their
    // derivatives taken as `T` says.
    template <Loi L, bool aEchelle, Traitement T, typename P>
    void ajouter(const P &tp, const P &yp, const P &e, P (&som)[kSommes]) const
    {
        using namespace Eigen::internal;
        const P pa = pset1<P>(a);
        P ja, jb;
        if constexpr (L == Loi::Charge) {
            ja = psub(pset1<P>(1.0), e);
            jb = pmul(pmul(pa, tp), e);
        } else {
            ja = e;
            jb = pnegate(pmul(pmul(pa, tp), e));
        }
        const P m = pmul(pa, ja);
        P f = psub(m, yp);
        if constexpr (T == Traitement::SansB)
            jb = pzero(jb);
        else if constexpr (T == Traitement::ParPoint)
            commeLesDifferences<L>(tp, yp, e, m, f, ja, jb);

        if constexpr (aEchelle) {
            ja = pmul(ja, pset1<P>(echelles[0]));
            jb = pmul(jb, pset1<P>(echelles[1]));
            f = pmul(f, pset1<P>(echelles[2]));
        }
        som[JaJa] = padd(som[JaJa], pmul(ja, ja));
        som[JaJb] = padd(som[JaJb], pmul(ja, jb));
        som[JaF] = padd(som[JaF], pmul(ja, f));
        som[JbJb] = padd(som[JbJb], pmul(jb, jb));
        som[JbF] = padd(som[JbF], pmul(jb, f));
        som[FF] = padd(som[FF], pmul(f, f));
    }

    // The derivatives ja and jb of points whose changes over the steps may lie
    // near the rounding step, as the forward differences see them (see above):
    // model m and residual f, from e = e^(-b tp).
    template <Loi L, typename P>
    void commeLesDifferences(const P &tp, const P &yp, const P &e, const P &m, const P &f, P &ja, P &jb) const
    {
        using namespace Eigen::internal;
        // The changes against w 2^-52, which is 1 to 2 ulp of w: the band's
        // bounds need be no sharper.
        const P deltaA = pmul(pabs(ja), pset1<P>(pasA));
        const P deltaB = pmul(pabs(jb), pset1<P>(pasB));
        const P w = pmax(pabs(m), pabs(f));
        const P haut = pmul(w, pset1<P>(0x1p-44)); // 2^8 ulp
        const P procheA = pcmp_lt(deltaA, haut);
        const P procheB = pcmp_lt(deltaB, haut);
        if (!predux_any(por(procheA, procheB)))
            return;
        const P bas = pmul(w, pset1<P>(0x1p-62)); // 2^-10 ulp
        const P nulA = pcmp_lt(deltaA, bas);
        const P nulB = pcmp_lt(deltaB, bas);
        const P bandeA = pandnot(procheA, nulA);
        const P bandeB = pandnot(procheB, nulB);
        ja = pandnot(ja, nulA);
        jb = pandnot(jb, nulB);
        if (!predux_any(por(bandeA, bandeB)))
            return;
        // (f(a + h, b) - f(a, b)) / h and (f(a, b + h) - f(a, b)) / h
        const P pa = pset1<P>(a);
        const P a1 = pset1<P>(a + pasA);
        const P e1 = pexp(pmul(pset1<P>(-(b + pasB)), tp));
        P fa, fb;
        if constexpr (L == Loi::Charge) {
            const P un = pset1<P>(1.0);
            fa = psub(pmul(a1, psub(un, e)), yp);
            fb = psub(pmul(pa, psub(un, e1)), yp);
        } else {
            fa = psub(pmul(a1, e), yp);
            fb = psub(pmul(pa, e1), yp);
        }
        ja = por(pand(bandeA, pdiv(psub(fa, f), pset1<P>(pasA))), pandnot(ja, bandeA));
        jb = por(pand(bandeB, pdiv(psub(fb, f), pset1<P>(pasB))), pandnot(jb, bandeB));
    }

    Loi loi;
    Eigen::Map<const Eigen::ArrayXd> t;
    Eigen::Map<const Eigen::ArrayXd> mesures;
    std::vector<Bloc> blocs;
    // The current evaluation: its point (NaN before the first), the
    // parameters, their difference steps and the scales of J's columns and f.
    mutable InputType point;
    mutable double a = 0, b = 0, pasA = 0, pasB = 0;
    mutable Eigen::Array3d echelles = Eigen::Array3d::Ones();
    mutable Eigen::Array<double, kBloc, 1> exponentielles;
    // Its reduced residuals and Jacobian.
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
