// The geometry of the companion program: the measurement to aim for from a
// drawn width, where each pin touches its flank, the pin limits, and the
// round trip back through the calculator's own computation.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "geometry.h"

namespace {

using dovetail::drawn_width;
using dovetail::kind;

const double root2 = std::sqrt(2.0);
const double root3 = std::sqrt(3.0);

// A width as the report shows it, to four decimals.
std::string four_decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

TEST(target_geometry, an_angle_is_blamed_only_when_it_gives_no_dovetail_by_itself) {
    struct angle_case {
        const char* name;
        double angle;
        bool gives_dovetail;
    };
    const angle_case cases[] = {
        {"60 degrees", 60.0, true},
        {"180 degrees: tiny tangents, finite results", 180.0, true},
        {"0 degrees: both tangents zero", 0.0, false},
        {"minus 0 degrees", -0.0, false},
        {"infinite", HUGE_VAL, false},
        {"not a number", std::nan(""), false},
    };
    for (const angle_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dovetail::angle_gives_dovetail(c.angle), c.gives_dovetail);
    }
}

// Angles whose sines and cosines are known exactly, worked on paper:
// tan 45 = 1 and tan 22.5 = sqrt 2 - 1 give P = 2 + sqrt 2, R = H; tan 60 =
// sqrt 3 and tan 30 = 1 / sqrt 3 give P = 1 + sqrt 3, R = H / sqrt 3.
TEST(target_geometry, worked_cases_give_the_widths_measurement_and_contact_height) {
    struct worked_case {
        const char* name;
        kind k;
        drawn_width given;
        double angle, pin, height, width;
        double top, bottom, measurement, contact_height;  // worked by hand
    };
    const worked_case cases[] = {
        {"45 deg male, top drawn", kind::male, drawn_width::top, 45.0, 0.25, 0.3, 2.0, 2.0, 1.4,
         1.4 + 0.25 * (2.0 + root2), 0.125 * (1.0 + root2 / 2.0)},
        {"45 deg female, bottom drawn", kind::female, drawn_width::bottom, 45.0, 0.25, 0.3, 3.0,
         2.4, 3.0, 3.0 - 0.25 * (2.0 + root2), 0.125 * (1.0 + root2 / 2.0)},
        {"60 deg male, bottom drawn, millimetres", kind::male, drawn_width::bottom, 60.0, 6.0, 10.0,
         50.0, 50.0 + 20.0 / root3, 50.0, 50.0 + 6.0 * (1.0 + root3), 4.5},
        {"60 deg female, top drawn, millimetres", kind::female, drawn_width::top, 60.0, 6.0, 10.0,
         40.0, 40.0, 40.0 + 20.0 / root3, 40.0 + 20.0 / root3 - 6.0 * (1.0 + root3), 4.5},
        {"90 deg male, square sides: contact at the pin's centre height", kind::male,
         drawn_width::top, 90.0, 10.0, 12.0, 50.0, 50.0, 50.0, 70.0, 5.0},
    };
    for (const worked_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::target t =
            dovetail::target_measurement(c.k, c.given, c.angle, c.pin, c.height, c.width);
        EXPECT_NEAR(t.top, c.top, 1e-12);
        EXPECT_NEAR(t.bottom, c.bottom, 1e-12);
        EXPECT_NEAR(t.measurement, c.measurement, 1e-12);
        EXPECT_NEAR(t.contact_height, c.contact_height, 1e-12);
        EXPECT_EQ(t.contact_height, dovetail::contact_height(c.angle, c.pin));
    }
}

// The pin drawn in its corner: the corner at the origin, the base along x,
// the flank along (cos A, sin A); the pin's centre on the bisector, its
// radius above the base. The foot of the perpendicular from the centre to
// the flank is where the pin touches it, and the pin's far side along the
// base is what the pin factor counts.
TEST(target_geometry, the_contact_height_is_where_the_drawn_pin_touches_its_flank) {
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> angles(30.0, 80.0);
    std::uniform_real_distribution<double> pins(0.05, 2.0);
    for (int i = 0; i < 200; ++i) {
        const double angle = angles(random);
        const double pin = pins(random);
        SCOPED_TRACE("angle " + std::to_string(angle) + " deg, pin " + std::to_string(pin));
        const double a = angle * dovetail::degrees_to_radians;
        const double r = pin / 2.0;
        const double centre_x = r / std::tan(a / 2.0);
        const double along_flank = centre_x * std::cos(a) + r * std::sin(a);
        const double foot_x = along_flank * std::cos(a);
        const double foot_y = along_flank * std::sin(a);
        // The flank is a tangent: the foot lies one radius from the centre.
        ASSERT_NEAR(std::hypot(foot_x - centre_x, foot_y - r), r, 1e-12);
        EXPECT_NEAR(dovetail::contact_height(angle, pin), foot_y, 1e-12);
        EXPECT_NEAR(pin * dovetail::pin_factor(angle) / 2.0, centre_x + r, 1e-12);
    }
}

