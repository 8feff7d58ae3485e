// The settings of a kinetics run (delay, interval, duration) and the rules of
// their three fields, free of any widget.
#pragma once

#include <QStringView>

#include <optional>

namespace zelvaro {

// The range and step of one field; the arrows wrap around at both ends.
struct PlageReglage
{
    int minimum;
    int maximum;
    int pas;
};

inline constexpr PlageReglage kPlageDelai{0, 60, 5};    // s, arrows only
inline constexpr PlageReglage kPlageDeltaT{5, 120, 5};  // s, arrows only
inline constexpr PlageReglage kPlageDuree{5, 120, 5};   // min, arrows or typed

// What a run is started with: the delay before the first reading (s), the
// interval between two readings (s) and the total duration (min).
struct ReglagesCinetique
{
    int delai = 30;
    int delta_t = 30;
    int duree = 20;
    friend constexpr bool operator==(const ReglagesCinetique &, const ReglagesCinetique &) = default;
};

// The value the up arrow gives: one step up; past the top (or still below the
// bottom, for a typed value) it wraps to the bottom.
int valeurSuivante(const PlageReglage &plage, int valeur);
// The value the down arrow gives: one step down; past the bottom (or still
// above the top, for a typed value) it wraps to the top.
int valeurPrecedente(const PlageReglage &plage, int valeur);

// Key validation of the duration field: true when `proposee`, the text the
// field would hold after the keystroke, is empty or only digits 0 to 9.
bool valider_entree(QStringView proposee);

// Point size of the three fields' text for a display scale factor, compared
// exactly with 1, 1.25 and 1.5: 17, 20, 23, and 25 for any other factor.
int taillePoliceChamps(double scaleFactor);

// The longest duration accepted, in minutes: the whole run in seconds, delay
// included, must fit an int.
inline constexpr int kDureeMaximale = (2147483647 - 60) / 60;

// Reads the three field texts when a run is started. nullopt when one is not a
// whole number in its range (an empty duration field, or one too large for a
// run). A duration of 0 is read as 0: refusing it, and a duration too large,
// with their messages is the caller's step.
std::optional<ReglagesCinetique> lireReglages(QStringView delai, QStringView deltaT, QStringView duree);

// The duration field holds digits only, for more minutes than kDureeMaximale.
bool dureeTropLongue(QStringView duree);

} // namespace zelvaro
