// Texts of the measuring modes.
#include "modes/Mesures.h"

#include <charconv>

namespace zelvaro {

QString texteTroisDecimales(double v)
{
    // Locale-free, ties to even on the binary value; a negative zero shows as 0.000.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    QString t = QString::fromLatin1(buf, int(r.ptr - buf));
    if (t == QLatin1String("-0.000"))
        t = QStringLiteral("0.000");
    return t;
}

} // namespace zelvaro
