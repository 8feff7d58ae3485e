// The exported texts, byte for byte. Expected number texts come from Python's
// repr() of the same doubles with "." replaced by "," (run once).
#include "export/DonneesExport.h"
#include "export/TexteExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zelvaro;

namespace {

// r tags a value as real; e tags it as an integer. The expected texts show the difference: e(0)
// prints "0" and r(0.0) prints "0,0".
Nombre r(double v) { return Nombre::reel(v); }
Nombre e(int v) { return Nombre{double(v), true}; }

// These wrap literal lists into vectors so that colonneReels and colonneEntiers can be called
// inline.
std::vector<Nombre> reels(std::initializer_list<double> v) { return colonneReels(std::vector<double>(v)); }
std::vector<Nombre> entiers(std::initializer_list<int> v) { return colonneEntiers(std::vector<int>(v)); }

// A kinetics run every 30 s from 30 s, plus readings at 125 s and 245 s, whose
// minutes do not give the seconds back exactly.
const std::vector<int> kSecondes = {30, 60, 90, 125, 245};

// Each second count becomes real minutes by dividing by 60.0. For example, 125 gives 2.0833…,
// which comes back from the model export as 125,00000000000001, and 245 comes back as
// 244,99999999999997.
std::vector<Nombre> minutes(const std::vector<int> &secondes)
{
    std::vector<Nombre> m;
    for (int s : secondes)
        m.push_back(r(s / 60.0));
    return m;
}

DonneesCinetique cinetique()
{
    DonneesCinetique d;
    d.temps_seconde = colonneEntiers(kSecondes);
    d.absorbances = {r(0.412), e(0), r(0.0), r(0.7), r(0.75)};
    d.modele_affiche = true;
    d.temps_min_modele = minutes(kSecondes);
    d.abs_modele = reels({0.4567, 0.1235, 0.1245, 0.5, 0.9995});
    d.x_lasso_min = minutes({30, 125});
    d.y_lasso = {r(0.412), r(0.7)};
    return d;
}

// The concentrations run from 2.5e-06 to 1.0, so both fixed and exponent texts appear. The
// selection is three of the five points in stored order, and it includes the real 0.0 absorbance.
DonneesLoi loi()
{
    DonneesLoi d;
    d.concentrations = reels({0.001, 0.0025, 5e-05, 1.0, 2.5e-06});
    d.absorbances = {r(0.123), r(0.3), e(0), r(1.0), r(0.0)};
    d.x_lasso = reels({0.0025, 1.0, 2.5e-06});
    d.y_lasso = {r(0.3), r(1.0), r(0.0)};
    return d;
}

} // namespace

// Each case pins the exact text. Integers print with no decimal part, while reals always show one
// ("1,0", "30,0"). Small and large reals switch to an exponent form: 0.0001 stays fixed but
// 9.9999e-05 does not, and 9999999999999998.0 stays fixed but 1e16 does not. A mantissa with no
// decimals keeps no comma ("5e-05", "1e+16"). The trace labels a failure with the expected text.
TEST(TexteNombre, ShortestRoundTripWithDecimalComma)
{
    struct Cas
    {
        Nombre n;
        const char *texte;
    };
    const Cas cas[] = {
        {e(415), "415"},
        {e(0), "0"},
        {r(0.0), "0,0"},
        {r(0.123), "0,123"},
        {r(1.0), "1,0"},
        {r(0.5), "0,5"},
        {r(0.0025), "0,0025"},
        {r(5e-05), "5e-05"},
        {r(2.5e-06), "2,5e-06"},
        {r(30.0), "30,0"},
        {r(125.00000000000001), "125,00000000000001"},
        {r(0.30000000000000004), "0,30000000000000004"},
        {r(244.99999999999997), "244,99999999999997"},
        {r(123456.789), "123456,789"},
        {r(1e16), "1e+16"},
        {r(9999999999999998.0), "9999999999999998,0"},
        {r(0.0001), "0,0001"},
        {r(9.9999e-05), "9,9999e-05"},
        {r(1.5e300), "1,5e+300"},
        {r(5e-324), "5e-324"},
        {r(-0.0025), "-0,0025"},
        {r(-2.5e-07), "-2,5e-07"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(texteNombre(c.n), c.texte);
    }
}

// Only one of these ties is exact: 0.0625 × 1000 is 62.5, which goes to the even 62. A small
// negative value comes out as "0,0", with no minus sign.
TEST(TexteNombre, ModelValuesRoundToThreeDecimalsTiesToEven)
{
    // Python: round(v * 1000) / 1000.
    const std::pair<double, const char *> cas[] = {
        {0.4567, "0,457"}, {0.1235, "0,124"}, {0.1245, "0,124"}, {0.5, "0,5"},
        {0.9995, "1,0"},   {-0.0004, "0,0"},  {0.0625, "0,062"},
    };
    for (const auto &[v, texte] : cas) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(texteNombre(r(arrondi3Decimales(v))), texte);
    }
}

