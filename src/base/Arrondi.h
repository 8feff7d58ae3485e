// Rounding to a number of decimal places, in the two ways the application
// needs: to the decimal nearest to the exact binary value (the kinetics graph's
// top), and by scaling with a power of ten (the model values and the exported
// model points), where the scaled product's own rounding decides a near tie.
#pragma once

namespace zelvaro {

// v rounded to `decimales` places (0 to 15), as the double nearest to the
// decimal nearest to v's exact binary value, an exact tie going to the even
// digit (0.15 is a double just below 0.15, so it gives 0.1). Infinities and
// NaN come back unchanged.
double arrondirDecimales(double v, int decimales);

// v rounded to `decimales` places (0 to 15) by scaling: v x 10^decimales in
// doubles, rounded to the nearest whole number with an exact half going to the
// even one, then divided by 10^decimales. 0.12345 x 10^4 is 1234.5 in doubles,
// so 0.12345 gives 0.1234 here and 0.1235 from arrondirDecimales. Infinities
// and NaN come back unchanged.
double arrondirParEchelle(double v, int decimales);

} // namespace zelvaro
