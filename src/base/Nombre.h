// A measured or typed number that remembers whether it is a whole number.
// A clamped instrument reading is the whole number 0 (its text is "0"), while a
// measured 0 is the real 0.0 (its text is "0.0", "0,0" in exports): lists keep both.
#pragma once

namespace zelvaro {

struct Nombre
{
    double valeur = 0.0;
    bool entier = false; // true: a whole number, written without a decimal part

    static constexpr Nombre reel(double v) { return Nombre{v, false}; }
    static constexpr Nombre entierZero() { return Nombre{0.0, true}; }

    friend constexpr bool operator==(const Nombre &, const Nombre &) = default;
};

} // namespace zelvaro
