// The calibration equation of the law workbook's chart title.
#include "export/Equation.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <limits>

namespace zelvaro {
namespace {

TEST(EquationLoi, NumbersThresholdsAndSpacing)
{
    constexpr auto L = GenreModeleLoi::Lineaire;
    constexpr auto A = GenreModeleLoi::Affine;
    const struct
    {
        GenreModeleLoi genre;
        double k, b;
        const char *equation;
    } cas[] = {
        // The linear equation ends with a space; b plays no part in it.
        {L, 0.54321, 0.7, "A = 0.543 x C "},
        {L, 0.005, 0, "A = 5 × 10⁻³ x C "},
        {L, 100, 0, "A = 100 x C "},
        {L, 100.4, 0, "A = 1 × 10² x C "},
        {L, 0.01, 0, "A = 0.0100 x C "},
        {L, 0.00999, 0, "A = 9.99 × 10⁻³ x C "},
        {L, 99.96, 0, "A = 100.0 x C "},
        {L, 0.9996, 0, "A = 1.000 x C "},
        {L, 12.345, 0, "A = 12.3 x C "},
        {L, 112.5, 0, "A = 1.12 × 10² x C "},
        {L, 0.0123456, 0, "A = 0.0123 x C "},
        // A negative slope is below 0.01: a power of ten.
        {L, -0.5, 0, "A = -5 × 10⁻¹ x C "},
        {L, 2.5e-5, 0, "A = 2.5 × 10⁻⁵ x C "},
        // Affine: two spaces before the sign, |b| after it; k from 100 on in powers of ten.
        {A, 1.2, 0.0345, "A = 1.20 x C  + 0.0345"},
        {A, 150, -0.0123, "A = 1.5 × 10² x C  - 0.0123"},
        {A, 100, 0.00042, "A = 1 × 10² x C  + 4.2 × 10⁻⁴"},
        {A, 99.5, 100, "A = 99.5 x C  + 1 × 10²"},
        {A, 2.5, -99.96, "A = 2.50 x C  - 100.0"},
        {A, 0.25, 0, "A = 0.250 x C  + 0 × 10⁰"},
        {A, 0.25, 0.01, "A = 0.250 x C  + 0.0100"},
        {A, 3.14159, -0.009, "A = 3.14 x C  - 9 × 10⁻³"},
        {A, 0.2, 1234.5, "A = 0.200 x C  + 1.23 × 10³"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.equation);
        EXPECT_EQ(equationLoi(c.genre, c.k, c.b), QString::fromUtf8(c.equation));
    }
}

// A value that is not a number reads as the dash the calibration shows for it.
TEST(EquationLoi, ValuesThatAreNotFiniteGiveTheDash)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(equationLoi(GenreModeleLoi::Lineaire, inf, 0), QString::fromUtf8("A = — x C "));
    EXPECT_EQ(equationLoi(GenreModeleLoi::Affine, nan, nan), QString::fromUtf8("A = — x C  - —"));
}

} // namespace
} // namespace zelvaro
