// Numbers as the command line reads and writes them: the whole text one
// finite number, and every double written as the shortest text that reads
// back to it.
// SPDX-License-Identifier: MIT
#include "number_text.h"

#include "decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using dovetail::read_number;

TEST(read_number, takes_a_whole_finite_number) {
    struct accepted_case {
        const char* text;
        double value;
    };
    const accepted_case cases[] = {
        {"0.375", 0.375},
        {"60", 60.0},
        {"-2.5", -2.5},
        {"+2.5", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"-0", -0.0},
        {"1.7976931348623157e308", DBL_MAX},
        {"4.9e-324", 4.9e-324},
        {"1e-400", 0.0},
        {"0.1000000000000000055511151231257827", 0.1},
        // As a machinist writes them: 3/8 = 0.375, 1 3/8 = 11/8, 5/16 = 0.3125.
        {"3/8", 0.375},
        {"1 3/8", 1.375},
        {"1-3/8", 1.375},
        {"-5/16", -0.3125},
        {"1,5", 1.5},
        {"0,375", 0.375},
    };
    for (const accepted_case& c : cases) {
        SCOPED_TRACE(c.text);
        const dovetail::number_reading read = read_number(c.text);
        ASSERT_TRUE(read.value.has_value());
        EXPECT_EQ(*read.value, c.value);
        EXPECT_EQ(std::signbit(*read.value), std::signbit(c.value));
        EXPECT_FALSE(read.ambiguous);
    }
}

TEST(read_number, refuses_every_other_text) {
    const char* const cases[] = {
        "",        "o.25", "1,5,0",     "12abc", " 1",     "1 ",    "inf",   "-inf",
        "nan",     "NAN",  "infinity",  "1e400", "-1e400", "0x10",  "+-1",   "++1",
        "+",       "-",    ".",         "e5",    "1e",     "1.2.3", "\t1",   "1\n",
        "1,234.5", "3/0",  "1,234,567", "3 / 8", "1 3/8 ", "3/8in", "1.5,5", "12,5e3",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("'") + text + "'");
        const dovetail::number_reading read = read_number(text);
        EXPECT_FALSE(read.value.has_value());
        EXPECT_FALSE(read.ambiguous);
    }
    // A NUL inside the text is no end of it.
    EXPECT_FALSE(read_number(std::string_view("1\0"
                                              "2",
                                              3))
                     .value.has_value());
}

// A comma before three digits may be vpr's grouping or a decimal comma.
TEST(read_number, names_an_ambiguous_text_and_both_readings) {
    struct ambiguous_case {
        const char* text;
        const char* message;
    };
    const ambiguous_case cases[] = {
        {"1,234", "ambiguous: write 1.234 or 1234"},
        {"12,500", "ambiguous: write 12.500 or 12500"},
        {"-1,000", "ambiguous: write -1.000 or -1000"},
    };
    for (const ambiguous_case& c : cases) {
        SCOPED_TRACE(c.text);
        const dovetail::number_reading read = read_number(c.text);
        EXPECT_FALSE(read.value.has_value());
        EXPECT_TRUE(read.ambiguous);
        EXPECT_EQ(dovetail::ambiguity(c.text), c.message);
    }
}

TEST(read_length, reads_a_number_and_the_unit_after_it) {
    using dovetail::length_unit;
    struct length_case {
        const char* text;
        std::optional<double> value;
        std::optional<length_unit> unit;
    };
    const std::optional<length_unit> none;
    const length_case cases[] = {
        {"6mm", 6.0, length_unit::millimetre},
        {"6 mm", 6.0, length_unit::millimetre},
        {"0.25in", 0.25, length_unit::inch},
        {"1/4\"", 0.25, length_unit::inch},
        {"1/4in", 0.25, length_unit::inch},
        {"1 3/8 in", 1.375, length_unit::inch},
        {"12,5 mm", 12.5, length_unit::millimetre},
        {"0.375", 0.375, none},
        {"6  mm", std::nullopt, length_unit::millimetre},
        {"mm", std::nullopt, length_unit::millimetre},
        {" mm", std::nullopt, length_unit::millimetre},
        {"6cm", std::nullopt, none},
        {"6 MM", std::nullopt, none},
        {"6mm ", std::nullopt, none},
        {"6inin", std::nullopt, length_unit::inch},
    };
    for (const length_case& c : cases) {
        SCOPED_TRACE(c.text);
        const dovetail::length_reading read = dovetail::read_length(c.text);
        EXPECT_EQ(read.number.value, c.value);
        EXPECT_EQ(read.unit, c.unit);
    }
    EXPECT_TRUE(dovetail::read_length("1,234mm").number.ambiguous);
}

// The digits from the first to the last that is not zero, before any
// exponent: those a reader needs.
int significant_digits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find('e'));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) {
        return 1;  // zero
    }
    const std::size_t last = mantissa.find_last_of("123456789");
    int digits = 0;
    for (std::size_t i = first; i <= last; ++i) {
        digits += mantissa[i] >= '0' && mantissa[i] <= '9' ? 1 : 0;
    }
    return digits;
}

// The correctly rounded %g text with the fewest digits that reads back as
// `value`.
std::string shortest_g(double value) {
    for (int digits = 1;; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) {
            return text;
        }
    }
}

std::string written(double value) {
    char text[dovetail::number_text_size];
    return std::string(text, dovetail::write_number(text, value));
}

TEST(write_number, writes_the_shortest_text_that_reads_back) {
    std::vector<double> values = {
        0.0,  -0.0,    60.0,    0.375,    1.0283, 2.0528312163512954,   0.1,      1e21,
        1e-7, DBL_MAX, DBL_MIN, 4.9e-324, -1e15,  123456789012345678.0, 1.0 / 3.0};
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> lengths(-10.0, 10.0);
    std::uniform_int_distribution<int> binary_exponents(-1070, 1020);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(lengths(random));
        values.push_back(std::ldexp(lengths(random), binary_exponents(random)));
    }
    for (double value : values) {
        const std::string text = written(value);
        SCOPED_TRACE(text);
        ASSERT_LE(text.size(), dovetail::number_text_size);
        const double read_back = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(read_back, value);
        EXPECT_EQ(std::signbit(read_back), std::signbit(value));
        // Never longer than the shortest %g text; a whole number may be
        // written with all its digits when that is no longer.
        const std::string g = shortest_g(value);
        EXPECT_LE(text.size(), g.size()) << g;
        if (text.find_first_of(".e") != std::string::npos) {
            EXPECT_EQ(significant_digits(text), significant_digits(g)) << g;
        }
        EXPECT_EQ(text.find_first_of(", "), std::string::npos);
    }
}

// The C library's conversions follow the locale a host may set; these do
// not. Skipped where the machine has no locale with a decimal comma.
TEST(number_text, is_the_same_in_a_locale_with_a_decimal_comma) {
    const char* comma_locale = support::decimal_comma_locale();
    if (comma_locale == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    std::setlocale(LC_ALL, comma_locale);
    const std::optional<double> value = read_number("2.5").value;
    const std::string text = written(1234.5);
    const std::optional<double> comma_value = read_number("2,5").value;
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 2.5);
    EXPECT_EQ(text, "1234.5");
    EXPECT_EQ(comma_value, 2.5);
}

}  // namespace
