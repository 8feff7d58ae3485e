// Number texts: three significant figures, powers of ten, superscript and
// subscript digits, the concentration display rule.
#include "base/NumberText.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace zelvaro {
namespace {

// Inputs for the cases that must print the "—" placeholder.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Turns the UTF-8 expected texts into QString for comparison.
QString u8(const char *s) { return QString::fromUtf8(s); }

TEST(NumberText, ExposantUnicodeWritesEveryDigitAndTheMinus)
{
    // The last case is the smallest long long, whose absolute value does not fit in the type.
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
    // Indices 1 to 10 are the cuvette subscripts. Also checked are 0 and a ten-digit value above
    // the int range.
    const char *expected[] = {"₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉", "₁₀"};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(indice_unicode(n), QString::fromUtf8(expected[n - 1])) << n;
    EXPECT_EQ(indice_unicode(0), QString::fromUtf8("₀"));
    EXPECT_EQ(indice_unicode(9876543210LL), QString::fromUtf8("₉₈₇₆₅₄₃₂₁₀"));
}

// The gap after "×" in a concentration is a narrow no-break space (U+202F).
TEST(NumberText, ThreeFiguresAndConcentrationPowers)
{
    const struct
    {
        double x;
        const char *trois, *puissance;
    } cases[] = {
        {0, "0.00", "0.00"},
        {-0.0, "0.00", "0.00"},
        {7, "7.00", "7.00 ×\u202F10⁰"},
        {45.678, "45.7", "4.57 ×\u202F10¹"},
        {150, "150", "1.50 ×\u202F10²"},
        {1234, "1230", "1.23 ×\u202F10³"},
        {0.5, "0.500", "5.00 ×\u202F10⁻¹"},
        {0.0025, "0.00250", "2.50 ×\u202F10⁻³"},
        {-0.005, "-0.00500", "-5.00 ×\u202F10⁻³"},
        // Rounding up to the next power of ten keeps the decimals and the exponent.
        {0.9996, "1.000", "10.00 ×\u202F10⁻¹"},
        {99.96, "100.0", "10.00 ×\u202F10¹"},
        {0.009996, "0.01000", "10.00 ×\u202F10⁻³"},
        // Exact halves of the binary value go to the even neighbour.
        {112.5, "112", "1.12 ×\u202F10²"},
        {137.5, "138", "1.38 ×\u202F10²"},
        {1.125, "1.12", "1.12 ×\u202F10⁰"},
        {0.375, "0.375", "3.75 ×\u202F10⁻¹"},
        {1000, "1000", "1.00 ×\u202F10³"},  // an exact power of ten
        {0.001, "0.00100", "1.00 ×\u202F10⁻³"},
        {2.5e-12, "0.00000000000250", "2.50 ×\u202F10⁻¹²"},
        {kInf, "—", "—"},
        {kNaN, "—", "—"},
    };
    // Each value is checked twice, in fixed form and as mantissa × power. For example, 45.678
    // gives "45.7" and "4.57 × 10¹".
    for (const auto &c : cases) {
        EXPECT_EQ(arrondir_3_chiffres_significatifs(c.x), u8(c.trois)) << c.x;
        EXPECT_EQ(formater_concentration(c.x), u8(c.puissance)) << c.x;
    }
    // Far below the normal range the digits still come out.
    EXPECT_EQ(formater_concentration(1e-310), u8("1.00 ×\u202F10⁻³¹⁰"));
    // 1e-310 is subnormal. Its fixed text is "0." followed by 312 decimals: 309 zeros, then the
    // three figures "100".
    const QString minuscule = arrondir_3_chiffres_significatifs(1e-310);
    EXPECT_TRUE(minuscule.startsWith("0.000") && minuscule.endsWith("100")) << minuscule.toStdString();
    EXPECT_EQ(minuscule.size(), 2 + 312);
}

TEST(NumberText, ConcentrationDisplayRuleAtItsThresholds)
{
    const struct
    {
        double c;
        const char *texte;
    } cases[] = {
        {0.00999, "9.99 ×\u202F10⁻³"}, {0.01, "0.0100"},     {0.0123456, "0.0123"},
        {0.5, "0.500"},            {12.345, "12.3"},     {99.996, "100.0"},
        {100, "1.00 ×\u202F10²"},      {150, "1.50 ×\u202F10²"}, {0.0025, "2.50 ×\u202F10⁻³"},
        {0, "0.00"},               {-0.5, "-5.00 ×\u202F10⁻¹"}, {-7, "-7.00 ×\u202F10⁰"},
        {-kInf, "—"},              {kNaN, "—"},
    };
    // Below 0.01, from 100 up, and for every negative value, the power form is used; in between,
    // three fixed figures. 99.996 stays fixed as "100.0" because the value itself is below 100.
    for (const auto &c : cases)
        EXPECT_EQ(texte_concentration(c.c), u8(c.texte)) << c.c;
}

TEST(NumberText, ScientificNotationRewritesTheExponent)
{
    const struct
    {
        const char *in, *out;
    } texts[] = {
        {"1.23e-3", "1.23 × 10⁻³"}, {"5.e-3", "5 × 10⁻³"},      {"2.5e+2", "2.5 × 10²"},
        {"-1.23e-3", "-1.23 × 10⁻³"}, {"1.00e+02", "1 × 10²"},  {"7e+0", "7 × 10⁰"},
        {"7e-0", "7 × 10⁰"},         {"12.5", "12.5"},           {"inf", "inf"},
    };
    // Trailing zeros and a trailing point of the mantissa are dropped ("1.00e+02" gives "1 ×
    // 10²"), as are the "+" and leading zeros of the exponent. Text with no exponent, such as
    // "12.5" or "inf", is returned unchanged.
    for (const auto &t : texts)
        EXPECT_EQ(scientific_to_unicode_notation(u8(t.in)), u8(t.out)) << t.in;

    const struct
    {
        double x;
        const char *out;
    } numbers[] = {
        {1.5, "1.5 × 10⁰"}, {0, "0 × 10⁰"}, {0.00123, "1.23 × 10⁻³"}, {-250, "-2.5 × 10²"},
        {1.0 / 3, "3.333333333333333 × 10⁻¹"}, // 15 decimals
    };
    // From a double, at most 15 mantissa decimals are kept: 1/3 gives 3.333333333333333.
    for (const auto &n : numbers)
        EXPECT_EQ(scientific_to_unicode_notation(n.x), u8(n.out)) << n.x;
}

TEST(NumberText, FixedAndShortTexts)
{
    // Rounding follows the stored binary value. -0.0001 rounds to zero and loses its minus sign.
    EXPECT_EQ(texte_fixe(0.1, 3), "0.100");
    EXPECT_EQ(texte_fixe(0.4567, 3), "0.457");
    EXPECT_EQ(texte_fixe(0.0005, 3), "0.001"); // 0.0005 lies just above the half
    EXPECT_EQ(texte_fixe(-0.0001, 3), "0.000");
    EXPECT_EQ(texte_fixe(-0.25, 4), "-0.2500");
    EXPECT_EQ(texte_fixe(kNaN, 3), u8("—"));
    // A reading as the absorbance mode shows it.
    const std::pair<double, const char *> lectures[] = {
        {0.523, "0.523"}, {0.5, "0.500"}, {1.0, "1.000"}, {0.0, "0.000"},
        {-0.0, "0.000"},  {2.0, "2.000"}, {0.061, "0.061"}, {1.2345, "1.234"},
        // An absurd reading ("1e63" from the instrument) is written out in full
        // (Python's "%.3f" of the same double).
        {1e60, "999999999999999949387135297074018866963645011013410073083904.000"},
    };
    for (const auto &[v, attendu] : lectures)
        EXPECT_EQ(texte_fixe(v, 3), attendu) << v;
    // The largest double printed in full has 309 integer digits plus ".000", which makes 313
    // characters.
    const QString plusGrand = texte_fixe(std::numeric_limits<double>::max(), 3);
    EXPECT_EQ(plusGrand.size(), 313);
    EXPECT_TRUE(plusGrand.startsWith(QStringLiteral("17976931348623157")));
    EXPECT_TRUE(plusGrand.endsWith(QStringLiteral(".000")));

    // Real values keep at least one decimal ("1.0"), while the integer zero has none.
    EXPECT_EQ(texte_court(Nombre::reel(0.1)), "0.1");
    EXPECT_EQ(texte_court(Nombre::reel(0.125)), "0.125");
    EXPECT_EQ(texte_court(Nombre::reel(1.0)), "1.0");
    EXPECT_EQ(texte_court(Nombre::reel(0.0)), "0.0");
    EXPECT_EQ(texte_court(Nombre::entierZero()), "0");
}

TEST(NumberText, PowersOfTenAndOrdersOfMagnitude)
{
    // Each result must equal the double literal exactly, including the negative powers that are
    // not exact in binary.
    EXPECT_EQ(puissance_de_dix(0), 1.0);
    EXPECT_EQ(puissance_de_dix(22), 1e22);
    EXPECT_EQ(puissance_de_dix(-3), 0.001);
    EXPECT_EQ(puissance_de_dix(-22), 1e-22);
    const struct
    {
        double v;
        int m;
    } cases[] = {
        {1, 0}, {9.999999999999998, 0}, {10, 1}, {1000, 3}, {999.9999999999999, 2},
        {0.001, -3}, {0.0009999999999999998, -4}, {1e23, 22}, // 1e23 is just below 10^23
        {1e-310, -310},
    };
    // Values just below a power of ten, such as 999.9999999999999, must get the lower exponent,
    // which a floating-point logarithm can round up to the next integer.
    for (const auto &c : cases)
        EXPECT_EQ(ordre_de_grandeur(c.v), c.m) << c.v;
}

} // namespace
} // namespace zelvaro
