// The questions both programs ask: the one-key questions with their retry,
// the kind, the three prompts every dovetail begins with, and the messages
// that end a dialogue early.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_QUESTIONS_H
#define DOVETAIL_QUESTIONS_H

#include <optional>

#include "geometry.h"

namespace dovetail {

// The defaults of the prompts: the shop's usual dovetail.
inline constexpr double default_angle = 60.0;
inline constexpr double default_pin = 0.375;
inline constexpr double default_height = 0.5;

// The default measurement: across the pins (male) or between them (female).
double default_measurement(kind k);

// What every dovetail is asked first: its kind, the dovetail angle in
// degrees, the pin diameter and the height (male) or depth (female).
struct inputs {
    dovetail::kind kind;
    double angle;
    double pin;
    double height;
};

// Writes `prompt` as plain text, waits for one key (not echoed, no Enter)
// and ends the line. Returns the key's code with A to Z lowered to a to z,
// console::special_key for a key that sends a sequence of codes (a cursor or
// function key, a key with Alt), or EOF at the end of input.
int askkey(const char* prompt);

// Asks `prompt` through askkey until the key is one of `accepted` (lower-case
// letters; capitals are accepted too, as askkey lowers them). After every
// other key it sounds the error tone and writes "error, try again" on a line
// of its own. The keyboard stays in key mode all the while, so that keys
// typed during the tone are neither echoed nor lost. Returns the accepted
// key, lowered, or EOF at the end of input.
int ask_until_accepted(const char* prompt, const char* accepted);

// The male/female question. Returns the kind, or nothing at the end of input.
std::optional<kind> ask_kind();

// Prompts for the dovetail angle, the pin diameter and the height (male) or
// depth (female) of a dovetail of kind `k`, with their defaults.
inputs ask_inputs(kind k);

// For the end of input at a key question: writes on stderr
// "<program>: end of input before the <question> question was answered".
// Returns the exit status 1.
int input_ended(const char* program, const char* question);

// For results that are not finite: writes on stderr why, naming the angle
// when the angle itself is the cause (see angle_gives_dovetail) and otherwise
// saying the inputs give no dovetail; `results` names what is not finite
// ("its widths"). Returns the exit status 1.
int no_dovetail(const char* program, double angle, const char* results);

}  // namespace dovetail

#endif  // DOVETAIL_QUESTIONS_H
