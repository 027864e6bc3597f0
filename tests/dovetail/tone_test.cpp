// The error tone as the programs sound it: tone() written against the port
// emulation every console layer links, heard by a recording speaker on a
// clock that the test moves. Nothing in between is restated: the port bytes
// are tone()'s own, decoded by the emulation's own logic.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <console/console.h>

#include "presentation.h"
#include "timer_ports.h"

namespace {

// What the speaker was asked, and when on the test's clock.
struct heard {
    bool sound;
    double hz;
    std::int32_t at;
};

std::vector<heard> speaker_calls;
std::int32_t now = 0;

}  // namespace

namespace console {

// The clock advances one millisecond at each reading, from wherever the test
// set it, so that a tone's wait ends after its duration in readings.
// It wraps as the hardware's does.
std::int32_t milliseconds() {
    const std::int32_t reading = now;
    now = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) + 1u);
    return reading;
}

// The screen is not this test's concern.
void set_video_mode(int) {}
std::int32_t set_background_colour(std::int32_t colour) { return colour; }
std::int16_t set_text_colour(std::int16_t colour) { return colour; }
void clear_screen(int) {}

namespace speaker {
void sound(double hz) { speaker_calls.push_back({true, hz, now}); }
void silence() { speaker_calls.push_back({false, 0.0, now}); }
}  // namespace speaker

}  // namespace console

namespace {

TEST(tone, sounds_once_near_its_pitch_for_its_duration_then_falls_silent) {
    struct tone_case {
        const char* name;
        std::int16_t frequency;
        std::int32_t duration;
        std::int32_t clock_start;
    };
    const tone_case cases[] = {
        {"the error tone", 440, 100, 0},     {"lowest pitch", 19, 50, 1000},
        {"a high pitch", 8000, 10, 5},       {"no duration", 440, 0, 0},
        {"a negative duration", 440, -5, 0}, {"across the clock's wrap", 440, 100, INT32_MAX - 40},
    };
    for (const tone_case& c : cases) {
        SCOPED_TRACE(c.name);
        speaker_calls.clear();
        now = c.clock_start;
        dovetail::tone(c.frequency, c.duration);
        ASSERT_EQ(speaker_calls.size(), 2u);
        const heard& on = speaker_calls[0];
        const heard& off = speaker_calls[1];
        ASSERT_TRUE(on.sound);
        ASSERT_FALSE(off.sound);
        // The timer divides its clock by a whole divisor: within one step
        // of it, far below a hertz at these pitches but for the highest.
        const double divisor = std::floor(1193180.0 / c.frequency);
        EXPECT_NEAR(on.hz, c.frequency, 1193180.0 / divisor - 1193180.0 / (divisor + 1));
        const auto lasted = static_cast<std::int32_t>(static_cast<std::uint32_t>(off.at) -
                                                      static_cast<std::uint32_t>(on.at));
        EXPECT_GE(lasted, c.duration > 0 ? c.duration : 0);
        EXPECT_LE(lasted, (c.duration > 0 ? c.duration : 0) + 2);
    }
}

}  // namespace
