// Integer helpers for placement formulas, which work in real screen pixels.
#pragma once

namespace zelvaro {

// Floor division (rounds towards minus infinity), as the placement formulas
// need for negative differences; C++ '/' truncates towards zero instead.
constexpr int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// int(x): drops the fraction (truncation towards zero).
constexpr int truncate(double x) { return static_cast<int>(x); }

} // namespace zelvaro
