// Number texts shared by the calibration screen, the measuring modes, the graphs
// and the exports: three significant figures, powers of ten with superscript
// exponents, whole numbers in superscript or subscript digits. Every text is
// locale-free ("." as the decimal point, "-" before a negative mantissa) and
// rounds exact halves of the binary value to the even neighbour.
#pragma once

#include "base/Nombre.h"

#include <QString>

namespace zelvaro {

// n in decimal with superscript digits, "⁻" for a minus sign: -12 gives "⁻¹²".
QString exposant_unicode(long long n);

// n in decimal with subscript digits: 10 gives "₁₀". Callers pass n >= 0; a
// negative n is written with the subscript minus "₋" rather than dropped.
QString indice_unicode(long long n);

// The double nearest to 10^e (exact from 10^0 to 10^22).
double puissance_de_dix(int e);

// floor(log10 v) for a finite v > 0, exact at powers of ten, where log10 alone
// may land on the wrong side of the integer.
int ordre_de_grandeur(double v);

// The text shown for a value that is not a finite number.
QString texte_non_fini(); // "—"

// x rounded to three significant figures in fixed point: 0.0025 gives "0.00250",
// 1234 gives "1230", 0.9996 gives "1.000" (the decimals follow x's own power of
// ten, not the rounded one); zero gives "0.00".
QString arrondir_3_chiffres_significatifs(double x);

// x as a two-decimal mantissa times a power of ten: 0.0025 gives "2.50 × 10⁻³"
// (a narrow no-break space after "×"); the mantissa is not renormalised, so
// 0.009996 gives "10.00 × 10⁻³"; zero gives "0.00".
QString formater_concentration(double x);

// An e-notation text rewritten with a superscript exponent: "1.23e-3" gives
// "1.23 × 10⁻³", "5.e-3" gives "5 × 10⁻³". A text without "e" comes back unchanged.
QString scientific_to_unicode_notation(const QString &texte);
// The number in e-notation with 15 decimals, then as above: 1.5 gives "1.5 × 10⁰".
QString scientific_to_unicode_notation(double x);

// A concentration as the calibration shows it: the power-of-ten form below 0.01
// or from 100 on (signed, so every negative value), three significant figures
// otherwise.
QString texte_concentration(double c);

// v in fixed point with exactly `decimales` decimals ("0.100"); a value that
// rounds to zero has no sign.
QString texte_fixe(double v, int decimales);

// A stored reading as its shortest exact decimal text with at least one decimal
// ("0.1", "0.125", "1.0"); a whole number (a clamped reading) has none ("0").
QString texte_court(Nombre n);

} // namespace zelvaro
