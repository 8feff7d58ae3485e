/*
 * Checks the text against a strict decimal grammar by hand, strips a leading '+' that
 * std::from_chars refuses, then converts with from_chars, which reads with "C" rules whatever the
 * locale; the result must consume the whole text and be finite.
 */
#include "base/Decimal.h"

#include <charconv>
#include <cmath>

namespace zelvaro {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar; from_chars alone would accept "inf", "nan" and hex forms.
bool isDecimalText(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    // A digit is needed on one side of the point or the other: "." and "-" alone fail, while ".5"
    // and "5." pass.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

std::optional<double> parseDecimal(std::string_view text)
{
    if (!isDecimalText(text))
        return std::nullopt;
    // from_chars takes no '+'.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text beyond a double's range, such as "1e400", makes from_chars report result_out_of_range
    // and is refused here.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace zelvaro
