/*
 * Builds locale-free number texts with std::to_chars in fixed, scientific or shortest form, and
 * maps exponent digits onto superscript or subscript characters. ordre_de_grandeur and
 * puissance_de_dix give a value's power of ten. The three-significant-figure and mantissa forms
 * use it to choose their decimals and scaling. The public formats send a non-finite value to the
 * dash text.
 */
#include "base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zelvaro {

namespace {

// Each character of n's decimal text replaced through `digits` (0 to 9) and `minus`.
QString mapDigits(long long n, const std::array<char16_t, 10> &digits, char16_t minus)
{
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    if (ec != std::errc()) // 24 characters hold any long long; never show the buffer
        return QString();
    QString text;
    // An integer's to_chars text holds only '-' and '0' to '9', so each character is either the
    // minus or an index into the map.
    for (const char *c = buffer.data(); c != end; ++c)
        text.append(*c == '-' ? QChar(minus) : QChar(digits[std::size_t(*c - '0')]));
    return text;
}

// Room for any double in fixed point with up to 330 decimals.
using Tampon = std::array<char, 700>;

QString latin1(const char *debut, const char *fin)
{
    return QString::fromLatin1(debut, qsizetype(fin - debut));
}

// v in fixed point with `decimales` decimals, as the C library would print it in
// the "C" locale (ties of the binary value to even).
QString fixe(double v, int decimales)
{
    Tampon t{};
    // The largest double has 309 integer digits, so with at most 330 decimals, a sign and a point
    // the 700 bytes suffice.
    const auto r = std::to_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed,
                                 std::clamp(decimales, 0, 330));
    if (r.ec != std::errc())
        return texte_non_fini();
    return latin1(t.data(), r.ptr);
}

} // namespace

QString exposant_unicode(long long n)
{
    static constexpr std::array<char16_t, 10> superscript{
        u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3', u'\u2074',
        u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    return mapDigits(n, superscript, u'\u207B');
}

QString indice_unicode(long long n)
{
    static constexpr std::array<char16_t, 10> subscript{
        u'\u2080', u'\u2081', u'\u2082', u'\u2083', u'\u2084',
        u'\u2085', u'\u2086', u'\u2087', u'\u2088', u'\u2089'};
    return mapDigits(n, subscript, u'\u208B');
}

double puissance_de_dix(int e)
{
    // Each of 10^0 to 10^22 is an exact double, so each product in this loop is exact.
    static const std::array<double, 23> exactes = [] {
        std::array<double, 23> p{};
        double v = 1.0;
        for (double &x : p) {
            x = v;
            v *= 10.0;
        }
        return p;
    }();
    if (e >= 0)
        return e < 23 ? exactes[std::size_t(e)] : std::pow(10.0, e);
    // One division of two exact values: the nearest double.
    return -e < 23 ? 1.0 / exactes[std::size_t(-e)] : std::pow(10.0, e);
}

int ordre_de_grandeur(double v)
{
    // log10 can round across the integer near a power of ten; the two checks against the power
    // table move m by one so that 10^m <= v < 10^(m+1).
    int m = int(std::floor(std::log10(v)));
    if (puissance_de_dix(m + 1) <= v)
        ++m;
    else if (puissance_de_dix(m) > v)
        --m;
    return m;
}

QString texte_non_fini()
{
    return QStringLiteral("—");
}

QString arrondir_3_chiffres_significatifs(double x)
{
    if (!std::isfinite(x))
        return texte_non_fini();
    if (x == 0.0)
        return QStringLiteral("0.00");
    const int p = ordre_de_grandeur(std::abs(x));
    // 0.0025 has p = -3, giving 5 decimals and f = 10^5; 250 rounds to 250, printed "0.00250".
    // 1234 has p = 3, giving no decimals and f = 10^-1; 123.4 rounds to 123, back to about 1230,
    // printed "1230".
    const int decimales = std::max(0, 2 - p);
    const double f = puissance_de_dix(2 - p);
    if (!std::isfinite(f) || f == 0.0) // below 1e-306: the digits straight from the value
        return fixe(x, decimales);
    // nearbyint uses the current rounding mode, ties to even by default; rounding the scaled value
    // settles the third figure before fixe prints it.
    const double r = std::nearbyint(x * f) / f;
    return fixe(r, decimales);
}

QString formater_concentration(double x)
{
    if (!std::isfinite(x))
        return texte_non_fini();
    if (x == 0.0)
        return QStringLiteral("0.00");
    const int p = ordre_de_grandeur(std::abs(x));
    const double diviseur = puissance_de_dix(p);
    // Below 1e-308 the power of ten itself is not a normal double: scale in two steps.
    const double m = std::isnormal(diviseur) ? x / diviseur : (x * 1e300) / puissance_de_dix(p + 300);
    return fixe(m, 2) + QStringLiteral(" ×\u202F10") + exposant_unicode(p);
}

QString scientific_to_unicode_notation(const QString &texte)
{
    const qsizetype e = texte.indexOf(u'e');
    if (e < 0)
        return texte;
    QString mantisse = texte.left(e);
    QString exposant = texte.mid(e + 1);
    if (mantisse.contains(u'.')) {
        while (mantisse.endsWith(u'0'))
            mantisse.chop(1);
        if (mantisse.endsWith(u'.'))
            mantisse.chop(1);
    }
    if (exposant.startsWith(u'+'))
        exposant.remove(0, 1);
    const QByteArray chiffres = exposant.toLatin1();
    long long n = 0;
    const auto r = std::from_chars(chiffres.constData(), chiffres.constData() + chiffres.size(), n);
    // An empty exponent, one with other characters after the dropped '+', or one beyond a long
    // long leaves the text as it came.
    if (chiffres.isEmpty() || r.ec != std::errc() || r.ptr != chiffres.constData() + chiffres.size())
        return texte;
    return mantisse + QStringLiteral(" × 10") + exposant_unicode(n);
}

QString scientific_to_unicode_notation(double x)
{
    Tampon t{};
    // 15 decimals make 16 significant figures: 1.5 gives "1.500000000000000e+00" before the
    // trimming.
    const auto r = std::to_chars(t.data(), t.data() + t.size(), x, std::chars_format::scientific, 15);
    return scientific_to_unicode_notation(latin1(t.data(), r.ptr));
}

QString texte_concentration(double c)
{
    // A value just under 100 stays in fixed point but can round up: 99.96 has p = 1, so one
    // decimal, giving "100.0".
    return c < 0.01 || c >= 100 ? formater_concentration(c) : arrondir_3_chiffres_significatifs(c);
}

QString texte_fixe(double v, int decimales)
{
    if (!std::isfinite(v))
        return texte_non_fini();
    QString texte = fixe(v, decimales);
    // A value that rounds to zero shows no sign.
    if (texte.startsWith(u'-') && std::all_of(texte.begin() + 1, texte.end(),
                                              [](QChar c) { return c == u'0' || c == u'.'; }))
        texte.remove(0, 1);
    return texte;
}

QString texte_court(Nombre n)
{
    if (!std::isfinite(n.valeur))
        return texte_non_fini();
    if (n.entier)
        return fixe(n.valeur, 0);
    Tampon t{};
    // Without a precision, the fixed form is the shortest text that reads back to the same double:
    // 0.1 gives "0.1" and 1.0 gives "1".
    const auto r = std::to_chars(t.data(), t.data() + t.size(), n.valeur, std::chars_format::fixed);
    QString texte = latin1(t.data(), r.ptr);
    if (!texte.contains(u'.'))
        texte += QStringLiteral(".0");
    return texte;
}

} // namespace zelvaro
