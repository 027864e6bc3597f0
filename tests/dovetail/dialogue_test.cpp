// The one-key question on its own, against the fake keyboard: what it
// writes and which codes it lowers.
#include "dialogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fake_console.h"

namespace {

// Runs askkey on one scripted key per row and checks both the code it returns and the text it
// prints. '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, so a range that is off by one
// shows there. The percent sign must come out as it stands, and the line end must follow even at
// EOF. The reset comes before the scripting because it also empties the key queue.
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
        testing::internal::CaptureStdout();
        const int key = dovetail::askkey("100% sure ? ");
        const std::string written = testing::internal::GetCapturedStdout();
        EXPECT_EQ(key, c.returned);
        EXPECT_EQ(written, "100% sure ? \n");
    }
}

}  // namespace
