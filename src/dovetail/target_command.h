// dovetail-target as scripts meet it: its inputs, options and report
// columns.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TARGET_COMMAND_H
#define DOVETAIL_TARGET_COMMAND_H

#include "command_line.h"

namespace dovetail {

// The companion's command line: --male or --female, --top W or --bottom W,
// with --angle, --pin and --height, or a batch with the columns kind, edge,
// width, angle, pin and height; reports those and measurement,
// other_width, pin_factor, contact_height, pin_check and pin_limit.
const calculator& target_calculator();

}  // namespace dovetail

#endif  // DOVETAIL_TARGET_COMMAND_H
