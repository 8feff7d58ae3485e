// Reading a typed concentration: a decimal number with a point, optionally an
// exponent ("0.0025", "2.5e-3", "-1", ".5"), blanks around it allowed, whatever
// the locale. Commas, grouped digits, words ("nan", "inf") and values beyond
// the range of a double are refused like any other wrong text.
#pragma once

#include <QString>

namespace zelvaro {

struct SaisieConcentration
{
    enum class Etat { Vide, Nombre, Incorrecte };
    Etat etat = Etat::Vide;
    double valeur = 0.0; // meaningful for Etat::Nombre only
};

// Only the empty text is empty; a text of blanks alone is incorrect.
SaisieConcentration lire_concentration(const QString &texte);

} // namespace zelvaro
