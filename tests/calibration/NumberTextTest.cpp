// Superscript and subscript digits of whole numbers.
#include "calibration/NumberText.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

TEST(NumberText, ExposantUnicodeWritesEveryDigitAndTheMinus)
{
    const struct
    {
        long long n;
        const char *expected;
    } cases[] = {
        {0, "⁰"},           {1, "¹"},     {-3, "⁻³"},      {-12, "⁻¹²"},
        {10, "¹⁰"},         {2, "²"},     {1234567890, "¹²³⁴⁵⁶⁷⁸⁹⁰"},
        {-9223372036854775807LL - 1, "⁻⁹²²³³⁷²⁰³⁶⁸⁵⁴⁷⁷⁵⁸⁰⁸"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exposant_unicode(c.n), QString::fromUtf8(c.expected)) << c.n;
}

TEST(NumberText, IndiceUnicodeNamesTheTenCuvettes)
{
    const char *expected[] = {"₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉", "₁₀"};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(indice_unicode(n), QString::fromUtf8(expected[n - 1])) << n;
    EXPECT_EQ(indice_unicode(0), QString::fromUtf8("₀"));
    EXPECT_EQ(indice_unicode(9876543210LL), QString::fromUtf8("₉₈₇₆₅₄₃₂₁₀"));
}

} // namespace
} // namespace zelvaro
