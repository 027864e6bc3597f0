// The one-key questions on their own, against the fake keyboard: what they
// write, which codes they lower, and how they retry.
// SPDX-License-Identifier: MIT
#include "questions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_console.h"
#include "stdio_capture.h"

namespace {

TEST(askkey, lowers_only_capital_letters_and_passes_every_other_code) {
    struct key_case {
        const char* name;
        int pressed;
        int returned;
    };
    const key_case cases[] = {
        {"first capital", 'A', 'a'},
        {"last capital", 'Z', 'z'},
        {"capital M", 'M', 'm'},
        {"just below the capitals", '@', '@'},
        {"just above the capitals", '[', '['},
        {"small letter", 'f', 'f'},
        {"digit", '7', '7'},
        {"Escape", 0x1B, 0x1B},
        {"line end", '\n', '\n'},
        {"code above 127", 0xC4, 0xC4},
        {"end of input", EOF, EOF},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_console::reset();
        fake_console::script_keys({c.pressed});
        int key = 0;
        const std::string written =
            stdio_capture::run("", [&] { key = dovetail::askkey("100% sure ? "); }).printed;
        EXPECT_EQ(key, c.returned);
        EXPECT_EQ(written, "100% sure ? \n");
    }
}

// The one retry loop of every key question: the accepted keys are its
// parameter, and each other key costs one tone and one retry line.
TEST(ask_until_accepted, retries_every_other_key_with_one_tone_each) {
    struct retry_case {
        const char* name;
        const char* accepted;
        std::vector<int> keys;
        int returned;
        int rejected;
    };
    const retry_case cases[] = {
        {"first key accepted", "tb", {'t'}, 't', 0},
        {"capital accepted, lowered", "tb", {'B'}, 'b', 0},
        {"another question's key rejected", "tb", {'m', 'x', 'b'}, 'b', 2},
        {"a NUL key is not the end of the accepted keys", "tb", {0, 't'}, 't', 1},
        {"a code past 255 is not the letter of its low byte", "mf", {0x100 + 'm', 'm'}, 'm', 1},
        {"end of input after a rejected key", "mf", {'x'}, EOF, 1},
    };
    const std::string prompt = "Which ? ";
    for (const retry_case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_console::reset();
        fake_console::script_keys(c.keys);
        std::vector<std::int32_t> clock;
        for (int i = 0; i < c.rejected; ++i) {  // each tone: its start, then 100 ms on
            clock.insert(clock.end(), {0, 100});
        }
        fake_console::script_clock(clock);
        int key = 0;
        const std::string written =
            stdio_capture::run("", [&] {
                key = dovetail::ask_until_accepted(prompt.c_str(), c.accepted);
            }).printed;
        std::string expected = prompt + "\n";
        int tones = 0;
        for (int i = 0; i < c.rejected; ++i) {
            expected += "error, try again\n" + prompt + "\n";
        }
        for (const fake_console::event& e : fake_console::events()) {
            tones += e.call == fake_console::event::what::port_out && e.a == 0x43 ? 1 : 0;
        }
        EXPECT_EQ(key, c.returned);
        EXPECT_EQ(written, expected);
        EXPECT_EQ(tones, c.rejected);
    }
}

// Key mode spans the whole question: begun before the first key is read and
// ended after the accepted one, with every tone of a rejected key inside it.
// Only the accepted key's line end is taken, before the question ends.
TEST(ask_until_accepted, holds_key_mode_to_the_accepted_key_and_takes_only_its_line_end) {
    using what = fake_console::event::what;
    struct span_case {
        const char* name;
        std::vector<int> keys;
        int rejected;
        bool answered;
    };
    const span_case cases[] = {
        {"first key accepted", {'m'}, 0, true},
        {"two keys rejected, a line end among them", {'x', '\n', 'f'}, 2, true},
        {"a code past 255 rejected", {0x100, 'F'}, 1, true},
        {"end of input after a rejected key", {'x'}, 1, false},
    };
    for (const span_case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_console::reset();
        fake_console::script_keys(c.keys);
        std::vector<std::int32_t> clock;
        for (int i = 0; i < c.rejected; ++i) {
            clock.insert(clock.end(), {0, 100});
        }
        fake_console::script_clock(clock);
        testing::internal::CaptureStdout();
        dovetail::ask_until_accepted("Which ? ", "mf");
        testing::internal::GetCapturedStdout();
        // What happened, in order: B begun, E ended, K a key read, T a tone,
        // L the key's line end taken.
        std::string order;
        for (const fake_console::event& e : fake_console::events()) {
            if (e.call == what::key_question_begun) {
                order += 'B';
            } else if (e.call == what::key_question_ended) {
                order += 'E';
            } else if (e.call == what::key_read) {
                order += 'K';
            } else if (e.call == what::port_out && e.a == 0x43) {
                order += 'T';
            } else if (e.call == what::key_line_end_taken) {
                order += 'L';
            }
        }
        std::string expected = "BK";
        for (int i = 0; i < c.rejected; ++i) {
            expected += "TK";
        }
        EXPECT_EQ(order, expected + (c.answered ? "L" : "") + "E");
    }
}

}  // namespace
