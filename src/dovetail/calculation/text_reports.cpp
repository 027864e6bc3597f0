// The text reports of both programs.
// SPDX-License-Identifier: MIT
#include "text_reports.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace dovetail {

namespace {

// Writes the two text reports line by line and works out how a pin limit is named in them. Lengths
// carry the unit's suffix, which brings its own leading space and is empty when the run names no
// unit, so a bare number has no trailing blank. Optional extras add lines or a ± figure only when
// they are set. The pin limits in the target report pass through pin_limit_as_named, which tests
// its rounded text with check_pin before it is printed.
const char* suffix(std::optional<length_unit> unit) {
    return !unit ? "" : *unit == length_unit::inch ? " in" : " mm";
}

// "label = 1.2345[ ± 0.0012][ unit]".
void write_length(std::FILE* out, const char* label, double value, std::optional<length_unit> unit,
                  std::optional<double> uncertainty = std::nullopt) {
    if (uncertainty) {
        std::fprintf(out, "%s = %.4lf \u00b1 %.4lf%s\n", label, value, *uncertainty, suffix(unit));
    } else {
        std::fprintf(out, "%s = %.4lf%s\n", label, value, suffix(unit));
    }
}

// "Budget of <what>: angle 78%, pin 15%, measurement 7%": the inputs that
// take a share, largest first as the budget names them.
void write_budget(std::FILE* out, const char* what, const budget& b) {
    const budget_shares shares = shares_of(b);
    // The line keeps this order whatever the shares are: 40 for the angle and 60 for the pin print
    // as "angle 40%, pin 60%".
    const std::pair<const char*, int> parts[] = {{"angle", shares.angle},
                                                 {"pin", shares.pin},
                                                 {"height", shares.height},
                                                 {"measurement", shares.measurement}};
    std::fprintf(out, "Budget of %s:", what);
    const char* separator = " ";
    for (const auto& [name, share] : parts) {
        // An input with no share is left out, and the separator turns into a comma only after the
        // first one printed, so a skipped angle leaves no stray comma.
        if (share > 0) {
            std::fprintf(out, "%s%s %d%%", separator, name, share);
            separator = ", ";
        }
    }
    // A total of 0 has no shares to list, so the line ends in "none".
    std::fprintf(out, "%s\n", b.total > 0.0 ? "" : " none");
}

}  // namespace

// M comes before H, the same labels for both kinds.
void write_report(std::FILE* out, const inputs& in, double measurement, const widths& w,
                  const report_extras& extras) {
    // Written here and not by write_length, which would put the unit of length after an angle.
    if (extras.angle_uncertainty) {
        std::fprintf(out, "Dovetail angle = %.4lf \u00b1 %.4lf deg\n", in.angle,
                     *extras.angle_uncertainty);
    } else {
        std::fprintf(out, "Dovetail angle = %.4lf deg\n", in.angle);
    }
    write_length(out, "Pin diameter", in.pin, extras.unit);
    write_length(out, "Measurement across pins", measurement, extras.unit);
    write_length(out, "Height of dovetail", in.height, extras.unit);
    write_length(out, "Measurement across top of dovetail", w.top, extras.unit,
                 total_of(extras.top_uncertainty));
    write_length(out, "Measurement across bottom of dovetail", w.bottom, extras.unit,
                 total_of(extras.bottom_uncertainty));
    // The second pair is shown only when both its diameter and its measurement are there.
    if (extras.pin2 && extras.measurement2) {
        write_length(out, "Second pin diameter", *extras.pin2, extras.unit);
        write_length(out, "Measurement across second pins", *extras.measurement2, extras.unit);
    }
    if (extras.top_uncertainty) {
        write_budget(out, "the width across the top", *extras.top_uncertainty);
    }
    if (extras.bottom_uncertainty) {
        write_budget(out, "the width across the bottom", *extras.bottom_uncertainty);
    }
}