// On the clipboard, columns are tab separated, rows are joined by "\n" with none after the last,
// and the header is "λ" over a "nm" units row. In the file, columns are separated by ";", every
// row ends with "\r\n", and the header is spelled "Lambda". The integer-tagged 0 at 480 nm prints
// as "0".
TEST(TexteExport, SpectrumOfEachSensorWithAClampedReading)
{
    DonneesSpectre as7341{entiers({415, 445, 480, 515, 555, 590, 630, 680}),
                          {r(0.123), r(0.5), e(0), r(1.0), r(0.75), r(0.25), r(0.075), r(0.061)}};
    EXPECT_EQ(textePressePapiers(Jeu::Spectre, pointsSpectre(as7341)),
              QStringLiteral("λ\tA\nnm\t\n415\t0,123\n445\t0,5\n480\t0\n515\t1,0\n555\t0,75\n590\t0,25\n"
                             "630\t0,075\n680\t0,061"));
    EXPECT_EQ(octetsCsv(Jeu::Spectre, pointsSpectre(as7341)),
              QByteArray("Lambda;A\r\nnm;\r\n415;0,123\r\n445;0,5\r\n480;0\r\n515;1,0\r\n555;0,75\r\n"
                         "590;0,25\r\n630;0,075\r\n680;0,061\r\n"));

    DonneesSpectre as7262{entiers({450, 500, 550, 570, 600, 650}),
                          {e(0), r(0.2), r(0.35), r(0.5), r(0.125), r(0.07)}};
    EXPECT_EQ(textePressePapiers(Jeu::Spectre, pointsSpectre(as7262)),
              QStringLiteral("λ\tA\nnm\t\n450\t0\n500\t0,2\n550\t0,35\n570\t0,5\n600\t0,125\n650\t0,07"));
    EXPECT_EQ(octetsCsv(Jeu::Spectre, pointsSpectre(as7262)),
              QByteArray("Lambda;A\r\nnm;\r\n450;0\r\n500;0,2\r\n550;0,35\r\n570;0,5\r\n600;0,125\r\n650;0,07\r\n"));
}

TEST(TexteExport, SpectrumBeforeAnyMeasurement)
{
    // Nothing to copy; the file holds its two header rows.
    EXPECT_FALSE(textePressePapiers(Jeu::Spectre, pointsSpectre({})));
    // A single point yields no clipboard text either, just as no points do.
    EXPECT_FALSE(textePressePapiers(Jeu::Spectre, pointsSpectre({entiers({415}), {r(0.2)}})));
    EXPECT_EQ(octetsCsv(Jeu::Spectre, pointsSpectre({})), QByteArray("Lambda;A\r\nnm;\r\n"));
}

