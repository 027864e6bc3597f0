// vpr: the printed text of one value, its grouping, its label and its refusals.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "printed_case.h"
#include "typed_value.h"
#include "valueio_reference.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// The rows of the printer's own table.
const printed_case printer_cases[] = {
    {60.0, "lf", "60"},
    {0.375, "lf", "0.375"},
    {0.5, "lf", "0.5"},
    {2.5, "lf", "2.5"},
    {1.0283, "lf", "1.0283"},
    {1234.5, "lf", "1,234.5"},
    {1234567.25, "lf", "1,234,567.25"},
    {-1234.5, "lf", "-1,234.5"},
    {-123.5, "lf", "-123.5"},
    {1.0 / 3.0, "lf", "0.333333333"},
    {2.0 / 3.0, "lf", "0.666666667"},
    {4e-10, "lf", "0"},
    {1234567.8912, "lg", "1,234,567.891"},
    {std::int32_t{-1234567}, "ld", "-1,234,567"},
    {std::int16_t{999}, "d", "999"},
    {std::int16_t{1000}, "d", "1,000"},
    {std::int16_t{-123}, "d", "-123"},
    {std::uint16_t{65535}, "u", "65,535"},
    {std::int16_t{12345}, "hd", "12345"},
    {string_of("1234567"), "s", "1234567"},
    {std::int16_t{1234}, "%8d", "    1,234"},
    {0.375, "lf", "Pin diameter = 0.375", "Pin diameter"},
    {0.375, "%.4lf\n", "Pin diameter = 0.3750\n", "Pin diameter"},
    {1234.5, "%.4lf\n", "1,234.5000\n"},
    {1234.5, "lf\n", "1,234.5\n"},
    {123000.0, "le", "123 E3"},
    {60.0, "lf deg", "60 E0 deg"},
    {0.375, "x", "cf ERROR\nvpr ERROR\n", "Pin diameter"},
};

// Whole formats: literal text around one conversion of the caller's own.
const printed_case whole_format_cases[] = {
    {std::int32_t{1234567}, "No. 12: %ld", "No. 12: 1,234,567"},
    {1234.5, "Total %.2lf mm", "Total 1,234.50 mm"},
    {std::int16_t{1234}, "%-8d|", "1,234    |"},
    {std::int16_t{1234}, "%+d", "+1,234"},
    {std::int16_t{1234}, "%08d", "00,001,234"},
    {std::int16_t{1234}, "100%% %d", "100% 1,234"},
    {std::int16_t{-32768}, "%hd", "-32768"},
    {std::int16_t{-32768}, "%d", "-32,768"},
    {std::int32_t{INT32_MIN}, "%ld", "-2,147,483,648"},
    {std::uint32_t{4294967295U}, "%lu", "4,294,967,295"},
    {std::uint16_t{255}, "%#x u", "0xff u"},
    {std::uint16_t{8}, "%o u", "10 u"},
    {'A', "%c", "A"},
    {'A', "%d c", "65 c"},
    {static_cast<char>(-56), "%i c", "-56 c"},
    {'A', "c", "A"},
    {string_of("abcdef"), "[%5.2s]", "[   ab]"},
    {12.5f, "%.3f", "12.500"},
    {1234.5, "%Lf", "1,234.500000"},
    {1234.5, "%10.1lf", "    1,234.5"},
    {1234.5, "\n%.1lf", "\n1,234.5"},
    {1234.5, "%.1lf\n\n", "1,234.5\n\n"},
    // A flag written twice counts once.
    {std::int16_t{1234}, "%--8d", "1,234    "},
    {std::int16_t{42}, "%++d", "+42"},
    {1234.5, "%  .1lf", " 1,234.5"},
};

// Length modifiers as C has them: hh and h narrow the value before it is
// printed, every wider one holds it whole (L and q as glibc's ll).
const printed_case length_cases[] = {
    {std::int16_t{300}, "%hhd", "44"},
    {std::int16_t{-1000}, "%hhd", "24"},
    {std::int16_t{200}, "%hhi", "-56"},
    {std::int16_t{300}, "hhd", "44"},
    {std::uint16_t{300}, "%hhu", "44"},
    {std::uint16_t{65535}, "%hhu", "255"},
    {std::uint16_t{300}, "%hhx u", "2c u"},
    // A float letter in the literal text makes these long, and C narrows a long as well.
    {std::int32_t{70000}, "%hhd f", "112 f"},
    {std::int32_t{70000}, "%hd f", "4,464 f"},
    {std::int32_t{-70000}, "%hd f", "-4,464 f"},
    {std::int16_t{-32768}, "%hd", "-32768"},
    {std::int32_t{-1234567}, "%lld", "-1,234,567"},
    {std::uint32_t{4294967295U}, "%llu", "4,294,967,295"},
    {std::int32_t{-1234567}, "lld", "-1,234,567"},
    {std::int32_t{1234567}, "%Ld", "1,234,567"},
    {std::int16_t{1234}, "%qd", "1,234"},
    {std::int16_t{-1234}, "%jd", "-1,234"},
    {std::uint16_t{65535}, "%zu", "65,535"},
    {std::int16_t{-1234}, "%td", "-1,234"},
    {1234.5, "%.1Lf", "1,234.5"},
    {1234.5, "%.2Lg", "1.2345 E3"},
    {1.0, "%la f", "0x1p+0 f"},
};

