// The companion program's run: from a drawn width to the measurement over or
// between the pins to aim for while cutting, and whether the pins suit.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TARGET_DIALOGUE_H
#define DOVETAIL_TARGET_DIALOGUE_H

#include <cstdio>

#include "geometry.h"
#include "questions.h"

namespace dovetail {

// Runs the whole dialogue of dovetail-target on stdin and stdout: the screen
// set-up, the title, the male/female and the top/bottom questions, four
// prompts (angle, pin diameter, height or depth, drawn width) and the report
// with its pin check. Returns the exit status: 0 after the report; 1, with a
// message on stderr, when the input ends before a key question is answered
// or when a number the report would show (a pin limit it names included) is
// not finite.
int run_target();

// The drawn width's default: the width the calculator reports for its own
// defaults, to four decimals, so that every default taken gives back the
// calculator's default measurement.
double default_width(kind k, drawn_width given);

// Whether every number the report would show is finite: the results, and
// each pin limit that a failed check names.
bool reportable(const target& t, const pin_fit& fit);

// Writes the report to `out`: the inputs, both widths, the measurement to
// aim for, the pin factor and the contact height, then a line for each
// failed pin check, each number to four decimals.
void write_target_report(std::FILE* out, const inputs& in, const target& t, const pin_fit& fit);

// A pin limit as the report names it: to four decimals, rounded toward the
// side that suits (down for the largest pin, up for the smallest), so that
// the pin named, typed back in, is itself one that suits. A limit of 2^52 or
// more is named as it is: it is a whole number already.
double pin_limit_as_named(double limit, bool largest);

}  // namespace dovetail

#endif  // DOVETAIL_TARGET_DIALOGUE_H