void write_target_report(std::FILE* out, const inputs& in, const target& t, const pin_fit& fit,
                         const pin_advice& advice, const target_extras& extras) {
    const bool male = in.kind == kind::male;
    const std::optional<length_unit> unit = extras.unit;
    std::fprintf(out, "Dovetail angle = %.4lf deg\n", in.angle);
    write_length(out, "Pin diameter", in.pin, unit);
    write_length(out, male ? "Height of dovetail" : "Depth of dovetail", in.height, unit);
    write_length(out, "Width across top of dovetail", t.top, unit);
    write_length(out, "Width across bottom of dovetail", t.bottom, unit);
    write_length(
        out, male ? "Measurement across pins to aim for" : "Measurement between pins to aim for",
        t.measurement, unit, total_of(extras.measurement_uncertainty));
    // A ratio, so it takes no unit.
    std::fprintf(out, "Pin factor = %.4lf\n", t.pin_factor);
    write_length(out, "Height at which each pin touches its flank", t.contact_height, unit);
    // The limit is not simply printed with %.4lf: a largest pin of 0.34567 would show as 0.3457,
    // which is itself too large, while the named limit starts from 0.3456.
    if (fit.too_large) {
        std::fprintf(out,
                     "Pin too large: it touches the flank above the top edge; "
                     "largest pin that fits = %.4lf%s\n",
                     pin_limit_as_named(in.kind, in.angle, in.height, fit.largest, true),
                     suffix(unit));
    }
    if (fit.too_small) {
        std::fprintf(out,
                     "Pin too small: it lies under the overhang, out of the micrometer's reach; "
                     "smallest pin that can be reached = %.4lf%s\n",
                     pin_limit_as_named(in.kind, in.angle, in.height, fit.smallest, false),
                     suffix(unit));
    }
    // The lower limit is rounded up and the upper one down, so the printed range stays within the
    // exact one. If either limit is not finite there is no range to print.
    if (std::isfinite(advice.pin_min) && std::isfinite(advice.pin_max)) {
        std::fprintf(out, "Pins that suit = %.4lf to %.4lf%s\n",
                     pin_limit_as_named(in.kind, in.angle, in.height, advice.pin_min, false),
                     pin_limit_as_named(in.kind, in.angle, in.height, advice.pin_max, true),
                     suffix(unit));
    }
    if (std::isfinite(advice.pin_ideal)) {
        write_length(out, "Ideal pin, touching its flank at mid-height", advice.pin_ideal, unit);
    }
    if (advice.pin_suggested) {
        write_length(out, "Suggested pin", *advice.pin_suggested, unit);
    }
    if (extras.readings) {
        write_length(out, "Smallest reading that proves the width",
                     extras.readings->measurement_min, unit);
        write_length(out, "Largest reading that proves the width", extras.readings->measurement_max,
                     unit);
    }
    if (extras.measurement_uncertainty) {
        write_budget(out, "the measurement to aim for", *extras.measurement_uncertainty);
    }
}

// Scaling by 1e4 rounds, and the four decimals a text shows round again
// when it is read back, so the first guess is checked as a user would type
// it back and moved toward the side that suits until check_pin accepts it.
// Beyond 2^52 / 1e4 a step of one unit in the last place is larger than the
// four decimals, and the steps are taken in the double itself.
double pin_limit_as_named(kind k, double angle, double height, double limit, bool largest) {
    double named = limit;
    // Below this bound the scaled value is under 2^52, where a double still has a fraction for
    // floor and ceil to remove.
    if (std::fabs(limit) < 0x1p52 / 1e4) {
        // A limit of 0.34567 scales to 3456.7, giving 0.3456 for a largest pin and 0.3457 for a
        // smallest.
        named = (largest ? std::floor(limit * 1e4) : std::ceil(limit * 1e4)) / 1e4;
    }
    const double toward = largest ? -HUGE_VAL : HUGE_VAL;
    // The cap ends the search when no nearby text is accepted.
    for (int step = 0; step < 64; ++step) {
        // Room for any double: the largest has 309 digits before the point, and the sign, the
        // point, four decimals and the terminator bring that to 316.
        char text[400];
        std::snprintf(text, sizeof text, "%.4lf", named);
        const double typed_back = std::strtod(text, nullptr);
        const pin_fit fit = check_pin(k, angle, typed_back, height);
        // Only the side asked about counts, so a largest pin is accepted here even if check_pin
        // also calls it too small.
        if (largest ? !fit.too_large : !fit.too_small) {
            return typed_back;
        }
        // Moving one double past the refused value before rounding again carries the guess to the
        // next four-decimal step: from 0.3456, floor then gives 0.3455.
        const double next = std::nextafter(typed_back, toward);
        named = std::fabs(next) < 0x1p52 / 1e4
                    ? (largest ? std::floor(next * 1e4) : std::ceil(next * 1e4)) / 1e4
                    : next;
    }
    return named;
}

}  // namespace dovetail
