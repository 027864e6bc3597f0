// The text reports of both programs.
// SPDX-License-Identifier: MIT
#include "text_reports.h"

#include <cmath>

namespace dovetail {

// M comes before H, the same labels for both kinds.
void write_report(std::FILE* out, const inputs& in, double measurement, const widths& w) {
    std::fprintf(out, "Dovetail angle = %.4lf deg\n", in.angle);
    std::fprintf(out, "Pin diameter = %.4lf\n", in.pin);
    std::fprintf(out, "Measurement across pins = %.4lf\n", measurement);
    std::fprintf(out, "Height of dovetail = %.4lf\n", in.height);
    std::fprintf(out, "Measurement across top of dovetail = %.4lf\n", w.top);
    std::fprintf(out, "Measurement across bottom of dovetail = %.4lf\n", w.bottom);
}

void write_target_report(std::FILE* out, const inputs& in, const target& t, const pin_fit& fit) {
    const bool male = in.kind == kind::male;
    std::fprintf(out, "Dovetail angle = %.4lf deg\n", in.angle);
    std::fprintf(out, "Pin diameter = %.4lf\n", in.pin);
    std::fprintf(out, male ? "Height of dovetail = %.4lf\n" : "Depth of dovetail = %.4lf\n",
                 in.height);
    std::fprintf(out, "Width across top of dovetail = %.4lf\n", t.top);
    std::fprintf(out, "Width across bottom of dovetail = %.4lf\n", t.bottom);
    std::fprintf(out,
                 male ? "Measurement across pins to aim for = %.4lf\n"
                      : "Measurement between pins to aim for = %.4lf\n",
                 t.measurement);
    std::fprintf(out, "Pin factor = %.4lf\n", t.pin_factor);
    std::fprintf(out, "Height at which each pin touches its flank = %.4lf\n", t.contact_height);
    if (fit.too_large) {
        std::fprintf(out,
                     "Pin too large: it touches the flank above the top edge; "
                     "largest pin that fits = %.4lf\n",
                     pin_limit_as_named(fit.largest, true));
    }
    if (fit.too_small) {
        std::fprintf(out,
                     "Pin too small: it lies under the overhang, out of the micrometer's reach; "
                     "smallest pin that can be reached = %.4lf\n",
                     pin_limit_as_named(fit.smallest, false));
    }
}

// Scaling a limit of 2^52 or more could overflow; the scaling itself rounds,
// and may carry a limit just short of a four-decimal value onto it, so the
// result steps back to the side that suits.
double pin_limit_as_named(double limit, bool largest) {
    if (std::fabs(limit) >= 0x1p52) {
        return limit;
    }
    double units = largest ? std::floor(limit * 1e4) : std::ceil(limit * 1e4);
    if (largest && units / 1e4 > limit) {
        units -= 1.0;
    } else if (!largest && units / 1e4 < limit) {
        units += 1.0;
    }
    return units / 1e4;
}

}  // namespace dovetail
