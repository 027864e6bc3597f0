// The same text in every locale: vpr and vin in a host program that has set a locale whose
// decimal point is a comma.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <valueio/valueio.h>
#include "decimal_comma_locale.h"
#include "printed_case.h"
#include "stdio_capture.h"
#include "typed_value.h"

namespace {

// Sets a German locale for one test, as a host program might, and the C
// locale again afterwards. Skips when the system has none, or its C
// library writes no decimal comma there.
class DecimalCommaTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* name = support::decimal_comma_locale();
        if (name == nullptr) {
            GTEST_SKIP() << "no locale whose decimal point the C library writes as a comma; on "
                            "Debian: apt-get install locales, uncomment de_DE.UTF-8 in "
                            "/etc/locale.gen, run locale-gen";
        }
        std::setlocale(LC_ALL, name);
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Each of vpr's paths to a float's text, and the flag that would ask the C
// library for the locale's grouping.
const printed_case printed_cases[] = {
    {1234567.25, "%.2lf", "1,234,567.25"},
    {1234567.25, "lf", "1,234,567.25"},
    {0.375, "lf deg", "375 E-3 deg"},
    {12.5f, "%.3f", "12.500"},
    {1.5, "%-8.2lf|", "1.50    |"},
    {1234.0, "%.0lf", "1,234"},
    {0.5, "%#.0lf", "0."},
    {12345.0, "le", "12.345 E3"},
    {0.0123, "%.3le", "12.3 E-3"},
    {1234567.8912, "lg", "1,234,567.891"},
    {1024.0, "%.3la f", "0x1.000p+10 f"},
    {1.5, "%600.1lf", std::string(597, ' ') + "1.5"},
    {std::int32_t{1234567}, "%ld", "1,234,567"},
    {std::int16_t{1234}, "%'d", "vpr ERROR\n"},
    {1234.5, "%'.2lf", "vpr ERROR\n"},
};

TEST_F(DecimalCommaTest, VprPrintsWhatItPrintsInTheCLocale) { expect_printed(printed_cases); }

struct read_case {
    const char* conv;
    std::string answer;
    std::string printed;
    typed_value stored;
};

// A "." reads as the decimal point, and a comma as one only in a text
// without a point, as in the C locale; the default shows a "." too.
const read_case read_cases[] = {
    {"lf", "12.5\n", "A [2.5] ? ", 12.5},         {"lf", "12,5\n", "A [2.5] ? ", 12.5},
    {"lf", "  2.75\n", "A [2.5] ? ", 2.75},       {"lf", "1.5e-3\n", "A [2.5] ? ", 0.0015},
    {"lf", "0x1.8p1\n", "A [2.5] ? ", 3.0},       {"lf", "3.\n", "A [2.5] ? ", 3.0},
    {"f", "0.5\n", "A [2.5] ? ", 0.5f},           {"e", ",5\n", "A [2.5 E0] ? ", 2.5f},
    {"%.2lf\n", "7.25\n", "A [2.50\n] ? ", 7.25}, {"lf", "1,5e3\n", "A [2.5] ? ", 2.5},
    {"lf", "3/8\n", "A [2.5] ? ", 0.375},
};

TEST_F(DecimalCommaTest, VinReadsAndShowsWhatItDoesInTheCLocale) {
    for (const read_case& c : read_cases) {
        SCOPED_TRACE(c.conv + (" answered " + c.answer));
        typed_value variable = c.stored;
        std::visit([](auto& x) { x = {}; }, variable);
        const std::string printed = stdio_capture::run(c.answer, [&] {
                                        valueio::vin("A", address(variable), c.conv, 2.5, "");
                                    }).printed;
        EXPECT_EQ(printed, c.printed);
        EXPECT_TRUE(same(variable, c.stored)) << "stored " << variable << ", expected " << c.stored;
    }
}

}  // namespace
