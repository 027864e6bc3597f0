// The shop's usual dovetail.
// SPDX-License-Identifier: MIT
#include "shop.h"

#include <cstdio>
#include <cstdlib>

namespace dovetail {

// The text report is what a user copies from, so a default taken from it
// is rounded as it shows.
double as_reported(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4lf", value);
    return std::strtod(text, nullptr);
}

double default_width(kind k, drawn_width given) {
    const widths w =
        dovetail_widths(k, default_angle, default_pin, default_height, default_measurement(k));
    return as_reported(given == drawn_width::top ? w.top : w.bottom);
}

}  // namespace dovetail
