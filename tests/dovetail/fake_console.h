// A console layer for tests: records every screen call, key read, key
// question, taking of a key's line end, port access and clock reading in
// order, and serves scripted keys,
// clock readings and port values.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TESTS_FAKE_CONSOLE_H
#define DOVETAIL_TESTS_FAKE_CONSOLE_H

#include <cstdint>
#include <ostream>
#include <vector>

namespace fake_console {

// One call into the console layer, with its argument(s).
struct event {
    enum class what {
        video_mode,
        background,
        text,
        clear,
        port_in,
        port_out,
        clock,
        key_question_begun,
        key_question_ended,
        key_read,
        key_line_end_taken
    };
    what call;
    std::int32_t a;  // mode, colour, area, port, the clock reading or the key
    std::int32_t b;  // the byte read or written at a port, else 0

    bool operator==(const event& other) const {
        return call == other.call && a == other.a && b == other.b;
    }
};

std::ostream& operator<<(std::ostream& out, const event& e);

// Forgets all events, ports, clock readings and keys.
void reset();

// Everything recorded since the last reset, in call order.
const std::vector<event>& events();

// The value a port reads until the code writes it.
void set_port(std::uint16_t port, std::uint8_t value);

// The readings the clock gives, in order. Past the last one it fails the
// test and jumps far ahead, so a waiting loop still ends.
void script_clock(const std::vector<std::int32_t>& readings);

// The key codes the keyboard gives, in order; EOF after the last.
void script_keys(const std::vector<int>& keys);

}  // namespace fake_console

#endif  // DOVETAIL_TESTS_FAKE_CONSOLE_H
