// The strict decimal reading shared by instrument replies and typed values.
#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <utility>

using namespace zelvaro;

// Each accepted text must give exactly the listed double. "007" shows that leading zeros pass, and
// "5." and ".5" show that one side of the point may be empty.
TEST(Decimal, StrictGrammar)
{
    const std::pair<const char *, double> good[] = {
        {"523", 523}, {"-4", -4},    {"+5", 5},       {"0", 0},       {"5.", 5},
        {"0.5", 0.5}, {".5", 0.5},  {"1e3", 1000},  {"1E-3", 0.001}, {"-2.5e+1", -25},
        {"007", 7},
    };
    for (const auto &[text, value] : good) {
        SCOPED_TRACE(text);
        const auto v = parseDecimal(text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, value);
    }
    // Refused: empty input, signs alone, bare exponents, named values, hex, a comma, surrounding
    // spaces, trailing text, overflow, doubled signs, non-ASCII bytes and a non-ASCII digit.
    const char *bad[] = {"",    "+",   "-",    ".",     "e3",  "1e",  "1e+",  "inf", "nan",
                         "NaN", "0x10", "1,5", " 5",   "5 ",  "5a",  "--5",  "1e999",
                         "1.2.3", "\x80", "5\x80", "1_000", "+-1", "١"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseDecimal(text).has_value());
    }
}