// Tous keeps all five points in stored order, and Selection keeps the lasso pairs. Unlike the
// spectrum, these clipboard texts end with "\n".
TEST(TexteExport, CalibrationAllPointsAndSelection)
{
    const DonneesLoi d = loi();
    EXPECT_EQ(textePressePapiers(Jeu::Loi, pointsLoi(d, ChoixLoi::Tous)),
              QStringLiteral("C\tA\nmol/L\t\n0,001\t0,123\n0,0025\t0,3\n5e-05\t0\n1,0\t1,0\n2,5e-06\t0,0\n"));
    EXPECT_EQ(octetsCsv(Jeu::Loi, pointsLoi(d, ChoixLoi::Tous)),
              QByteArray("C;A\r\nmol/L;\r\n0,001;0,123\r\n0,0025;0,3\r\n5e-05;0\r\n1,0;1,0\r\n2,5e-06;0,0\r\n"));
    EXPECT_EQ(textePressePapiers(Jeu::Loi, pointsLoi(d, ChoixLoi::Selection)),
              QStringLiteral("C\tA\nmol/L\t\n0,0025\t0,3\n1,0\t1,0\n2,5e-06\t0,0\n"));
    EXPECT_EQ(octetsCsv(Jeu::Loi, pointsLoi(d, ChoixLoi::Selection)),
              QByteArray("C;A\r\nmol/L;\r\n0,0025;0,3\r\n1,0;1,0\r\n2,5e-06;0,0\r\n"));
}

// The clipboard goes through pointsCinetique and the file through pointsCsvCinetique. Only the
// model choice shows them differ.
TEST(TexteExport, KineticsReadingsModelAndSelection)
{
    const DonneesCinetique d = cinetique();
    // Readings: whole seconds.
    EXPECT_EQ(textePressePapiers(Jeu::Cinetique, pointsCinetique(d, ChoixCinetique::Mesures)),
              QStringLiteral("t\tA\ns\t\n30\t0,412\n60\t0\n90\t0,0\n125\t0,7\n245\t0,75\n"));
    EXPECT_EQ(octetsCsv(Jeu::Cinetique, pointsCsvCinetique(d, ChoixCinetique::Mesures)),
              QByteArray("t;A\r\ns;\r\n30;0,412\r\n60;0\r\n90;0,0\r\n125;0,7\r\n245;0,75\r\n"));
    // Model: minutes times 60 as reals; the clipboard keeps the stored values,
    // the file rounds them to 3 decimals.
    EXPECT_EQ(textePressePapiers(Jeu::Cinetique, pointsCinetique(d, ChoixCinetique::Modele)),
              QStringLiteral("t\tA\ns\t\n30,0\t0,4567\n60,0\t0,1235\n90,0\t0,1245\n125,00000000000001\t0,5\n"
                             "244,99999999999997\t0,9995\n"));
    EXPECT_EQ(octetsCsv(Jeu::Cinetique, pointsCsvCinetique(d, ChoixCinetique::Modele)),
              QByteArray("t;A\r\ns;\r\n30,0;0,457\r\n60,0;0,124\r\n90,0;0,124\r\n125,00000000000001;0,5\r\n"
                         "244,99999999999997;1,0\r\n"));
    // Selection: as stored, in its own order.
    EXPECT_EQ(textePressePapiers(Jeu::Cinetique, pointsCinetique(d, ChoixCinetique::Selection)),
              QStringLiteral("t\tA\ns\t\n30,0\t0,412\n125,00000000000001\t0,7\n"));
    EXPECT_EQ(octetsCsv(Jeu::Cinetique, pointsCsvCinetique(d, ChoixCinetique::Selection)),
              QByteArray("t;A\r\ns;\r\n30,0;0,412\r\n125,00000000000001;0,7\r\n"));
}

