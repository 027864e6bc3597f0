// Engineering notation: what vpr prints for a float or double text that carries an e.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "printed_case.h"
#include "typed_value.h"

namespace {

const printed_case engineering_cases[] = {
    // The rows of the engineering table.
    {12345.0f, "e", "12.345 E3"},
    {-12345.0, "le", "-12.345 E3"},
    {12345.0, "%12.1le", "12.345 E3"},
    {123456.0, "le", "123.456 E3"},
    {0.0123, "le", "12.3 E-3"},
    {0.5f, "e", "500 E-3"},
    {-0.5, "le", "-500 E-3"},
    {5.0f, "e", "5 E0"},
    {1000.0, "le", "1 E3"},
    {1.5e-7, "lg", "150 E-9"},
    {60.0, "lf deg", "60 E0 deg"},
    // Around the powers of a thousand.
    {999.5, "le", "999.5 E0"},
    {0.001, "le", "1 E-3"},
    {999.9999999999999, "le", "1000 E0"},
    {1234567.0, "le", "1.234567 E6"},
    {-12345.0f, "E", "-12.345 E3"},
    // A g text without an exponent is grouped, not rewritten.
    {123456.0, "lg", "123,456"},
    // Zero.
    {0.0, "le", "0 E0"},
    {0.0f, "e", "0 E0"},
    {-0.0, "le", "0 E0"},
    // The suffix follows as plain text, its line end included.
    {12345.0, "le\n", "12.345 E3\n"},
    {12345.0, "le mm", "12.345 E3 mm"},
    {12345.0, "x = %le %%\n", "12.345 E3 %\n"},
    {12345.0, "%.2le kHz", "12.345 E3 kHz"},
    // An e in the literal text before the conversion sends it there too.
    {60.0, "Angle %.1lf", "60 E0"},
    // Values that are not finite are never rewritten.
    {std::numeric_limits<double>::infinity(), "le", "inf"},
    {-std::numeric_limits<double>::infinity(), "lE", "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "le", "nan"},
    {std::numeric_limits<float>::infinity(), "e deg", "inf deg"},
};

// The engineering text replaces the whole conversion, literal text before
// it included: a line end there is asked for, so it follows the value.
const printed_case line_end_before_cases[] = {
    {12345.0, "\n%.2le", "12.345 E3\n"},
    {0.5f, "\nx %e mm", "500 E-3 mm\n"},
    {0.0, "\n%le", "0 E0\n"},
};

TEST(EngineeringTest, RewritesTextsCarryingAnExponent) { expect_printed(engineering_cases); }

TEST(EngineeringTest, EndsWithTheLineEndItsFormatAskedForBeforeTheConversion) {
    expect_printed(line_end_before_cases);
}

// Doubles below 1e-308 still get a mantissa from 1 to below 1000 and an
// exponent that is a multiple of three, and the text names the value.
TEST(EngineeringTest, ScalesTinyDoublesWithoutOverflow) {
    for (const double value :
         {1e-300, 1e-308, 2.2250738585072014e-308, 1e-310, 1e-320, 5e-324, -5e-324}) {
        SCOPED_TRACE(value);
        const std::string text = printed_untyped("", value, "le");
        double mantissa = 0.0;
        int exponent = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf E%d", &mantissa, &exponent), 2) << text;
        EXPECT_GE(std::fabs(mantissa), 1.0) << text;
        EXPECT_LT(std::fabs(mantissa), 1000.0) << text;
        EXPECT_EQ(exponent % 3, 0) << text;
        EXPECT_EQ(std::signbit(mantissa), std::signbit(value)) << text;
        EXPECT_NEAR(std::log10(std::fabs(mantissa)) + exponent, std::log10(std::fabs(value)), 1e-9)
            << text;
    }
}

}  // namespace
