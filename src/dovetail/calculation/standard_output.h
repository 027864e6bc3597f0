// The last step of every run: a report that did not reach standard output is
// not a success.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_STANDARD_OUTPUT_H
#define DOVETAIL_STANDARD_OUTPUT_H

namespace dovetail {

// Flushes stdout and returns `status` when everything written to it arrived.
// Otherwise writes "<program>: cannot write to standard output: <reason>" on
// stderr and returns 1. A broken pipe under the default SIGPIPE never gets
// here: the signal ends the run.
int check_standard_output(int status);

// Keeps the reason of a write to stdout that failed mid-run, for
// check_standard_output to name: by the end, the stream knows only that
// some write failed.
void remember_write_error(int reason);

}  // namespace dovetail

#endif  // DOVETAIL_STANDARD_OUTPUT_H
