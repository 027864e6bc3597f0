// ndec: the fewest decimals that read back within 1e-9.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <valueio/valueio.h>
#include "stdio_capture.h"
#include "typed_value.h"

namespace {

// Checks the decimal count ndec gives for floats and doubles, and its answer for texts that name
// no float. Each table row is copied into a typed_value and handed to ndec by address while stdout
// is captured; then the count, the empty output and the unchanged value are checked. A smaller
// second table passes a null pointer in place of a value.
struct ndec_case {
    const char* name;
    typed_value value;
    const char* conv;
    int decimals;
};

// A count of 10 means none of 0 to 9 qualifies. For lf the count is of places after the point:
// 1/1024 = 0.0009765625 is 2.5e-9 off at eight places but 5e-10 off at nine, so 9. For lg it is of
// significant digits: nine of them turn 1234567.8912 into 1234567.89, 0.0012 off, so 10.
const ndec_case ndec_cases[] = {
    {"sixty", 60.0, "lf", 0},
    {"0.375 needs three", 0.375, "lf", 3},
    {"one third needs nine", 1.0 / 3.0, "lf", 9},
    {"below the tolerance", 4e-10, "lf", 0},
    {"too many significant digits for g", 1234567.8912, "lg", 10},
    {"float 0.1 reads back as the same float", 0.1f, "f", 1},
    {"double 0.1", 0.1, "lf", 1},
    {"float 0.3 with e", 0.3f, "e", 0},
    {"upper-case L", 0.375, "Lf", 3},
    {"0.125 needs all three", 0.125, "lf", 3},
    {"tie 2.5 at no decimals", 2.5, "lf", 1},
    {"1/1024", 1.0 / 1024.0, "lf", 9},
    {"negative", -1234.5, "lf", 1},
    {"huge integral", 1e300, "lf", 0},
    {"e counts significant digits", 12345.0, "le", 4},
    {"g of 1.5e-7", 1.5e-7, "lg", 2},
    {"a tenth of the tolerance off a whole number", 1.0000000001, "lf", 0},
    {"1.5e-9 off a whole number needs nine", 2.0000000015, "lf", 9},
    {"seven decimals", 123.4567895, "lf", 7},
    {"2^-7 has seven decimals", 0.0078125, "lf", 7},
    {"just below 2^22", 4194303.5, "lf", 1},
    {"just above 2^22", 4194304.25, "lf", 2},
    {"infinity never qualifies", std::numeric_limits<double>::infinity(), "lf", 10},
    {"NaN never qualifies", std::numeric_limits<double>::quiet_NaN(), "lf", 10},
    {"float infinity", std::numeric_limits<float>::infinity(), "f", 10},
};

TEST(NdecTest, FindsTheFewestExactDecimalsAndPrintsNothing) {
    for (const ndec_case& c : ndec_cases) {
        SCOPED_TRACE(c.name);
        typed_value value = c.value;
        int decimals = -1;
        const std::string printed = stdio_capture::run("", [&] {
                                        decimals = valueio::ndec(address(value), c.conv);
                                    }).printed;
        EXPECT_EQ(decimals, c.decimals);
        EXPECT_EQ(printed, "");
        EXPECT_TRUE(same(value, c.value)) << "the value was changed";
    }
}

// Asked about a text that names no float, ndec never reads the value (a
// null pointer is safe) and prints only cf's own error line.
TEST(NdecTest, IsTenWithoutReadingForATextNamingNoFloat) {
    struct no_float_case {
        const char* conv;
        const char* printed;
    };
    // cf knows d, s and lu as types, so nothing is printed for them; x and h name no type and
    // bring its error line.
    const no_float_case cases[] = {
        {"d", ""}, {"s", ""}, {"lu", ""}, {"x", "cf ERROR\n"}, {"h", "cf ERROR\n"}};
    for (const no_float_case& c : cases) {
        SCOPED_TRACE(c.conv);
        int decimals = -1;
        const std::string printed =
            stdio_capture::run("", [&] { decimals = valueio::ndec(nullptr, c.conv); }).printed;
        // An infinity gives 10 as well, so the count alone does not tell the two cases apart.
        EXPECT_EQ(decimals, 10);
        EXPECT_EQ(printed, c.printed);
    }
}

}  // namespace
