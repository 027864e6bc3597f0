// Ports 42h, 43h and 61h of the PC, emulated for every console layer: the
// divisor loaded into timer channel 2, and the speaker gate that sounds it at
// the divisor's pitch.
// SPDX-License-Identifier: MIT
#include "timer_ports.h"
#include <console/console.h>

namespace console {

namespace {

// Channel 2's counter as loaded so far, and whether its next byte is the
// high one.
std::uint16_t divisor = 0;
bool high_byte_next = false;

// Port 61h's last value.
std::uint8_t system_control = 0;

// A mode byte for channel 2 (bits 7-6 = 10) starts its counter again at the
// low byte.
void set_timer_mode(std::uint8_t value) {
    if ((value & 0xC0) == 0x80) {
        high_byte_next = false;
    }
}

// Loads channel 2's counter one byte at a time, low byte first.
void load_divisor(std::uint8_t value) {
    if (high_byte_next) {
        divisor = static_cast<std::uint16_t>((divisor & 0x00FF) | (value << 8));
    } else {
        divisor = static_cast<std::uint16_t>((divisor & 0xFF00) | value);
    }
    high_byte_next = !high_byte_next;
}

// The square wave's pitch; a count of 0 is the timer's longest period,
// 65536.
double pitch_hz() { return ports::timer_clock_hz / (divisor == 0 ? 65536.0 : divisor); }

// Follows the speaker gate: sound when both bits become set, silence when
// either is cleared.
void set_system_control(std::uint8_t value) {
    const bool was_on = (system_control & ports::speaker_bits) == ports::speaker_bits;
    const bool now_on = (value & ports::speaker_bits) == ports::speaker_bits;
    system_control = value;
    if (now_on && !was_on) {
        speaker::sound(pitch_hz());
    } else if (was_on && !now_on) {
        speaker::silence();
    }
}

}  // namespace

// Port 61h reads back what was written to it; other ports float high.
std::uint8_t port_in(std::uint16_t port) {
    return port == ports::system_control ? system_control : 0xFF;
}

void port_out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case ports::timer_mode: set_timer_mode(value); break;
    case ports::timer_channel_2: load_divisor(value); break;
    case ports::system_control: set_system_control(value); break;
    default: break;
    }
}

}  // namespace console
