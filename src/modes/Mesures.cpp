// Texts of the measuring modes.
#include "modes/Mesures.h"

#include <array>
#include <charconv>

namespace zelvaro {

QString texteTroisDecimales(double v)
{
    // Locale-free, ties to even on the binary value; a negative zero shows as 0.000.
    // Room for the largest double written out in full (309 digits, sign, point, decimals).
    std::array<char, 320> buf;
    const auto [fin, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 3);
    if (ec != std::errc())
        return QString();
    QString t = QString::fromLatin1(buf.data(), qsizetype(fin - buf.data()));
    if (t == QLatin1String("-0.000"))
        t = QStringLiteral("0.000");
    return t;
}

} // namespace zelvaro
