// The recording console layer behind the presentation tests.
// SPDX-License-Identifier: MIT
#include "fake_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include <console/console.h>

namespace fake_console {

namespace {

// Stands in for the console layer: the functions in namespace console append to one shared log and
// answer from state a test prepared through namespace fake_console. Keys and clock readings are
// queues, each with an index of the next entry; ports are a map that set_port and port_out both
// write. This state outlives a test, so reset comes first, then the scripting, then the code under
// test, and last the look at events().
std::vector<event> recorded;
std::map<std::uint16_t, std::uint8_t> ports;
std::vector<std::int32_t> clock_readings;
std::size_t next_reading = 0;
std::vector<int> keys;
std::size_t next_key = 0;

void record(event::what call, std::int32_t a, std::int32_t b = 0) {
    recorded.push_back(event{call, a, b});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const event& e) {
    // Indexed by the enumerator's value, so the order must match event::what; a new enumerator
    // needs its name at the same position.
    static const char* const names[] = {"video_mode",
                                        "background",
                                        "text",
                                        "clear",
                                        "port_in",
                                        "port_out",
                                        "clock",
                                        "key_question_begun",
                                        "key_question_ended",
                                        "key_read",
                                        "key_line_end_taken"};
    // Negative values print as their 32-bit pattern, so EOF as -1 shows as ffffffff. std::dec at
    // the end keeps later numbers on the stream decimal.
    return out << names[static_cast<int>(e.call)] << "(" << std::hex << e.a << ", " << e.b
               << std::dec << ")";
}

void reset() {
    recorded.clear();
    ports.clear();
    clock_readings.clear();
    next_reading = 0;
    keys.clear();
    next_key = 0;
}

// Refers to the live log, not a snapshot: further console calls extend it and reset empties it.
const std::vector<event>& events() { return recorded; }

void set_port(std::uint16_t port, std::uint8_t value) { ports[port] = value; }

void script_clock(const std::vector<std::int32_t>& readings) {
    clock_readings = readings;
    next_reading = 0;
}

void script_keys(const std::vector<int>& codes) {
    keys = codes;
    next_key = 0;
}

}  // namespace fake_console

namespace console {

using fake_console::event;

void set_video_mode(int mode) { fake_console::record(event::what::video_mode, mode); }

std::int32_t set_background_colour(std::int32_t colour) {
    fake_console::record(event::what::background, colour);
    return 0;
}

std::int16_t set_text_colour(std::int16_t colour) {
    fake_console::record(event::what::text, colour);
    return 7;
}

void clear_screen(int area) { fake_console::record(event::what::clear, area); }

int read_key() {
    using fake_console::keys;
    using fake_console::next_key;
    // The index stops at the end of the queue, so each further read gives EOF again, and that is
    // recorded too.
    const int key = next_key < keys.size() ? keys[next_key++] : EOF;
    fake_console::record(event::what::key_read, key);
    return key;
}

void begin_key_question() { fake_console::record(event::what::key_question_begun, 0); }

void end_key_question() { fake_console::record(event::what::key_question_ended, 0); }

void take_key_line_end() { fake_console::record(event::what::key_line_end_taken, 0); }

std::uint8_t port_in(std::uint16_t port) {
    // The count comes first because operator[] would insert a zero for an unknown port; such a
    // port reads 0xFF and stays unset.
    const std::uint8_t value = fake_console::ports.count(port) ? fake_console::ports[port] : 0xFF;
    fake_console::record(event::what::port_in, port, value);
    return value;
}

void port_out(std::uint16_t port, std::uint8_t value) {
    fake_console::ports[port] = value;
    fake_console::record(event::what::port_out, port, value);
}

std::int32_t milliseconds() {
    using fake_console::clock_readings;
    using fake_console::next_reading;
    if (next_reading >= clock_readings.size()) {
        // Marks the test failed without leaving this function, so a reading must still be
        // returned.
        ADD_FAILURE() << "the clock was read more often than scripted";
        const std::uint32_t last =
            clock_readings.empty() ? 0u : static_cast<std::uint32_t>(clock_readings.back());
        // Added as unsigned because the sum may pass the signed maximum: 0x7FFFFFF0 becomes
        // 0x8FFFFFF0, a negative reading, as on a counter that wraps. With nothing scripted the
        // result is 0x10000000.
        const auto far_ahead = static_cast<std::int32_t>(last + 0x10000000u);
        fake_console::record(event::what::clock, far_ahead);
        return far_ahead;
    }
    const std::int32_t reading = clock_readings[next_reading++];
    fake_console::record(event::what::clock, reading);
    return reading;
}

}  // namespace console