// A whole format's f or g conversion: printf's digits, signs, padding and
// case, then the grouping.
const printed_case float_format_cases[] = {
    {-0.0, "%.2lf", "-0.00"},
    {0.375, "%+.2lf", "+0.38"},
    {2.5, "% .0lf", " 2"},
    {2.675, "%.2lf", "2.67"},
    {60.0, "%lf", "60.000000"},
    {1.0 / 3.0, "%.10lf", "0.3333333333"},
    {1234.5, "%012.1lf", "0,000,001,234.5"},
    {-1234.5, "%+012.1lf", "-000,001,234.5"},
    {1234.5, "%-10.1lf|", "1,234.5    |"},
    {1e21, "%.0lf", "1,000,000,000,000,000,000,000"},
    {0.0001234f, "%G", "0.0001234"},
    {100000.0, "%lg", "100,000"},
    {0.5f, "%+.3g", "+0.5"},
    {0.5, "%#.0lf", "0."},
    {1.5, "%#lg", "1.50000"},
};

// The fewest decimals' text is printf's, exact ties rounding to even.
const printed_case decimals_cases[] = {
    {1.0 / 1024, "lf", "0.000976562"},
    {3.0 / 1024, "lf", "0.002929688"},
    {0.1f, "f", "0.1"},
    {-0.25, "lf", "-0.25"},
    {-4e-10, "lf", "-0"},
    {999999.9999999999, "lf", "1,000,000"},
    {123456.0, "lg", "123,456"},
    {0.375, "LF", "0.375"},
    // Rounding within the tolerance carries into the whole number and keeps the sign.
    {-0.9999999999, "lf", "-1"},
    {0.00999999999, "lf", "0.01"},
    {-0.0283, "lf", "-0.0283"},
    {4194303.5, "lf", "4,194,303.5"},
    // What stands before the letter is dropped, but its line end is asked for.
    {1234.5, "\n8.3lf", "1,234.5\n"},
};

// Texts vpr declines with its one error line.
const printed_case refused_cases[] = {
    {1234.5, "Measurement across pins = %.4lf\n", "vpr ERROR\n", "Reading"},
    {std::int16_t{1}, "%d and %d", "vpr ERROR\n", "Two"},
    {std::int16_t{1}, "%*d", "vpr ERROR\n", "Star"},
    {1.5, "%.*lf", "vpr ERROR\n", "Star"},
    {std::int16_t{1}, "%%d", "vpr ERROR\n", "Only percent"},
    {std::int16_t{1}, "d %", "vpr ERROR\n", "Dangling"},
    {std::int16_t{1}, "%x d", "vpr ERROR\n", "Hex for a signed type"},
    {std::uint16_t{1}, "%d u", "vpr ERROR\n", "Signed for an unsigned type"},
    {1.5, "%ld lf", "vpr ERROR\n", "Integer for a double"},
    {std::int16_t{1}, "he", "vpr ERROR\n", "Float letter for a long"},
    // "l" names no type: the value is never read as a string.
    {1.5, "l", "cf ERROR\nvpr ERROR\n", "Length only"},
    {1.5, "lx", "cf ERROR\nvpr ERROR\n", "Length only"},
    {1.5, "h", "cf ERROR\nvpr ERROR\n", "Short only"},
    // A count of ten digits or more (which could overflow an int) or a "*"
    // in a bare text: vpr declines rather than guess.
    {std::int16_t{1}, "%1234567890d", "vpr ERROR\n"},
    {1.5, "%.1234567890lf", "vpr ERROR\n"},
    {std::int16_t{1}, "1234567890d", "vpr ERROR\n"},
    {std::int16_t{1}, "*d", "vpr ERROR\n"},
    {std::int16_t{1}, ".*d", "vpr ERROR\n"},
    // The "'" flag asks the C library for the locale's grouping, and glibc's
    // "I" for the locale's digits: valueio groups by itself.
    {std::int16_t{1234}, "%'d", "vpr ERROR\n"},
    {1234.5, "%'.2lf", "vpr ERROR\n"},
    {std::int16_t{1234}, "'d", "vpr ERROR\n"},
    {std::int16_t{1234}, "%Id", "vpr ERROR\n"},
    // Lengths that do not suit the letter: C would read another type.
    {1.0, "%La f", "vpr ERROR\n"},
    {1.5, "%llf", "vpr ERROR\n"},
    {1.5f, "%jf", "vpr ERROR\n"},
    {1.5f, "%zf", "vpr ERROR\n"},
    {'A', "%lc", "vpr ERROR\n"},
    {'A', "lc", "vpr ERROR\n"},
    {string_of("ab"), "%ls", "vpr ERROR\n"},
    {string_of("ab"), "%hs", "vpr ERROR\n"},
    // Two length modifiers in a row are none that C knows.
    {std::int16_t{1}, "%hld", "vpr ERROR\n"},
    {std::int16_t{1}, "%hhhd", "vpr ERROR\n"},
    {std::int32_t{1}, "%llld", "vpr ERROR\n"},
};

