#include "base/Arrondi.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zelvaro {

namespace {

constexpr std::array<double, 16> kPuissances = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The exact way: the correctly rounded decimal text (ties to even on the exact
// binary value), read back as the nearest double.
double arrondiExact(double v, int decimales)
{
    std::array<char, 400> texte{};
    const auto ecrit = std::to_chars(texte.data(), texte.data() + texte.size(), v,
                                     std::chars_format::fixed, decimales);
    if (ecrit.ec != std::errc())
        return v;
    double resultat = v;
    const auto lu = std::from_chars(texte.data(), ecrit.ptr, resultat);
    return lu.ec == std::errc() ? resultat : v;
}

// `decimales` held to 0 to 15.
int bornees(int decimales)
{
    return decimales < 0 ? 0 : decimales >= int(kPuissances.size()) ? int(kPuissances.size()) - 1 : decimales;
}

} // namespace

double arrondirDecimales(double v, int decimales)
{
    if (!std::isfinite(v))
        return v;
    decimales = bornees(decimales);
    const double echelle = kPuissances[size_t(decimales)];
    // Fast way: scale, round, scale back. The product carries at most half an
    // ulp of error, so it decides alone unless it lies that close to a tie;
    // dividing an integer by a power of ten then gives the nearest double.
    const double produit = v * echelle;
    if (std::abs(produit) < 0x1p52) {
        const double entier = std::nearbyint(produit);
        const double ecart = std::abs(std::abs(produit - entier) - 0.5);
        const double ulp = std::nextafter(std::abs(produit), std::numeric_limits<double>::infinity())
                           - std::abs(produit);
        if (ecart > 4 * ulp)
            return entier / echelle;
    }
    return arrondiExact(v, decimales);
}

double arrondirParEchelle(double v, int decimales)
{
    const double echelle = kPuissances[size_t(bornees(decimales))];
    return std::nearbyint(v * echelle) / echelle;
}

} // namespace zelvaro
