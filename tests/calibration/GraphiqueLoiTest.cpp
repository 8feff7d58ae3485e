// The law graph as numbers: axis limits, the calibration line and the markers of
// an unknown cuvette.
#include "calibration/GraphiqueLoi.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <limits>

namespace zelvaro {
namespace {

// The expected texts hold superscripts and a narrow no-break space, so the literals are read as
// UTF-8.
QString u8(const char *s) { return QString::fromUtf8(s); }

// Each maximum is 1.2 × the largest value in its list, for example 0.0025 → 0.003 and 0.412 →
// 0.4944. When that largest value is not positive, as with zero or negative concentrations, the
// limit is 1.0. It is also 1.0 when 1.2 × 1.6e308 overflows. Both minima are 0.
TEST(GraphiqueLoi, AxisLimitsFollowTheLargestStandard)
{
    const struct
    {
        const char *nom;
        std::vector<double> c, a;
        double xmax, ymax;
    } cases[] = {
        {"no standard", {}, {}, 1.0, 1.0},
        {"one standard", {0.0025}, {0.412}, 0.003, 0.4944},
        {"largest of each list", {0.004, 0.001, 0.003}, {0.3, 0.5, 0.1}, 0.0048, 0.6},
        {"concentration 0 only", {0.0, 0.0}, {0.2, 0.3}, 1.0, 0.36},
        {"negative concentrations", {-0.002, -0.001}, {0.1, 0.2}, 1.0, 0.24},
        {"absorbances 0", {0.001, 0.002}, {0.0, 0.0}, 0.0024, 1.0},
        {"beyond the doubles", {1.6e308}, {0.1}, 1.0, 0.12},
    };
    for (const auto &c : cases) {
        const LimitesAxes l = limites_loi(c.c, c.a);
        EXPECT_EQ(l.xmin, 0.0) << c.nom;
        EXPECT_EQ(l.ymin, 0.0) << c.nom;
        EXPECT_DOUBLE_EQ(l.xmax, c.xmax) << c.nom;
        EXPECT_DOUBLE_EQ(l.ymax, c.ymax) << c.nom;
    }
    // Without a standard the limits are exactly 1, not a rounding away from it.
    EXPECT_EQ(limites_loi({}, {}).xmax, 1.0);
}

TEST(GraphiqueLoi, CalibrationLineThroughItsAbscissas)
{
    // LawFit is built as {model, k, b, R²}, giving A = 2C + 1 with no R².
    const LawFit fit{Modele::Affine, 2.0, 1.0, std::nullopt};
    const std::vector<double> c{3, 1};
    // points_droite starts at (0, b), passes through each abscissa in the given order without
    // sorting, and ends at fin_droite. That end is 1.1 × the largest concentration: 1.1 × 3 = 3.3,
    // where A = 7.6. An empty list ends at 0.
    const std::vector<QPointF> points = points_droite(fit, c, fin_droite(c));
    const std::vector<QPointF> attendus{{0, 1}, {3, 7}, {1, 3}, {1.1 * 3, 2 * 1.1 * 3 + 1}};
    EXPECT_EQ(points, attendus);
    EXPECT_EQ(fin_droite({}), 0.0);
}

TEST(GraphiqueLoi, MarkerLabelsSitOnTheSideWithRoom)
{
    // LimitesAxes is {xmin, xmax, ymin, ymax}. Labels are offset from the marker by 0.5 % of each
    // span: dx = 3e-5 and dy = 3e-3.
    const LimitesAxes axes{0, 0.006, 0, 0.6};
    const double dx = 0.005 * 0.006, dy = 0.005 * 0.6;
    // Near the origin both labels sit above and to the right of their dashed line. At 0.004 of
    // 0.006 and 0.4567 of 0.6 they flip: the absorbance label hangs below its line, and the
    // concentration label is right-aligned to the left of its line.
    const struct
    {
        const char *nom;
        double c, a;
        QPointF posA;
        Qt::Alignment ancreA;
        QPointF posC;
        Qt::Alignment ancreC;
        const char *texteA, *texteC;
    } cases[] = {
        {"lower left", 0.0025, 0.25, {dx, 0.25 + dy}, Qt::AlignLeft | Qt::AlignBottom, {0.0025 + dx, dy},
         Qt::AlignLeft | Qt::AlignBottom, "0.250", "2.50 ×\u202F10⁻³"},
        {"upper right", 0.004, 0.4567, {dx, 0.4567 - dy}, Qt::AlignLeft | Qt::AlignTop, {0.004 - dx, dy},
         Qt::AlignRight | Qt::AlignBottom, "0.457", "4.00 ×\u202F10⁻³"},
        {"reading 0", 0.0, 0.0, {dx, dy}, Qt::AlignLeft | Qt::AlignBottom, {dx, dy},
         Qt::AlignLeft | Qt::AlignBottom, "0.000", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nom);
        const auto m = placer_marqueur(c.c, c.a, axes);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->point, QPointF(c.c, c.a));
        EXPECT_EQ(m->trait_concentration, QLineF(c.c, 0, c.c, c.a));
        EXPECT_EQ(m->trait_absorbance, QLineF(0, c.a, c.c, c.a));
        EXPECT_EQ(m->etiquette_absorbance.position, c.posA);
        EXPECT_EQ(m->etiquette_absorbance.ancrage, c.ancreA);
        EXPECT_EQ(m->etiquette_absorbance.texte, u8(c.texteA));
        EXPECT_EQ(m->etiquette_concentration.position, c.posC);
        EXPECT_EQ(m->etiquette_concentration.ancrage, c.ancreC);
        EXPECT_EQ(m->etiquette_concentration.texte, u8(c.texteC));
        EXPECT_FALSE(m->axes_agrandis);
    }
    // Absorbance labels keep three decimals (0.4567 → "0.457"). The concentration 0.0123456 prints
    // plainly as "0.0123" instead of in × 10ⁿ form.
    EXPECT_EQ(placer_marqueur(0.0123456, 0.1, axes)->etiquette_concentration.texte, "0.0123");
}

TEST(GraphiqueLoi, AxesGrowToShowTheMarker)
{
    const LimitesAxes axes{0, 0.006, 0, 0.6};
    const struct
    {
        const char *nom;
        double c, a;
        bool agrandis;
        double xmax, ymax;
    } cases[] = {
        {"inside", 0.004, 0.45, false, 0.006, 0.6},
        {"concentration beyond", 0.008, 0.5, true, 1.2 * 0.008, 0.6},
        {"absorbance beyond", 0.004, 0.9, true, 0.006, 1.2 * 0.9},
        {"both beyond", 0.01, 1.0, true, 1.2 * 0.01, 1.2},
        {"negative concentration", -0.003, 0.1, false, 0.006, 0.6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nom);
        const auto m = placer_marqueur(c.c, c.a, axes);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->axes_agrandis, c.agrandis);
        EXPECT_EQ(m->axes.xmin, 0.0);
        EXPECT_EQ(m->axes.ymin, 0.0);
        EXPECT_DOUBLE_EQ(m->axes.xmax, c.xmax);
        EXPECT_DOUBLE_EQ(m->axes.ymax, c.ymax);
        EXPECT_DOUBLE_EQ(m->x_fin_droite, 1.1 * c.c);
    }
    // A negative concentration still gets a signed label in × 10ⁿ form.
    EXPECT_EQ(placer_marqueur(-0.003, 0.1, axes)->etiquette_concentration.texte, u8("-3.00 ×\u202F10⁻³"));

    // A slope of 0 gives no concentration: no marker, and the axes stay as they are.
    const double inf = std::numeric_limits<double>::infinity();
    // A non-finite concentration yields no marker at all, so the caller keeps its current axes
    // rather than receiving grown ones.
    EXPECT_FALSE(placer_marqueur(inf, 0.25, axes));
    EXPECT_FALSE(placer_marqueur(std::numeric_limits<double>::quiet_NaN(), 0.25, axes));
}

} // namespace
} // namespace zelvaro
