#include "calibration/NumberText.h"

#include <array>
#include <charconv>

namespace zelvaro {

namespace {

// Each character of n's decimal text replaced through `digits` (0 to 9) and `minus`.
QString mapDigits(long long n, const std::array<char16_t, 10> &digits, char16_t minus)
{
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    if (ec != std::errc()) // 24 characters hold any long long; never show the buffer
        return QString();
    QString text;
    for (const char *c = buffer.data(); c != end; ++c)
        text.append(*c == '-' ? QChar(minus) : QChar(digits[std::size_t(*c - '0')]));
    return text;
}

} // namespace

QString exposant_unicode(long long n)
{
    static constexpr std::array<char16_t, 10> superscript{
        u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3', u'\u2074',
        u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    return mapDigits(n, superscript, u'\u207B');
}

QString indice_unicode(long long n)
{
    static constexpr std::array<char16_t, 10> subscript{
        u'\u2080', u'\u2081', u'\u2082', u'\u2083', u'\u2084',
        u'\u2085', u'\u2086', u'\u2087', u'\u2088', u'\u2089'};
    return mapDigits(n, subscript, u'\u208B');
}

} // namespace zelvaro
