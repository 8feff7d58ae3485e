/*
 * Reads and steps the three kinetics setting fields without any widget. The arrow helpers add or
 * subtract the step in long long, so a value near the int limits cannot overflow, and they wrap
 * any result outside the range to the opposite bound. The text readers accept only the ASCII
 * digits 0 to 9, convert them with std::from_chars and check each field's own maximum.
 * lireReglages combines the three reads and also refuses an interval of 0.
 */
#include "kinetics/Reglages.h"

#include <charconv>
#include <string>

namespace zelvaro {

namespace {

bool chiffresSeulement(QStringView texte)
{
    // The comparison is made on UTF-16 code units, so digits from other scripts are refused. An
    // empty view passes, which lets valider_entree accept a cleared field.
    for (const QChar c : texte)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A non-empty run of digits 0 to 9 (leading zeros allowed) read as an int not
// above `maximum`.
std::optional<int> lireEntier(QStringView texte, int maximum)
{
    if (texte.isEmpty() || !chiffresSeulement(texte))
        return std::nullopt;
    const std::string ascii = texte.toLatin1().toStdString();
    int valeur = 0;
    // from_chars fails with result_out_of_range when the run of digits is too large for an int,
    // for example 99999999999, so such text is refused before the maximum is checked.
    const auto [fin, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), valeur);
    if (ec != std::errc() || fin != ascii.data() + ascii.size() || valeur > maximum)
        return std::nullopt;
    return valeur;
}

} // namespace

int valeurSuivante(const PlageReglage &plage, int valeur)
{
    // Example with kPlageDelai: from 60, the up arrow computes 65, which is above 60, so the value
    // wraps to 0. A typed value below the minimum also lands on the minimum.
    const long long suivante = static_cast<long long>(valeur) + plage.pas;
    if (suivante > plage.maximum || suivante < plage.minimum)
        return plage.minimum;
    return static_cast<int>(suivante);
}

int valeurPrecedente(const PlageReglage &plage, int valeur)
{
    const long long precedente = static_cast<long long>(valeur) - plage.pas;
    if (precedente < plage.minimum || precedente > plage.maximum)
        return plage.maximum;
    return static_cast<int>(precedente);
}

bool valider_entree(QStringView proposee)
{
    return chiffresSeulement(proposee);
}

int taillePoliceChamps(double scaleFactor)
{
    if (scaleFactor == 1)
        return 17;
    if (scaleFactor == 1.25)
        return 20;
    if (scaleFactor == 1.5)
        return 23;
    return 25;
}

bool dureeTropLongue(QStringView duree)
{
    return !duree.isEmpty() && chiffresSeulement(duree) && !lireEntier(duree, kDureeMaximale);
}

std::optional<ReglagesCinetique> lireReglages(QStringView delai, QStringView deltaT, QStringView duree)
{
    const auto d = lireEntier(delai, kPlageDelai.maximum);
    const auto dt = lireEntier(deltaT, kPlageDeltaT.maximum);
    const auto D = lireEntier(duree, kDureeMaximale);
    if (!d || !dt || !D || *dt <= 0)
        return std::nullopt;
    return ReglagesCinetique{*d, *dt, *D};
}

} // namespace zelvaro
