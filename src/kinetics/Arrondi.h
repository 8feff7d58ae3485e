// Rounding to a number of decimal places, as the kinetics graph and model
// need it: the decimal nearest to the exact binary value, an exact tie going
// to the even digit (0.15 is a double just below 0.15, so it gives 0.1).
#pragma once

namespace zelvaro {

// v rounded to `decimales` places (0 to 15), as the double nearest to that
// decimal. Infinities and NaN come back unchanged.
double arrondirDecimales(double v, int decimales);

} // namespace zelvaro
