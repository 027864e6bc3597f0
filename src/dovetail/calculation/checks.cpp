// The checks of a dovetail's inputs and results.
// SPDX-License-Identifier: MIT
#include "checks.h"

#include <cmath>
#include <cstdio>

#include "diagnostics.h"
#include "number_text.h"
#include "text_reports.h"

namespace dovetail {

namespace {

// An input as the user gave it: its shortest text.
std::string as_given(double value) {
    char text[number_text_size];
    return std::string(text, write_number(text, value));
}

// A result as the report shows it: to four decimals.
std::string as_shown(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.4lf", value);
    return text;
}

void check_angle(findings& found, double angle) {
    if (!(angle > 0.0 && angle <= 90.0)) {
        found.problems.push_back("the dovetail angle is " + as_given(angle) +
                                 " deg: no dovetail has it (it lies above 0 and at most 90)");
    }
}

// The checks below pass for nearly every dovetail: what they find is named
// out of their way ([[gnu::cold]]), so that the checks themselves stay small
// enough to be worked in where they are called.
[[gnu::cold]] void name_not_positive(findings& found, const char* what, double value, bool result) {
    found.problems.push_back(std::string(what) + " is " +
                             (result ? as_shown(value) : as_given(value)) + ": no dovetail has it");
}

void check_positive(findings& found, const char* what, double value, bool result) {
    if (!(value > 0.0)) {
        name_not_positive(found, what, value, result);
    }
}

// The pin check means something only for an angle, a pin and a height that
// a dovetail can have: for any other, the input itself is the problem.
bool sound_for_a_pin(double angle, double pin, double height) {
    return angle > 0.0 && angle <= 90.0 && pin > 0.0 && height > 0.0;
}

[[gnu::cold]] void name_unfit(findings& found, const char* which, kind k, double angle,
                              double height, const pin_fit& fit) {
    if (fit.too_large) {
        found.problems.push_back(pin_too_large(k, angle, height, fit, which));
    }
    if (fit.too_small) {
        std::string caution =
            std::string("caution: ") + which +
            " lies under the overhang, so the anvils or gauge blocks touch the dovetail, not the "
            "pins, unless the pins stand out past the end of the part";
        if (std::isfinite(fit.smallest)) {
            caution += "; the smallest pin that clears it is " +
                       as_shown(pin_limit_as_named(k, angle, height, fit.smallest, false));
        }
        found.cautions.push_back(caution);
    }
}

// A pin too large is a problem; one under the overhang a caution (named
// above). Judged only where the inputs allow a pin at all.
void check_fit(findings& found, const char* which, kind k, double angle, double pin, double height,
               const pin_fit& fit) {
    if (!sound_for_a_pin(angle, pin, height)) {
        return;
    }
    if (fit.too_large || fit.too_small) {
        name_unfit(found, which, k, angle, height, fit);
    }
}

const char* height_name(kind k) { return k == kind::male ? "the height" : "the depth"; }

}  // namespace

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

std::string findings::joined() const {
    std::string all;
    for (const std::string& problem : problems) {
        all += (all.empty() ? "" : "; ") + problem;
    }
    return all;
}

int report_findings(const findings& found) {
    for (const std::string& problem : found.problems) {
        error(problem);
    }
    for (const std::string& caution : found.cautions) {
        error(caution);
    }
    return found.problems.empty() ? 0 : 1;
}

const char* pin_check_word(const pin_fit& fit) {
    return fit.too_large ? "too-large" : fit.too_small ? "too-small" : "ok";
}

std::string pin_too_large(kind k, double angle, double height, const pin_fit& fit,
                          const char* which) {
    std::string message = std::string(which) + " is too large to touch its flanks below the top";
    if (std::isfinite(fit.largest)) {
        message += ": the largest pin that fits is " +
                   as_shown(pin_limit_as_named(k, angle, height, fit.largest, true));
    }
    return message;
}

void check_widths(findings& found, kind k, double angle, double pin, double height,
                  double measurement, const widths& w, const pin_fit& fit, bool angle_found) {
    if (!angle_found) {
        check_angle(found, angle);
    }
    check_positive(found, "the pin diameter", pin, false);
    check_positive(found, height_name(k), height, false);
    check_positive(found, "the measurement", measurement, false);
    check_positive(found, "the width across the top", w.top, true);
    check_positive(found, "the width across the bottom", w.bottom, true);
    check_fit(found, "the pin", k, angle, pin, height, fit);
}

void check_second_pin(findings& found, kind k, double angle, double pin, double height) {
    check_fit(found, "the second pin", k, angle, pin, height, check_pin(k, angle, pin, height));
}

void check_target(findings& found, kind k, drawn_width given, double angle, double pin,
                  double height, const target& t, const pin_fit& fit) {
    const bool top = given == drawn_width::top;
    check_positive(found, "the drawn width", top ? t.top : t.bottom, false);
    check_angle(found, angle);
    check_positive(found, "the pin diameter", pin, false);
    check_positive(found, height_name(k), height, false);
    check_positive(found, top ? "the width across the bottom" : "the width across the top",
                   top ? t.bottom : t.top, true);
    check_positive(found, "the measurement to aim for", t.measurement, true);
    if (fit.too_large && sound_for_a_pin(angle, pin, height)) {
        found.problems.push_back(pin_too_large(k, angle, height, fit));
    }
}

}  // namespace dovetail
