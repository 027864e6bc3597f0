// dovetail as scripts meet it: its inputs, options and report columns.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_DOVETAIL_COMMAND_H
#define DOVETAIL_DOVETAIL_COMMAND_H

#include "command_line.h"

namespace dovetail {

// The calculator's command line: --male or --female with --angle, --pin,
// --height and --measurement, or a batch with the columns kind, angle, pin,
// height and measurement; reports kind, angle, pin, height, measurement,
// top and bottom.
const calculator& dovetail_calculator();

}  // namespace dovetail

#endif  // DOVETAIL_DOVETAIL_COMMAND_H
