// How a program says what went wrong: "program: message" on stderr, with
// the program's own name, and user text shown so that it cannot act on a
// terminal.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_DIAGNOSTICS_H
#define DOVETAIL_DIAGNOSTICS_H

#include <string>
#include <string_view>

namespace dovetail {

// Names the program in every message: "dovetail" or "dovetail-target",
// fixed, never argv[0]. Set once, in main, before anything is said.
void set_program_name(const char* name);
const char* program_name();

// Writes "<program>: <message>" and a line end on stderr, after whatever
// stdout holds, so that the message follows the output it concerns on a
// terminal that shows both streams.
void error(std::string_view message);

// While a batch runs, stderr is fully buffered like stdout, and a message
// no longer flushes stdout first: a file of many bad rows costs no write
// for each. Ending it flushes both.
void begin_buffered_diagnostics();
void end_buffered_diagnostics();

// The same for a place in a file: "<program>: <file>:<line>: <message>".
// `file` is shown quoted (see quoted).
void error_at(std::string_view file, long line, std::string_view message);

// A user's text as a message quotes it: control bytes (C0, DEL, the UTF-8
// forms of C1) and bytes that are no well-formed UTF-8 are written as \xHH,
// so that no text can move the cursor or change the colours of a terminal.
std::string quoted(std::string_view text);

}  // namespace dovetail

#endif  // DOVETAIL_DIAGNOSTICS_H
