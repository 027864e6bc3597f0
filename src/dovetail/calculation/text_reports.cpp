// The text reports of both programs.
// SPDX-License-Identifier: MIT
#include "text_reports.h"

#include <cmath>
#include <cstdlib>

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
                     pin_limit_as_named(in.kind, in.angle, in.height, fit.largest, true));
    }
    if (fit.too_small) {
        std::fprintf(out,
                     "Pin too small: it lies under the overhang, out of the micrometer's reach; "
                     "smallest pin that can be reached = %.4lf\n",
                     pin_limit_as_named(in.kind, in.angle, in.height, fit.smallest, false));
    }
}

// Scaling by 1e4 rounds, and the four decimals a text shows round again
// when it is read back, so the first guess is checked as a user would type
// it back and moved toward the side that suits until check_pin accepts it.
// Beyond 2^52 / 1e4 a step of one unit in the last place is larger than the
// four decimals, and the steps are taken in the double itself.
double pin_limit_as_named(kind k, double angle, double height, double limit, bool largest) {
    double named = limit;
    if (std::fabs(limit) < 0x1p52 / 1e4) {
        named = (largest ? std::floor(limit * 1e4) : std::ceil(limit * 1e4)) / 1e4;
    }
    const double toward = largest ? -HUGE_VAL : HUGE_VAL;
    for (int step = 0; step < 64; ++step) {
        char text[400];
        std::snprintf(text, sizeof text, "%.4lf", named);
        const double typed_back = std::strtod(text, nullptr);
        const pin_fit fit = check_pin(k, angle, typed_back, height);
        if (largest ? !fit.too_large : !fit.too_small) {
            return typed_back;
        }
        const double next = std::nextafter(typed_back, toward);
        named = std::fabs(next) < 0x1p52 / 1e4
                    ? (largest ? std::floor(next * 1e4) : std::ceil(next * 1e4)) / 1e4
                    : next;
    }
    return named;
}

}  // namespace dovetail