// Each limit worked on paper, then probed at the limit (the pin touching at
// the edge, accepted), a millionth inside it and a millionth outside it.
TEST(target_geometry, pins_are_judged_at_just_inside_and_just_outside_each_limit) {
    struct limit_case {
        const char* name;
        kind k;
        double angle, height;
        double largest;   // 2H / (1 + cos A)
        double smallest;  // male: 2R / P; 0 where no lower limit applies
    };
    const limit_case cases[] = {
        {"60 deg male", kind::male, 60.0, 0.5, 2.0 / 3.0, 1.0 / (3.0 + root3)},
        {"60 deg female: no lower limit", kind::female, 60.0, 0.5, 2.0 / 3.0, 0.0},
        {"45 deg male", kind::male, 45.0, 0.3, 0.6 / (1.0 + root2 / 2.0), 0.6 / (2.0 + root2)},
        {"45 deg female: no lower limit", kind::female, 45.0, 0.3, 0.6 / (1.0 + root2 / 2.0), 0.0},
        {"90 deg male: square sides hide nothing", kind::male, 90.0, 0.5, 1.0, 0.0},
    };
    struct probe {
        const char* name;
        double pin;
        bool too_large, too_small;
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::pin_fit limits = dovetail::check_pin(c.k, c.angle, 1.0, c.height);
        EXPECT_NEAR(limits.largest, c.largest, 1e-12);
        EXPECT_NEAR(dovetail::contact_height(c.angle, limits.largest), c.height, 1e-12);
        std::vector<probe> probes = {
            {"at the largest", limits.largest, false, false},
            {"just inside the largest", c.largest * (1.0 - 1e-6), false, false},
            {"just outside the largest", c.largest * (1.0 + 1e-6), true, false},
            {"far below any limit", c.largest * 1e-4, false, c.smallest > c.largest * 1e-4},
        };
        if (c.smallest > 0.0) {
            EXPECT_NEAR(limits.smallest, c.smallest, 1e-12);
            probes.push_back({"at the smallest", limits.smallest, false, false});
            probes.push_back({"just inside the smallest", c.smallest * (1.0 + 1e-6), false, false});
            probes.push_back({"just outside the smallest", c.smallest * (1.0 - 1e-6), false, true});
        }
        for (const probe& p : probes) {
            SCOPED_TRACE(p.name);
            const dovetail::pin_fit fit = dovetail::check_pin(c.k, c.angle, p.pin, c.height);
            EXPECT_EQ(fit.too_large, p.too_large);
            EXPECT_EQ(fit.too_small, p.too_small);
        }
    }
}

// The measurement to aim for, rounded as the report shows it and fed to the
// calculator's own computation, gives back the drawn width to four decimals.
TEST(target_geometry, the_measurement_to_aim_for_gives_back_the_drawn_width) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angles(30.0, 80.0);
    std::uniform_real_distribution<double> pins(0.05, 1.0);
    std::uniform_real_distribution<double> heights(0.1, 2.0);
    std::uniform_int_distribution<int> ten_thousandths(5000, 100000);
    std::bernoulli_distribution coin;
    for (int i = 0; i < 2000; ++i) {
        const kind k = coin(random) ? kind::male : kind::female;
        const drawn_width given = coin(random) ? drawn_width::top : drawn_width::bottom;
        const double angle = angles(random);
        const double pin = pins(random);
        const double height = heights(random);
        const std::string drawn = four_decimals(ten_thousandths(random) / 10000.0);
        const std::string name = std::string(k == kind::male ? "male" : "female") +
                                 (given == drawn_width::top ? ", top " : ", bottom ") + drawn +
                                 ", angle " + std::to_string(angle) + ", pin " +
                                 std::to_string(pin) + ", height " + std::to_string(height);
        SCOPED_TRACE(name);
        const dovetail::target t = dovetail::target_measurement(
            k, given, angle, pin, height, std::strtod(drawn.c_str(), nullptr));
        const double measured = std::strtod(four_decimals(t.measurement).c_str(), nullptr);
        const dovetail::widths w = dovetail::dovetail_widths(k, angle, pin, height, measured);
        EXPECT_EQ(four_decimals(given == drawn_width::top ? w.top : w.bottom), drawn);
    }
}

}  // namespace
