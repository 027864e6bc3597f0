// The checks that end a run without a report: results that are not finite.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_CHECKS_H
#define DOVETAIL_CHECKS_H

#include <string>

#include "geometry.h"

namespace dovetail {

// Whether the widths can be reported: both are finite.
bool reportable(const widths& w);

// Whether every number the companion's report would show is finite: the
// results, and each pin limit that a failed check names.
bool reportable(const target& t, const pin_fit& fit);

// Why results are not finite, naming the angle when the angle itself is the
// cause (see angle_gives_dovetail) and otherwise saying the inputs give no
// dovetail; `results` names what is not finite ("its widths").
std::string no_dovetail(double angle, const char* results);

}  // namespace dovetail

#endif  // DOVETAIL_CHECKS_H
