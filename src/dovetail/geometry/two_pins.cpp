// The angle of a dovetail from two pairs of pins, and how sure it is.
// SPDX-License-Identifier: MIT
#include "two_pins.h"

#include <cmath>

namespace dovetail {

namespace {

// Pins closer in size than this, as a part of the smaller, give the angle
// poorly.
constexpr double close_pins = 0.2;

// A square dovetail's readings give P = 2 but for rounding in the last
// digits, a little either way (the stored factor itself puts 90 degrees a
// hair past square): P this close below 2 is still square. It is some 6e-11
// degrees, far below anything a reading tells.
constexpr double square_slack = 1e-12;

double sign_of(kind k) { return k == kind::male ? 1.0 : -1.0; }

double two_pin_factor(kind k, double pin1, double measurement1, double pin2, double measurement2) {
    return sign_of(k) * (measurement2 - measurement1) / (pin2 - pin1);
}

// A width's worst case over the four readings and the height.
budget worst_case_of(const two_pin_sensitivities& s, const tolerances& t) {
    budget b{};
    b.pin = (std::fabs(s.pin1) + std::fabs(s.pin2)) * t.pin;
    b.measurement = (std::fabs(s.measurement1) + std::fabs(s.measurement2)) * t.measurement;
    b.height = std::fabs(s.height) * t.height;
    b.total = b.pin + b.measurement + b.height;
    return b;
}

// A width's derivatives: through the first pair directly, and through the
// angle, which all four readings move.
two_pin_sensitivities chained(const sensitivities& width, const two_pin_sensitivities& angle) {
    two_pin_sensitivities s{};
    s.pin1 = width.pin + width.angle * angle.pin1;
    s.measurement1 = width.measurement + width.angle * angle.measurement1;
    s.pin2 = width.angle * angle.pin2;
    s.measurement2 = width.angle * angle.measurement2;
    s.height = width.height;
    return s;
}

}  // namespace

bool pins_close_in_size(double pin1, double pin2) {
    const double smaller = std::fmin(pin1, pin2);
    const double larger = std::fmax(pin1, pin2);
    return larger - smaller < close_pins * smaller;
}

two_pin_angle angle_from_two_pins(kind k, double pin1, double measurement1, double pin2,
                                  double measurement2) {
    two_pin_angle a{};
    a.pin_factor = two_pin_factor(k, pin1, measurement1, pin2, measurement2);
    a.angle = 2.0 * std::atan(1.0 / (a.pin_factor - 1.0)) / degrees_to_radians;
    a.pins_close = pins_close_in_size(pin1, pin2);
    if (pin1 == pin2) {
        a.problem = two_pin_problem::equal_pins;
    } else if (!(a.pin_factor > 1.0)) {
        a.problem = two_pin_problem::no_angle;
    } else if (a.pin_factor < 2.0 - square_slack) {
        a.problem = two_pin_problem::past_right_angle;
    } else {
        a.problem = two_pin_problem::none;
    }
    return a;
}

two_pin_partials two_pin_sensitivities_of(kind k, double pin1, double measurement1, double pin2,
                                          double measurement2, double height) {
    const double factor = two_pin_factor(k, pin1, measurement1, pin2, measurement2);
    const double angle = angle_from_two_pins(k, pin1, measurement1, pin2, measurement2).angle;
    const double pin_step = pin2 - pin1;
    const double above_one = factor - 1.0;
    // dA/dP in degrees, then P = sign * (M2 - M1) / (D2 - D1) over each reading.
    const double angle_by_factor = -2.0 / (above_one * above_one + 1.0) / degrees_to_radians;
    const double factor_by_measurement2 = sign_of(k) / pin_step;
    two_pin_partials p{};
    p.angle.measurement1 = -angle_by_factor * factor_by_measurement2;
    p.angle.measurement2 = angle_by_factor * factor_by_measurement2;
    p.angle.pin1 = angle_by_factor * factor / pin_step;
    p.angle.pin2 = -angle_by_factor * factor / pin_step;
    p.angle.height = 0.0;
    const width_sensitivities w = dovetail_width_sensitivities(k, angle, pin1, height);
    p.top = chained(w.top, p.angle);
    p.bottom = chained(w.bottom, p.angle);
    return p;
}

two_pin_uncertainty two_pin_uncertainty_of(kind k, double pin1, double measurement1, double pin2,
                                           double measurement2, double height,
                                           const tolerances& t) {
    const two_pin_partials p =
        two_pin_sensitivities_of(k, pin1, measurement1, pin2, measurement2, height);
    return {worst_case_of(p.angle, t), worst_case_of(p.top, t), worst_case_of(p.bottom, t)};
}

}  // namespace dovetail
