// Checks shared by the fuzz targets of both programs' dialogues: one run on
// the fuzzer's bytes, judged against a short description of the program.
// SPDX-License-Identifier: MIT
#ifndef FUZZ_DIALOGUE_CHECKS_H
#define FUZZ_DIALOGUE_CHECKS_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

// One fixed line of a report: the text before its value for a male and for a
// female dovetail (the same text when both kinds share it) and the text
// after the value.
struct report_line {
    std::string_view male;
    std::string_view female;
    std::string_view after;
};

// A report as read back from a run that ended with status 0.
struct report {
    bool male;                   // the kind the input's keys chose
    std::vector<double> values;  // the value of each fixed line, as printed
    std::string_view tail;       // whatever follows the fixed lines
    std::string_view out;        // the whole output, for messages
};

// What a program's dialogue looks like from outside.
struct program {
    int (*run)();                             // the run under test
    std::string_view name;                    // what each message on stderr begins with
    std::string_view title;                   // the title with its empty line
    std::vector<std::string_view> questions;  // the keys each key question accepts, lower case
    int prompts;                              // the prompts that follow the key questions
    std::vector<report_line> lines;           // the report's fixed lines, in order
    void (*check_tail)(const report&);  // judges the lines after them; none may follow if null
};

// Runs the program once with the bytes as its input (the keys and the answer
// lines) and aborts with a message when the run breaks one of the rules
// every dialogue keeps.
void check_run(const program& p, const std::uint8_t* data, std::size_t size);

// Takes the first line of `rest` when it is `before`, a finite number to
// four decimals and `after`; stores the number, drops the line from `rest`
// and returns true. Otherwise leaves both alone and returns false.
bool take_value_line(std::string_view& rest, std::string_view before, std::string_view after,
                     double* value);

}  // namespace fuzz

#endif  // FUZZ_DIALOGUE_CHECKS_H
