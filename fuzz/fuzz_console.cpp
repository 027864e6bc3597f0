// The fuzz targets' console layer: keys from stdin, recorded ports, a clock
// that never sleeps.
// SPDX-License-Identifier: MIT
#include "fuzz_console.h"

#include <cstdio>

#include <console/console.h>
#include "line_end.h"

namespace fuzz {

namespace {

ConsoleRecord record;
// The clock: one millisecond further at each reading, so a tone's busy wait
// ends after as many readings as its duration and never waits for real.
std::int32_t clock_now = 0;

}  // namespace

void reset_console() {
    record = ConsoleRecord{};
    clock_now = 0;
}

const ConsoleRecord& console_record() { return record; }

}  // namespace fuzz

namespace console {

void set_video_mode(int) {}

std::int32_t set_background_colour(std::int32_t) { return 0; }

std::int16_t set_text_colour(std::int16_t) { return 7; }

void clear_screen(int) {}

int read_key() {
    ++fuzz::record.keys_read;
    return std::getc(stdin);
}

void begin_key_question() {}

void end_key_question() {}

// The keys are the bytes of the input, as from a pipe.
void take_key_line_end() { skip_line_end(stdin); }

std::uint8_t port_in(std::uint16_t port) { return port == 0x61 ? fuzz::record.port_61h : 0; }

void port_out(std::uint16_t port, std::uint8_t value) {
    if (port != 0x61)
        return;
    if ((value & 0x03) == 0x03 && (fuzz::record.port_61h & 0x03) != 0x03) {
        ++fuzz::record.tones_started;
    }
    fuzz::record.port_61h = value;
}

std::int32_t milliseconds() { return fuzz::clock_now++; }

}  // namespace console
