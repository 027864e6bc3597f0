// Dovetail geometry, computed step by step in the shop's fixed order: the order
// in which each intermediate result is rounded is part of the result.
// SPDX-License-Identifier: MIT
#include "geometry.h"

#include <cmath>

namespace dovetail {

// The order of the operations below is part of the result; this file is
// built without contraction of multiply and add into one rounding.

namespace {

// How far the measurement lies beyond the bottom width: over the pins of a
// male dovetail it is wider, between the pins of a female one narrower.
double pin_allowance(kind k, double pin, double factor) {
    const double both_pins = pin * factor;
    return k == kind::male ? both_pins : -both_pins;
}

// How much wider the top is than the bottom: a male dovetail widens upward,
// a female one narrows upward.
double flank_spread(kind k, double run) {
    const double both_flanks = run * 2.0;
    return k == kind::male ? both_flanks : -both_flanks;
}

// The contact height per unit of pin diameter, (1 + cos(angle)) / 2: the
// tangent from the corner to the pin is (D/2) / tan(angle/2) long, and rises
// sin(angle) per unit along the flank.
double contact_per_diameter(double angle) {
    return (1.0 + std::cos(angle * degrees_to_radians)) * 0.5;
}

// The far side of a pin from its corner per unit of pin diameter, P / 2.
double reach_per_diameter(double factor) { return factor * 0.5; }

}  // namespace

double pin_factor(double angle) {
    const double half_radians = (angle * 0.5) * degrees_to_radians;
    const double t = std::tan(half_radians);
    return 1.0 / t + 1.0;
}

double flank_run(double angle, double height) {
    const double flank_radians = angle * degrees_to_radians;
    return height / std::tan(flank_radians);
}

bool angle_gives_dovetail(double angle) {
    return std::isfinite(angle) && std::isfinite(pin_factor(angle)) &&
           std::isfinite(flank_run(angle, 1.0));
}

widths dovetail_widths(kind k, double angle, double pin, double height, double measurement) {
    widths w{};
    w.flank_run = flank_run(angle, height);
    w.pin_factor = pin_factor(angle);
    w.bottom = measurement - pin_allowance(k, pin, w.pin_factor);
    w.top = w.bottom + flank_spread(k, w.flank_run);
    return w;
}

target target_measurement(kind k, drawn_width given, double angle, double pin, double height,
                          double width) {
    target t{};
    t.flank_run = flank_run(angle, height);
    t.pin_factor = pin_factor(angle);
    const double spread = flank_spread(k, t.flank_run);
    if (given == drawn_width::top) {
        t.top = width;
        t.bottom = width - spread;
    } else {
        t.bottom = width;
        t.top = width + spread;
    }
    t.measurement = t.bottom + pin_allowance(k, pin, t.pin_factor);
    t.contact_height = contact_height(angle, pin);
    return t;
}

double contact_height(double angle, double pin) { return pin * contact_per_diameter(angle); }

double largest_pin(double angle, double height) { return height / contact_per_diameter(angle); }

double smallest_pin(double angle, double height) {
    return flank_run(angle, height) / reach_per_diameter(pin_factor(angle));
}

// Each limit is the pin that lies exactly on it, and the pin is judged
// against that same number, so the limit named is itself accepted.
pin_fit check_pin(kind k, double angle, double pin, double height) {
    const double smallest = k == kind::male ? smallest_pin(angle, height) : 0.0;
    return check_pin_within(k, pin, smallest, largest_pin(angle, height));
}

pin_fit check_pin_within(kind k, double pin, double smallest, double largest) {
    pin_fit fit{};
    fit.largest = largest;
    fit.too_large = pin > fit.largest;
    if (k == kind::male) {
        fit.smallest = smallest;
        fit.too_small = pin < fit.smallest;
    }
    return fit;
}

}  // namespace dovetail
