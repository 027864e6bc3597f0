// The text reports' own rules: how a pin limit is named.
// SPDX-License-Identifier: MIT
#include "text_reports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using dovetail::kind;

// The companion names a pin limit to four decimals on the side that suits:
// typed back in, the pin named must itself pass the check, however large
// the dovetail.
TEST(pin_limit_as_named, is_a_pin_that_suits_when_typed_back) {
    struct limit_case {
        const char* name;
        kind k;
        double angle;
        double height;
        bool largest;
        const char* named;
    };
    const limit_case cases[] = {
        // 0.5 / 0.75 = two thirds.
        {"largest, two thirds", kind::male, 60, 0.5, true, "0.6666"},
        // (0.5 / tan 60) / (P / 2) = 1 / (3 + sqrt 3) = 0.21132...
        {"smallest, a hair above 0.2113", kind::male, 60, 0.5, false, "0.2114"},
        // 0.375 / 0.75 = 0.5 exactly.
        {"largest, on four decimals", kind::female, 60, 0.375, true, "0.5000"},
        {"largest, a deep slot", kind::female, 45, 1e9, true, "1171572875.2538"},
        {"smallest, past 2^52 / 1e4", kind::male, 60, 1e16, false, nullptr},
        {"largest, past 2^52", kind::male, 60, 1e16, true, nullptr},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::pin_fit fit = dovetail::check_pin(c.k, c.angle, 1.0, c.height);
        const double limit = c.largest ? fit.largest : fit.smallest;
        char text[400];
        std::snprintf(text, sizeof text, "%.4lf",
                      dovetail::pin_limit_as_named(c.k, c.angle, c.height, limit, c.largest));
        if (c.named != nullptr) {
            EXPECT_STREQ(text, c.named);
        }
        const double typed_back = std::strtod(text, nullptr);
        const dovetail::pin_fit judged = dovetail::check_pin(c.k, c.angle, typed_back, c.height);
        EXPECT_FALSE(c.largest ? judged.too_large : judged.too_small) << text;
        // And it is the nearest such four-decimal text, or within a few
        // units in the last place of the limit where no decimals are left.
        EXPECT_LE(std::fabs(typed_back - limit), std::fmax(1e-4, std::fabs(limit) * 1e-15)) << text;
    }
}

}  // namespace
