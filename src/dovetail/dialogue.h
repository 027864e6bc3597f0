// The calculator's run: the male/female question, the four inputs, the
// geometry and the six-line report.
#ifndef DOVETAIL_DIALOGUE_H
#define DOVETAIL_DIALOGUE_H

namespace dovetail {

// Writes `prompt` as plain text, waits for one key (not echoed, no Enter)
// and ends the line. Returns the key's code with A to Z lowered to a to z,
// or EOF at the end of input.
int askkey(const char* prompt);

// Runs the whole dialogue on stdin and stdout. Returns the exit status: 0
// after the report; 1, with a message on stderr, when the input ends before
// the male/female question is answered or when the angle gives no dovetail.
int run();

}  // namespace dovetail

#endif  // DOVETAIL_DIALOGUE_H
