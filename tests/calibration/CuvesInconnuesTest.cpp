// The unknown cuvettes X1 to X10: slots, the cuvette shown, its texts and the arrows.
#include "calibration/CuvesInconnues.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvaro {
namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// Plays `actions` with the line A = 100 × C: 'M' reads the cuvette shown at
// 0.1 × its number, '>' and '<' are the arrows, 'D' deletes the cuvette shown.
CuvesInconnues jouer(const std::string &actions)
{
    CuvesInconnues x;
    for (char a : actions) {
        if (a == 'M')
            x.mesurer(Nombre::reel(0.1 * x.numero()), 100, 0);
        else if (a == '>')
            x.suivante();
        else if (a == '<')
            x.precedente();
        else if (a == 'D')
            x.supprimer();
    }
    return x;
}

std::vector<double> lectures(const CuvesInconnues &x)
{
    std::vector<double> v;
    for (int i = 0; i < CuvesInconnues::kNombre; ++i)
        if (x.absorbance(i))
            v.push_back(x.absorbance(i)->valeur);
    return v;
}

TEST(CuvesInconnues, ArrowsAndSlotsAfterEachMove)
{
    const std::string dix = "M>M>M>M>M>M>M>M>M>M"; // X1 to X10 read, X10 shown
    const struct
    {
        std::string actions;
        int numero;
        bool gauche, droite;
        std::vector<double> lectures;
    } cases[] = {
        {"", 1, false, false, {}},
        {"M", 1, false, true, {0.1}},
        {"M>", 2, true, false, {0.1}},                  // an empty cuvette: no further
        {"M><", 1, false, false, {0.1}},                // back from an empty X2: still no further
        {"M>M", 2, true, true, {0.1, 0.2}},
        {"M>M<", 1, false, true, {0.1, 0.2}},
        {"M>M<>", 2, true, true, {0.1, 0.2}},
        {"M>M>", 3, true, false, {0.1, 0.2}},
        {"M>M>M>M>M>M>M>M>M", 9, true, true, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {"M>M>M>M>M>M>M>M>M>", 10, true, false, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {dix, 10, true, false, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}}, // no X11
        {dix + ">", 10, true, false, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {dix + "<", 9, true, true, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {"M<", 1, false, true, {0.1}},
        // Deletion: the later cuvettes move down, the cell shows the one before.
        {"M>M>M>M>M<<D", 2, true, true, {0.1, 0.2, 0.4, 0.5}},
        {"M>M<D", 1, false, true, {0.2}},
        {"MD", 1, false, false, {}},
        {dix + "<D", 8, true, true, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 1.0}},
        {dix + "D", 9, true, true, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {"M>M>D", 2, true, true, {0.1, 0.2}},           // deleting an empty cuvette shifts nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.actions);
        const CuvesInconnues x = jouer(c.actions);
        EXPECT_EQ(x.numero(), c.numero);
        EXPECT_EQ(x.fleche_gauche(), c.gauche);
        EXPECT_EQ(x.fleche_droite(), c.droite);
        const std::vector<double> v = lectures(x);
        ASSERT_EQ(v.size(), c.lectures.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_DOUBLE_EQ(v[i], c.lectures[i]) << i;
            ASSERT_TRUE(x.absorbance(int(i))) << "measured slots start at X1, without a gap";
            ASSERT_TRUE(x.concentration(int(i)));
            EXPECT_DOUBLE_EQ(*x.concentration(int(i)), c.lectures[i] / 100);
        }
        EXPECT_EQ(x.nombre_mesurees(), int(v.size()));
    }
}

TEST(CuvesInconnues, CellTextsOfAFreshAndOfAStoredReading)
{
    CuvesInconnues x;
    x.mesurer(Nombre::reel(0.1), 100, 0);
    EXPECT_EQ(x.texte_absorbance(), "0.100");
    EXPECT_EQ(x.texte_concentration(), u8("1.00 ×\u202F10⁻³"));
    x.mesurer(Nombre::reel(0.25), 99.8, 0.0014); // a second reading replaces the first
    EXPECT_EQ(x.texte_absorbance(), "0.250");
    EXPECT_EQ(x.texte_concentration(), u8("2.49 ×\u202F10⁻³"));
    ASSERT_TRUE(x.point_affiche());
    EXPECT_DOUBLE_EQ(x.point_affiche()->c, (0.25 - 0.0014) / 99.8);
    EXPECT_DOUBLE_EQ(x.point_affiche()->a, 0.25);

    // A new line reads every cuvette again and shows the stored reading.
    x.recalculer(50, 0);
    EXPECT_EQ(x.texte_absorbance(), "0.25");
    EXPECT_EQ(x.texte_concentration(), "5.00 ×\u202F10⁻³");

    // A clamped reading is the whole number 0; below the intercept, C is negative.
    x.suivante();
    EXPECT_EQ(x.texte_absorbance(), "");
    EXPECT_EQ(x.texte_concentration(), "");
    x.mesurer(Nombre::entierZero(), 100, 0.02);
    EXPECT_EQ(x.texte_absorbance(), "0.000");
    EXPECT_EQ(x.texte_concentration(), u8("-2.00 ×\u202F10⁻⁴"));
    x.precedente();
    x.suivante();
    EXPECT_EQ(x.texte_absorbance(), "0");
    x.recalculer(100, 0);
    EXPECT_EQ(x.texte_concentration(), "0.00");

    const char *legendes[] = {"X₁", "X₂", "X₃", "X₄", "X₅", "X₆", "X₇", "X₈", "X₉", "X₁₀"};
    CuvesInconnues y;
    for (int n = 1; n <= 10; ++n, y.suivante())
        EXPECT_EQ(y.texte_bouton(), u8(legendes[n - 1]));
}

// A slope of 0 gives no concentration: the reading is kept, the cell reads "—",
// there is no point to mark, and the next line with a slope brings it back.
TEST(CuvesInconnues, NoConcentrationWithoutASlope)
{
    EXPECT_FALSE(concentration_inconnue(0.25, 0, 0));
    EXPECT_FALSE(concentration_inconnue(0, 0, 0));
    EXPECT_FALSE(concentration_inconnue(0.25, 1e-320, -1e300));
    EXPECT_DOUBLE_EQ(*concentration_inconnue(0.25, 100, 0.05), 0.002);

    CuvesInconnues x;
    x.mesurer(Nombre::reel(0.25), 0, 0);
    EXPECT_EQ(x.texte_absorbance(), "0.250");
    EXPECT_EQ(x.texte_concentration(), u8("—"));
    EXPECT_TRUE(x.absorbance(0));
    EXPECT_FALSE(x.concentration(0));
    EXPECT_FALSE(x.point_affiche());
    EXPECT_EQ(x.nombre_mesurees(), 1);
    EXPECT_TRUE(x.fleche_droite()); // the arrows follow the readings
    x.suivante();
    x.mesurer(Nombre::reel(0.5), 0, 0);
    x.precedente();
    EXPECT_EQ(x.texte_concentration(), u8("—"));
    EXPECT_TRUE(x.fleche_droite());

    x.recalculer(99.8, 0.0014);
    EXPECT_EQ(x.texte_absorbance(), "0.25");
    EXPECT_EQ(x.texte_concentration(), u8("2.49 ×\u202F10⁻³"));
    EXPECT_TRUE(x.point_affiche());
    EXPECT_TRUE(x.concentration(1));
}

TEST(CuvesInconnues, DeletingTheOnlyCuvetteKeepsTheLastReadingAndClearingForgetsIt)
{
    CuvesInconnues x = jouer("M");
    x.supprimer();
    EXPECT_EQ(x.nombre_mesurees(), 0);
    EXPECT_EQ(x.texte_absorbance(), "");
    EXPECT_EQ(x.texte_bouton(), u8("X₁"));
    ASSERT_TRUE(x.derniere_lecture()); // a fit still redraws the markers of the cuvette shown
    EXPECT_FALSE(x.point_affiche());   // ... which, an empty slot, has none

    x = jouer("M>M>M");
    x.effacer();
    EXPECT_EQ(x.numero(), 1);
    EXPECT_EQ(x.nombre_mesurees(), 0);
    EXPECT_FALSE(x.derniere_lecture());
    EXPECT_FALSE(x.fleche_gauche());
    EXPECT_FALSE(x.fleche_droite());
    EXPECT_EQ(x.texte_concentration(), "");
    EXPECT_EQ(x.texte_bouton(), u8("X₁"));
}

} // namespace
} // namespace zelvaro
