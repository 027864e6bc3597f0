// The checks that end a run without a report.
// SPDX-License-Identifier: MIT
#include "checks.h"

#include <cmath>
#include <cstdio>

namespace dovetail {

bool reportable(const widths& w) { return std::isfinite(w.top) && std::isfinite(w.bottom); }

// A limit not named may be infinite.
bool reportable(const target& t, const pin_fit& fit) {
    return std::isfinite(t.top) && std::isfinite(t.bottom) && std::isfinite(t.measurement) &&
           std::isfinite(t.pin_factor) && std::isfinite(t.contact_height) &&
           (!fit.too_large || std::isfinite(fit.largest)) &&
           (!fit.too_small || std::isfinite(fit.smallest));
}

// Blames the angle only when it is the cause: a length typed as inf or nan
// gives non-finite results from a sound angle.
std::string no_dovetail(double angle, const char* results) {
    if (angle_gives_dovetail(angle)) {
        return std::string("the inputs give no dovetail (") + results + " are not finite)";
    }
    char shown[64];
    std::snprintf(shown, sizeof shown, "%g", angle);
    return std::string("a dovetail angle of ") + shown + " deg gives no dovetail (" + results +
           " are not finite)";
}

}  // namespace dovetail
