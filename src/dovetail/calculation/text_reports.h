// The text reports of both programs, as their dialogues end and as a
// one-shot run writes them: each number to four decimals.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TEXT_REPORTS_H
#define DOVETAIL_TEXT_REPORTS_H

#include <cstdio>

#include <optional>

#include "geometry.h"
#include "pin_advice.h"
#include "shop.h"
#include "uncertainty.h"
#include "units.h"

namespace dovetail {

// What a one-shot run may add to a report: the unit after each length, the
// uncertainty after each result with each input's share of it, a second
// pair of pins. The dialogue adds none of it.
struct report_extras {
    std::optional<length_unit> unit;
    std::optional<double> angle_uncertainty;   // the angle found from two pins
    std::optional<budget> top_uncertainty;     // dovetail's widths
    std::optional<budget> bottom_uncertainty;  //
    std::optional<double> pin2;                // the second pair of pins
    std::optional<double> measurement2;        //
};

// The calculator's six lines: the four inputs, the measurement before the
// height, then the two widths; then what the extras ask for.
void write_report(std::FILE* out, const inputs& in, double measurement, const widths& w,
                  const report_extras& extras = {});

// The companion's proving readings, when a tolerance is given.
struct target_extras {
    std::optional<length_unit> unit;
    std::optional<budget> measurement_uncertainty;
    std::optional<proving_readings> readings;
};

// The companion's: the inputs, both widths, the measurement to aim for, the
// pin factor and the contact height, then a line for each failed pin check,
// the pins that suit with the ideal and suggested pin, and what the extras
// ask for.
void write_target_report(std::FILE* out, const inputs& in, const target& t, const pin_fit& fit,
                         const pin_advice& advice, const target_extras& extras = {});

// A pin limit as the report names it: to four decimals, on the side that
// suits (down for the largest pin, up for the smallest), so that the pin
// named, typed back in, is itself one that check_pin accepts for a
// dovetail of kind `k`, `angle` and `height`. A limit too large for any
// four-decimal text near it to suit is named as the nearest that does.
double pin_limit_as_named(kind k, double angle, double height, double limit, bool largest);

}  // namespace dovetail

#endif  // DOVETAIL_TEXT_REPORTS_H
