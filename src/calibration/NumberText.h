// Number texts shared by the calibration screen and the graphs: whole numbers
// written in superscript or subscript digits, for powers of ten and cuvette names.
#pragma once

#include <QString>

namespace zelvaro {

// n in decimal with superscript digits, "⁻" for a minus sign: -12 gives "⁻¹²".
QString exposant_unicode(long long n);

// n in decimal with subscript digits: 10 gives "₁₀". Callers pass n >= 0; a
// negative n is written with the subscript minus "₋" rather than dropped.
QString indice_unicode(long long n);

} // namespace zelvaro
