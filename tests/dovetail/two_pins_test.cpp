// The angle from two pins: the angle and widths against readings over pins
// placed by coordinate geometry and an angle constructed through the pins'
// centres, the readings that give no angle, the caution for pins close in
// size, and the partial derivatives against central differences.
// SPDX-License-Identifier: MIT
#include "two_pins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "geometry.h"
#include "pin_placement.h"

namespace {

using dovetail::drawn_width;
using dovetail::kind;
using dovetail::two_pin_problem;

// Millimetres to the inch. It serves as the scale of the metric cases, so that a step or tolerance
// written for inches covers the same physical length in millimetres.
constexpr double mm = 25.4;

// A dovetail of known angle and bottom width, read over or between two pins.
struct dovetail_case {
    // The name appears in failure messages only, through SCOPED_TRACE.
    const char* name;
    kind k;
    // The angle is in degrees; the lengths are in the case's own unit, and scale tells which unit
    // that is: 1.0 for inches, mm for millimetres.
    double angle, pin1, pin2, height, bottom, scale;
};
// Each angle comes once male and once female. In two rows the larger pin is first, since the
// result must not depend on the order. The nearest pair differs by half the smaller pin, well
// clear of the closeness caution that the first test expects to be off. The 90 degree rows lie on
// the edge of past_right_angle, so rounding in their readings must not tip them over it.
const dovetail_case dovetails[] = {
    {"30 deg male, in", kind::male, 30.0, 0.25, 0.5, 0.5, 1.5, 1.0},
    {"30 deg female, mm", kind::female, 30.0, 10.0, 6.0, 10.0, 50.0, mm},
    {"45 deg male, mm", kind::male, 45.0, 6.0, 10.0, 8.0, 40.0, mm},
    {"45 deg female, in", kind::female, 45.0, 0.25, 0.375, 0.3, 2.4, 1.0},
    {"55 deg male, in, the larger pin first", kind::male, 55.0, 0.5, 0.25, 0.5, 1.8, 1.0},
    {"55 deg female, mm", kind::female, 55.0, 6.0, 10.0, 10.0, 60.0, mm},
    {"60 deg male, mm", kind::male, 60.0, 6.35, 9.525, 12.7, 37.47, mm},
    {"60 deg female, in", kind::female, 60.0, 0.25, 0.375, 0.5, 2.0528, 1.0},
    {"90 deg male, in", kind::male, 90.0, 0.25, 0.5, 0.5, 2.0, 1.0},
    {"90 deg female, mm", kind::female, 90.0, 6.0, 12.0, 12.0, 50.0, mm},
};

// The reading that a pin of this size would give on the case's dovetail, found by placing the pin
// and not by the formulas under test. With upright walls this is easy to follow: at 90 degrees,
// male, bottom 2.0, the 0.25 pins give 2.0 + 2 * 0.25 = 2.5 and the 0.5 pins 3.0, so P = 0.5 /
// 0.25 = 2.
double reading(const dovetail_case& c, double pin) {
    return placement::reading_for(c.k, drawn_width::bottom, c.angle, pin, c.height, c.bottom);
}

// A round trip: the known dovetail gives two readings, and the angle and both widths must come
// back from them.
TEST(two_pins, two_readings_give_back_the_angle_and_the_widths) {
    for (const dovetail_case& c : dovetails) {
        SCOPED_TRACE(c.name);
        const double reading1 = reading(c, c.pin1);
        const double reading2 = reading(c, c.pin2);
        // Neither the height nor the bottom width goes in: the difference between the two readings
        // fixes the angle by itself.
        const dovetail::two_pin_angle a =
            dovetail::angle_from_two_pins(c.k, c.pin1, reading1, c.pin2, reading2);
        EXPECT_EQ(a.problem, two_pin_problem::none);
        EXPECT_NEAR(a.angle, c.angle, 1e-9);
        EXPECT_NEAR(a.angle,
                    placement::angle_by_construction(c.k, c.pin1, reading1, c.pin2, reading2),
                    1e-9);
        // The factor handed back with the angle must be the one that belongs to it, 2.732 at 60
        // degrees for instance.
        EXPECT_NEAR(dovetail::pin_factor(a.angle), a.pin_factor, 1e-12);
        EXPECT_FALSE(a.pins_close);
        // The widths come from the first pair at the angle found.
        const dovetail::widths w =
            dovetail::dovetail_widths(c.k, a.angle, c.pin1, c.height, reading1);
        // The table gives the bottom width only, so the top to compare with is placed here, at the
        // true angle and not at the one found.
        const placement::widths placed =
            placement::from_reading(c.k, c.angle, c.pin1, c.height, reading1);
        // The scale keeps the demand equal in both units: 1e-10 in inches, 2.54e-9 in millimetres.
        EXPECT_NEAR(w.bottom, c.bottom, 1e-10 * c.scale);
        EXPECT_NEAR(w.top, placed.top, 1e-10 * c.scale);
    }
}

// Readings over 0.25 and 0.5 in pins (male) that put P at chosen values, and
// the same between the pins (female): P = 2 is square, 90 degrees; between 1
// and 2 the angle passes 90; at 1 and below no corner gives the readings.
TEST(two_pins, readings_that_give_no_usable_angle_are_named) {
    struct problem_case {
        const char* name;
        kind k;
        double pin1, reading1, pin2, reading2;
        two_pin_problem problem;
    };
    // For a male, P is the growth in reading over the growth in pin: (2.683 - 2.0) / 0.25 = 2.732.
    // For a female the reading shrinks as the pin grows, so the sign turns: (1.0 - 0.317) / 0.25 =
    // 2.732. The rows at exactly 2 and 1 use binary fractions such as 2.5 and 2.25, so no rounding
    // blurs the boundary they test.
    const problem_case cases[] = {
        {"male, P 2.732: 60 degrees", kind::male, 0.25, 2.0, 0.5, 2.683, two_pin_problem::none},
        {"male, P exactly 2: square", kind::male, 0.25, 2.0, 0.5, 2.5, two_pin_problem::none},
        {"male, P 1.9999: 90.006 degrees", kind::male, 0.25, 2.0, 0.5, 2.499975,
         two_pin_problem::past_right_angle},
        {"male, P 1.5", kind::male, 0.25, 2.0, 0.5, 2.375, two_pin_problem::past_right_angle},
        {"male, P exactly 1", kind::male, 0.25, 2.0, 0.5, 2.25, two_pin_problem::no_angle},
        {"male, P 0.5", kind::male, 0.25, 2.0, 0.5, 2.125, two_pin_problem::no_angle},
        {"male, the reading falls: P -2", kind::male, 0.25, 2.0, 0.5, 1.5,
         two_pin_problem::no_angle},
        {"male, equal pins", kind::male, 0.25, 2.0, 0.25, 2.5, two_pin_problem::equal_pins},
        {"male, equal pins and readings", kind::male, 0.25, 2.0, 0.25, 2.0,
         two_pin_problem::equal_pins},
        {"male, a reading not a number", kind::male, 0.25, 2.0, 0.5, std::nan(""),
         two_pin_problem::no_angle},
        {"female, P 2.732", kind::female, 0.25, 1.0, 0.5, 0.317, two_pin_problem::none},
        {"female, P 1.5", kind::female, 0.25, 1.0, 0.5, 0.625, two_pin_problem::past_right_angle},
        {"female, P exactly 1", kind::female, 0.25, 1.0, 0.5, 0.75, two_pin_problem::no_angle},
        {"female, the reading grows: P -2", kind::female, 0.25, 1.0, 0.5, 1.5,
         two_pin_problem::no_angle},
        {"female, the larger pin first, P 1.5", kind::female, 10.0, 20.0, 5.0, 27.5,
         two_pin_problem::past_right_angle},
    };
    for (const problem_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::two_pin_angle a =
            dovetail::angle_from_two_pins(c.k, c.pin1, c.reading1, c.pin2, c.reading2);
        EXPECT_EQ(a.problem, c.problem);
        // Equal pins leave a zero difference to divide by, and a NaN fails every comparison below,
        // so it would be judged as none. The problem itself has already been checked for these
        // rows.
        if (c.pin1 == c.pin2 || std::isnan(c.reading2)) {
            continue;
        }
        // The same judgement from the line through the pins' centres. The
        // stored factor puts 180 degrees a hair past pi, and 90 past pi / 2.
        const double constructed =
            placement::angle_by_construction(c.k, c.pin1, c.reading1, c.pin2, c.reading2);
        // The order matters, because 180 degrees and more is also past 90. P 1.5 constructs 2 *
        // atan(1 / 0.5) = 126.87 degrees, past the right angle; P 1 constructs 180, which is no
        // angle.
        const two_pin_problem judged =
            constructed >= 180.0 - 1e-9 || constructed <= 0.0 ? two_pin_problem::no_angle
            : constructed > 90.0 + 1e-9                       ? two_pin_problem::past_right_angle
                                                              : two_pin_problem::none;
        EXPECT_EQ(judged, c.problem) << "constructed " << constructed << " degrees";
        // The angle is compared only where it is usable; nothing is asked of its value beside a
        // named problem.
        if (c.problem == two_pin_problem::none) {
            EXPECT_NEAR(a.angle, constructed, 1e-9);
        }
    }
}

// The difference is measured against the smaller pin: 0.3125 over 0.25 is 1.25, hence 25% and not
// close, though it is only 20% of the larger. The two rows a hair either side of 1.2 pin down the
// limit without asking what 1.2 itself gives.
TEST(two_pins, pins_within_20_percent_of_each_other_are_cautioned) {
    struct close_case {
        const char* name;
        double pin1, pin2;
        bool close;
    };
    const close_case cases[] = {
        {"1/4 and 0.29 in: 16%", 0.25, 0.29, true},
        {"0.29 and 1/4 in, either order", 0.29, 0.25, true},
        {"1/4 and 5/16 in: 25%", 0.25, 0.3125, false},
        {"1/4 and 1/2 in", 0.25, 0.5, false},
        {"6 and 7 mm: 16.7%", 6.0, 7.0, true},
        {"6 and 8 mm: 33%", 6.0, 8.0, false},
        {"just under 20%", 1.0, 1.2 * (1.0 - 1e-9), true},
        {"just over 20%", 1.0, 1.2 * (1.0 + 1e-9), false},
        {"equal pins", 0.25, 0.25, true},
    };
    for (const close_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dovetail::pins_close_in_size(c.pin1, c.pin2), c.close);
        // The caution must also come through the full calculation, whatever becomes of the angle.
        // The readings 1.0 and 2.0 are arbitrary: with equal pins, or the larger one first, they
        // give no usable angle, yet the flag still has to be right.
        EXPECT_EQ(dovetail::angle_from_two_pins(dovetail::kind::male, c.pin1, 1.0, c.pin2, 2.0)
                      .pins_close,
                  c.close);
    }
}

