// The exponential models against reference fits made with SciPy's curve_fit.
#include "ModeleReference.h"
#include "base/Arrondi.h"
#include "kinetics/ModeleExponentiel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvaro {
namespace {

const test::AjustementReference &reference(std::string_view nom)
{
    for (const auto &c : test::ajustementsReference())
        if (nom == c.nom)
            return c;
    throw std::logic_error("no such reference fit");
}

// True when v is a whole number of ten-thousandths, as the nearest double.
bool quatreDecimales(double v)
{
    return v == std::nearbyint(v * 1e4) / 1e4;
}

TEST(ModeleExponentiel, FitsMatchTheReference)
{
    for (const auto &c : test::ajustementsReference()) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(choisirLoi(c.y), c.charge ? Loi::Charge : Loi::Decharge);
        const auto aj = ajuster(c.t, c.y);
        ASSERT_EQ(aj.has_value(), c.reussi);
        if (!aj)
            continue;
        EXPECT_EQ(aj->loi, c.charge ? Loi::Charge : Loi::Decharge);
        EXPECT_NEAR(aj->a, c.a, 1e-6);
        EXPECT_NEAR(aj->b, c.b, 1e-6);
    }
}

TEST(ModeleExponentiel, CurveAndExportValuesOfAFitOnASelection)
{
    // A selection on the plateau of a rising run: first above last, so the
    // falling law, drawn from 0 to the end of the axis and evaluated at every
    // time of the run.
    const auto &run = reference("charge, default run");
    const auto &selection = reference("plateau falling slightly");
    const double finAxe = 1.1 * run.t.back();
    const auto m = modeliser(selection.t, selection.y, finAxe, run.t);
    ASSERT_TRUE(m);
    const Ajustement aj = m->ajustement;
    EXPECT_EQ(aj.loi, Loi::Decharge);
    EXPECT_NEAR(aj.a, selection.a, 1e-6);
    EXPECT_NEAR(aj.b, selection.b, 1e-6);

    ASSERT_EQ(m->courbe_x.size(), 400u);
    ASSERT_EQ(m->courbe_y.size(), 400u);
    EXPECT_EQ(m->courbe_x.front(), 0.0);
    EXPECT_EQ(m->courbe_x.back(), finAxe);
    EXPECT_DOUBLE_EQ(m->courbe_x[1], finAxe / 399);
    EXPECT_DOUBLE_EQ(m->courbe_x[200], 200 * finAxe / 399);
    for (size_t i = 0; i < 400; ++i) {
        EXPECT_TRUE(quatreDecimales(m->courbe_y[i])) << i;
        EXPECT_NEAR(m->courbe_y[i], fonction_decharge(m->courbe_x[i], aj.a, aj.b), 0.5e-4) << i;
    }

    EXPECT_EQ(m->liste_temps_modelisation_exportation_cinetique_lasso, run.t);
    ASSERT_EQ(m->liste_abs_modelisation_exportation.size(), run.t.size());
    for (size_t i = 0; i < run.t.size(); ++i)
        EXPECT_EQ(m->liste_abs_modelisation_exportation[i],
                  arrondirParEchelle(aj.a * std::exp(-aj.b * run.t[i]), 4))
            << i;
}

TEST(ModeleExponentiel, ValuesRoundedToFourDecimals)
{
    EXPECT_EQ(arrondirParEchelle(fonction_charge(10, 0.5, 0.1), 4), 0.3161);
    EXPECT_EQ(arrondirParEchelle(fonction_decharge(0, 0.8, 3), 4), 0.8);
    // 0.12345 x 10^4 is 1234.5 in doubles: the even neighbour, though the
    // double 0.12345 lies a little above the tie.
    EXPECT_EQ(arrondirParEchelle(fonction_decharge(1, 0.12345, 0), 4), 0.1234);
}

TEST(ModeleExponentiel, AnOverflowingModelIsAFailedFit)
{
    // The falling law fitted with a negative rate: e^(-bt) overflows past
    // about 23 600 minutes.
    const auto &c = reference("dip, back to the first value");
    ASSERT_TRUE(c.reussi);
    ASSERT_LT(c.b, 0);
    EXPECT_TRUE(modeliser(c.t, c.y, 10.0, c.t));
    EXPECT_FALSE(modeliser(c.t, c.y, 30000.0, c.t)) << "the curve overflows";
    std::vector<double> tempsRun = c.t;
    tempsRun.push_back(30000.0);
    EXPECT_FALSE(modeliser(c.t, c.y, 10.0, tempsRun)) << "an export value overflows";
}

TEST(ModeleExponentiel, TooFewPointsFail)
{
    const std::vector<double> un{0.5};
    EXPECT_FALSE(ajuster(un, un));
    EXPECT_FALSE(modeliser(un, un, 20.0, un));
    const std::vector<double> deux{0.5, 1.0};
    const std::vector<double> trois{0.1, 0.2, 0.3};
    EXPECT_FALSE(ajuster(deux, trois)) << "points and values of different counts";
}

} // namespace
} // namespace zelvaro
