// Which pin to measure a dovetail with, and the nearest size in stock.
// SPDX-License-Identifier: MIT
#include "pin_advice.h"

#include <cmath>

#include "geometry.h"

namespace dovetail {

namespace {

// Past this count of sizes a step no longer tells sizes apart.
constexpr double most_sizes = 0x1p52;

// The n-th size of a series: n / per_unit, rounded once, so that 375 / 1000
// is the same number as the text "0.375".
double series_size(double n, int per_unit) { return n / per_unit; }

// The nearest size to the ideal among the sizes inside [smallest, largest],
// or nothing when none lies inside.
std::optional<double> nearest_size(double smallest, double largest, double ideal, int per_unit) {
    // At 90 degrees the smallest pin comes out a hair below 0 (the stored
    // factor puts the flank a hair past square): no size is that small anyway.
    if (std::isnan(smallest) || !(largest * per_unit < most_sizes) || !std::isfinite(ideal)) {
        return std::nullopt;
    }
    // The first and last sizes inside the range, judged on the sizes
    // themselves: the product with per_unit may round across a size.
    double first = std::fmax(1.0, std::ceil(smallest * per_unit));
    while (first > 1.0 && series_size(first - 1.0, per_unit) >= smallest) {
        first -= 1.0;
    }
    while (series_size(first, per_unit) < smallest) {
        first += 1.0;
    }
    double last = std::floor(largest * per_unit);
    while (series_size(last + 1.0, per_unit) <= largest) {
        last += 1.0;
    }
    while (last >= first && series_size(last, per_unit) > largest) {
        last -= 1.0;
    }
    if (last < first) {
        return std::nullopt;
    }
    // The two sizes either side of the ideal; the nearer, the larger on a tie.
    const double below = std::floor(ideal * per_unit);
    const double above = below + 1.0;
    const bool take_above =
        series_size(above, per_unit) - ideal <= ideal - series_size(below, per_unit);
    const double nearest = std::fmin(std::fmax(take_above ? above : below, first), last);
    return series_size(nearest, per_unit);
}

}  // namespace

int pin_sizes_per_unit(pin_series series, length_unit unit) {
    const bool inches = unit == length_unit::inch;
    switch (series) {
    case pin_series::gauge: return inches ? 1000 : 100;
    case pin_series::fractional: return inches ? 32 : 2;
    case pin_series::none: return 0;
    }
    return 0;
}

pin_advice advise_pin(double angle, double height, pin_series series, length_unit unit) {
    pin_advice advice{};
    advice.pin_min = smallest_pin(angle, height);
    advice.pin_max = largest_pin(angle, height);
    advice.pin_ideal = advice.pin_max * 0.5;
    const int per_unit = pin_sizes_per_unit(series, unit);
    if (per_unit > 0) {
        advice.pin_suggested =
            nearest_size(advice.pin_min, advice.pin_max, advice.pin_ideal, per_unit);
    }
    return advice;
}

}  // namespace dovetail