// A result of the four readings and the height, as the tests see it: the
// angle constructed through the pins' centres, the widths from the first
// pair placed at that angle.
using result_of = std::function<double(double pin1, double reading1, double pin2, double reading2,
                                       double height)>;

// The order of the fields counts: it is the parameter order of result_of, the order in which
// worst_corner fills them, and the order numeric_sensitivities steps through.
struct readings {
    double pin1, reading1, pin2, reading2, height;
};

double at(const result_of& f, const readings& r) {
    return f(r.pin1, r.reading1, r.pin2, r.reading2, r.height);
}

// Each partial is a central difference over one input with the other four held at r, so it owes
// nothing to the exact formulas it is compared with.
dovetail::two_pin_sensitivities numeric_sensitivities(const result_of& f, const readings& r,
                                                      double step) {
    dovetail::two_pin_sensitivities s{};
    // This list and the fields list below must stay in the same order, or a slope would be stored
    // under another input's name.
    double* inputs[] = {&s.pin1, &s.measurement1, &s.pin2, &s.measurement2, &s.height};
    for (int i = 0; i < 5; ++i) {
        *inputs[i] = placement::central(
            [&](double x) {
                // A fresh copy at each evaluation, so that only the input being varied leaves its
                // starting value.
                readings moved = r;
                double* fields[] = {&moved.pin1, &moved.reading1, &moved.pin2, &moved.reading2,
                                    &moved.height};
                *fields[i] = x;
                return at(f, moved);
            },
            (&r.pin1)[i], step);
    }
    return s;
}

