/*
 * Derives the reading count and each reading's nominal time from the run settings, and formats
 * seconds as an hours:minutes:seconds clock. The double overload of the clock clamps and
 * truncates, then hands the value to the long long overload, which pads each field to two digits.
 */
#include "kinetics/Calendrier.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvaro {

int nombreDeMesures(int duree, int delta_t)
{
    if (duree < 0 || delta_t <= 0)
        return 0;
    // 60LL keeps 60 * duree from overflowing an int. Integer division floors here because both
    // operands are non-negative, so duree 20 with delta_t 30 gives 1200 / 30 + 1 = 41.
    return static_cast<int>(60LL * duree / delta_t + 1);
}

int tempsNominalSecondes(const ReglagesCinetique &reglages, int k)
{
    // k * delta_t is computed in long long before the sum is cast back to int.
    return static_cast<int>(reglages.delai + static_cast<long long>(k) * reglages.delta_t);
}

double tempsNominalMinutes(const ReglagesCinetique &reglages, int k)
{
    return tempsNominalSecondes(reglages, k) / 60.0;
}

namespace {

// At least two digits, zero-padded.
void ajouterChamp(QString &texte, long long valeur)
{
    char chiffres[24];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr;
    // Only a one-digit field gets a leading zero. Hours beyond 99 keep all their digits.
    if (fin - chiffres < 2)
        texte += QLatin1Char('0');
    texte += QLatin1String(chiffres, fin - chiffres);
}

} // namespace

QString texteHorloge(long long secondes)
{
    if (secondes < 0)
        secondes = 0;
    QString texte;
    texte.reserve(8);
    ajouterChamp(texte, secondes / 3600);
    texte += QLatin1Char(':');
    ajouterChamp(texte, secondes / 60 % 60);
    texte += QLatin1Char(':');
    ajouterChamp(texte, secondes % 60);
    return texte;
}

QString texteHorloge(double secondes)
{
    // NaN fails "> 0" as well, so it also gives "00:00:00".
    if (!(secondes > 0))
        return texteHorloge(0LL);
    // Beyond what a long long holds the clock has no meaning; keep it finite.
    constexpr double kPlafond = 9.2e18;
    // The cast truncates toward zero. 754.2 gives 754, which is 0 h, 754 / 60 % 60 = 12 min and
    // 754 % 60 = 34 s.
    return texteHorloge(static_cast<long long>(std::min(secondes, kPlafond)));
}

} // namespace zelvaro
