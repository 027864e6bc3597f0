// The questions both programs ask: the one-key questions with their retry,
// the kind, the three prompts every dovetail begins with, and the message
// for input that ends before a key question is answered.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_QUESTIONS_H
#define DOVETAIL_QUESTIONS_H

#include <optional>

#include "geometry.h"
#include "shop.h"

namespace dovetail {

// Writes `prompt` as plain text, waits for one key (not echoed, no Enter)
// and ends the line. Returns the key's code with A to Z lowered to a to z,
// console::special_key for a key that sends a sequence of codes (a cursor or
// function key, a key with Alt), or EOF at the end of input.
int askkey(const char* prompt);

// Asks `prompt` through askkey until the key is one of `accepted` (lower-case
// letters; capitals are accepted too, as askkey lowers them). After every
// other key it sounds the error tone and writes "error, try again" on a line
// of its own. The keyboard stays in key mode all the while, so that keys
// typed during the tone are neither echoed nor lost. When the keys come from
// a pipe or a file, the line end right after the accepted key goes with it
// (console::take_key_line_end). Returns the accepted key, lowered, or EOF at
// the end of input.
int ask_until_accepted(const char* prompt, const char* accepted);

// The male/female question. Returns the kind, or nothing at the end of input.
std::optional<kind> ask_kind();

// Prompts for the dovetail angle, the pin diameter and the height (male) or
// depth (female) of a dovetail of kind `k`, with their defaults.
inputs ask_inputs(kind k);

// For the end of input at a key question: writes on stderr
// "<program>: end of input before the <question> question was answered".
// Returns the exit status 1.
int input_ended(const char* question);

}  // namespace dovetail

#endif  // DOVETAIL_QUESTIONS_H