void expect_sensitivities(const dovetail::two_pin_sensitivities& exact,
                          const dovetail::two_pin_sensitivities& numeric, double scale) {
    // Relative for large slopes, absolute for small ones. A slope of zero, such as the angle's
    // over the height, would otherwise leave no room at all; here it still has 1e-6 * scale.
    const auto close = [scale](double n) { return 1e-6 * (scale + std::fabs(n)); };
    EXPECT_NEAR(exact.pin1, numeric.pin1, close(numeric.pin1)) << "over the first pin";
    EXPECT_NEAR(exact.measurement1, numeric.measurement1, close(numeric.measurement1))
        << "over the first reading";
    EXPECT_NEAR(exact.pin2, numeric.pin2, close(numeric.pin2)) << "over the second pin";
    EXPECT_NEAR(exact.measurement2, numeric.measurement2, close(numeric.measurement2))
        << "over the second reading";
    EXPECT_NEAR(exact.height, numeric.height, close(numeric.height)) << "over the height";
}

// The worst of the 32 corners: both pins off by the pin tolerance, both
// readings by the micrometer's, the height by its own, each either way.
double worst_corner(const result_of& f, const readings& r, const dovetail::tolerances& t) {
    const double centre = at(f, r);
    double worst = 0.0;
    for (int corner = 0; corner < 32; ++corner) {
        // Each bit of the corner number picks one input's direction, from bit 0 for the first pin
        // to bit 4 for the height. Corner 5, binary 00101, moves both pins up and the two readings
        // and the height down.
        const auto way = [corner](int bit) { return (corner >> bit & 1) != 0 ? 1.0 : -1.0; };
        const readings moved = {r.pin1 + way(0) * t.pin, r.reading1 + way(1) * t.measurement,
                                r.pin2 + way(2) * t.pin, r.reading2 + way(3) * t.measurement,
                                r.height + way(4) * t.height};
        // The size of the move counts and not its sign, as a result may stray further one way than
        // the other.
        worst = std::fmax(worst, std::fabs(at(f, moved) - centre));
    }
    return worst;
}

