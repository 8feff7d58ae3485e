// The kinetics graph's limits during and at the end of a run, and the two
// decimal roundings: the limits' and the model values'.
#include "ModeleReference.h"
#include "base/Arrondi.h"
#include "kinetics/AxesCinetique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelvaro {
namespace {

TEST(ArrondiDecimales, NearestToTheExactBinaryValueTiesToEven)
{
    // Reference cases from ModeleReference; the sign is checked separately because EXPECT_EQ
    // counts -0.0 and 0.0 as equal.
    for (const auto &c : test::arrondisReference()) {
        const double obtenu = arrondirDecimales(c.valeur, c.decimales);
        // hexfloat prints the input's exact binary value, which is what decides a tie.
        EXPECT_EQ(obtenu, c.attendu) << std::hexfloat << c.valeur << " to " << c.decimales;
        EXPECT_EQ(std::signbit(obtenu), std::signbit(c.attendu)) << c.valeur;
    }
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity passes through unchanged, and NaN stays NaN.
    EXPECT_EQ(arrondirDecimales(inf, 4), inf);
    EXPECT_TRUE(std::isnan(arrondirDecimales(std::nan(""), 4)));
}

TEST(ArrondiDecimales, ByScalingTheProductDecidesTies)
{
    // Reference cases for the rounding done by scaling; a tie here is decided on the scaled
    // product.
    for (const auto &c : test::arrondisParEchelleReference())
        EXPECT_EQ(arrondirParEchelle(c.valeur, c.decimales), c.attendu)
            << std::hexfloat << c.valeur << " to " << c.decimales;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(arrondirParEchelle(-inf, 4), -inf);
    EXPECT_TRUE(std::isnan(arrondirParEchelle(std::nan(""), 4)));
}

TEST(AxesCinetique, TopCandidateAboveTheLargestReading)
{
    // Pairs of the largest reading and the expected top, for example 0.45 gives 0.6, 0.96 gives
    // 1.1, and 0.0 gives 0.1.
    const std::pair<double, double> cas[] = {{0.012, 0.1}, {0.05, 0.2}, {0.15, 0.2}, {0.25, 0.3}, {0.35, 0.4},
                                             {0.45, 0.6},  {0.75, 0.9}, {0.85, 0.9}, {0.96, 1.1}, {0.0, 0.1}};
    for (const auto &[plusGrande, haut] : cas)
        EXPECT_EQ(hautCandidat(plusGrande), haut) << plusGrande;
}

// Limits before, the largest reading and time, limits after.
struct CasLimites
{
    const char *nom;
    LimitesAxesCinetique avant;
    double plusGrandeAbsorbance, plusGrandTemps;
    LimitesAxesCinetique apres;
};

TEST(AxesCinetique, GrowthDuringARun)
{
    // The time axis grows by a single step of 5 once the largest time passes x_max / 1.1. Since 20
    // / 1.1 ≈ 18.18, 18.0 keeps 20 and 18.5 gives 25. Since 25 / 1.1 ≈ 22.73, the cut falls
    // between 22.7 and 22.8.
    const CasLimites cas[] = {
        {"first small reading", {20, 0.1}, 0.012, 0.5, {20, 0.1}},
        {"top rises", {20, 0.1}, 0.45, 0.5, {20, 0.6}},
        {"top never comes down", {20, 0.6}, 0.05, 1.0, {20, 0.6}},
        {"time within 20 / 1.1", {20, 0.1}, 0.01, 18.0, {20, 0.1}},
        {"time beyond 20 / 1.1", {20, 0.1}, 0.01, 18.5, {25, 0.1}},
        {"time within 25 / 1.1", {25, 0.1}, 0.01, 22.7, {25, 0.1}},
        {"time beyond 25 / 1.1", {25, 0.1}, 0.01, 22.8, {30, 0.1}},
        {"one step however far", {20, 0.1}, 0.01, 100.0, {25, 0.1}},
    };
    for (const CasLimites &c : cas)
        EXPECT_EQ(limitesApresMesure(c.avant, c.plusGrandeAbsorbance, c.plusGrandTemps), c.apres) << c.nom;
}

TEST(AxesCinetique, LimitsAtTheEndOfARunAndAfterClearing)
{
    // At the end, both limits become 1.1 times the largest value, and the top is at least 0.1, so
    // 1.1 * 0.05 = 0.055 gives 0.1. A largest time of 0 keeps the previous x_max of 20.
    const CasLimites cas[] = {
        {"default run", {25, 1.1}, 0.96, 20.5, {1.1 * 20.5, 1.1 * 0.96}},
        {"small readings keep a top of 0.1", {20, 0.2}, 0.05, 3.0, {1.1 * 3.0, 0.1}},
        {"top may shrink", {25, 0.6}, 0.45, 20.5, {1.1 * 20.5, 1.1 * 0.45}},
        {"only reading at minute 0", {20, 0.1}, 0.3, 0.0, {20, 1.1 * 0.3}},
    };
    for (const CasLimites &c : cas)
        EXPECT_EQ(limitesFinDeRun(c.avant, c.plusGrandeAbsorbance, c.plusGrandTemps), c.apres) << c.nom;
    // The exact double product 1.1 * 0.2, which shows that the end limit is not rounded to
    // decimals.
    EXPECT_EQ(limitesFinDeRun({20, 0.1}, 0.2, 1).y_max, 0.22000000000000003);
    EXPECT_DOUBLE_EQ(limitesFinDeRun({25, 0.1}, 0.2, 20.5).x_max, 22.55);
    EXPECT_DOUBLE_EQ(limitesFinDeRun({25, 0.1}, 0.45, 20.5).y_max, 0.495);

    // Clearing keeps the given time limit and resets the top to 0.1.
    EXPECT_EQ(limitesVides(20), (LimitesAxesCinetique{20, 0.1}));
    EXPECT_EQ(limitesVides(45), (LimitesAxesCinetique{45, 0.1}));
}

} // namespace
} // namespace zelvaro
