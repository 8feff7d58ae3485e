#include "calibration/GraphiqueLoi.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace zelvaro {

namespace {

// With no standard, 1.2 × this is exactly 1.
constexpr double kMaximumSansPoint = 0.8333333333333334;

double limiteHaute(std::span<const double> valeurs)
{
    const double m = valeurs.empty() ? kMaximumSansPoint : *std::max_element(valeurs.begin(), valeurs.end());
    const double haut = 1.2 * m;
    return haut > 0.0 && std::isfinite(haut) ? haut : 1.0;
}

} // namespace

LimitesAxes limites_loi(std::span<const double> C, std::span<const double> A)
{
    // Both maxima come from the same points: no concentration means no point.
    const bool vide = C.empty();
    return {0.0, limiteHaute(C), 0.0, limiteHaute(vide ? std::span<const double>() : A)};
}

std::vector<QPointF> points_droite(const LawFit &fit, std::span<const double> abscisses, double xFin)
{
    std::vector<QPointF> points;
    points.reserve(abscisses.size() + 2);
    auto ajouter = [&](double x) { points.emplace_back(x, fit.k * x + fit.b); };
    ajouter(0.0);
    for (double x : abscisses)
        ajouter(x);
    ajouter(xFin);
    return points;
}

double fin_droite(std::span<const double> toutesConcentrations)
{
    if (toutesConcentrations.empty())
        return 0.0;
    return 1.1 * *std::max_element(toutesConcentrations.begin(), toutesConcentrations.end());
}

std::optional<MarqueurCuve> placer_marqueur(double C, double A, const LimitesAxes &axes)
{
    if (!std::isfinite(C) || !std::isfinite(A))
        return std::nullopt;
    MarqueurCuve m;
    m.point = {C, A};
    m.trait_concentration = {QPointF(C, 0.0), QPointF(C, A)};
    m.trait_absorbance = {QPointF(0.0, A), QPointF(C, A)};

    const double dx = 0.005 * (axes.xmax - axes.xmin);
    const double dy = 0.005 * (axes.ymax - axes.ymin);
    // Above the horizontal line in the lower half of the axis, below it in the upper half.
    const bool basse = A < (axes.ymin + axes.ymax) / 2;
    m.etiquette_absorbance = {texte_fixe(A, 3), QPointF(axes.xmin + dx, basse ? A + dy : A - dy),
                              Qt::AlignLeft | (basse ? Qt::AlignBottom : Qt::AlignTop)};
    // Right of the vertical line in the left half of the axis, left of it in the right half.
    const bool gauche = C < (axes.xmin + axes.xmax) / 2;
    m.etiquette_concentration = {texte_concentration(C), QPointF(gauche ? C + dx : C - dx, axes.ymin + dy),
                                 (gauche ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom};

    m.axes = axes;
    if (axes.xmax < 1.2 * C) {
        m.axes.xmax = 1.2 * C;
        m.axes_agrandis = true;
    }
    if (axes.ymax < 1.2 * A) {
        m.axes.ymax = 1.2 * A;
        m.axes_agrandis = true;
    }
    m.x_fin_droite = 1.1 * C;
    return m;
}

} // namespace zelvaro
