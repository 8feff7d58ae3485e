// The calibration model's equation as the law workbook's chart title writes it.
#pragma once

#include <QString>

namespace zelvaro {

enum class GenreModeleLoi
{
    Lineaire, // A = k x C
    Affine,   // A = k x C + b
};

// "A = " k " x C " and, for the affine model, the sign of b and |b|: each number
// in three significant figures, or as a power of ten outside [0.01, 100] (k of the
// linear model up to 100 included, of the affine model below 100 only; a negative
// k always). The linear equation ends with a space, the affine one has two before
// the sign: "A = 0.543 x C ", "A = 1.20 x C  + 0.0345", "A = 1.5 × 10² x C  - 0.0123".
QString equationLoi(GenreModeleLoi genre, double k, double b);

} // namespace zelvaro
