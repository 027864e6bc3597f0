// The command line both programs share: --help, --version, one-shot runs
// and batches, each driven by the program's table (calculator.h).
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_COMMAND_LINE_H
#define DOVETAIL_COMMAND_LINE_H

#include <cstdio>

#include "calculator.h"

namespace dovetail {

// Runs the command line of a program started with arguments: the help, the
// version, one one-shot run or a batch. Returns the exit status: 0; 1 when
// the results are not finite or a batch row failed; 2 for a command line or
// batch header that cannot be used. The caller checks standard output.
int run_command_line(const calculator& calc, int argc, char** argv);

// Whether the arguments hold nothing but --unit and its word: the dialogue
// then runs as it does without arguments, since it asks for no unit.
bool only_a_unit(int argc, char** argv);

// Runs a batch: reads CSV rows from `in` (named `name` in messages) and
// writes a report record of each to `out` in `form` (csv or json), every
// failed row named on stderr. Returns 0, 1 when a row failed or reading or
// writing failed, or 2 when the header was refused before any row was read.
int run_batch(const calculator& calc, std::FILE* in, const char* name, report_form form,
              std::FILE* out);

}  // namespace dovetail

#endif  // DOVETAIL_COMMAND_LINE_H
