// How sure the widths and the measurement to aim for are: each partial
// derivative against central differences of pins placed by coordinate
// geometry, each worst case against the worst corner of the tolerances, the
// shares of a budget, and the readings that prove a drawn width.
// SPDX-License-Identifier: MIT
#include "uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry.h"
#include "pin_placement.h"

namespace {

using dovetail::drawn_width;
using dovetail::kind;

constexpr double mm = 25.4;

// A dovetail at each of the shop's angles, both kinds, in inches (scale 1)
// and in millimetres (scale 25.4).
struct dovetail_case {
    const char* name;
    kind k;
    double angle, pin, height, reading, scale;
};
const dovetail_case dovetails[] = {
    {"30 deg male, in", kind::male, 30.0, 0.25, 0.5, 2.5, 1.0},
    {"30 deg female, mm", kind::female, 30.0, 6.0, 10.0, 30.0, mm},
    {"45 deg male, mm", kind::male, 45.0, 6.0, 8.0, 60.0, mm},
    {"45 deg female, in", kind::female, 45.0, 0.25, 0.3, 1.5, 1.0},
    {"55 deg male, in", kind::male, 55.0, 0.375, 0.5, 2.5, 1.0},
    {"55 deg female, mm", kind::female, 55.0, 8.0, 10.0, 25.0, mm},
    {"60 deg male, mm", kind::male, 60.0, 9.525, 12.7, 63.5, mm},
    {"60 deg female, in", kind::female, 60.0, 0.375, 0.5, 1.0283, 1.0},
    {"90 deg male, in", kind::male, 90.0, 0.25, 0.5, 2.5, 1.0},
    {"90 deg female, mm", kind::female, 90.0, 10.0, 12.0, 40.0, mm},
};

// Central differences: a step of a ten-thousandth of a degree for the
// angle, a thousandth of an inch for the lengths, which enter linearly.
constexpr double angle_step = 1e-4;

// How near an exact derivative must come to its central difference.
double close_to(double numeric, double scale) { return 1e-8 * (scale + std::fabs(numeric)); }

// The four inputs of a result, in the order of dovetail::sensitivities.
using result_of = std::function<double(double angle, double pin, double height, double reading)>;

dovetail::sensitivities numeric_sensitivities(const result_of& f, const dovetail_case& c) {
    const double step = 1e-3 * c.scale;
    dovetail::sensitivities s{};
    s.angle = placement::central([&](double a) { return f(a, c.pin, c.height, c.reading); },
                                 c.angle, angle_step);
    s.pin = placement::central([&](double d) { return f(c.angle, d, c.height, c.reading); }, c.pin,
                               step);
    s.height = placement::central([&](double h) { return f(c.angle, c.pin, h, c.reading); },
                                  c.height, step);
    s.measurement = placement::central([&](double m) { return f(c.angle, c.pin, c.height, m); },
                                       c.reading, step);
    return s;
}

void expect_sensitivities(const dovetail::sensitivities& exact,
                          const dovetail::sensitivities& numeric, double scale) {
    EXPECT_NEAR(exact.angle, numeric.angle, close_to(numeric.angle, scale)) << "over the angle";
    EXPECT_NEAR(exact.pin, numeric.pin, close_to(numeric.pin, scale)) << "over the pin";
    EXPECT_NEAR(exact.height, numeric.height, close_to(numeric.height, scale)) << "over the height";
    EXPECT_NEAR(exact.measurement, numeric.measurement, close_to(numeric.measurement, scale))
        << "over the measurement";
}

// Small tolerances, so that the worst corner is first order (the angle and
// the height together move a top width at second order): a thousandth of a
// degree, a class Z pin, a ten-thousandth of an inch on the height, two
// ten-thousandths on the micrometer.
dovetail::tolerances small_tolerances(double scale) {
    return {0.001, 0.0001 * scale, 0.0001 * scale, 0.0002 * scale};
}

// The worst of the sixteen corners of the tolerances, each input off by its
// whole tolerance one way or the other.
double worst_corner(const result_of& f, const dovetail_case& c, const dovetail::tolerances& t) {
    const double centre = f(c.angle, c.pin, c.height, c.reading);
    double worst = 0.0;
    for (int corner = 0; corner < 16; ++corner) {
        const auto way = [corner](int bit) { return (corner >> bit & 1) != 0 ? 1.0 : -1.0; };
        const double moved = f(c.angle + way(0) * t.angle, c.pin + way(1) * t.pin,
                               c.height + way(2) * t.height, c.reading + way(3) * t.measurement);
        worst = std::fmax(worst, std::fabs(moved - centre));
    }
    return worst;
}

TEST(uncertainty, each_width_moves_with_each_input_as_the_placed_pins_do) {
    for (const dovetail_case& c : dovetails) {
        SCOPED_TRACE(c.name);
        const result_of top = [&c](double a, double d, double h, double m) {
            return placement::from_reading(c.k, a, d, h, m).top;
        };
        const result_of bottom = [&c](double a, double d, double h, double m) {
            return placement::from_reading(c.k, a, d, h, m).bottom;
        };
        const dovetail::width_sensitivities exact =
            dovetail::dovetail_width_sensitivities(c.k, c.angle, c.pin, c.height);
        {
            SCOPED_TRACE("top");
            expect_sensitivities(exact.top, numeric_sensitivities(top, c), c.scale);
        }
        {
            SCOPED_TRACE("bottom");
            expect_sensitivities(exact.bottom, numeric_sensitivities(bottom, c), c.scale);
        }
        const dovetail::tolerances t = small_tolerances(c.scale);
        const dovetail::width_uncertainty u =
            dovetail::dovetail_width_uncertainty(c.k, c.angle, c.pin, c.height, t);
        const double top_worst = worst_corner(top, c, t);
        const double bottom_worst = worst_corner(bottom, c, t);
        EXPECT_NEAR(u.top.total, top_worst, 1e-4 * top_worst) << "top_uncertainty";
        EXPECT_NEAR(u.bottom.total, bottom_worst, 1e-4 * bottom_worst) << "bottom_uncertainty";
        EXPECT_DOUBLE_EQ(u.top.total, u.top.angle + u.top.pin + u.top.height + u.top.measurement);
    }
}

TEST(uncertainty, the_measurement_to_aim_for_moves_as_the_placed_pins_do) {
    for (const dovetail_case& c : dovetails) {
        for (const drawn_width given : {drawn_width::top, drawn_width::bottom}) {
            SCOPED_TRACE(std::string(c.name) +
                         (given == drawn_width::top ? ", top drawn" : ", bottom drawn"));
            // The case's reading stands for the drawn width here.
            const result_of reading = [&c, given](double a, double d, double h, double w) {
                return placement::reading_for(c.k, given, a, d, h, w);
            };
            dovetail::sensitivities numeric = numeric_sensitivities(reading, c);
            ASSERT_NEAR(numeric.measurement, 1.0, 1e-9) << "one for one with the drawn width";
            numeric.measurement = 0.0;
            expect_sensitivities(
                dovetail::target_measurement_sensitivities(c.k, given, c.angle, c.pin, c.height),
                numeric, c.scale);
            // The drawn width has no tolerance: the corners move the rest.
            dovetail::tolerances t = small_tolerances(c.scale);
            t.measurement = 0.0;
            const double worst = worst_corner(reading, c, t);
            t.measurement = 0.0002 * c.scale;  // the micrometer's: left out
            EXPECT_NEAR(
                dovetail::target_measurement_uncertainty(c.k, given, c.angle, c.pin, c.height, t)
                    .total,
                worst, 1e-4 * worst)
                << "measurement_uncertainty";
        }
    }
}

// The figures a shop quotes: a class ZZ pin (0.0002 in) at 60 degrees moves
// the bottom width by 0.0002 * 2.732 = 0.00055 in; a degree moves it by
// about 0.0087 in with a quarter-inch pin (D / (2 sin^2 30) per radian).
TEST(uncertainty, a_ZZ_pin_and_a_degree_move_the_bottom_width_as_the_shop_says) {
    struct shop_case {
        const char* name;
        kind k;
        double pin;
        dovetail::tolerances t;
        double bottom;
    };
    const shop_case cases[] = {
        {"class ZZ pin, male", kind::male, 0.375, {0.0, 0.0002, 0.0, 0.0}, 0.00055},
        {"class ZZ pin, female", kind::female, 0.375, {0.0, 0.0002, 0.0, 0.0}, 0.00055},
        {"one degree, quarter-inch pin", kind::male, 0.25, {1.0, 0.0, 0.0, 0.0}, 0.0087},
    };
    for (const shop_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::width_uncertainty u =
            dovetail::dovetail_width_uncertainty(c.k, 60.0, c.pin, 0.5, c.t);
        EXPECT_NEAR(u.bottom.total, c.bottom, 0.00005);
    }
}

TEST(uncertainty, the_shares_add_up_to_100_and_go_to_the_largest_remainders) {
    struct share_case {
        const char* name;
        dovetail::budget b;
        dovetail::budget_shares shares;
    };
    const share_case cases[] = {
        {"the shop's example", {0.78, 0.15, 0.0, 0.07, 1.0}, {78, 15, 0, 7}},
        {"three thirds: the first takes the odd one", {1.0, 1.0, 1.0, 0.0, 3.0}, {34, 33, 33, 0}},
        {"two of 12.5: halves tie", {0.5, 0.25, 0.125, 0.125, 1.0}, {50, 25, 13, 12}},
        {"66.7 and 33.3", {0.0, 2.0, 0.0, 1.0, 3.0}, {0, 67, 0, 33}},
        {"one input alone", {0.0, 0.0, 0.004, 0.0, 0.004}, {0, 0, 100, 0}},
        {"a sliver rounds to 0 but still counts in the total",
         {0.999, 0.0, 0.0, 0.001, 1.0},
         {100, 0, 0, 0}},
        {"no tolerance at all", {0.0, 0.0, 0.0, 0.0, 0.0}, {0, 0, 0, 0}},
    };
    for (const share_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail::budget_shares s = dovetail::shares_of(c.b);
        EXPECT_EQ(s.angle, c.shares.angle);
        EXPECT_EQ(s.pin, c.shares.pin);
        EXPECT_EQ(s.height, c.shares.height);
        EXPECT_EQ(s.measurement, c.shares.measurement);
    }
}

// The readings at the drawn width's two limits from pins placed by
// coordinate geometry, moved inward by the worst corner of the pin, angle
// and height plus the micrometer's own tolerance.
TEST(uncertainty, the_proving_readings_are_the_limits_moved_inward_by_the_guard_band) {
    struct proving_case {
        const char* name;
        kind k;
        drawn_width given;
        double angle, pin, height, width, plus, minus;
        dovetail::tolerances t;
        double scale;
        bool zone_left;  // worked by hand from the guard band's terms
    };
    // 60 deg, 3/8 pin: a ZZ pin alone takes 2.732 * 0.0002 = 0.00055 off each
    // end, the micrometer 0.0001 more; a drawn top adds 2 / tan 60 = 1.155
    // per unit of height tolerance.
    const dovetail::tolerances shop = {0.002, 0.0002, 0.001, 0.0001};
    const dovetail::tolerances shop_mm = {0.002, 0.0002 * mm, 0.001 * mm, 0.0001 * mm};
    const proving_case cases[] = {
        {"male, bottom drawn, 0.003 wide", kind::male, drawn_width::bottom, 60.0, 0.375, 0.5,
         1.4755, 0.002, 0.001, shop, 1.0, true},
        {"male, bottom drawn, 0.001 wide: guard bands overlap", kind::male, drawn_width::bottom,
         60.0, 0.375, 0.5, 1.4755, 0.0005, 0.0005, shop, 1.0, false},
        {"female, top drawn, 0.004 wide", kind::female, drawn_width::top, 60.0, 0.375, 0.5, 1.4755,
         0.002, 0.002, shop, 1.0, true},
        {"female, top drawn, 0.002 wide: the height's share closes it", kind::female,
         drawn_width::top, 60.0, 0.375, 0.5, 1.4755, 0.001, 0.001, shop, 1.0, false},
        {"male, top drawn, mm, 0.2 mm wide", kind::male, drawn_width::top, 55.0, 8.0, 10.0, 50.0,
         0.1, 0.1, shop_mm, mm, true},
        {"male, top drawn, mm, 0.1 mm wide: the height's share closes it", kind::male,
         drawn_width::top, 55.0, 8.0, 10.0, 50.0, 0.05, 0.05, shop_mm, mm, false},
        {"female, bottom drawn, mm, 0.02 mm wide", kind::female, drawn_width::bottom, 45.0, 6.0,
         8.0, 40.0, 0.01, 0.01, shop_mm, mm, false},
        {"90 deg male, bottom drawn, one-sided", kind::male, drawn_width::bottom, 90.0, 0.25, 0.5,
         2.0, 0.0, 0.003, shop, 1.0, true},
        {"no tolerances at all: the one reading",
         kind::male,
         drawn_width::bottom,
         60.0,
         0.375,
         0.5,
         1.4755,
         0.0,
         0.0,
         {0.0, 0.0, 0.0, 0.0},
         1.0,
         true},
    };
    for (const proving_case& c : cases) {
        SCOPED_TRACE(c.name);
        const dovetail_case at = {c.name, c.k, c.angle, c.pin, c.height, c.width, c.scale};
        const result_of reading = [&c](double a, double d, double h, double w) {
            return placement::reading_for(c.k, c.given, a, d, h, w);
        };
        dovetail::tolerances dovetail_only = c.t;
        dovetail_only.measurement = 0.0;
        const double uncertainty = worst_corner(reading, at, dovetail_only);
        const double guard = uncertainty + c.t.measurement;
        const double low = reading(c.angle, c.pin, c.height, c.width - c.minus) + guard;
        const double high = reading(c.angle, c.pin, c.height, c.width + c.plus) - guard;
        const double close = 1e-3 * guard + 1e-12 * c.scale;

        const dovetail::proving_readings r = dovetail::readings_that_prove(
            c.k, c.given, c.angle, c.pin, c.height, c.width, c.plus, c.minus, c.t);
        EXPECT_NEAR(r.measurement_uncertainty, uncertainty, close);
        EXPECT_NEAR(r.guard_band, guard, close);
        EXPECT_NEAR(r.measurement_min, low, close);
        EXPECT_NEAR(r.measurement_max, high, close);
        EXPECT_EQ(r.zone_left, c.zone_left);
        EXPECT_EQ(r.zone_left, low <= high);
    }
}

}  // namespace
