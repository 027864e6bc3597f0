// vpr: the printed text of one value, its grouping, its label and its refusals.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "console_capture.h"
#include "typed_value.h"

namespace {

struct vpr_case {
    typed_value value;
    const char* conv;
    const char* label;
    std::string printed;
};

const double inf = std::numeric_limits<double>::infinity();

// The rows of the printer's own table.
const vpr_case printer_cases[] = {
    {60.0, "lf", "", "60"},
    {0.375, "lf", "", "0.375"},
    {0.5, "lf", "", "0.5"},
    {2.5, "lf", "", "2.5"},
    {1.0283, "lf", "", "1.0283"},
    {1234.5, "lf", "", "1,234.5"},
    {1234567.25, "lf", "", "1,234,567.25"},
    {-1234.5, "lf", "", "-1,234.5"},
    {-123.5, "lf", "", "-123.5"},
    {1.0 / 3.0, "lf", "", "0.333333333"},
    {2.0 / 3.0, "lf", "", "0.666666667"},
    {4e-10, "lf", "", "0"},
    {1234567.8912, "lg", "", "1,234,567.891"},
    {std::int32_t{-1234567}, "ld", "", "-1,234,567"},
    {std::int16_t{999}, "d", "", "999"},
    {std::int16_t{1000}, "d", "", "1,000"},
    {std::int16_t{-123}, "d", "", "-123"},
    {std::uint16_t{65535}, "u", "", "65,535"},
    {std::int16_t{12345}, "hd", "", "12345"},
    {string_of("1234567"), "s", "", "1234567"},
    {std::int16_t{1234}, "%8d", "", "    1,234"},
    {0.375, "lf", "Pin diameter", "Pin diameter = 0.375"},
    {0.375, "%.4lf\n", "Pin diameter", "Pin diameter = 0.3750\n"},
    {1234.5, "%.4lf\n", "", "1,234.5000\n"},
    {1234.5, "lf\n", "", "1,234.5\n"},
    {123000.0, "le", "", "123 E3"},
    {60.0, "lf deg", "", "60 E0 deg"},
    {0.375, "x", "Pin diameter", "cf ERROR\nvpr ERROR\n"},
};

// Whole formats: literal text around one conversion of the caller's own.
const vpr_case whole_format_cases[] = {
    {std::int32_t{1234567}, "No. 12: %ld", "", "No. 12: 1,234,567"},
    {1234.5, "Total %.2lf mm", "", "Total 1,234.50 mm"},
    {std::int16_t{1234}, "%-8d|", "", "1,234    |"},
    {std::int16_t{1234}, "%+d", "", "+1,234"},
    {std::int16_t{1234}, "%08d", "", "00,001,234"},
    {std::int16_t{1234}, "100%% %d", "", "100% 1,234"},
    {std::int16_t{-32768}, "%hd", "", "-32768"},
    {std::int16_t{-32768}, "%d", "", "-32,768"},
    {std::int32_t{INT32_MIN}, "%ld", "", "-2,147,483,648"},
    {std::uint32_t{4294967295U}, "%lu", "", "4,294,967,295"},
    {std::uint16_t{255}, "%#x u", "", "0xff u"},
    {std::uint16_t{8}, "%o u", "", "10 u"},
    {'A', "%c", "", "A"},
    {'A', "%d c", "", "65 c"},
    {'A', "c", "", "A"},
    {string_of("abcdef"), "[%5.2s]", "", "[   ab]"},
    {12.5f, "%.3f", "", "12.500"},
    {1234.5, "%Lf", "", "1,234.500000"},
    {1234.5, "%10.1lf", "", "    1,234.5"},
    {1234.5, "\n%.1lf", "", "\n1,234.5"},
    {1234.5, "%.1lf\n\n", "", "1,234.5\n\n"},
};

// The fewest decimals' text is printf's, exact ties rounding to even.
const vpr_case decimals_cases[] = {
    {1.0 / 1024, "lf", "", "0.000976562"},
    {3.0 / 1024, "lf", "", "0.002929688"},
    {0.1f, "f", "", "0.1"},
    {-0.25, "lf", "", "-0.25"},
    {-4e-10, "lf", "", "-0"},
    {999999.9999999999, "lf", "", "1,000,000"},
    {123456.0, "lg", "", "123,456"},
    {0.375, "LF", "", "0.375"},
};

// Texts vpr declines with its one error line.
const vpr_case refused_cases[] = {
    {1234.5, "Measurement across pins = %.4lf\n", "Reading", "vpr ERROR\n"},
    {std::int16_t{1}, "%d and %d", "Two", "vpr ERROR\n"},
    {std::int16_t{1}, "%*d", "Star", "vpr ERROR\n"},
    {1.5, "%.*lf", "Star", "vpr ERROR\n"},
    {std::int16_t{1}, "%%d", "Only percent", "vpr ERROR\n"},
    {std::int16_t{1}, "d %", "Dangling", "vpr ERROR\n"},
    {std::int16_t{1}, "%x d", "Hex for a signed type", "vpr ERROR\n"},
    {std::uint16_t{1}, "%d u", "Signed for an unsigned type", "vpr ERROR\n"},
    {1.5, "%ld lf", "Integer for a double", "vpr ERROR\n"},
    {std::int16_t{1}, "he", "Float letter for a long", "vpr ERROR\n"},
    // "l" names no type: the value is never read as a string.
    {1.5, "l", "Length only", "cf ERROR\nvpr ERROR\n"},
    {1.5, "lx", "Length only", "cf ERROR\nvpr ERROR\n"},
    {1.5, "h", "Short only", "cf ERROR\nvpr ERROR\n"},
};

// Values that are not finite keep the standard library's text.
const vpr_case not_finite_cases[] = {
    {inf, "lf", "", "inf"},
    {-inf, "lf", "", "-inf"},
    {inf, "lF", "", "INF"},
    {std::numeric_limits<double>::quiet_NaN(), "lf", "", "nan"},
    {inf, "le", "", "inf"},
    {inf, "lf deg", "", "inf deg"},
    {std::numeric_limits<float>::infinity(), "%e", "", "inf"},
};

class VprTest : public ConsoleTest {
protected:
    template <std::size_t N>
    void check(const vpr_case (&cases)[N]) {
        for (const vpr_case& c : cases) {
            SCOPED_TRACE(std::string(c.conv) + " of " + ::testing::PrintToString(c.value));
            typed_value value = c.value;
            EXPECT_EQ(printed(c.label, address(value), c.conv), c.printed);
        }
    }
};

TEST_F(VprTest, PrintsEveryRowOfThePrinterTable) { check(printer_cases); }

TEST_F(VprTest, WholeFormatsGroupOnlyTheNumberTheConversionWrote) { check(whole_format_cases); }

TEST_F(VprTest, ShowsBareFloatsWithTheFewestExactDecimals) { check(decimals_cases); }

TEST_F(VprTest, RefusesTextsWhoseConversionDoesNotSuitTheValue) { check(refused_cases); }

TEST_F(VprTest, LeavesValuesThatAreNotFiniteAsTheLibraryWritesThem) { check(not_finite_cases); }

// Every digit of the largest doubles, grouped: nothing is ever cut.
TEST_F(VprTest, PrintsHugeDoublesCompletely) {
    for (const double value : {1e300, -DBL_MAX, DBL_MAX}) {
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", value);
        std::string expected;
        const std::string text = digits;
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > sign && (text.size() - i) % 3 == 0) {
                expected += ',';
            }
            expected += text[i];
        }
        SCOPED_TRACE(digits);
        EXPECT_EQ(printed("", &value, "lf"), expected);
    }
}

// Texts longer than any fixed buffer reach stdout whole.
TEST_F(VprTest, PrintsLongTextsCompletely) {
    const std::string label(1000, 'L');
    const double half = 0.5;
    EXPECT_EQ(printed(label.c_str(), &half, "lf"), label + " = 0.5");

    const string_value text = string_of(std::string(39, 'x').c_str());
    EXPECT_EQ(printed("", text.text, "s"), std::string(39, 'x'));

    // A field wider than the conversion buffer is written straight through,
    // without grouping.
    const std::int16_t number = 1234;
    EXPECT_EQ(printed("", &number, "%600d"), std::string(596, ' ') + "1234");

    const std::string suffix(2000, 'z');
    const std::string conv = "lf" + suffix;
    EXPECT_EQ(printed("", &half, conv.c_str()), "0.5" + suffix);
}

}  // namespace
