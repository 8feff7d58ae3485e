// Number texts: three significant figures, powers of ten, superscript and
// subscript digits, the concentration display rule.
#include "calibration/AjustementLoi.h"
#include "calibration/NumberText.h"
#include "calibration/SaisieConcentration.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <utility>

namespace zelvaro {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

QString u8(const char *s) { return QString::fromUtf8(s); }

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
    for (const auto &c : cases) {
        EXPECT_EQ(arrondir_3_chiffres_significatifs(c.x), u8(c.trois)) << c.x;
        EXPECT_EQ(formater_concentration(c.x), u8(c.puissance)) << c.x;
    }
    // Far below the normal range the digits still come out.
    EXPECT_EQ(formater_concentration(1e-310), u8("1.00 ×\u202F10⁻³¹⁰"));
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
    for (const auto &n : numbers)
        EXPECT_EQ(scientific_to_unicode_notation(n.x), u8(n.out)) << n.x;
}

// The slope and the intercept of the equation box, at the thresholds of each model.
TEST(NumberText, CoefficientAndInterceptTexts)
{
    const struct
    {
        double k;
        const char *lineaire, *affine;
    } pentes[] = {
        {100, "100", "1 × 10²"},        // the bound: ordinary in one box, a power in the other
        {100.5, "1 × 10²", "1 × 10²"},   // 1.005 × 10² is an exact half: to the even 1.00
        {101.5, "1.02 × 10²", "1.02 × 10²"},
        {99.8, "99.8", "99.8"},
        {0.01, "0.0100", "0.0100"},
        {0.00999, "9.99 × 10⁻³", "9.99 × 10⁻³"},
        {-2, "-2 × 10⁰", "-2 × 10⁰"},    // any negative slope
        {0, "0 × 10⁰", "0 × 10⁰"},
    };
    for (const auto &p : pentes) {
        EXPECT_EQ(texte_coefficient(p.k, Modele::Lineaire), u8(p.lineaire)) << p.k;
        EXPECT_EQ(texte_coefficient(p.k, Modele::Affine), u8(p.affine)) << p.k;
    }
    const struct
    {
        double b;
        const char *texte;
    } ordonnees[] = {
        {0, "0 × 10⁰"},   {-0.0, "0 × 10⁰"}, {0.0014, "1.4 × 10⁻³"}, {-0.005, "-5 × 10⁻³"},
        {0.01, "0.0100"},  {-0.05, "-0.0500"}, {99.9, "99.9"},         {100, "1 × 10²"},
        {-150, "-1.5 × 10²"},
    };
    for (const auto &o : ordonnees)
        EXPECT_EQ(texte_ordonnee(o.b), u8(o.texte)) << o.b;
}

TEST(NumberText, FixedAndShortTexts)
{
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
    const QString plusGrand = texte_fixe(std::numeric_limits<double>::max(), 3);
    EXPECT_EQ(plusGrand.size(), 313);
    EXPECT_TRUE(plusGrand.startsWith(QStringLiteral("17976931348623157")));
    EXPECT_TRUE(plusGrand.endsWith(QStringLiteral(".000")));

    EXPECT_EQ(texte_court(Nombre::reel(0.1)), "0.1");
    EXPECT_EQ(texte_court(Nombre::reel(0.125)), "0.125");
    EXPECT_EQ(texte_court(Nombre::reel(1.0)), "1.0");
    EXPECT_EQ(texte_court(Nombre::reel(0.0)), "0.0");
    EXPECT_EQ(texte_court(Nombre::entierZero()), "0");
}

TEST(NumberText, PowersOfTenAndOrdersOfMagnitude)
{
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
    for (const auto &c : cases)
        EXPECT_EQ(ordre_de_grandeur(c.v), c.m) << c.v;
}

// Qt and the C library follow the user's locale: a French one must not turn a
// decimal point into a comma, in the texts or in what the entries accept.
TEST(NumberText, TextsIgnoreTheLocale)
{
    const std::string avant = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "locale fr_FR.UTF-8 not installed";
    const QString textes[] = {
        arrondir_3_chiffres_significatifs(0.5), formater_concentration(0.0025), texte_concentration(12.345),
        scientific_to_unicode_notation(1.5), texte_coefficient(99.8, Modele::Affine), texte_r2(0.99971),
        texte_fixe(0.1, 3), texte_court(Nombre::reel(0.125)),
    };
    const SaisieConcentration point = lire_concentration("2.5e-3");
    const SaisieConcentration virgule = lire_concentration("2,5");
    std::setlocale(LC_ALL, avant.c_str());

    for (const QString &t : textes) {
        EXPECT_TRUE(t.contains(u'.')) << t.toStdString();
        EXPECT_FALSE(t.contains(u',')) << t.toStdString();
    }
    EXPECT_EQ(point.etat, SaisieConcentration::Etat::Nombre);
    EXPECT_EQ(point.valeur, 0.0025);
    EXPECT_EQ(virgule.etat, SaisieConcentration::Etat::Incorrecte);
}

} // namespace
} // namespace zelvaro
