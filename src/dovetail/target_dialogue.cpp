// The companion program's run from the screen set-up to the pin check.
// SPDX-License-Identifier: MIT
#include "target_dialogue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <valueio/valueio.h>

#include "geometry.h"
#include "presentation.h"
#include "questions.h"

namespace dovetail {

namespace {

constexpr const char* program = "dovetail-target";

// A value as the report shows it, to four decimals: the calculator's report
// is what a user would copy from.
double as_reported(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4lf", value);
    return std::strtod(text, nullptr);
}

// The top/bottom question. Returns the width drawn, or nothing at the end of
// input.
std::optional<drawn_width> ask_drawn_width() {
    switch (ask_until_accepted("(T)op or (B)ottom width on the drawing ? ", "tb")) {
    case 't': return drawn_width::top;
    case 'b': return drawn_width::bottom;
    default: return std::nullopt;
    }
}

// Prompts for the drawn width, with the label and default of the kind.
double ask_width(kind k, drawn_width given) {
    double width = 0.0;
    valueio::vin(given == drawn_width::top ? "Width across top of dovetail"
                                           : "Width across bottom of dovetail",
                 &width, "lf", default_width(k, given), "");
    return width;
}

}  // namespace

// Every default taken gives back the calculator's default measurement.
double default_width(kind k, drawn_width given) {
    const widths w =
        dovetail_widths(k, default_angle, default_pin, default_height, default_measurement(k));
    return as_reported(given == drawn_width::top ? w.top : w.bottom);
}

// A limit not named may be infinite.
bool reportable(const target& t, const pin_fit& fit) {
    return std::isfinite(t.top) && std::isfinite(t.bottom) && std::isfinite(t.measurement) &&
           std::isfinite(t.pin_factor) && std::isfinite(t.contact_height) &&
           (!fit.too_large || std::isfinite(fit.largest)) &&
           (!fit.too_small || std::isfinite(fit.smallest));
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

// One straight pass, as the calculator's, with the questions reversed.
int run_target() {
    scrinit();
    std::fputs("DOVETAIL TARGET MEASUREMENT\n\n", stdout);
    const std::optional<kind> k = ask_kind();
    if (!k) {
        return input_ended(program, "male/female");
    }
    const std::optional<drawn_width> given = ask_drawn_width();
    if (!given) {
        return input_ended(program, "top/bottom");
    }
    const inputs in = ask_inputs(*k);
    const double width = ask_width(*k, *given);
    const target t = target_measurement(*k, *given, in.angle, in.pin, in.height, width);
    const pin_fit fit = check_pin(*k, in.angle, in.pin, in.height);
    if (!reportable(t, fit)) {
        return no_dovetail(program, in.angle, "its results");
    }
    std::printf("\n");
    write_target_report(stdout, in, t, fit);
    return 0;
}

}  // namespace dovetail
