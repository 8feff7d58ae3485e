#include "export/Equation.h"

#include "calibration/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace zelvaro {

namespace {

// x in e-notation with two decimals, then the mantissa without its trailing zeros
// and point, and the exponent in superscript: 0.005 → "5 × 10⁻³", 150 → "1.5 × 10²".
// A value that is not finite keeps its plain text.
QString puissanceDeDix(double x)
{
    std::array<char, 64> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x,
                                   std::chars_format::scientific, 2)
                         .ptr;
    std::string_view texte(tampon.data(), size_t(fin - tampon.data()));
    const size_t e = texte.find('e');
    if (e == std::string_view::npos)
        return QString::fromLatin1(texte.data(), qsizetype(texte.size()));
    std::string_view mantisse = texte.substr(0, e);
    while (mantisse.ends_with('0'))
        mantisse.remove_suffix(1);
    if (mantisse.ends_with('.'))
        mantisse.remove_suffix(1);
    std::string_view exposant = texte.substr(e + 1);
    if (exposant.starts_with('+'))
        exposant.remove_prefix(1);
    int puissance = 0;
    std::from_chars(exposant.data(), exposant.data() + exposant.size(), puissance);
    return QString::fromLatin1(mantisse.data(), qsizetype(mantisse.size())) + QStringLiteral(" × 10")
           + exposant_unicode(puissance);
}

// x with three significant figures: rounded (ties to even) at the third figure of
// the unrounded value and written with as many decimals as that figure needs, so
// 0.5 gives "0.500", 99.96 gives "100.0" and 1234 gives "1230".
QString troisChiffres(double x)
{
    if (x == 0)
        return QStringLiteral("0.00");
    if (!std::isfinite(x))
        return puissanceDeDix(x);
    const int p = int(std::floor(std::log10(std::abs(x))));
    const double f = std::pow(10.0, 2 - p);
    const double r = std::nearbyint(x * f) / f;
    std::array<char, 400> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), r,
                                   std::chars_format::fixed, std::max(0, 2 - p))
                         .ptr;
    return QString::fromLatin1(tampon.data(), qsizetype(fin - tampon.data()));
}

} // namespace

QString equationLoi(GenreModeleLoi genre, double k, double b)
{
    QString valeurK, texteB;
    if (genre == GenreModeleLoi::Lineaire) {
        valeurK = (k < 0.01 || k > 100) ? puissanceDeDix(k) : troisChiffres(k);
    } else {
        const double absB = std::abs(b);
        texteB = (b >= 0 ? QStringLiteral(" + ") : QStringLiteral(" - "))
                 + ((absB < 0.01 || absB >= 100) ? puissanceDeDix(absB) : troisChiffres(absB));
        valeurK = (k < 0.01 || k >= 100) ? puissanceDeDix(k) : troisChiffres(k);
    }
    return QStringLiteral("A = ") + valeurK + QStringLiteral(" x C ") + texteB;
}

} // namespace zelvaro
