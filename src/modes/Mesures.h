// Texts of the measuring modes.
#pragma once

#include <QString>

namespace zelvaro {

// An absorbance with exactly three decimals ("0.523", "0.500"), whatever the
// locale; a negative zero reads "0.000".
QString texteTroisDecimales(double valeur);

} // namespace zelvaro
