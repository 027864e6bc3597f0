// The dovetail geometry on its own: the shop's defaults, the 180 degree
// extreme, and cases worked out from exact trigonometric values.
// SPDX-License-Identifier: MIT
#include "geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using dovetail::kind;

// A width as the report shows it, to four decimals.
std::string four_decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

TEST(geometry, degrees_to_radians_is_the_stored_factor_not_pi_over_180) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &dovetail::degrees_to_radians, sizeof bits);
    EXPECT_EQ(bits, 0x3F91DF46A2529D44u);
    EXPECT_GT(dovetail::degrees_to_radians, std::acos(-1.0) / 180.0);
}

TEST(geometry, all_defaults_give_the_shop_report_widths) {
    struct default_case {
        const char* name;
        kind k;
        double measurement;
        const char* top;
        const char* bottom;
    };
    const default_case cases[] = {
        {"male, over the pins", kind::male, 2.5, "2.0528", "1.4755"},
        {"female, between the pins", kind::female, 1.0283, "1.4755", "2.0528"},
    };
    for (const default_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::widths w = dovetail::dovetail_widths(c.k, 60.0, 0.375, 0.5, c.measurement);
        EXPECT_EQ(four_decimals(w.top), c.top);
        EXPECT_EQ(four_decimals(w.bottom), c.bottom);
    }
}

// The all-defaults results to the last bit, as the shop's fixed order of
// operations gives them with the C library's tangent: a change in that order
// (or a fused multiply-add) shows here even where four decimals hide it.
TEST(geometry, all_defaults_give_the_same_bits_in_the_same_order) {
    struct bits_case {
        const char* name;
        kind k;
        double measurement;
        double flank_run, pin_factor, top, bottom;
    };
    const bits_case cases[] = {
        {"male", kind::male, 2.5, 0x1.279a745903301p-2, 0x1.5db3d742c264bp+1, 0x1.06c32c5d37e64p+1,
         0x1.79b91e8dee348p+0},
        {"female", kind::female, 1.0283, 0x1.279a745903301p-2, 0x1.5db3d742c264bp+1,
         0x1.79b8527c0a43p+0, 0x1.06c2c65445ed8p+1},
    };
    for (const bits_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::widths w = dovetail::dovetail_widths(c.k, 60.0, 0.375, 0.5, c.measurement);
        EXPECT_EQ(w.flank_run, c.flank_run);
        EXPECT_EQ(w.pin_factor, c.pin_factor);
        EXPECT_EQ(w.top, c.top);
        EXPECT_EQ(w.bottom, c.bottom);
    }
}

// With the stored factor, 180 degrees lands just past pi: its tangent is a
// tiny positive number, so the flank run is huge and positive. (With pi / 180
// it would land on the double nearest pi, whose tangent is negative.)
TEST(geometry, an_angle_of_180_degrees_gives_a_huge_finite_top_width) {
    struct extreme_case {
        const char* name;
        kind k;
        double measurement;
        double sign;
    };
    const extreme_case cases[] = {
        {"male widens upward", kind::male, 2.5, +1.0},
        {"female narrows upward", kind::female, 1.0283, -1.0},
    };
    for (const extreme_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::widths w = dovetail::dovetail_widths(c.k, 180.0, 0.375, 0.5, c.measurement);
        ASSERT_TRUE(std::isfinite(w.top));
        EXPECT_GT(w.top * c.sign, 1e14);
        EXPECT_LT(w.top * c.sign, 1e15);
        // tan(90 degrees) is huge, so the pin factor is 1 and the bottom
        // width is the measurement less or plus one pin.
        EXPECT_NEAR(w.bottom, c.measurement - c.sign * 0.375, 1e-12);
    }
}

// Angles whose tangents are known exactly: tan 45 = 1, tan 22.5 = sqrt 2 - 1,
// tan 60 = sqrt 3, tan 30 = 1 / sqrt 3, tan 45 = 1 for a right angle's half.
TEST(geometry, worked_cases_match_the_exact_trigonometry) {
    const double root2 = std::sqrt(2.0);
    const double root3 = std::sqrt(3.0);
    struct worked_case {
        const char* name;
        kind k;
        double angle, pin, height, measurement;
        double pin_factor, flank_run;  // worked out by hand
    };
    const worked_case cases[] = {
        {"45 deg male, inches", kind::male, 45.0, 0.25, 0.3, 1.5, 1.0 / (root2 - 1.0) + 1.0, 0.3},
        {"45 deg female, inches", kind::female, 45.0, 0.25, 0.3, 1.5, 2.0 + root2, 0.3},
        {"60 deg male, millimetres", kind::male, 60.0, 6.0, 10.0, 80.0, root3 + 1.0, 10.0 / root3},
        {"60 deg female, millimetres", kind::female, 60.0, 6.0, 10.0, 40.0, root3 + 1.0,
         10.0 / root3},
        {"90 deg male, square sides", kind::male, 90.0, 10.0, 12.0, 50.0, 2.0, 0.0},
    };
    for (const worked_case& c : cases) {
        SCOPED_TRACE(c.name);
        const double sign = c.k == kind::male ? -1.0 : 1.0;
        const double bottom = c.measurement + sign * c.pin * c.pin_factor;
        const double top = bottom - sign * 2.0 * c.flank_run;
        const dovetail::widths w =
            dovetail::dovetail_widths(c.k, c.angle, c.pin, c.height, c.measurement);
        EXPECT_NEAR(w.pin_factor, c.pin_factor, 1e-12);
        EXPECT_NEAR(w.flank_run, c.flank_run, 1e-12);
        EXPECT_NEAR(w.bottom, bottom, 1e-12);
        EXPECT_NEAR(w.top, top, 1e-12);
    }
}

TEST(geometry, an_angle_of_zero_gives_widths_that_are_not_finite) {
    for (const kind k : {kind::male, kind::female}) {
        SCOPED_TRACE(static_cast<char>(k));
        const dovetail::widths w = dovetail::dovetail_widths(k, 0.0, 0.375, 0.5, 2.5);
        EXPECT_FALSE(std::isfinite(w.top));
        EXPECT_FALSE(std::isfinite(w.bottom));
    }
}

}  // namespace
