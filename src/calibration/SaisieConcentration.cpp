#include "calibration/SaisieConcentration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <string>

namespace zelvaro {

SaisieConcentration lire_concentration(const QString &texte)
{
    using Etat = SaisieConcentration::Etat;
    if (texte.isEmpty())
        return {Etat::Vide, 0.0};
    const QString nu = texte.trimmed();
    if (std::any_of(nu.begin(), nu.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        return {Etat::Incorrecte, 0.0};
    // The grammar first: from_chars alone would take "inf", "nan" and hex digits.
    static const std::regex grammaire("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    std::string ascii = nu.toStdString();
    if (!std::regex_match(ascii, grammaire))
        return {Etat::Incorrecte, 0.0};
    if (ascii.front() == '+') // from_chars takes no '+'
        ascii.erase(0, 1);
    double v = 0.0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(v))
        return {Etat::Incorrecte, 0.0};
    return {Etat::Nombre, v};
}

} // namespace zelvaro
