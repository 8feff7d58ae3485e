// The calibration line: slopes, intercepts and R² against exact least squares,
// the refusals, and the texts of the equation box.
#include "calibration/AjustementLoi.h"

#include "FitReference.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvaro {
namespace {

// The expected texts hold superscripts, × and accents, so the literals are converted from UTF-8
// rather than Latin-1.
QString u8(const char *s) { return QString::fromUtf8(s); }

TEST(AjustementLoi, MatchesTheReferenceFitsAndTheirTexts)
{
    for (const FitReference &r : fitReferences()) {
        SCOPED_TRACE(r.name);
        // r.affine chooses the model. The fit must echo that model back in fit.modele.
        const Modele modele = r.affine ? Modele::Affine : Modele::Lineaire;
        const ResultatAjustement res = ajuster(modele, r.c, r.a);
        ASSERT_EQ(res.refus, RefusAjustement::Aucun);
        ASSERT_TRUE(res.ajustement);
        const LawFit &fit = *res.ajustement;
        EXPECT_EQ(fit.modele, modele);
        // EXPECT_DOUBLE_EQ allows only a few units in the last place on the slope.
        EXPECT_DOUBLE_EQ(fit.k, r.k);
        // b is the difference of much larger sums: compare on the absorbances' scale.
        const double echelle = *std::max_element(r.a.begin(), r.a.end(), [](double x, double y) {
            return std::abs(x) < std::abs(y);
        });
        EXPECT_NEAR(fit.b, r.b, 1e-14 * std::max(1.0, std::abs(echelle)));
        if (!r.affine) {
            // A linear fit sets the intercept to exactly zero, not to a small residue.
            EXPECT_EQ(fit.b, 0.0);
        }
        // The fit may leave R² empty, for example when it is undefined. Its presence must match
        // the reference before any value is compared.
        ASSERT_EQ(fit.r2.has_value(), r.r2.has_value());
        if (r.r2) {
            EXPECT_NEAR(*fit.r2, *r.r2, 1e-12);
        }

        EXPECT_EQ(texte_coefficient(fit.k, modele), u8(r.kText));
        if (r.affine) {
            EXPECT_EQ(texte_ordonnee(fit.b), u8(r.bText));
        }
        EXPECT_EQ(texte_r2(fit.r2), u8(r.r2Text));
    }
}

TEST(AjustementLoi, RefusesWhatDeterminesNoLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *nom;
        Modele modele;
        std::vector<double> c, a;
        RefusAjustement refus;
    } cases[] = {
        {"no point", Modele::Affine, {}, {}, RefusAjustement::SansPoint},
        {"one point", Modele::Lineaire, {0.002}, {0.2}, RefusAjustement::UnSeulPoint},
        {"one pair of two lists", Modele::Affine, {0.002, 0.003}, {0.2}, RefusAjustement::UnSeulPoint},
        {"every concentration 0, linear", Modele::Lineaire, {0, 0, 0}, {0.1, 0.2, 0.3},
         RefusAjustement::ConcentrationsNulles},
        {"every concentration 0, affine", Modele::Affine, {0, 0}, {0.1, 0.2}, RefusAjustement::ConcentrationsEgales},
        {"equal concentrations, affine", Modele::Affine, {0.1, 0.1, 0.1}, {0.1, 0.2, 0.3},
         RefusAjustement::ConcentrationsEgales},
        {"not a number", Modele::Affine, {0.001, nan}, {0.1, 0.2}, RefusAjustement::ValeursNonFinies},
        {"infinite absorbance", Modele::Lineaire, {0.001, 0.002}, {inf, 0.2}, RefusAjustement::ValeursNonFinies},
        {"a slope beyond the doubles", Modele::Affine, {0, 1e-300}, {0, 1e300}, RefusAjustement::ValeursNonFinies},
    };
    for (const auto &c : cases) {
        const ResultatAjustement r = ajuster(c.modele, c.c, c.a);
        EXPECT_EQ(r.refus, c.refus) << c.nom;
        EXPECT_FALSE(r.ajustement) << c.nom;
        // Only the empty-input refusal is silent, with an empty message. Every other reason has
        // text to show.
        const bool silencieux = c.refus == RefusAjustement::SansPoint;
        EXPECT_EQ(message_refus(c.refus).isEmpty(), silencieux) << c.nom;
    }
    EXPECT_EQ(message_refus(RefusAjustement::UnSeulPoint), u8("La modélisation nécessite un minimum de deux points."));

    // Equal concentrations other than 0 still give a line through the origin.
    const ResultatAjustement origine = ajuster(Modele::Lineaire, std::vector<double>{0.5, 0.5},
                                               std::vector<double>{0.2, 0.3});
    // Through the origin k = Σca / Σc² = (0.5×0.2 + 0.5×0.3) / (0.25 + 0.25) = 0.25 / 0.5 = 0.5.
    ASSERT_TRUE(origine.ajustement);
    EXPECT_DOUBLE_EQ(origine.ajustement->k, 0.5);
}

TEST(AjustementLoi, EquationBoxLines)
{
    const std::vector<double> c{0.001, 0.002, 0.003, 0.004, 0.005};
    const std::vector<double> a{0.101, 0.201, 0.299, 0.405, 0.498};
    // Five near-proportional standards give k ≈ 99.8 and b ≈ 1.4 × 10⁻³. The box shows them to
    // three significant figures with the inverse concentration unit.
    const LawFit affine = *ajuster(Modele::Affine, c, a).ajustement;
    EXPECT_EQ(lignes_equation(affine, u8("mol.L⁻¹"), false),
              QStringList({"A = k x C + b", u8("k = 99.8 L.mol⁻¹"), u8("b = 1.4 × 10⁻³")}));
    // Only the last argument changes, and it appends the R² line as a fourth entry.
    EXPECT_EQ(lignes_equation(affine, u8("mol.L⁻¹"), true),
              QStringList({"A = k x C + b", u8("k = 99.8 L.mol⁻¹"), u8("b = 1.4 × 10⁻³"), u8("R² = 0.9997")}));

    // Points (1, 100) and (2, 200) give k = (100 + 400) / (1 + 4) = 100. The whole number prints
    // without decimals and the linear box has no b line.
    const LawFit lineaire = *ajuster(Modele::Lineaire, std::vector<double>{1, 2}, std::vector<double>{100, 200}).ajustement;
    EXPECT_EQ(lignes_equation(lineaire, u8("g.L⁻¹"), false), QStringList({"A = k x C", u8("k = 100 L.g⁻¹")}));
    EXPECT_EQ(nom_modele(Modele::Lineaire), "lineaire");
    EXPECT_EQ(nom_modele(Modele::Affine), "affine");

    const struct
    {
        const char *unite, *uniteK;
    } unites[] = {
        {"mol.L⁻¹", " L.mol⁻¹"}, {"mmol.L⁻¹", " L.mmol⁻¹"}, {"g.L⁻¹", " L.g⁻¹"}, {"mg.L⁻¹", " L.mg⁻¹"},
    };
    // The coefficient unit is the concentration unit inverted, with a leading space: "mol.L⁻¹"
    // becomes " L.mol⁻¹".
    for (const auto &u : unites)
        EXPECT_EQ(unite_coefficient(u8(u.unite)), u8(u.uniteK)) << u.unite;
}

} // namespace
} // namespace zelvaro
