// The calculator's run: the male/female question, the four inputs, the
// geometry and the six-line report.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_DIALOGUE_H
#define DOVETAIL_DIALOGUE_H

#include <cstdio>

#include "geometry.h"
#include "questions.h"

namespace dovetail {

// Runs the whole dialogue on stdin and stdout. Returns the exit status: 0
// after the report; 1, with a message on stderr, when the input ends before
// the male/female question is answered or when the widths are not finite.
int run();

// Whether the widths can be reported: both are finite.
bool reportable(const widths& w);

// Writes the six report lines to `out`: the four inputs, the measurement
// before the height, then the two widths, each to four decimals.
void write_report(std::FILE* out, const inputs& in, double measurement, const widths& w);

}  // namespace dovetail

#endif  // DOVETAIL_DIALOGUE_H