// The counts follow the shorter column of each pair. Readings have 5 times against 6 absorbances,
// giving 5. The model has 5 minutes against 4 values, giving 4. The selection has 3 times against
// 2 values, giving 2.
TEST(DonneesExport, ColumnsPairUpToTheShorter)
{
    // A reading whose time is not there yet, a model one value short, a
    // selection with an extra time: only complete pairs leave.
    DonneesCinetique d = cinetique();
    d.absorbances.push_back(r(0.8));
    d.abs_modele.pop_back();
    d.x_lasso_min.push_back(r(5.0));
    EXPECT_EQ(pointsCinetique(d, ChoixCinetique::Mesures).size(), 5u);
    EXPECT_EQ(pointsCinetique(d, ChoixCinetique::Modele).size(), 4u);
    EXPECT_EQ(pointsCinetique(d, ChoixCinetique::Selection).size(), 2u);

    // With no wavelengths yet, the two absorbances have no partners.
    DonneesSpectre avantCapteur{{}, {r(0.1), r(0.2)}};
    EXPECT_TRUE(pointsSpectre(avantCapteur).empty());

    // Concentrations alone, with no absorbance, count as having no measurement.
    DonneesLoi sansAbsorbance{reels({0.1, 0.2}), {}, {}, {}};
    EXPECT_TRUE(sansMesureLoi(sansAbsorbance));
}

// colonneSelection looks up each selected pair among the stored points to recover its tag. When
// two stored points share 0.002 and 0, the second selected pair takes the second stored point, so
// the matches are used in order. A pair with no match comes back as real. The output follows
// ySel's length: two values come back when xSel has one.
TEST(DonneesExport, ASelectionKeepsTheTagsOfItsPoints)
{
    // Points with a clamped 0 and a measured 0.0 at the same concentration; the
    // selection takes some of them in order.
    const std::vector<double> x = {0.001, 0.002, 0.002, 0.003};
    const std::vector<Nombre> y = {r(0.1), Nombre::entierZero(), r(0.0), r(0.3)};
    const struct
    {
        const char *nom;
        std::vector<double> xSel, ySel;
        std::vector<Nombre> attendu;
    } cas[] = {
        {"the clamped 0 stays whole", {0.002, 0.003}, {0.0, 0.3}, {Nombre::entierZero(), r(0.3)}},
        {"the second 0 is the measured one", {0.002, 0.002}, {0.0, 0.0}, {Nombre::entierZero(), r(0.0)}},
        {"a pair found nowhere stays real", {0.001, 0.004}, {0.1, 0.0}, {r(0.1), r(0.0)}},
        {"a value short of its time", {0.001}, {0.1, 0.3}, {r(0.1), r(0.3)}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(colonneSelection(c.xSel, c.ySel, x, y), c.attendu);
    }
}

// The calibration offers a choice only for a selection strictly between 0 and the 5 points. For
// kinetics, the first field follows modele_affiche, and the second is true only with a shown model
// and a non-empty selection.
TEST(DonneesExport, WhenTheExportsAsk)
{
    // Calibration of 5 points: only a strict, non-empty selection is offered.
    const std::pair<std::size_t, bool> loiCas[] = {{0, false}, {3, true}, {5, false}};
    for (const auto &[selection, demander] : loiCas) {
        SCOPED_TRACE(selection);
        DonneesLoi d = loi();
        // The lasso columns are filled with a repeated placeholder because only their length
        // matters here.
        d.x_lasso.assign(selection, r(0.1));
        d.y_lasso.assign(selection, r(0.2));
        EXPECT_EQ(demanderChoixLoi(d), demander);
    }

    // Kinetics: only a shown model asks; the selection adds its choice.
    struct CasCinetique
    {
        bool modele;
        std::size_t selection;
        QuestionCinetique attendu;
    };
    const CasCinetique cinCas[] = {
        {false, 0, {false, false}},
        {false, 3, {false, false}},
        {true, 0, {true, false}},
        {true, 3, {true, true}},
    };
    for (const CasCinetique &c : cinCas) {
        SCOPED_TRACE(std::to_string(c.modele) + "/" + std::to_string(c.selection));
        DonneesCinetique d = cinetique();
        d.modele_affiche = c.modele;
        d.x_lasso_min.assign(c.selection, r(0.5));
        d.y_lasso.assign(c.selection, r(0.2));
        EXPECT_EQ(questionCinetique(d), c.attendu);
    }
}
