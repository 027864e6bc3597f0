// The screen set-up and the error tone, against the recording console layer.
// SPDX-License-Identifier: MIT
#include "presentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_console.h"

namespace {

using fake_console::event;
using what = event::what;

class presentation : public ::testing::Test {
protected:
    // The recorded events, port values and scripted clock are shared by every test here, so each
    // test starts from a reset and sees only its own calls.
    void SetUp() override { fake_console::reset(); }
};

TEST_F(presentation, scrinit_sets_mode_then_background_then_text_then_clears) {
    dovetail::scrinit();
    const std::vector<event> expected = {{what::video_mode, 3, 0},
                                         {what::background, 2, 0},
                                         {what::text, 14, 0},
                                         {what::clear, 0, 0}};
    // Comparing the whole log also fails on an extra, missing or reordered call, not just on a
    // wrong value.
    EXPECT_EQ(fake_console::events(), expected);
}

// The port writes of one tone, without the reads and clock readings.
std::vector<event> port_writes() {
    std::vector<event> writes;
    for (const event& e : fake_console::events()) {
        if (e.call == what::port_out) {
            writes.push_back(e);
        }
    }
    return writes;
}

TEST_F(presentation, tone_programs_the_divisor_and_gates_the_speaker_keeping_other_bits) {
    struct tone_case {
        const char* name;
        std::int16_t frequency;
        std::uint8_t control_before;  // port 61h as the tone finds it
        // The quotient is cut to a whole number and split into bytes: 1193180 / 440 gives 2711, or
        // 0A97h, so low is 97h and high 0Ah. 19 Hz is the lowest whole frequency whose divisor
        // fits 16 bits: 62798, against 66287 for 18 Hz.
        std::uint8_t low, high;       // 1193180 / frequency
    };
    const tone_case cases[] = {
        {"440 Hz, port clear", 440, 0x00, 0x97, 0x0A},
        {"440 Hz, other bits set", 440, 0xFC, 0x97, 0x0A},
        {"440 Hz, speaker bits already set", 440, 0x4F, 0x97, 0x0A},
        {"lowest pitch, 19 Hz", 19, 0x30, 0x4E, 0xF5},
        {"1 kHz", 1000, 0x20, 0xA9, 0x04},
        {"highest pitch", 32767, 0x01, 0x24, 0x00},
    };
    for (const tone_case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per row, so without this the log would still hold the
        // previous row's writes.
        fake_console::reset();
        fake_console::set_port(0x61, c.control_before);
        // The second reading is 200 past the first, beyond the duration of 100, so the wait ends
        // at once.
        fake_console::script_clock({500, 700});
        dovetail::tone(c.frequency, 100);
        // The last write clears both speaker bits even if they were set beforehand: 4Fh stays 4Fh
        // while sounding and ends as 4Ch.
        const std::vector<event> expected = {
            {what::port_out, 0x43, 0xB6},
            {what::port_out, 0x42, c.low},
            {what::port_out, 0x42, c.high},
            {what::port_out, 0x61, c.control_before | 0x03},
            {what::port_out, 0x61, c.control_before & 0xFC},
        };
        EXPECT_EQ(port_writes(), expected);
    }
}

TEST_F(presentation, tone_waits_until_the_duration_has_passed_on_the_clock) {
    struct wait_case {
        const char* name;
        std::int32_t duration;
        // The first reading is the start and the rest are polls. In the wrapping row the polls lie
        // 41 and then exactly 100 past the start, though their signed values are far below it.
        std::vector<std::int32_t> clock;  // all readings the tone should take
    };
    const wait_case cases[] = {
        {"ends at the first reading that reaches the duration",
         100,
         {1000, 1000, 1055, 1099, 1100}},
        {"a reading past the duration ends it too", 100, {40, 95, 150}},
        {"coarse PC clock ticks", 100, {0, 0, 55, 55, 110}},
        {"duration 0 ends at the first reading", 0, {7, 7}},
        {"negative duration ends at the first reading", -50, {7, 7}},
        {"the 32-bit clock wraps", 100, {INT32_MAX - 30, INT32_MIN + 10, INT32_MIN + 69}},
    };
    for (const wait_case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_console::reset();
        fake_console::set_port(0x61, 0x00);
        // The start is read after the divisor is loaded and before the gate opens.
        std::vector<event> expected = {
            {what::port_out, 0x43, 0xB6}, {what::port_out, 0x42, 0x97},
            {what::port_out, 0x42, 0x0A}, {what::clock, c.clock.front(), 0},
            {what::port_in, 0x61, 0x00},  {what::port_out, 0x61, 0x03}};
        // Begins at 1 because the start reading is already in the list, ahead of the gate's
        // opening.
        for (std::size_t i = 1; i < c.clock.size(); ++i) {
            expected.push_back({what::clock, c.clock[i], 0});
        }
        // Port 61h is read afresh before the gate closes, and gives back the 03h written when it
        // opened.
        expected.push_back({what::port_in, 0x61, 0x03});
        expected.push_back({what::port_out, 0x61, 0x00});
        // One reading more than the tone should take, so a wait that ends
        // late shows as an extra clock event.
        std::vector<std::int32_t> script = c.clock;
        // The sum cannot overflow in these rows: the wrapping row ends near INT32_MIN.
        script.push_back(c.clock.back() + 1000);
        fake_console::script_clock(script);
        dovetail::tone(440, c.duration);
        EXPECT_EQ(fake_console::events(), expected);
    }
}

}  // namespace
