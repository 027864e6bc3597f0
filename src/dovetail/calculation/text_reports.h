// The text reports of both programs, as their dialogues end and as a
// one-shot run writes them: each number to four decimals.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TEXT_REPORTS_H
#define DOVETAIL_TEXT_REPORTS_H

#include <cstdio>

#include "geometry.h"
#include "shop.h"

namespace dovetail {

// The calculator's six lines: the four inputs, the measurement before the
// height, then the two widths.
void write_report(std::FILE* out, const inputs& in, double measurement, const widths& w);

// The companion's: the inputs, both widths, the measurement to aim for, the
// pin factor and the contact height, then a line for each failed pin check.
void write_target_report(std::FILE* out, const inputs& in, const target& t, const pin_fit& fit);

// A pin limit as the report names it: to four decimals, on the side that
// suits (down for the largest pin, up for the smallest), so that the pin
// named, typed back in, is itself one that check_pin accepts for a
// dovetail of kind `k`, `angle` and `height`. A limit too large for any
// four-decimal text near it to suit is named as the nearest that does.
double pin_limit_as_named(kind k, double angle, double height, double limit, bool largest);

}  // namespace dovetail

#endif  // DOVETAIL_TEXT_REPORTS_H
