// The calculator's run: the male/female question, the four inputs, the
// geometry and the six-line report; and the pieces of it that the companion
// program dovetail-target shares.
#ifndef DOVETAIL_DIALOGUE_H
#define DOVETAIL_DIALOGUE_H

#include "geometry.h"

namespace dovetail {

// The defaults of the prompts: the shop's usual dovetail.
inline constexpr double default_angle = 60.0;
inline constexpr double default_pin = 0.375;
inline constexpr double default_height = 0.5;

// The default measurement: across the pins (male) or between them (female).
double default_measurement(kind k);

// Writes `prompt` as plain text, waits for one key (not echoed, no Enter)
// and ends the line. Returns the key's code with A to Z lowered to a to z,
// or EOF at the end of input.
int askkey(const char* prompt);

// Asks `prompt` through askkey until the key is one of `accepted` (lower-case
// letters; capitals are accepted too, as askkey lowers them). After every
// other key it sounds the error tone and writes "error, try again" on a line
// of its own. Returns the accepted key, lowered, or EOF at the end of input.
int ask_until_accepted(const char* prompt, const char* accepted);

// The male/female question. Returns 'm', 'f' or EOF.
int ask_kind();

// Prompts for the dovetail angle, the pin diameter and the height (male) or
// depth (female), with their defaults, storing the answers.
void ask_angle_pin_height(kind k, double* angle, double* pin, double* height);

// For the end of input at a key question: writes on stderr
// "<program>: end of input before the <question> question was answered".
// Returns the exit status 1.
int input_ended(const char* program, const char* question);

// For results that are not finite: writes on stderr why, naming the angle
// when the angle itself is the cause (see angle_gives_dovetail) and otherwise
// saying the inputs give no dovetail; `results` names what is not finite
// ("its widths"). Returns the exit status 1.
int no_dovetail(const char* program, double angle, const char* results);

// Runs the whole dialogue on stdin and stdout. Returns the exit status: 0
// after the report; 1, with a message on stderr, when the input ends before
// the male/female question is answered or when the widths are not finite.
int run();

}  // namespace dovetail

#endif  // DOVETAIL_DIALOGUE_H
