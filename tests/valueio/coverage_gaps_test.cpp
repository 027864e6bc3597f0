// Corners of vpr and ndec that the main tables do not reach: long counts,
// texts wider than vpr's buffer, repeated flags, a line end the conversion's
// own text drops.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console_capture.h"
#include "typed_value.h"

namespace {

struct printed_case {
    typed_value value;
    const char* conv;
    std::string printed;
};

// A count of ten digits or more (which could overflow an int) or a "*" in a
// bare text: vpr declines rather than guess.
const printed_case declined_cases[] = {
    {std::int16_t{1}, "%1234567890d", "vpr ERROR\n"}, {1.5, "%.1234567890lf", "vpr ERROR\n"},
    {std::int16_t{1}, "1234567890d", "vpr ERROR\n"},  {std::int16_t{1}, "*d", "vpr ERROR\n"},
    {std::int16_t{1}, ".*d", "vpr ERROR\n"},
};

// A string conversion wider than vpr's buffer reaches stdout whole, line end
// and blanks included, and no further line end is added.
const printed_case wide_string_cases[] = {
    {string_of("abc"), "%600s", std::string(597, ' ') + "abc"},
    {string_of("a\nbc"), "%-600.2s", "a\n" + std::string(598, ' ')},
    {string_of("a\nbc"), "%600.1s", std::string(599, ' ') + "a"},
    {string_of("x\n"), "%600s\n", std::string(598, ' ') + "x\n\n"},
};

// Numbers of every passed type wider than vpr's buffer reach stdout whole,
// as the C library writes them (ungrouped).
const printed_case wide_number_cases[] = {
    {std::uint16_t{65535}, "%600u", std::string(595, ' ') + "65535"},
    {std::int32_t{-1234567}, "%600ld", std::string(592, ' ') + "-1234567"},
    {std::uint32_t{4294967295U}, "%-600lu", "4294967295" + std::string(590, ' ')},
    {1.5, "%600.1lf", std::string(597, ' ') + "1.5"},
    {0.5f, "%600.2f", std::string(596, ' ') + "0.50"},
    // Nor is such a conversion rewritten in engineering notation, whether
    // the exponent is its own or an e stands in its literal text.
    {12345.0, "%600le", std::string(588, ' ') + "1.234500e+04"},
    {60.0, "%600.0lf deg", std::string(598, ' ') + "60 deg"},
};

// A flag written twice counts once.
const printed_case repeated_flag_cases[] = {
    {std::int16_t{1234}, "%--8d", "1,234    "},
    {std::int16_t{42}, "%++d", "+42"},
    {1234.5, "%  .1lf", " 1,234.5"},
};

// The engineering text replaces the whole conversion, literal text before
// it included: a line end there is asked for, so it follows the value.
const printed_case dropped_line_end_cases[] = {
    {12345.0, "\n%.2le", "12.345 E3\n"},
    {0.5f, "\nx %e mm", "500 E-3 mm\n"},
    {0.0, "\n%le", "0 E0\n"},
};

class CoverageGapsTest : public ConsoleTest {
protected:
    template <std::size_t N>
    void check(const printed_case (&cases)[N]) {
        for (const printed_case& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(std::string(c.conv)) + " of " +
                         ::testing::PrintToString(c.value));
            typed_value value = c.value;
            EXPECT_EQ(printed("", address(value), c.conv), c.printed);
        }
    }
};

TEST_F(CoverageGapsTest, DeclinesCountsItCannotHoldAndStars) { check(declined_cases); }

TEST_F(CoverageGapsTest, PrintsStringsWiderThanItsBufferWhole) { check(wide_string_cases); }

TEST_F(CoverageGapsTest, PrintsNumbersWiderThanItsBufferWhole) { check(wide_number_cases); }

TEST_F(CoverageGapsTest, TakesARepeatedFlagOnce) { check(repeated_flag_cases); }

TEST_F(CoverageGapsTest, EndsAnEngineeringTextWithTheLineEndItsFormatAskedFor) {
    check(dropped_line_end_cases);
}

// ndec asked about a text that names no float never reads the value (a null
// pointer is safe) and prints only cf's own error line.
TEST_F(CoverageGapsTest, NdecOfATextNamingNoFloatIsTenWithoutReading) {
    struct ndec_case {
        const char* conv;
        const char* printed;
    };
    const ndec_case cases[] = {
        {"d", ""}, {"s", ""}, {"lu", ""}, {"x", "cf ERROR\n"}, {"h", "cf ERROR\n"}};
    for (const ndec_case& c : cases) {
        SCOPED_TRACE(c.conv);
        int decimals = -1;
        const std::string printed =
            run("", [&] { decimals = valueio::ndec(nullptr, c.conv); }).printed;
        EXPECT_EQ(decimals, 10);
        EXPECT_EQ(printed, c.printed);
    }
}

}  // namespace
