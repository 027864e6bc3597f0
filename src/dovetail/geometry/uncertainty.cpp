// How sure a result is: exact partial derivatives, worst cases, shares, and
// the readings that prove a drawn width.
// SPDX-License-Identifier: MIT
#include "uncertainty.h"

#include <cmath>

namespace dovetail {

namespace {

// +1 where a male dovetail adds (the pins' allowance, the flanks' spread),
// -1 where a female one takes away.
double sign_of(kind k) { return k == kind::male ? 1.0 : -1.0; }

// The pin factor P and the flank run R, and how fast they move.
struct slopes {
    double pin_factor;           // P = 1 / tan(A/2) + 1
    double pin_factor_by_angle;  // dP/dA per degree: -k / (2 sin^2(A/2))
    double run_by_angle;         // dR/dA per degree: -k H / sin^2(A)
    double run_by_height;        // dR/dH = 1 / tan(A)
};

slopes slopes_at(double angle, double height) {
    const double radians = angle * degrees_to_radians;
    const double half_sine = std::sin(radians * 0.5);
    const double sine = std::sin(radians);
    slopes s{};
    s.pin_factor = pin_factor(angle);
    s.pin_factor_by_angle = -degrees_to_radians / (2.0 * half_sine * half_sine);
    s.run_by_angle = -degrees_to_radians * height / (sine * sine);
    s.run_by_height = 1.0 / std::tan(radians);
    return s;
}

}  // namespace

budget worst_case(const sensitivities& s, const tolerances& t) {
    budget b{};
    b.angle = std::fabs(s.angle) * t.angle;
    b.pin = std::fabs(s.pin) * t.pin;
    b.height = std::fabs(s.height) * t.height;
    b.measurement = std::fabs(s.measurement) * t.measurement;
    b.total = b.angle + b.pin + b.height + b.measurement;
    return b;
}

budget_shares shares_of(const budget& b) {
    const double terms[] = {b.angle, b.pin, b.height, b.measurement};
    int shares[] = {0, 0, 0, 0};
    double remainders[] = {0.0, 0.0, 0.0, 0.0};
    if (b.total > 0.0) {
        int given = 0;
        for (int i = 0; i < 4; ++i) {
            const double percent = 100.0 * terms[i] / b.total;
            shares[i] = static_cast<int>(std::floor(percent));
            remainders[i] = percent - shares[i];
            given += shares[i];
        }
        // The rounded-down shares fall short of 100 by less than one per term.
        for (; given < 100; ++given) {
            int largest = 0;
            for (int i = 1; i < 4; ++i) {
                if (remainders[i] > remainders[largest]) {
                    largest = i;
                }
            }
            ++shares[largest];
            remainders[largest] = -1.0;
        }
    }
    return {shares[0], shares[1], shares[2], shares[3]};
}

width_sensitivities dovetail_width_sensitivities(kind k, double angle, double pin, double height) {
    const double sign = sign_of(k);
    const slopes s = slopes_at(angle, height);
    width_sensitivities w{};
    // B = M - sign * D * P
    w.bottom.angle = -sign * pin * s.pin_factor_by_angle;
    w.bottom.pin = -sign * s.pin_factor;
    w.bottom.height = 0.0;
    w.bottom.measurement = 1.0;
    // T = B + sign * 2R
    w.top = w.bottom;
    w.top.angle += sign * 2.0 * s.run_by_angle;
    w.top.height = sign * 2.0 * s.run_by_height;
    return w;
}

width_uncertainty dovetail_width_uncertainty(kind k, double angle, double pin, double height,
                                             const tolerances& t) {
    const width_sensitivities s = dovetail_width_sensitivities(k, angle, pin, height);
    return {worst_case(s.top, t), worst_case(s.bottom, t)};
}

sensitivities target_measurement_sensitivities(kind k, drawn_width given, double angle, double pin,
                                               double height) {
    const double sign = sign_of(k);
    const slopes s = slopes_at(angle, height);
    // M = B + sign * D * P, where B is the drawn width or, when the top is
    // drawn, the top less sign * 2R.
    sensitivities m{};
    m.angle = sign * pin * s.pin_factor_by_angle;
    m.pin = sign * s.pin_factor;
    m.height = 0.0;
    m.measurement = 0.0;
    if (given == drawn_width::top) {
        m.angle -= sign * 2.0 * s.run_by_angle;
        m.height = -sign * 2.0 * s.run_by_height;
    }
    return m;
}

budget target_measurement_uncertainty(kind k, drawn_width given, double angle, double pin,
                                      double height, const tolerances& t) {
    return worst_case(target_measurement_sensitivities(k, given, angle, pin, height), t);
}

proving_readings readings_that_prove(kind k, drawn_width given, double angle, double pin,
                                     double height, double width, double width_plus,
                                     double width_minus, const tolerances& t) {
    proving_readings r{};
    r.measurement_uncertainty =
        target_measurement_uncertainty(k, given, angle, pin, height, t).total;
    r.guard_band = r.measurement_uncertainty + t.measurement;
    const target narrowest = target_measurement(k, given, angle, pin, height, width - width_minus);
    const target widest = target_measurement(k, given, angle, pin, height, width + width_plus);
    r.measurement_min = narrowest.measurement + r.guard_band;
    r.measurement_max = widest.measurement - r.guard_band;
    r.zone_left = r.measurement_min <= r.measurement_max;
    return r;
}

}  // namespace dovetail
