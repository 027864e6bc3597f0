// The calculator's run from the screen set-up to the report.
// SPDX-License-Identifier: MIT
#include "dialogue.h"

#include <cstdio>
#include <optional>

#include <valueio/valueio.h>

#include "checks.h"
#include "diagnostics.h"
#include "geometry.h"
#include "presentation.h"
#include "questions.h"
#include "text_reports.h"

namespace dovetail {

// One straight pass, in the order the shop's procedure gives.
int run() {
    scrinit();
    std::fputs("DOVETAIL MEASUREMENTS\n\n", stdout);
    const std::optional<kind> k = ask_kind();
    if (!k) {
        return input_ended("male/female");
    }
    const inputs in = ask_inputs(*k);
    double measurement = 0.0;
    valueio::vin(*k == kind::male ? "Measurement across pins" : "Measurement between pins",
                 &measurement, "lf", default_measurement(*k), "");
    const widths w = dovetail_widths(*k, in.angle, in.pin, in.height, measurement);
    if (!reportable(w)) {
        error(no_dovetail(in.angle, "its widths"));
        return 1;
    }
    std::printf("\n");
    write_report(stdout, in, measurement, w);
    const pin_fit fit = check_pin(*k, in.angle, in.pin, in.height);
    findings found;
    check_widths(found, *k, in.angle, in.pin, in.height, measurement, w, fit);
    return report_findings(found);
}

}  // namespace dovetail
