/*
 * Tests QuadraticSpline against tabulated reference splines, checks that it refuses inputs it
 * cannot interpolate, and checks that sampleGrid yields grids in tenths. Each reference gives the
 * sensor points, the expected knots and sample values. The spline is built once per reference and
 * then called like a function.
 */
#include "base/Spline.h"

#include "SplineReference.h"

#include <gtest/gtest.h>

#include <stdexcept>

using zelvaro::QuadraticSpline;
using zelvaro::sampleGrid;

// Values computed by SciPy's make_interp_spline(x, y, k=2) (make_reference.py).
TEST(QuadraticSpline, MatchesSciPyOnBothSensors)
{
    for (const SplineReference &ref : splineReferences()) {
        SCOPED_TRACE(ref.name);
        const QuadraticSpline spline(ref.x, ref.y);

        // The knot vectors must match in length before they are compared element by element to
        // 1e-9. At the sensor points themselves the spline must hit y to a much tighter 1e-12.
        const std::vector<double> knots = spline.knots();
        ASSERT_EQ(knots.size(), ref.knots.size());
        for (size_t i = 0; i < knots.size(); ++i)
            EXPECT_NEAR(knots[i], ref.knots[i], 1e-9) << "knot " << i;

        for (const auto &[x, expected] : ref.values)
            EXPECT_NEAR(spline(x), expected, 1e-9) << "at " << x;
        // Through every channel point.
        for (size_t i = 0; i < ref.x.size(); ++i)
            EXPECT_NEAR(spline(ref.x[i]), ref.y[i], 1e-12) << "channel " << ref.x[i];
    }
}

TEST(QuadraticSpline, RefusesDataItCannotInterpolate)
{
    // Each case breaks one precondition: lists of equal length, at least three points, and
    // strictly increasing x, so equal or falling values are refused.
    const struct
    {
        const char *why;
        std::vector<int> x;
        std::vector<double> y;
    } cases[] = {
        {"more x than y", {450, 500, 550}, {0.1, 0.2}},
        {"two points", {450, 500}, {0.1, 0.2}},
        {"repeated x", {450, 500, 500, 600}, {0.1, 0.2, 0.3, 0.4}},
        {"descending x", {650, 600, 550}, {0.1, 0.2, 0.3}},
    };
    for (const auto &c : cases)
        EXPECT_THROW(QuadraticSpline(c.x, c.y), std::invalid_argument) << c.why;
}

TEST(QuadraticSpline, AllZeroSpectrumIsFlat)
{
    // Eight zero values must give exactly 0.0 at every grid point, compared with ASSERT_EQ and no
    // tolerance.
    const QuadraticSpline spline({415, 445, 480, 515, 555, 590, 630, 680}, std::vector<double>(8, 0.0));
    for (double x : sampleGrid(415, 680))
        ASSERT_EQ(spline(x), 0.0) << x;
}

TEST(SampleGrid, StepsOfOneTenthUpToTheLastWavelengthExcluded)
{
    const struct
    {
        int first, last;
        size_t count;
        double end;
    } cases[] = {{415, 680, 2650, 679.9}, {450, 650, 2000, 649.9}, {500, 501, 10, 500.9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        const std::vector<double> grid = sampleGrid(c.first, c.last);
        ASSERT_EQ(grid.size(), c.count);
        EXPECT_EQ(grid.front(), c.first);
        EXPECT_NEAR(grid.back(), c.end, 1e-9);
        for (size_t i = 0; i < grid.size(); ++i)
            ASSERT_EQ(grid[i], c.first + double(i) * 0.1) << i;
    }
    // Equal ends give an empty grid.
    EXPECT_TRUE(sampleGrid(650, 650).empty());
}
