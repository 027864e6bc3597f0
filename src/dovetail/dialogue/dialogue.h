// The calculator's dialogue: the run from the screen set-up to the report.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_DIALOGUE_H
#define DOVETAIL_DIALOGUE_H

namespace dovetail {

// Runs the whole dialogue on stdin and stdout. Returns the exit status: 0
// after the report; 1, with a message on stderr, when the input ends before
// the male/female question is answered or when the widths are not finite.
int run();

}  // namespace dovetail

#endif  // DOVETAIL_DIALOGUE_H
