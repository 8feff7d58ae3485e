#include "graphs/CrosshairText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zelvaro {

namespace {

// `value` with `decimals` decimals, correctly rounded from the binary value, with
// a decimal point in every locale.
QString fixe(double value, int decimals)
{
    std::array<char, 400> buffer{}; // room for the widest double in fixed notation
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), int(end - buffer.data()));
}

} // namespace

QString texteAbsorbance(double absorbance)
{
    return fixe(absorbance, 3);
}

QString texteLongueurOnde(double nm)
{
    return fixe(nm, 1) + QStringLiteral(" nm");
}

QString afficher_temps_minutes_secondes(double temps_minutes)
{
    // The pointer's position is always finite; anything else would make the
    // conversions below undefined.
    if (!std::isfinite(temps_minutes) || std::fabs(temps_minutes) > 1e15)
        return {};
    const double entieres = std::trunc(temps_minutes);
    long long minutes = static_cast<long long>(entieres);
    long long secondes = static_cast<long long>(std::nearbyint((temps_minutes - entieres) * 60));
    if (secondes == 60) {
        minutes += 1;
        secondes = 0;
    }
    QString s = QString::number(secondes);
    if (s.size() < 2)
        s.prepend(QLatin1Char('0'));
    return QString::number(minutes) + QStringLiteral(" min ") + s + QStringLiteral(" s");
}

PlacementLectures placerLectures(double x, double y, const BornesAxes &b, BordLectureX bord)
{
    const double dx = 0.005 * (b.xmax - b.xmin);
    const double dy = 0.005 * (b.ymax - b.ymin);
    PlacementLectures p;
    if (y < (b.ymin + b.ymax) / 2)
        p.absorbance = {{b.xmin + dx, y + dy}, Qt::AlignLeft | Qt::AlignBottom};
    else
        p.absorbance = {{b.xmin + dx, y - dy}, Qt::AlignLeft | Qt::AlignTop};

    const bool gauche = x < (b.xmin + b.xmax) / 2;
    const double xAncre = gauche ? x + dx : x - dx;
    const Qt::Alignment cote = gauche ? Qt::AlignLeft : Qt::AlignRight;
    if (bord == BordLectureX::Haut)
        p.x = {{xAncre, b.ymax - dy}, cote | Qt::AlignTop};
    else
        p.x = {{xAncre, b.ymin + dy}, cote | Qt::AlignBottom};
    return p;
}

} // namespace zelvaro
