// The page's engine: either program's command line, run on an argument
// vector the page writes into linear memory. The report goes to stdout and
// the problems to stderr, as from the programs; the page's WASI layer keeps
// both for it.
// SPDX-License-Identifier: MIT
#include <getopt.h>

#include <cstddef>
#include <cstdio>

#include "command_line.h"
#include "diagnostics.h"
#include "text_reports.h"

namespace {

// Room for the arguments: NUL-terminated texts one after the other. The page
// caps each field's text, so a whole command line fits with room to spare.
constexpr std::size_t argument_room = 4096;
constexpr std::size_t max_arguments = 64;
char arguments[argument_room];

char four_decimals[64];

}  // namespace

extern "C" {

// Where the page writes the arguments, and how many bytes fit there.
__attribute__((export_name("engine_arguments"))) char* engine_arguments() { return arguments; }
__attribute__((export_name("engine_argument_room"))) std::size_t engine_argument_room() {
    return argument_room;
}

// Runs `dovetail` (program 0) or `dovetail-target` (program 1) with the
// `count` texts at the start of engine_arguments() as its arguments, the
// program's name not among them. Returns the program's exit status, or 2
// when the texts do not fit or are not terminated.
__attribute__((export_name("engine_run"))) int engine_run(int program, std::size_t count) {
    const dovetail::calculator& calc =
        program == 0 ? dovetail::dovetail_calculator() : dovetail::target_calculator();
    char* argv[max_arguments + 1] = {};
    argv[0] = const_cast<char*>(calc.program);
    char* text = arguments;
    char* const end = arguments + argument_room;
    for (std::size_t i = 1; i <= count; ++i) {
        if (i > max_arguments || text >= end) {
            return 2;
        }
        argv[i] = text;
        while (text < end && *text != '\0') {
            ++text;
        }
        if (text == end) {
            return 2;
        }
        ++text;
    }
    // Every run reads its options from the start: 0 makes getopt_long begin
    // afresh, its position within a group of letters included.
    optind = 0;
    dovetail::set_program_name(calc.program);
    const int status = dovetail::run_command_line(calc, static_cast<int>(count) + 1, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}

// A number as the text reports write it, to four decimals.
__attribute__((export_name("engine_four_decimals"))) const char* engine_four_decimals(
    double value) {
    std::snprintf(four_decimals, sizeof four_decimals, "%.4lf", value);
    return four_decimals;
}

// A pin limit as the text reports name it: the largest pin (`largest` 1) or
// the smallest (0) for a dovetail of kind `female` 0 (male) or 1, `angle`
// and `height`, to four decimals on the side that suits.
__attribute__((export_name("engine_pin_limit"))) const char* engine_pin_limit(
    int female, double angle, double height, double limit, int largest) {
    const dovetail::kind k = female != 0 ? dovetail::kind::female : dovetail::kind::male;
    return engine_four_decimals(
        dovetail::pin_limit_as_named(k, angle, height, limit, largest != 0));
}

}  // extern "C"
