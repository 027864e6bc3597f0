// Which pin to use: the pin range and the ideal pin against pins placed by
// coordinate geometry, and the suggested size against sizes worked by hand
// and against a search through every size of the series.
// SPDX-License-Identifier: MIT
#include "pin_advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "geometry.h"
#include "pin_placement.h"

namespace {

using dovetail::kind;
using dovetail::length_unit;
using dovetail::pin_series;

struct dovetail_case {
    const char* name;
    kind k;
    double angle, height, reading;  // any reading: the limits do not depend on it
};

// Each angle of the shop, both kinds, an inch and a millimetre height.
const dovetail_case dovetails[] = {
    {"30 deg male, in", kind::male, 30.0, 0.5, 2.5},
    {"30 deg female, mm", kind::female, 30.0, 12.0, 30.0},
    {"45 deg male, mm", kind::male, 45.0, 8.0, 60.0},
    {"45 deg female, in", kind::female, 45.0, 0.3, 1.5},
    {"55 deg male, in", kind::male, 55.0, 0.5, 2.5},
    {"55 deg female, mm", kind::female, 55.0, 10.0, 25.0},
    {"60 deg male, mm", kind::male, 60.0, 12.0, 63.5},
    {"60 deg female, in", kind::female, 60.0, 0.5, 1.0283},
    {"90 deg male, in", kind::male, 90.0, 0.5, 2.5},
    {"90 deg female, mm", kind::female, 90.0, 12.0, 40.0},
};

// pin_max touches its flank exactly at the top edge and pin_ideal at
// mid-height; pin_min's far side lies right under the top edge, so that a
// face across the pins meets the pins and the edge at once: it reads the
// top width itself.
TEST(pin_advice, the_range_and_the_ideal_pin_touch_where_the_drawn_pins_do) {
    for (const dovetail_case& c : dovetails) {
        SCOPED_TRACE(c.name);
        const dovetail::pin_advice a =
            dovetail::advise_pin(c.angle, c.height, pin_series::none, length_unit::inch);
        const double close = 1e-12 * c.height;
        EXPECT_NEAR(placement::place(c.angle, a.pin_max).contact_y, c.height, close);
        EXPECT_NEAR(placement::place(c.angle, a.pin_ideal).contact_y, c.height / 2.0, close);
        const placement::widths w =
            placement::from_reading(c.k, c.angle, a.pin_min, c.height, c.reading);
        EXPECT_NEAR(w.top, c.reading, close);
        EXPECT_NEAR(placement::place(c.angle, a.pin_min).far_x,
                    placement::overhang(c.angle, c.height), close);
        EXPECT_FALSE(a.pin_suggested.has_value());
        // The pin check judges by the same limits.
        const dovetail::pin_fit fit = dovetail::check_pin(kind::male, c.angle, 1.0, c.height);
        EXPECT_EQ(a.pin_max, fit.largest);
        EXPECT_EQ(a.pin_min, fit.smallest);
        // A report judges its pin by the advice's limits: the same verdict
        // as the pin check's own, on either side of each limit.
        for (const double pin : {std::nextafter(a.pin_min, 0.0), a.pin_min, a.pin_ideal, a.pin_max,
                                 std::nextafter(a.pin_max, 2.0 * a.pin_max)}) {
            const dovetail::pin_fit own = dovetail::check_pin(c.k, c.angle, pin, c.height);
            const dovetail::pin_fit within =
                dovetail::check_pin_within(c.k, pin, a.pin_min, a.pin_max);
            EXPECT_EQ(own.too_large, within.too_large) << pin;
            EXPECT_EQ(own.too_small, within.too_small) << pin;
            EXPECT_EQ(own.largest, within.largest) << pin;
            EXPECT_EQ(own.smallest, within.smallest) << pin;
        }
    }
}

// Worked by hand from the limits: 60 deg, 0.5 in gives the range 0.2113 to
// 0.6667 and the ideal 1/3; 30 deg puts the ideal under the overhang (0.268
// below 0.366 for 0.5 in), so the smallest size that fits is the nearest;
// 45 deg puts the ideal exactly on the smallest pin.
TEST(pin_advice, the_suggestion_is_the_size_nearest_the_ideal_inside_the_range) {
    struct suggestion_case {
        const char* name;
        double angle, height;
        pin_series series;
        length_unit unit;
        std::optional<double> suggested;
    };
    const suggestion_case cases[] = {
        {"60 deg, 0.5 in, gauge", 60.0, 0.5, pin_series::gauge, length_unit::inch, 0.333},
        {"60 deg, 0.5 in, 11/32 is nearer than 10/32", 60.0, 0.5, pin_series::fractional,
         length_unit::inch, 11.0 / 32.0},
        {"60 deg, 12 mm, gauge: the ideal 8 mm", 60.0, 12.0, pin_series::gauge,
         length_unit::millimetre, 8.0},
        {"60 deg, 12 mm, fractional", 60.0, 12.0, pin_series::fractional, length_unit::millimetre,
         8.0},
        {"60 deg, no series", 60.0, 0.5, pin_series::none, length_unit::inch, std::nullopt},
        {"55 deg, 10 mm, gauge", 55.0, 10.0, pin_series::gauge, length_unit::millimetre, 6.35},
        {"55 deg, 10 mm, 6.5 is nearer 6.355 than 6", 55.0, 10.0, pin_series::fractional,
         length_unit::millimetre, 6.5},
        {"45 deg, 0.3 in, gauge: 0.175 lies under the overhang", 45.0, 0.3, pin_series::gauge,
         length_unit::inch, 0.176},
        {"45 deg, 0.3 in, fractional", 45.0, 0.3, pin_series::fractional, length_unit::inch,
         6.0 / 32.0},
        {"30 deg, 0.5 in, gauge: the smallest that fits", 30.0, 0.5, pin_series::gauge,
         length_unit::inch, 0.367},
        {"30 deg, 0.5 in, fractional", 30.0, 0.5, pin_series::fractional, length_unit::inch,
         12.0 / 32.0},
        {"30 deg, 0.1 in, fractional", 30.0, 0.1, pin_series::fractional, length_unit::inch,
         3.0 / 32.0},
        {"30 deg, 0.05 in, fractional: 1/32 too small, 1/16 too large", 30.0, 0.05,
         pin_series::fractional, length_unit::inch, std::nullopt},
        {"30 deg, 0.05 in, gauge", 30.0, 0.05, pin_series::gauge, length_unit::inch, 0.037},
        {"30 deg, 1.2 mm, fractional", 30.0, 1.2, pin_series::fractional, length_unit::millimetre,
         1.0},
        {"30 deg, 0.3 mm, fractional: 0.5 mm too large", 30.0, 0.3, pin_series::fractional,
         length_unit::millimetre, std::nullopt},
        {"90 deg, 0.5 in, gauge", 90.0, 0.5, pin_series::gauge, length_unit::inch, 0.5},
        {"90 deg, 0.5 in, fractional", 90.0, 0.5, pin_series::fractional, length_unit::inch, 0.5},
        {"0 deg: no dovetail, no suggestion", 0.0, 0.5, pin_series::gauge, length_unit::inch,
         std::nullopt},
    };
    for (const suggestion_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::pin_advice a = dovetail::advise_pin(c.angle, c.height, c.series, c.unit);
        ASSERT_EQ(a.pin_suggested.has_value(), c.suggested.has_value());
        if (c.suggested) {
            EXPECT_EQ(*a.pin_suggested, *c.suggested);
        }
    }
}

// Heights within a few steps of the last bit of one that puts a limit on a
// size, searched here because each platform's cosine and tangent round in
// their own way: a product that rounds onto a size must not let in a size
// just outside the limit, and a tie goes to the larger size.
TEST(pin_advice, sizes_at_the_edge_of_rounding_are_judged_on_the_sizes_themselves) {
    const auto near = [](double height, int steps) {
        for (; steps > 0; --steps) {
            height = std::nextafter(height, HUGE_VAL);
        }
        for (; steps < 0; ++steps) {
            height = std::nextafter(height, 0.0);
        }
        return height;
    };
    int edges = 0;
    int ties = 0;
    for (int n = 50; n < 400; ++n) {
        // 30 degrees: the ideal lies under the overhang, so the suggestion
        // is the first size at or above the smallest pin.
        const double unit_30 = dovetail::smallest_pin(30.0, 1.0);
        for (int steps = -4; steps <= 4; ++steps) {
            const double height = near((n / 1000.0) / unit_30, steps);
            const dovetail::pin_advice a =
                dovetail::advise_pin(30.0, height, pin_series::gauge, length_unit::inch);
            const double rounded = std::ceil(a.pin_min * 1000.0);
            if (rounded / 1000.0 < a.pin_min) {
                ++edges;
                SCOPED_TRACE("smallest pin " + std::to_string(a.pin_min));
                ASSERT_TRUE(a.pin_suggested.has_value());
                EXPECT_EQ(*a.pin_suggested, (rounded + 1.0) / 1000.0);
            }
        }
        // 60 degrees: the ideal exactly halfway between two thirty-seconds.
        const double halfway = (n % 40 + 1.5) / 32.0;
        const double unit_60 = dovetail::largest_pin(60.0, 1.0) * 0.5;
        for (int steps = -4; steps <= 4; ++steps) {
            const double height = near(halfway / unit_60, steps);
            const dovetail::pin_advice a =
                dovetail::advise_pin(60.0, height, pin_series::fractional, length_unit::inch);
            if (a.pin_ideal == halfway) {
                ++ties;
                SCOPED_TRACE("ideal pin " + std::to_string(a.pin_ideal));
                EXPECT_EQ(a.pin_suggested, halfway + 0.5 / 32.0);
            }
        }
    }
    EXPECT_GT(edges, 0) << "no height put the smallest pin a hair above a size";
    EXPECT_GT(ties, 0) << "no height put the ideal pin halfway between two sizes";
}

// Every size of the series from the first up to past the largest pin, each
// placed in its corner: those that touch at or below the top and stand proud
// of the overhang fit, and the nearest to the mid-height pin wins (the larger
// of two equally near). The ideal pin is worked out here from the contact.
std::optional<double> search_every_size(double angle, double height, int per_unit) {
    const double ideal = height / (1.0 + std::cos(angle * dovetail::degrees_to_radians));
    std::optional<double> best;
    for (int n = 1; n <= static_cast<int>(2.0 * height * per_unit) + 2; ++n) {
        const double size = static_cast<double>(n) / per_unit;
        const placement::corner_pin p = placement::place(angle, size);
        const bool fits = p.contact_y <= height && p.far_x >= placement::overhang(angle, height);
        if (fits && (!best || std::fabs(size - ideal) <= std::fabs(*best - ideal))) {
            best = size;
        }
    }
    return best;
}

TEST(pin_advice, the_suggestion_matches_a_search_through_every_size) {
    std::mt19937 random(20261224);
    std::uniform_real_distribution<double> angles(30.0, 90.0);
    std::uniform_real_distribution<double> inch_heights(0.05, 1.5);
    struct series_case {
        const char* name;
        pin_series series;
        length_unit unit;
        int per_unit;
    };
    const series_case series[] = {
        {"gauge, in", pin_series::gauge, length_unit::inch, 1000},
        {"gauge, mm", pin_series::gauge, length_unit::millimetre, 100},
        {"fractional, in", pin_series::fractional, length_unit::inch, 32},
        {"fractional, mm", pin_series::fractional, length_unit::millimetre, 2},
    };
    for (const series_case& s : series) {
        EXPECT_EQ(dovetail::pin_sizes_per_unit(s.series, s.unit), s.per_unit) << s.name;
        for (int i = 0; i < 300; ++i) {
            const double angle = angles(random);
            const double height = dovetail::from_inches(inch_heights(random), s.unit);
            SCOPED_TRACE(std::string(s.name) + ", angle " + std::to_string(angle) + ", height " +
                         std::to_string(height));
            const std::optional<double> suggested =
                dovetail::advise_pin(angle, height, s.series, s.unit).pin_suggested;
            EXPECT_EQ(suggested, search_every_size(angle, height, s.per_unit));
            if (suggested) {
                const dovetail::pin_fit fit =
                    dovetail::check_pin(kind::male, angle, *suggested, height);
                EXPECT_FALSE(fit.too_large || fit.too_small);
            }
        }
    }
}

}  // namespace
