// The emulated timer ports against a recording speaker: which port writes
// sound the speaker, at which pitch, and which silence it.
// SPDX-License-Identifier: MIT
#include "timer_ports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <vector>

#include <console/console.h>

namespace {

// One request of the port logic to the speaker: a sound at `hz`, or silence.
// Pitches agree to the millionth of a hertz.
struct heard {
    bool sound;
    double hz;

    bool operator==(const heard& other) const {
        return sound == other.sound && std::fabs(hz - other.hz) < 1e-6;
    }
};

std::ostream& operator<<(std::ostream& out, const heard& h) {
    if (!h.sound) {
        return out << "silence";
    }
    return out << "sound(" << std::fixed << std::setprecision(6) << h.hz << " Hz)";
}

std::vector<heard> speaker_calls;

}  // namespace

namespace console::speaker {

void sound(double hz) { speaker_calls.push_back({true, hz}); }
void silence() { speaker_calls.push_back({false, 0.0}); }

}  // namespace console::speaker

namespace {

constexpr std::uint16_t mode = console::ports::timer_mode;
constexpr std::uint16_t counter = console::ports::timer_channel_2;
constexpr std::uint16_t control = console::ports::system_control;

struct port_write {
    std::uint16_t port;
    std::uint8_t value;
};

// The sounds the timer gives for the divisors used below: 1193180 / divisor.
constexpr heard at_440 = {true, 440.125415};     // 0A97h, the tone's
constexpr heard at_256 = {true, 256.047210};     // 1234h
constexpr heard at_longest = {true, 18.206482};  // 0: a period of 65536
constexpr heard silence = {false, 0.0};

void write_all(const std::vector<port_write>& writes) {
    for (const port_write& w : writes) {
        console::port_out(w.port, w.value);
    }
}

// The state a run starts in, reached through the ports themselves: channel
// 2's counter at 0 with its low byte next, the gate closed, port 61h at 0.
void start_afresh() {
    write_all({{mode, 0xB6}, {counter, 0x00}, {counter, 0x00}, {control, 0x00}});
    speaker_calls.clear();
}

struct port_case {
    const char* name;
    std::vector<port_write> writes;
    std::vector<heard> expected;
    std::uint8_t control_after;  // what port 61h then reads
};

const port_case port_cases[] = {
    // The tone's own sequence.
    {"the tone at 440 Hz: mode, low byte, high byte, gate on and off",
     {{mode, 0xB6}, {counter, 0x97}, {counter, 0x0A}, {control, 0x03}, {control, 0x00}},
     {at_440, silence},
     0x00},
    {"the tone keeps port 61h's other bits",
     {{control, 0xF0},
      {mode, 0xB6},
      {counter, 0x97},
      {counter, 0x0A},
      {control, 0xF3},
      {control, 0xF0}},
     {at_440, silence},
     0xF0},

    // Byte order.
    {"the low byte comes first",
     {{counter, 0x34}, {counter, 0x12}, {control, 0x03}},
     {at_256},
     0x03},
    {"a third byte starts the next divisor at its low byte",
     {{counter, 0x34}, {counter, 0x12}, {counter, 0x97}, {counter, 0x0A}, {control, 0x03}},
     {at_440},
     0x03},
    {"a mode byte for channel 2 starts the counter again at the low byte",
     {{counter, 0x55}, {mode, 0xB6}, {counter, 0x97}, {counter, 0x0A}, {control, 0x03}},
     {at_440},
     0x03},
    {"a mode byte for channel 0 leaves channel 2's byte order alone",
     {{counter, 0x97}, {mode, 0x36}, {counter, 0x0A}, {control, 0x03}},
     {at_440},
     0x03},
    {"writes to other ports leave the counter alone",
     {{counter, 0x97}, {0x40, 0x12}, {0x41, 0x34}, {counter, 0x0A}, {control, 0x03}},
     {at_440},
     0x03},
    {"a counter of 0 is the longest period", {{control, 0x03}}, {at_longest}, 0x03},
    {"a divisor loaded with the gate closed sounds nothing",
     {{mode, 0xB6}, {counter, 0x97}, {counter, 0x0A}},
     {},
     0x00},

    // The gate's edges.
    {"bit 0 alone does not sound", {{control, 0x01}, {control, 0x00}}, {}, 0x00},
    {"bit 1 alone does not sound", {{control, 0x02}, {control, 0x00}}, {}, 0x00},
    {"bit 0, then bit 1 as well, sounds at the second write",
     {{counter, 0x97}, {counter, 0x0A}, {control, 0x01}, {control, 0x03}},
     {at_440},
     0x03},
    {"clearing bit 0 alone silences",
     {{control, 0x03}, {control, 0x02}},
     {at_longest, silence},
     0x02},
    {"clearing bit 1 alone silences",
     {{control, 0x03}, {control, 0x01}},
     {at_longest, silence},
     0x01},
    {"repeated writes with the gate open or closed give no edge",
     {{control, 0x03},
      {control, 0x03},
      {control, 0x83},
      {control, 0x00},
      {control, 0x00},
      {control, 0x80}},
     {at_longest, silence},
     0x80},
    {"other bits changing beside the gate give no edge",
     {{control, 0x4C}, {control, 0x4F}, {control, 0xB3}, {control, 0xBC}, {control, 0x0C}},
     {at_longest, silence},
     0x0C},
    {"each opening of the gate sounds again",
     {{control, 0x03},
      {control, 0x00},
      {counter, 0x97},
      {counter, 0x0A},
      {control, 0x03},
      {control, 0x00}},
     {at_longest, silence, at_440, silence},
     0x00},
};

TEST(port_emulation, port_writes_give_the_sounds_of_the_timer_and_the_gate) {
    for (const port_case& c : port_cases) {
        SCOPED_TRACE(c.name);
        start_afresh();
        write_all(c.writes);
        EXPECT_EQ(speaker_calls, c.expected);
        EXPECT_EQ(console::port_in(control), c.control_after);
    }
}

}  // namespace
