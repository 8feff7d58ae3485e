// The law graph's concentration axis: ticks, the power of ten taken out of their
// labels, and the axis title that carries it.
#include "graphs/Figures.h"
#include "graphs/LawAxis.h"
#include "graphs/Ticker.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelvaro {
namespace {

// The power is the exponent of the largest visible tick. On 0..0.012 the ticks reach 0.01, giving
// -2. On 0..10 the tick 10 itself gives 1, and on 0..9.9 the power stays 0.
TEST(LawAxis, PowerFollowsTheLargestVisibleTick)
{
    const struct
    {
        double lo, hi;
        int p;
    } cases[] = {
        {0, 1, 0},          // start-up axis: largest tick 1
        {0, 1.2, 0},        // standards up to 1
        {0, 9.9, 0},        // largest tick below 10
        {0, 0.5, -1},       {0, 0.6, -1},      {0, 0.99, -1},
        {0, 0.05, -2},      {0, 0.012, -2},    // standards up to 0.01
        {0, 0.0025, -3},    {0, 0.003, -3},
        {0, 20, 1},         {0, 30, 1},        {0, 10, 1},
        {0, 120, 2},        {0, 1.5e-6, -6},   {-0.5, 0.5, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lawAxisPower(QCPRange(c.lo, c.hi)), c.p) << c.lo << ".." << c.hi;
}

TEST(LawAxis, PowerOfTenFromTicks)
{
    // An empty list and a list holding only zero both give power 0.
    EXPECT_EQ(powerOfTen({}), 0);
    EXPECT_EQ(powerOfTen({0.0}), 0);
    EXPECT_EQ(powerOfTen({0.0, 0.001}), -3); // exactly a power of ten
    // 0.001 gives exactly -3, while 0.0009999, just below it, drops to -4.
    EXPECT_EQ(powerOfTen({0.0, 0.0009999}), -4);
    EXPECT_EQ(powerOfTen({-20.0, 5.0}), 1);  // by absolute value
    EXPECT_EQ(powerOfTen({0.0, 5.0}), 0);
    EXPECT_EQ(powerOfTen({0.0, 5.0}, -5, 6), 0);
    EXPECT_EQ(powerOfTen({0.0, 2e6}, -5, 6), 6);
}

TEST(LawAxis, TickLabelsAreDividedByThePowerWithOneCountOfDecimals)
{
    // Each label is the tick divided by ten to the axis power, shown with one decimal. On 0..20
    // the power is 1, so the tick 15 reads 1.5.
    DecimalTicker law(-1, 1);
    const struct
    {
        double lo, hi;
        QStringList labels;
    } cases[] = {
        {0, 1, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {0, 0.003, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}},
        {0, 20, {"0.0", "0.5", "1.0", "1.5", "2.0"}},
        {0, 0.3, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}}, // 0.3 itself is a tick
    };
    for (const auto &c : cases)
        EXPECT_EQ(QStringList(law.labelsFor(QCPRange(c.lo, c.hi)).toList()), c.labels)
            << c.lo << ".." << c.hi;

    // With no power, the decimals follow the tick step. A step of 5 gives integers, and a step of
    // 0.02 gives two decimals.
    DecimalTicker plain;
    EXPECT_EQ(QStringList(plain.labelsFor(QCPRange(0, 20)).toList()),
              QStringList({"0", "5", "10", "15", "20"}));
    EXPECT_EQ(QStringList(plain.labelsFor(QCPRange(0, 0.1)).toList()),
              QStringList({"0.00", "0.02", "0.04", "0.06", "0.08", "0.10"}));
    const QStringList negative = plain.labelsFor(QCPRange(-1, 1)).toList();
    ASSERT_FALSE(negative.isEmpty());
    // The first label starts with the Unicode minus sign, not an ASCII hyphen.
    EXPECT_EQ(negative.first(), QString::fromUtf8("−1.0"));
}

TEST(LawAxis, TicksAreTheDecimalValues)
{
    DecimalTicker ticker;
    const QVector<double> ticks = ticker.visibleTicks(QCPRange(0, 0.3));
    ASSERT_FALSE(ticks.isEmpty());
    EXPECT_EQ(ticks.last(), 0.3);
    // An infinite range yields no ticks at all.
    EXPECT_TRUE(ticker.visibleTicks(QCPRange(0, std::numeric_limits<double>::infinity())).isEmpty());
}

TEST(LawAxis, LabelCarriesThePowerAndTheUnit)
{
    const struct
    {
        int p;
        const char *unit;
        const char *label;
    } cases[] = {
        {0, "mol.L⁻¹", "Concentration (mol.L⁻¹)"},
        {-3, "mol.L⁻¹", "Concentration (× 10⁻³ mol.L⁻¹)"},
        {-1, "mol.L⁻¹", "Concentration (× 10⁻¹ mol.L⁻¹)"},
        {1, "mg.L⁻¹", "Concentration (× 10¹ mg.L⁻¹)"},
        {-12, "g.L⁻¹", "Concentration (× 10⁻¹² g.L⁻¹)"},
    };
    // Power 0 adds no factor. Any other power puts "× 10" with a superscript exponent before the
    // unit.
    for (const auto &c : cases)
        EXPECT_EQ(concentrationAxisLabel(c.p, QString::fromUtf8(c.unit)),
                  QString::fromUtf8(c.label));
    EXPECT_EQ(defaultConcentrationUnit(), QString::fromUtf8("mol.L⁻¹"));
}

TEST(LawAxis, NotationMatchesWhatTheDrawShows)
{
    Figure law = createLawFigure(nullptr, lawTitle());
    // The figure was made without a parent, so the `unique_ptr` frees the plot when the test ends.
    std::unique_ptr<QCustomPlot> owner(law.plot);
    law.plot->resize(1200, 800);
    // Setting the viewport to the widget's whole rectangle gives the axes a size to lay out
    // without showing the plot.
    law.plot->setViewport(law.plot->rect());

    EXPECT_EQ(applyLawAxisNotation(law, defaultConcentrationUnit()), 0);
    EXPECT_EQ(law.x()->label(), QString::fromUtf8("Concentration (mol.L⁻¹)"));
    EXPECT_EQ(law.x()->labelFont().pointSizeF(), 20);
    EXPECT_TRUE(law.x()->labelFont().bold());

    law.x()->setRange(0, 0.0025 * 1.2);
    EXPECT_EQ(applyLawAxisNotation(law, defaultConcentrationUnit()), -3);
    // The replot fills the axis's tick labels, which the check two lines below reads.
    law.plot->replot();
    auto ticker = law.x()->ticker().dynamicCast<DecimalTicker>();
    ASSERT_TRUE(ticker);
    EXPECT_EQ(ticker->power(), -3);
    EXPECT_EQ(law.x()->tickVectorLabels().last(), "3.0");
    EXPECT_EQ(law.x()->label(), QString::fromUtf8("Concentration (× 10⁻³ mol.L⁻¹)"));

    // A new unit alone keeps the power.
    applyLawAxisNotation(law, QString::fromUtf8("mg.L⁻¹"));
    EXPECT_EQ(law.x()->label(), QString::fromUtf8("Concentration (× 10⁻³ mg.L⁻¹)"));

    // A foreign ticker is replaced by the power-of-ten one.
    law.x()->setTicker(QSharedPointer<QCPAxisTicker>::create());
    law.x()->setRange(0, 30);
    // On 0..30 the largest tick is 30, so the power becomes 1.
    EXPECT_EQ(applyLawAxisNotation(law, QString::fromUtf8("mg.L⁻¹")), 1);
    EXPECT_EQ(law.x()->label(), QString::fromUtf8("Concentration (× 10¹ mg.L⁻¹)"));
    EXPECT_TRUE(law.x()->ticker().dynamicCast<DecimalTicker>());
}

} // namespace
} // namespace zelvaro
