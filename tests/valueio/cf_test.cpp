// cf: the value type code of a conversion text, and its error line.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <valueio/valueio.h>
#include "stdio_capture.h"

namespace {

struct cf_case {
    const char* conv;
    int code;
};

const cf_case cf_cases[] = {
    {"lf", 9},
    {"le", 9},
    {"Lf", 9},
    {"Le", 9},
    {"f", 8},
    {"e", 8},
    {"G", 8},
    {"d", 4},
    {"i", 4},
    {"u", 5},
    {"hd", 2},
    {"hu", 3},
    {"ld", 6},
    {"lu", 7},
    {"c", 0},
    {"s", 1},
    {"%.4lf\n", 9},
    {"x", -1},
    {"h", -3},
    // Literal text of a whole format takes part: the c of "across" decides.
    {"Measurement across pins = %.4lf\n", 0},
    {"Dovetail angle = %.4lf deg\n", 9},
    // A text naming no type stays negative when it holds an l.
    {"l", -1},
    {"lx", -1},
    {"L", -1},
    {"hl", -3},
    // The steps apply in order: an h takes 2 from a float's 8.
    {"hf", 6},
    {"hlf", 8},
    {"hlu", 5},
};

TEST(CfTest, ClassifiesEveryTextAndReportsTheOnesNamingNoType) {
    for (const cf_case& c : cf_cases) {
        SCOPED_TRACE(c.conv);
        int code = 0;
        const std::string printed =
            stdio_capture::run("", [&] { code = valueio::cf(c.conv); }).printed;
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(printed, c.code < 0 ? "cf ERROR\n" : "");
    }
}

// The named codes are the numbers cf returns.
TEST(CfTest, NamesTheTenCodesWithTheNumbersCfReturns) {
    struct named_case {
        const char* conv;
        valueio::type_code code;
    };
    const named_case cases[] = {
        {"c", valueio::char_code},   {"s", valueio::string_code},
        {"hd", valueio::short_code}, {"hu", valueio::unsigned_short_code},
        {"d", valueio::int_code},    {"u", valueio::unsigned_int_code},
        {"ld", valueio::long_code},  {"lu", valueio::unsigned_long_code},
        {"f", valueio::float_code},  {"lf", valueio::double_code},
    };
    for (const named_case& c : cases) {
        SCOPED_TRACE(c.conv);
        EXPECT_EQ(valueio::cf(c.conv), c.code);
    }
}

}  // namespace
