/*
 * Writes the calibration equation for the workbook chart's title. Each coefficient appears either
 * in three significant figures or in superscript power-of-ten form, with cut-offs that differ
 * between the linear and affine models.
 */
#include "export/Equation.h"

#include "base/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zelvaro {

namespace {

// x in e-notation with a two-decimal mantissa, rewritten with a superscript
// exponent: 0.005 → "5 × 10⁻³", 150 → "1.5 × 10²".
QString puissanceDeDix(double x)
{
    if (!std::isfinite(x))
        return texte_non_fini();
    std::array<char, 64> tampon{};
    // Precision 2 gives two mantissa decimals: 150 becomes "1.50e+02" before the superscript
    // rewrite.
    const auto r = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x,
                                 std::chars_format::scientific, 2);
    // A failed conversion falls back to the same text as a non-finite value.
    if (r.ec != std::errc())
        return texte_non_fini();
    return scientific_to_unicode_notation(QString::fromLatin1(tampon.data(), qsizetype(r.ptr - tampon.data())));
}

} // namespace

QString equationLoi(GenreModeleLoi genre, double k, double b)
{
    QString valeurK, texteB;
    if (genre == GenreModeleLoi::Lineaire) {
        valeurK = (k < 0.01 || k > 100) ? puissanceDeDix(k) : arrondir_3_chiffres_significatifs(k);
    } else {
        const double absB = std::abs(b);
        // The sign comes from b and the number from |b|. For b = -0.0123 this gives " - ", then
        // 0.0123, which at or above 0.01 stays in significant figures.
        texteB = (b >= 0 ? QStringLiteral(" + ") : QStringLiteral(" - "))
                 + ((absB < 0.01 || absB >= 100) ? puissanceDeDix(absB) : arrondir_3_chiffres_significatifs(absB));
        valeurK = (k < 0.01 || k >= 100) ? puissanceDeDix(k) : arrondir_3_chiffres_significatifs(k);
    }
    return QStringLiteral("A = ") + valeurK + QStringLiteral(" x C ") + texteB;
}

} // namespace zelvaro