// Checks the partials first, then the worst-case totals built on them, for the angle and both
// widths of each dovetail.
TEST(two_pins, the_angle_and_widths_move_with_all_four_readings_as_the_placed_pins_do) {
    for (const dovetail_case& c : dovetails) {
        SCOPED_TRACE(c.name);
        const readings r = {c.pin1, reading(c, c.pin1), c.pin2, reading(c, c.pin2), c.height};
        // The height is left unnamed because the angle does not depend on it.
        const result_of angle = [&c](double d1, double m1, double d2, double m2, double) {
            return placement::angle_by_construction(c.k, d1, m1, d2, m2);
        };
        // The first pair acts twice, through the angle and through the width placed at that angle;
        // the second pair acts through the angle alone. The partials have to carry both paths.
        const result_of top = [&c](double d1, double m1, double d2, double m2, double h) {
            const double a = placement::angle_by_construction(c.k, d1, m1, d2, m2);
            return placement::from_reading(c.k, a, d1, h, m1).top;
        };
        const result_of bottom = [&c](double d1, double m1, double d2, double m2, double h) {
            const double a = placement::angle_by_construction(c.k, d1, m1, d2, m2);
            return placement::from_reading(c.k, a, d1, h, m1).bottom;
        };
        const dovetail::two_pin_partials exact = dovetail::two_pin_sensitivities_of(
            c.k, r.pin1, r.reading1, r.pin2, r.reading2, r.height);
        const double step = 1e-5 * c.scale;
        {
            SCOPED_TRACE("angle");
            expect_sensitivities(exact.angle, numeric_sensitivities(angle, r, step), c.scale);
        }
        {
            SCOPED_TRACE("top");
            expect_sensitivities(exact.top, numeric_sensitivities(top, r, step), c.scale);
        }
        {
            SCOPED_TRACE("bottom");
            expect_sensitivities(exact.bottom, numeric_sensitivities(bottom, r, step), c.scale);
        }
        // Small tolerances, so that the worst corner is first order; the
        // angle tolerance is none of the two-pin worst cases' business.
        const dovetail::tolerances t = {5.0, 1e-6 * c.scale, 1e-5 * c.scale, 2e-6 * c.scale};
        const dovetail::two_pin_uncertainty u = dovetail::two_pin_uncertainty_of(
            c.k, r.pin1, r.reading1, r.pin2, r.reading2, r.height, t);
        const double angle_worst = worst_corner(angle, r, t);
        const double top_worst = worst_corner(top, r, t);
        const double bottom_worst = worst_corner(bottom, r, t);
        // To first order the worst corner is the sum of each partial's size times its tolerance,
        // as the signs can all be made to agree. The 1e-3 leaves room for the curvature that
        // remains.
        EXPECT_NEAR(u.angle.total, angle_worst, 1e-3 * angle_worst) << "angle_uncertainty";
        EXPECT_NEAR(u.top.total, top_worst, 1e-3 * top_worst) << "top_uncertainty";
        EXPECT_NEAR(u.bottom.total, bottom_worst, 1e-3 * bottom_worst) << "bottom_uncertainty";
        // The angle's error already enters through the pins and readings it was found from, so a
        // separate share for it would count it twice.
        EXPECT_EQ(u.top.angle, 0.0);
    }
}

}  // namespace
