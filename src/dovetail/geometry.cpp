// Dovetail geometry, computed step by step in the shop's fixed order so that
// every intermediate result is rounded to a double exactly as specified.
#include "geometry.h"

#include <cmath>

namespace dovetail {

// The order of the operations below is part of the result; this file is
// built without contraction of multiply and add into one rounding.
widths dovetail_widths(kind k, double angle, double pin, double height,
                       double measurement) {
    widths w{};
    const double flank_radians = angle * degrees_to_radians;
    w.flank_run = height / std::tan(flank_radians);
    const double half_radians = (angle * 0.5) * degrees_to_radians;
    const double t = std::tan(half_radians);
    w.pin_factor = 1.0 / t + 1.0;
    if (k == kind::male) {
        w.bottom = measurement - pin * w.pin_factor;
        w.top = w.bottom + w.flank_run * 2.0;
    } else {
        w.bottom = measurement + pin * w.pin_factor;
        w.top = w.bottom - w.flank_run * 2.0;
    }
    return w;
}

}  // namespace dovetail
