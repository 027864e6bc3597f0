// Regression tests for faults that fuzzing found in vpr.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "console_capture.h"
#include "typed_value.h"

namespace {

struct printed_case {
    typed_value value;
    const char* conv;
    const char* printed;
};

// A hexadecimal float conversion (named a float by a later float letter)
// prints as the C library writes it: its single integer digit never gets a
// comma, with or without a point in the text.
const printed_case hexadecimal_cases[] = {
    {0.0, "%la f", "0x0p+0 f"},       {1.0, "%lA f", "0X1P+0 f"},
    {-1.0, "%la f", "-0x1p+0 f"},     {1024.0, "%.3la f", "0x1.000p+10 f"},
    {1.0, "%10la f", "    0x1p+0 f"}, {1.0, "%010la f", "0x00001p+0 f"},
    {1.5f, "%a f", "0x1.8p+0 f"},     {8.0f, "%.0a f", "0x1p+3 f"},
};

class FuzzRegressionTest : public ConsoleTest {};

TEST_F(FuzzRegressionTest, HexadecimalFloatsAreNeverGrouped) {
    for (const printed_case& c : hexadecimal_cases) {
        SCOPED_TRACE(std::string(c.conv) + " of " + ::testing::PrintToString(c.value));
        typed_value value = c.value;
        EXPECT_EQ(printed("", address(value), c.conv), c.printed);
    }
}

}  // namespace
