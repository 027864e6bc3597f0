// The fuzz targets' console layer: keys from stdin, recorded ports, a clock
// that never sleeps.
// SPDX-License-Identifier: MIT
#ifndef FUZZ_FUZZ_CONSOLE_H
#define FUZZ_FUZZ_CONSOLE_H

#include <cstdint>

namespace fuzz {

// What the console layer saw during one run.
struct ConsoleRecord {
    std::uint8_t port_61h = 0;  // last value written to the speaker gate
    long keys_read = 0;         // calls of read_key
    long tones_started = 0;     // writes to 61h that set bits 0 and 1
};

// Starts a new run: the clock back to 0, the ports and counts cleared.
void reset_console();

// The record of the run since the last reset.
const ConsoleRecord& console_record();

}  // namespace fuzz

#endif  // FUZZ_FUZZ_CONSOLE_H
