// The calibration's number texts (the equation box's coefficients) and its
// entries, whatever the locale.
#include "base/NumberText.h"
#include "calibration/AjustementLoi.h"
#include "calibration/SaisieConcentration.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace zelvaro {
namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The slope and the intercept of the equation box, at the thresholds of each model.
TEST(TextesLoi, CoefficientAndInterceptTexts)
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

// Qt and the C library follow the user's locale: a French one must not turn a
// decimal point into a comma, in the texts or in what the entries accept.
TEST(TextesLoi, TextsIgnoreTheLocale)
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
