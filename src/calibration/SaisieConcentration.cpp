#include "calibration/SaisieConcentration.h"

#include "base/Decimal.h"

#include <QByteArray>

#include <string_view>

namespace zelvaro {

SaisieConcentration lire_concentration(const QString &texte)
{
    using Etat = SaisieConcentration::Etat;
    if (texte.isEmpty())
        return {Etat::Vide, 0.0};
    // Any character beyond ASCII becomes bytes the grammar refuses.
    const QByteArray nu = texte.trimmed().toUtf8();
    if (const auto v = parseDecimal(std::string_view(nu.constData(), std::size_t(nu.size()))))
        return {Etat::Nombre, *v};
    return {Etat::Incorrecte, 0.0};
}

} // namespace zelvaro
