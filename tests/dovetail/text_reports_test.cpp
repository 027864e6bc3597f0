// The text reports' own rules: how a pin limit is named.
// SPDX-License-Identifier: MIT
#include "text_reports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The companion names a pin limit to four decimals on the side that suits:
// typed back in, the pin named must itself pass the check.
TEST(pin_limit_as_named, rounds_toward_the_side_that_suits) {
    struct limit_case {
        const char* name;
        double limit;
        bool largest;
        const char* named;
    };
    const limit_case cases[] = {
        {"largest, two thirds", 2.0 / 3.0, true, "0.6666"},
        {"smallest, 1 / (3 + sqrt 3)", 1.0 / (3.0 + std::sqrt(3.0)), false, "0.2114"},
        {"largest, on four decimals", 0.5, true, "0.5000"},
        {"smallest, on four decimals", 0.5, false, "0.5000"},
        // One ulp off a four-decimal value, where scaling by 1e4 rounds onto it.
        {"largest, a hair below 0.0037", 0x1.e4f765fd8adabp-9, true, "0.0036"},
        {"smallest, a hair above 0.0009", 0x1.d7dbf487fcb93p-11, false, "0.0010"},
        {"largest, negative", -2.0 / 3.0, true, "-0.6667"},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        char text[64];
        std::snprintf(text, sizeof text, "%.4lf", dovetail::pin_limit_as_named(c.limit, c.largest));
        EXPECT_STREQ(text, c.named);
        const double typed_back = std::strtod(text, nullptr);
        EXPECT_TRUE(c.largest ? typed_back <= c.limit : typed_back >= c.limit);
    }
    // Too large to scale: named as it is, never as an infinity.
    EXPECT_EQ(dovetail::pin_limit_as_named(1e300, true), 1e300);
    EXPECT_EQ(dovetail::pin_limit_as_named(-1e300, false), -1e300);
}

}  // namespace
