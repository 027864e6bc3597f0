// The screen set-up and the error tone, written against the console layer's
// emulated PC screen, timer ports and millisecond clock.
// SPDX-License-Identifier: MIT
#include "presentation.h"

#include <console/console.h>

namespace dovetail {

namespace {

namespace ports = console::ports;

// Channel 2, low byte then high byte, mode 3 (square wave), binary count.
constexpr std::uint8_t channel_2_square_wave = 0xB6;

// Milliseconds from `start` to `now` as a 32-bit signed difference that
// wraps like the hardware's, without signed overflow.
std::int32_t elapsed(std::int32_t start, std::int32_t now) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                     static_cast<std::uint32_t>(start));
}

}  // namespace

// The screen settings, background before text colour as the palette needs.
void scrinit() {
    console::set_video_mode(3);
    console::set_background_colour(2);
    console::set_text_colour(14);
    console::clear_screen(0);
}

// Programs the timer's square wave, gates it to the speaker for the duration
// and gates it off again, keeping the control port's other bits.
void tone(std::int16_t frequency, std::int32_t duration) {
    const std::int32_t divisor = ports::timer_clock_hz / frequency;
    console::port_out(ports::timer_mode, channel_2_square_wave);
    console::port_out(ports::timer_channel_2, static_cast<std::uint8_t>(divisor & 0xFF));
    console::port_out(ports::timer_channel_2, static_cast<std::uint8_t>((divisor >> 8) & 0xFF));
    const std::int32_t start = console::milliseconds();
    console::port_out(
        ports::system_control,
        static_cast<std::uint8_t>(console::port_in(ports::system_control) | ports::speaker_bits));
    while (elapsed(start, console::milliseconds()) < duration) {
    }
    console::port_out(
        ports::system_control,
        static_cast<std::uint8_t>(console::port_in(ports::system_control) & ~ports::speaker_bits));
}

}  // namespace dovetail
