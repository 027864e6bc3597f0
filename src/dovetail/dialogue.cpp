// The calculator's run from the screen set-up to the report.
// SPDX-License-Identifier: MIT
#include "dialogue.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include <valueio/valueio.h>

#include "geometry.h"
#include "presentation.h"
#include "questions.h"

namespace dovetail {

bool reportable(const widths& w) { return std::isfinite(w.top) && std::isfinite(w.bottom); }

// M comes before H, the same labels for both kinds.
void write_report(std::FILE* out, const inputs& in, double measurement, const widths& w) {
    std::fprintf(out, "Dovetail angle = %.4lf deg\n", in.angle);
    std::fprintf(out, "Pin diameter = %.4lf\n", in.pin);
    std::fprintf(out, "Measurement across pins = %.4lf\n", measurement);
    std::fprintf(out, "Height of dovetail = %.4lf\n", in.height);
    std::fprintf(out, "Measurement across top of dovetail = %.4lf\n", w.top);
    std::fprintf(out, "Measurement across bottom of dovetail = %.4lf\n", w.bottom);
}

// One straight pass, in the order the shop's procedure gives.
int run() {
    scrinit();
    std::fputs("DOVETAIL MEASUREMENTS\n\n", stdout);
    const std::optional<kind> k = ask_kind();
    if (!k) {
        return input_ended("dovetail", "male/female");
    }
    const inputs in = ask_inputs(*k);
    double measurement = 0.0;
    valueio::vin(*k == kind::male ? "Measurement across pins" : "Measurement between pins",
                 &measurement, "lf", default_measurement(*k), "");
    const widths w = dovetail_widths(*k, in.angle, in.pin, in.height, measurement);
    if (!reportable(w)) {
        return no_dovetail("dovetail", in.angle, "its widths");
    }
    std::printf("\n");
    write_report(stdout, in, measurement, w);
    return 0;
}

}  // namespace dovetail
