// A failed check in a fuzz target, reported so that libFuzzer keeps the input as a finding.
// SPDX-License-Identifier: MIT
#ifndef FUZZ_FINDING_H
#define FUZZ_FINDING_H

#include <string_view>

namespace fuzz {

// Writes the message and the detail (escaped) to the process's own stderr,
// even while a capture holds the stream, and aborts.
[[noreturn]] void fail(const char* what, std::string_view detail);

}  // namespace fuzz

#endif  // FUZZ_FINDING_H
