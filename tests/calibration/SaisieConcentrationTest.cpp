// What the concentration entries accept.
#include "calibration/SaisieConcentration.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

// Each case must parse as a number equal to the expected double. Surrounding whitespace, a leading
// sign, a lone leading or trailing point, leading zeros and an exponent in either case are all
// accepted.
TEST(SaisieConcentration, DecimalNumbersWithAPointAreAccepted)
{
    const struct
    {
        const char *texte;
        double valeur;
    } cases[] = {
        {"0.0025", 0.0025}, {"2.5e-3", 0.0025}, {"2.5E-3", 0.0025}, {"1e3", 1000}, {"+2", 2},
        {"-1", -1},         {"0", 0},           {".5", 0.5},        {"5.", 5},     {"  0.5 ", 0.5},
        {"\t7\n", 7},       {"12e+0", 12},      {"007", 7},
    };
    for (const auto &c : cases) {
        const SaisieConcentration s = lire_concentration(QString::fromUtf8(c.texte));
        EXPECT_EQ(s.etat, SaisieConcentration::Etat::Nombre) << c.texte;
        EXPECT_EQ(s.valeur, c.valeur) << c.texte;
    }
}

TEST(SaisieConcentration, EverythingElseIsRefused)
{
    // Each text here must give Incorrecte rather than Vide. Whitespace-only input counts as
    // incorrect even though trimming leaves it empty, and values beyond a double's range, such as
    // 1e400 or 1e-400, are refused.
    const char *refuses[] = {
        "2,5", "1 000", "1,000", "1_000", "1'000",          // commas and grouped digits
        "nan", "NaN", "inf", "-inf", "infinity", "Infinity", // words
        "1e400", "-1e400", "1e-400",                         // beyond a double
        "0x1p3", "0x10",                                     // hexadecimal
        " ", "   ", "abc", "1e", "e5", ".", "-", "+", "1.2.3", "2.5e-3x", "0.5 mol", "--1", "1e2.5",
        "\u22122", "\u0663", "\uFF11",                       // minus sign, Arabic and full-width digits
    };
    for (const char *t : refuses)
        EXPECT_EQ(lire_concentration(QString::fromUtf8(t)).etat, SaisieConcentration::Etat::Incorrecte) << t;
    // Only a null or zero-length text gives Vide. A lone space, listed above, gives Incorrecte.
    EXPECT_EQ(lire_concentration(QString()).etat, SaisieConcentration::Etat::Vide);
    EXPECT_EQ(lire_concentration("").etat, SaisieConcentration::Etat::Vide);
}

} // namespace
} // namespace zelvaro