// Values that are not finite keep the standard library's text.
const printed_case not_finite_cases[] = {
    {inf, "lf", "inf"},
    {-inf, "lf", "-inf"},
    {inf, "lF", "INF"},
    {std::numeric_limits<double>::quiet_NaN(), "lf", "nan"},
    {inf, "le", "inf"},
    {inf, "lf deg", "inf deg"},
    {std::numeric_limits<float>::infinity(), "%e", "inf"},
};

// Octal and hexadecimal digits are never grouped: C's "'" flag groups only
// decimal ones, and a comma would split a "0x". A hexadecimal float
// conversion (named a float by a later float letter) prints as the C library
// writes it, with or without a point in the text (found by fuzzing).
const printed_case octal_and_hexadecimal_cases[] = {
    {std::uint32_t{0x3afa6fcf}, "%#lx lu", "0x3afa6fcf lu"},
    {std::uint32_t{0x3afa6fcf}, "%#lX lu", "0X3AFA6FCF lu"},
    {std::uint16_t{0x1234}, "%x u", "1234 u"},
    {std::uint32_t{01234567}, "%lo lu", "1234567 lu"},
    {0.0, "%la f", "0x0p+0 f"},
    {1.0, "%lA f", "0X1P+0 f"},
    {-1.0, "%la f", "-0x1p+0 f"},
    {1024.0, "%.3la f", "0x1.000p+10 f"},
    {1.0, "%10la f", "    0x1p+0 f"},
    {1.0, "%010la f", "0x00001p+0 f"},
    {1.5f, "%a f", "0x1.8p+0 f"},
    {8.0f, "%.0a f", "0x1p+3 f"},
};

// Conversions wider than vpr's buffer reach stdout whole, ungrouped, as the
// C library writes them in the C locale, line ends and blanks included; no
// further line end is added after one the text printed.
const printed_case wider_than_buffer_cases[] = {
    {string_of("abc"), "%600s", std::string(597, ' ') + "abc"},
    {string_of("a\nbc"), "%-600.2s", "a\n" + std::string(598, ' ')},
    {string_of("a\nbc"), "%600.1s", std::string(599, ' ') + "a"},
    {string_of("x\n"), "%600s\n", std::string(598, ' ') + "x\n\n"},
    {std::uint16_t{65535}, "%600u", std::string(595, ' ') + "65535"},
    {std::int32_t{-1234567}, "%600ld", std::string(592, ' ') + "-1234567"},
    {std::uint32_t{4294967295U}, "%-600lu", "4294967295" + std::string(590, ' ')},
    {std::int16_t{300}, "%600hhd", std::string(598, ' ') + "44"},
    {1.5, "%600.1lf", std::string(597, ' ') + "1.5"},
    {0.5f, "%600.2f", std::string(596, ' ') + "0.50"},
    {-1.5, "%0600.1lf", "-" + std::string(596, '0') + "1.5"},
    {1.5, "% 0600.1lf", " " + std::string(596, '0') + "1.5"},
    {1.5, "%+0600.1lf", "+" + std::string(596, '0') + "1.5"},
    {1.5, "%-+600.1lf|", "+1.5" + std::string(596, ' ') + "|"},
    {-1.0, "%0600la f", "-0x" + std::string(593, '0') + "1p+0 f"},
    {-std::numeric_limits<double>::infinity(), "%0600lf", std::string(596, ' ') + "-inf"},
    // Beyond a double's own digits a precision adds zeros, ahead of the
    // exponent; g drops them unless "#" keeps them.
    {0.5, "%.1200lf", "0." + std::string(1, '5') + std::string(1199, '0')},
    {1.5, "%.1200le", "1.5" + std::string(1199, '0') + "e+00"},
    {1.5, "%#.1200lg", "1.5" + std::string(1198, '0')},
    {1.5, "%.1200lg", "1.5"},
    {1.5, "%.1200la f", "0x1.8" + std::string(1199, '0') + "p+0 f"},
    // Nor is such a conversion rewritten in engineering notation, whether
    // the exponent is its own or an e stands in its literal text.
    {12345.0, "%600le", std::string(588, ' ') + "1.234500e+04"},
    {60.0, "%600.0lf deg", std::string(598, ' ') + "60 deg"},
};

