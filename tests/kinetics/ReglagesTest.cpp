// Rules of the three settings fields and the schedule's texts and counts.
#include "kinetics/Calendrier.h"
#include "kinetics/Reglages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelvaro {
namespace {

// Each case steps `valeur` once up and once down by 5. A result outside the range goes to the
// minimum going up and to the maximum going down. For example, delay 60 + 5 gives 0, duration 118
// + 5 = 123 gives 5, 7 − 5 = 2 gives 120, and 500 − 5 = 495 still gives 120. An off-step value
// moves by 5 without being snapped: 7 up gives 12.
TEST(ReglagesCinetique, ArrowsStepAndWrapAtBothEnds)
{
    struct Cas
    {
        PlageReglage plage;
        // `haut` and `bas` are the values expected after one step up and one step down.
        int valeur, haut, bas;
    };
    const Cas cas[] = {
        {kPlageDelai, 0, 5, 60},     {kPlageDelai, 30, 35, 25},   {kPlageDelai, 60, 0, 55},
        {kPlageDeltaT, 5, 10, 120},  {kPlageDeltaT, 120, 5, 115}, {kPlageDuree, 20, 25, 15},
        // Typed durations off the step or outside the range.
        {kPlageDuree, 7, 12, 120},   {kPlageDuree, 118, 5, 113},  {kPlageDuree, 500, 5, 120},
        {kPlageDuree, 0, 5, 120},    {kPlageDuree, 2, 7, 120},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(valeurSuivante(c.plage, c.valeur), c.haut);
        EXPECT_EQ(valeurPrecedente(c.plage, c.valeur), c.bas);
    }
}

// The check takes only ASCII digits and sets no length limit: the empty field and a twenty-digit
// number both pass. Sizes are judged later by `lireReglages` and `dureeTropLongue`.
TEST(ReglagesCinetique, DurationFieldTakesDigitsOnly)
{
    for (const char16_t *accepte : {u"", u"0", u"7", u"150", u"007", u"99999999999999999999"})
        EXPECT_TRUE(valider_entree(QStringView(accepte))) << QString::fromUtf16(accepte).toStdString();
    // Letters, signs, separators, blanks, and digits of other scripts.
    for (const char16_t *refuse : {u"a", u"-", u"-5", u"1a", u"1.5", u"1,5", u" 1", u"1 ", u"+3", u"\u00b2",
                                   u"\u0661", u"\uff11"})
        EXPECT_FALSE(valider_entree(QStringView(refuse))) << QString::fromUtf16(refuse).toStdString();
}

// Digits are read as decimal with leading zeros dropped, so "007" gives 7. 35791393 is the largest
// duration read, equal to `kDureeMaximale`, and one more is refused.
TEST(ReglagesCinetique, FieldTextsReadAtTheStart)
{
    struct Cas
    {
        const char16_t *delai, *deltaT, *duree;
        std::optional<ReglagesCinetique> attendu;
    };
    const Cas cas[] = {
        {u"30", u"30", u"20", ReglagesCinetique{30, 30, 20}},
        {u"0", u"5", u"007", ReglagesCinetique{0, 5, 7}},
        {u"45", u"10", u"500", ReglagesCinetique{45, 10, 500}},
        {u"30", u"30", u"0", ReglagesCinetique{30, 30, 0}}, // read; the start refuses it with its message
        {u"30", u"30", u"00", ReglagesCinetique{30, 30, 0}},
        {u"60", u"120", u"35791393", ReglagesCinetique{60, 120, kDureeMaximale}},
        // Not read: an empty duration, or one too large for a run.
        {u"30", u"30", u"", std::nullopt},
        {u"30", u"30", u"35791394", std::nullopt},
        {u"30", u"30", u"2147483648", std::nullopt},
        {u"30", u"30", u"99999999999999999999", std::nullopt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(QString::fromUtf16(c.duree).toStdString());
        EXPECT_EQ(lireReglages(QStringView(c.delai), QStringView(c.deltaT), QStringView(c.duree)), c.attendu);
    }
}

// Leading zeros do not hide a duration over the limit ("0035791394"). The empty field and text
// with a letter are never reported as too long.
TEST(ReglagesCinetique, ADurationTooLongForARunIsToldApart)
{
    // From an empty field, which the start ignores, and from a duration it takes.
    const std::pair<const char16_t *, bool> cas[] = {
        {u"35791394", true}, {u"2147483648", true}, {u"99999999999999999999", true}, {u"0035791394", true},
        {u"35791393", false}, {u"0", false}, {u"", false}, {u"12a", false},
    };
    for (const auto &[duree, tropLongue] : cas)
        EXPECT_EQ(dureeTropLongue(QStringView(duree)), tropLongue) << QString::fromUtf16(duree).toStdString();
}

TEST(ReglagesCinetique, FieldFontFollowsTheScaleFactor)
{
    // The listed factors map to their own sizes. A factor off those steps, as 1.1, gets 25, the
    // size of 1.75 and 2.0.
    const std::pair<double, int> cas[] = {{1.0, 17}, {1.25, 20}, {1.5, 23}, {1.75, 25}, {1.1, 25}, {2.0, 25}};
    for (auto [facteur, taille] : cas)
        EXPECT_EQ(taillePoliceChamps(facteur), taille) << facteur;
}

TEST(CalendrierCinetique, ReadingsOfACompleteRun)
{
    struct Cas
    {
        int duree, delta_t, mesures;
    };
    // The count is the whole number of steps in the run plus the first reading. 20 min every 30 s
    // is 1200 / 30 = 40 steps, giving 41 readings. 5 min every 120 s is 300 / 120, down to 2,
    // giving 3 readings. 1 min every 120 s gives only the first reading.
    const Cas cas[] = {{20, 30, 41}, {5, 120, 3}, {1, 120, 1}, {7, 30, 15}, {120, 5, 1441}, {1, 30, 3}};
    for (const Cas &c : cas)
        EXPECT_EQ(nombreDeMesures(c.duree, c.delta_t), c.mesures) << c.duree << " min every " << c.delta_t;

    const ReglagesCinetique defaut;
    EXPECT_EQ(tempsNominalSecondes(defaut, 0), 30);
    // Reading 40 falls 1200 s after reading 0, 40 steps of 30 s. Minutes are seconds over 60, so
    // 1230 s is 20.5 min.
    EXPECT_EQ(tempsNominalSecondes(defaut, 40), 1230);
    EXPECT_EQ(tempsNominalMinutes(defaut, 0), 0.5);
    EXPECT_EQ(tempsNominalMinutes(defaut, 40), 20.5);
    // With no delay and a 5 s step, reading 1 is at 5 s. The exact comparison needs the minutes to
    // equal 5.0 / 60 to the last bit.
    EXPECT_EQ(tempsNominalMinutes(ReglagesCinetique{0, 5, 1}, 1), 5.0 / 60);
}

TEST(CalendrierCinetique, ClockTexts)
{
    struct Cas
    {
        double secondes;
        const char *texte;
    };
    // Seconds are cut, not rounded: 59.999 shows 00:00:59. Hours take more than two digits
    // (100:00:05). Negative values and NaN show 00:00:00.
    const Cas cas[] = {
        {30, "00:00:30"},       {754.2, "00:12:34"},   {360005, "100:00:05"},  {0, "00:00:00"},
        {0.999, "00:00:00"},    {59.999, "00:00:59"},  {3599.99, "00:59:59"},  {3600, "01:00:00"},
        {1200, "00:20:00"},     {-0.4, "00:00:00"},    {-3600, "00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(texteHorloge(c.secondes).toStdString(), c.texte) << c.secondes;
    // The integer overload shows a negative count as zero too.
    EXPECT_EQ(texteHorloge(-5LL).toStdString(), "00:00:00");
}

} // namespace
} // namespace zelvaro
