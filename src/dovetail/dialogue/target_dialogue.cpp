// The companion program's run from the screen set-up to the pin check.
// SPDX-License-Identifier: MIT
#include "target_dialogue.h"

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

namespace {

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

// One straight pass, as the calculator's, with the questions reversed.
int run_target() {
    scrinit();
    std::fputs("DOVETAIL TARGET MEASUREMENT\n\n", stdout);
    const std::optional<kind> k = ask_kind();
    if (!k) {
        return input_ended("male/female");
    }
    const std::optional<drawn_width> given = ask_drawn_width();
    if (!given) {
        return input_ended("top/bottom");
    }
    const inputs in = ask_inputs(*k);
    const double width = ask_width(*k, *given);
    const target t = target_measurement(*k, *given, in.angle, in.pin, in.height, width);
    const pin_fit fit = check_pin(*k, in.angle, in.pin, in.height);
    if (!reportable(t, fit)) {
        error(no_dovetail(in.angle, "its results"));
        return 1;
    }
    std::printf("\n");
    write_target_report(stdout, in, t, fit,
                        advise_pin(in.angle, in.height, pin_series::none, length_unit::inch));
    findings found;
    check_target(found, *k, *given, in.angle, in.pin, in.height, t, fit);
    return report_findings(found);
}

}  // namespace dovetail
