// Strict reading of a decimal number from outside input (instrument replies,
// typed values), whatever the locale.
#pragma once

#include <optional>
#include <string_view>

namespace zelvaro {

// [+-] digits [. digits] [e|E [+-] digits], with at least one digit before the
// exponent (".5" and "5." are accepted); nothing else, no white space, ASCII only.
// NaN, infinities and values beyond the range of a double are refused.
std::optional<double> parseDecimal(std::string_view text);

} // namespace zelvaro