TEST(VprTest, PrintsEveryRowOfThePrinterTable) { expect_printed(printer_cases); }

TEST(VprTest, WholeFormatsGroupOnlyTheNumberTheConversionWrote) {
    expect_printed(whole_format_cases);
}

TEST(VprTest, WholeFloatFormatsWritePrintfsDigitsSignsAndPadding) {
    expect_printed(float_format_cases);
}

TEST(VprTest, AppliesLengthModifiersAsCDoes) { expect_printed(length_cases); }

TEST(VprTest, ShowsBareFloatsWithTheFewestExactDecimals) { expect_printed(decimals_cases); }

TEST(VprTest, RefusesTextsWhoseConversionDoesNotSuitTheValue) { expect_printed(refused_cases); }

TEST(VprTest, LeavesValuesThatAreNotFiniteAsTheLibraryWritesThem) {
    expect_printed(not_finite_cases);
}

TEST(VprTest, NeverGroupsOctalOrHexadecimalDigits) { expect_printed(octal_and_hexadecimal_cases); }

TEST(VprTest, PrintsConversionsWiderThanItsBufferWhole) { expect_printed(wider_than_buffer_cases); }

// A float conversion too long to hold, written as the C library writes it
// in the C locale, to the last of a double's own digits and beyond.
TEST(VprTest, PrintsLongFloatConversionsAsTheCLibrary) {
    const double values[] = {5e-324, -DBL_MAX, 0.1, -2.2250738585072014e-308,
                             std::numeric_limits<double>::infinity()};
    const char* const formats[] = {"%.1074f",   "%.1200f",       "%#.1100g",     "%1100.1100g",
                                   "%.800e",    "%-+1300.1050E", "%01200.1099f", "%.1200a",
                                   "%0700.20a", "%#.1100G",      "%1200.1150G"};
    for (const double value : values) {
        for (const char* format : formats) {
            char expected[2048];
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
            std::snprintf(expected, sizeof expected, format, value);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
            // An l names the double; an f behind a hexadecimal float names it a float.
            std::string conv = format;
            conv.insert(conv.size() - 1, "l");
            const bool hexadecimal = conv.back() == 'a';
            SCOPED_TRACE(conv + " of " + std::to_string(value));
            EXPECT_EQ(printed_untyped("", value, (conv + (hexadecimal ? " f" : "")).c_str()),
                      std::string(expected) + (hexadecimal ? " f" : ""));
        }
    }
}

// Every digit of the largest doubles, grouped: nothing is ever cut.
TEST(VprTest, PrintsHugeDoublesCompletely) {
    for (const double value : {1e300, -DBL_MAX, DBL_MAX}) {
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", value);
        SCOPED_TRACE(digits);
        EXPECT_EQ(printed_untyped("", value, "lf"), valueio_reference::grouped(digits));
    }
}

// Texts longer than any fixed buffer reach stdout whole.
TEST(VprTest, PrintsLongTextsCompletely) {
    const std::string label(1000, 'L');
    EXPECT_EQ(printed_untyped(label.c_str(), 0.5, "lf"), label + " = 0.5");

    EXPECT_EQ(printed_untyped("", string_of(std::string(39, 'x').c_str()), "s"),
              std::string(39, 'x'));

    // A field wider than the conversion buffer is written straight through,
    // without grouping.
    EXPECT_EQ(printed_untyped("", std::int16_t{1234}, "%600d"), std::string(596, ' ') + "1234");

    const std::string suffix(2000, 'z');
    const std::string conv = "lf" + suffix;
    EXPECT_EQ(printed_untyped("", 0.5, conv.c_str()), "0.5" + suffix);
}

}  // namespace
