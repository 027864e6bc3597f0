// The companion program's dialogue: from a drawn width to the measurement
// over or between the pins to aim for while cutting, and whether the pins
// suit.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TARGET_DIALOGUE_H
#define DOVETAIL_TARGET_DIALOGUE_H

namespace dovetail {

// Runs the whole dialogue of dovetail-target on stdin and stdout: the screen
// set-up, the title, the male/female and the top/bottom questions, four
// prompts (angle, pin diameter, height or depth, drawn width) and the report
// with its pin check. Returns the exit status: 0 after the report; 1, with a
// message on stderr, when the input ends before a key question is answered
// or when a number the report would show (a pin limit it names included) is
// not finite.
int run_target();

}  // namespace dovetail

#endif  // DOVETAIL_TARGET_DIALOGUE_H
