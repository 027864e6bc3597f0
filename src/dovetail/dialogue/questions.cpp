// The questions both programs ask, and the message for input that ends early.
// SPDX-License-Identifier: MIT
#include "questions.h"

#include <console/console.h>

#include <valueio/valueio.h>
#include <cstdio>
#include <string>

#include "diagnostics.h"
#include "presentation.h"

namespace dovetail {

namespace {

// Compares whole key codes: neither a NUL key nor a code past 255 may match
// by conversion to a character.
bool is_one_of(int key, const char* accepted) {
    for (const char* a = accepted; *a != '\0'; ++a) {
        if (key == static_cast<unsigned char>(*a)) {
            return true;
        }
    }
    return false;
}

// Holds key mode for the length of one key question, however it ends.
struct key_question {
    key_question() { console::begin_key_question(); }
    ~key_question() { console::end_key_question(); }
    key_question(const key_question&) = delete;
    key_question& operator=(const key_question&) = delete;
};

}  // namespace

// The question's line is on the screen before the key is awaited, and ended
// after it, since the key itself is never shown.
int askkey(const char* prompt) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);
    const int key = console::read_key();
    std::fputs("\n", stdout);
    if (key >= 'A' && key <= 'Z') {
        return key + 32;
    }
    return key;
}

// Every one-key question of both programs retries the same way, in key mode
// from the first prompt to the accepted key. Only the accepted key takes its
// line end: from a pipe, each rejected byte, a line end too, is a key.
int ask_until_accepted(const char* prompt, const char* accepted) {
    const key_question held;
    for (;;) {
        const int key = askkey(prompt);
        if (key == EOF) {
            return key;
        }
        if (is_one_of(key, accepted)) {
            console::take_key_line_end();
            return key;
        }
        tone(440, 100);
        std::fputs("error, try again\n", stdout);
    }
}

// The one place where a key becomes a kind.
std::optional<kind> ask_kind() {
    switch (ask_until_accepted("(M)ale or (F)emale dovetail ? ", "mf")) {
    case 'm': return kind::male;
    case 'f': return kind::female;
    default: return std::nullopt;
    }
}

// Both programs begin their prompts with these three.
inputs ask_inputs(kind k) {
    inputs in{k, 0.0, 0.0, 0.0};
    valueio::vin("Dovetail angle", &in.angle, "lf", default_angle, "deg");
    valueio::vin("Pin diameter", &in.pin, "lf", default_pin, "");
    valueio::vin(k == kind::male ? "Height of dovetail" : "Depth of dovetail", &in.height, "lf",
                 default_height, "");
    return in;
}

int input_ended(const char* question) {
    error(std::string("end of input before the ") + question + " question was answered");
    return 1;
}

}  // namespace dovetail
