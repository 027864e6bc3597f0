// What a dovetail calculation is, before any question is asked: the shop's
// usual dovetail, whose numbers every input not given takes, and the inputs
// every dovetail begins with.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_SHOP_H
#define DOVETAIL_SHOP_H

#include "geometry.h"

namespace dovetail {

// The shop's usual dovetail.
inline constexpr double default_angle = 60.0;
inline constexpr double default_pin = 0.375;
inline constexpr double default_height = 0.5;
inline constexpr double default_male_measurement = 2.5;
inline constexpr double default_female_measurement = 1.0283;

// The default measurement: across the pins (male) or between them (female).
constexpr double default_measurement(kind k) {
    return k == kind::male ? default_male_measurement : default_female_measurement;
}

// The drawn width's default: the width the calculator reports for its own
// defaults, to four decimals, so that every default taken gives back the
// calculator's default measurement.
double default_width(kind k, drawn_width given);

// What every dovetail is given first: its kind, the dovetail angle in
// degrees, the pin diameter and the height (male) or depth (female).
struct inputs {
    dovetail::kind kind;
    double angle;
    double pin;
    double height;
};

// A value as the text report shows it, to four decimals.
double as_reported(double value);

}  // namespace dovetail

#endif  // DOVETAIL_SHOP_H
