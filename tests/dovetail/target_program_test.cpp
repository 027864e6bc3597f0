// The companion program dovetail-target as its users meet it: through pipes,
// on a pseudo-terminal, and with its measurement handed to the real dovetail
// calculator, which must give back the drawn width.
// SPDX-License-Identifier: MIT
#include <signal.h>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "program_runner.h"

#ifndef DOVETAIL_PROGRAM
#error "DOVETAIL_PROGRAM must name the dovetail binary"
#endif
#ifndef DOVETAIL_TARGET_PROGRAM
#error "DOVETAIL_TARGET_PROGRAM must name the dovetail-target binary"
#endif

namespace {

using namespace program_runner;

// ---- What the user sees --------------------------------------------------

const std::string screen_setup = "\x1b[42m\x1b[93m\x1b[2J\x1b[H";
const std::string title = "DOVETAIL TARGET MEASUREMENT\n\n";
const std::string ask_kind = "(M)ale or (F)emale dovetail ? ";
const std::string ask_width = "(T)op or (B)ottom width on the drawing ? ";
const std::string retry = "error, try again\n";
const std::string male_top_prompts =
    "Dovetail angle [60 deg] ? Pin diameter [0.375] ? "
    "Height of dovetail [0.5] ? Width across top of dovetail [2.0528] ? ";
const std::string female_bottom_prompts =
    "Dovetail angle [60 deg] ? Pin diameter [0.375] ? "
    "Depth of dovetail [0.5] ? Width across bottom of dovetail [2.0528] ? ";

// Every default accepted: the calculator's default measurements come back.
// P = 1 + sqrt 3; each pin touches its flank at (0.375 / 2) * 1.5. The other
// width is worked from the drawn one, itself rounded to four decimals, and
// may differ from the calculator's by one in the last place. The pins that
// suit run from 2R / P = 1 / (3 + sqrt 3) to H / c = 0.5 / 0.75, named
// inward to four decimals; the ideal pin touches at mid-height, H / (2c).
const std::string pin_advice =
    "Pins that suit = 0.2114 to 0.6666\n"
    "Ideal pin, touching its flank at mid-height = 0.3333\n";
const std::string male_top_report =
    "\n"
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 0.3750\n"
    "Height of dovetail = 0.5000\n"
    "Width across top of dovetail = 2.0528\n"
    "Width across bottom of dovetail = 1.4754\n"
    "Measurement across pins to aim for = 2.5000\n"
    "Pin factor = 2.7321\n"
    "Height at which each pin touches its flank = 0.2812\n" +
    pin_advice;
const std::string female_bottom_report =
    "\n"
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 0.3750\n"
    "Depth of dovetail = 0.5000\n"
    "Width across top of dovetail = 1.4754\n"
    "Width across bottom of dovetail = 2.0528\n"
    "Measurement between pins to aim for = 1.0283\n"
    "Pin factor = 2.7321\n"
    "Height at which each pin touches its flank = 0.2812\n" +
    pin_advice;

// The limits at 60 degrees and a height of 0.5, worked on paper:
// 2H / (1 + cos 60) = 2/3 and 2R / P = 1 / (3 + sqrt 3) = 0.21132..., each
// named to four decimals on the side that suits.
const std::string too_large_label =
    "Pin too large: it touches the flank above the top edge; largest pin that fits = ";
const std::string too_small_label =
    "Pin too small: it lies under the overhang, out of the micrometer's reach; "
    "smallest pin that can be reached = ";
const std::string too_large_line = too_large_label + "0.6666\n";
const std::string too_small_line = too_small_label + "0.2114\n";

// The text after `label` up to the end of its line; empty when missing.
std::string rest_of_line(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t from = at + label.size();
    return text.substr(from, text.find('\n', from) - from);
}

// What follows the contact height's line, up to the pins that suit: the
// pin check.
std::string after_contact_height(const std::string& text) {
    const std::size_t at = text.find("Height at which each pin touches its flank = ");
    if (at == std::string::npos) {
        return "(no contact height)";
    }
    const std::size_t from = text.find('\n', at) + 1;
    return text.substr(from, text.find("Pins that suit = ", from) - from);
}

// ---- Through pipes -------------------------------------------------------

TEST(target_through_pipes, writes_the_plain_transcript) {
    const std::string male_top = title + ask_kind + "\n" + ask_width + "\n" + male_top_prompts;
    const std::vector<piped_case> cases = {
        {"all defaults, male, top drawn", "mt\n\n\n\n", exits(0), male_top + male_top_report, ""},
        {"all defaults, female, bottom drawn", "FB\n\n\n\n", exits(0),
         title + ask_kind + "\n" + ask_width + "\n" + female_bottom_prompts + female_bottom_report,
         ""},
        {"keys rejected at the width question, the kind's letter among them", "mxm\nt\n\n\n\n",
         exits(0),
         title + ask_kind + "\n" + ask_width + "\n" + retry + ask_width + "\n" + retry + ask_width +
             "\n" + retry + ask_width + "\n" + male_top_prompts + male_top_report,
         ""},
        {"each key on a line of its own", "m\nt\n\n\n\n\n", exits(0), male_top + male_top_report,
         ""},
        {"each key on a line of its own, ended with CR LF", "F\r\nb\r\n\r\n\r\n\r\n\r\n", exits(0),
         title + ask_kind + "\n" + ask_width + "\n" + female_bottom_prompts + female_bottom_report,
         ""},
        {"a lone CR after the kind is a key of its own, rejected", "m\rt\n\n\n\n\n", exits(0),
         title + ask_kind + "\n" + ask_width + "\n" + retry + ask_width + "\n" + male_top_prompts +
             male_top_report,
         ""},
        {"input ends at the width question after a lone CR", "m\r", exits(1),
         title + ask_kind + "\n" + ask_width + "\n" + retry + ask_width + "\n",
         "dovetail-target: end of input before the top/bottom question was answered\n"},
        {"no input at all", "", exits(1), title + ask_kind + "\n",
         "dovetail-target: end of input before the male/female question was answered\n"},
        {"input ends at the width question", "m", exits(1),
         title + ask_kind + "\n" + ask_width + "\n",
         "dovetail-target: end of input before the top/bottom question was answered\n"},
        {"an angle of 0 gives no dovetail", "mt0\n\n\n\n", exits(1), male_top,
         "dovetail-target: a dovetail angle of 0 deg gives no dovetail (its results are not "
         "finite)\n"},
        {"a pin typed as inf: the inputs, not the angle", "mt\n\ninf\n\n\n", exits(1), male_top,
         "dovetail-target: the inputs give no dovetail (its results are not finite)\n"},
        {"a width typed as nan: the inputs, not the angle", "mt\n\n\n\nnan\n", exits(1), male_top,
         "dovetail-target: the inputs give no dovetail (its results are not finite)\n"},
    };
    run_piped_cases(DOVETAIL_TARGET_PROGRAM, cases);
}

// The pin check at 60 degrees and a height of 0.5, just past each limit and
// at its value as the report shows it; a female slot has no lower limit.
TEST(target_through_pipes, checks_the_pin_against_both_limits) {
    struct check_case {
        const char* name;
        std::string input;
        bool too_large, too_small;
    };
    const check_case cases[] = {
        {"male, a pin just too large", "mt60\n0.6667\n\n\n", true, false},
        {"male, 0.6666: the largest four-decimal pin that fits", "mt60\n0.6666\n\n\n", false,
         false},
        {"female, a pin just too large", "ft60\n0.6667\n\n\n", true, false},
        {"male, a pin just too small", "mt60\n0.2113\n\n\n", false, true},
        {"male, 0.2114: the smallest four-decimal pin that can be reached", "mt60\n0.2114\n\n\n",
         false, false},
        {"female, a small pin is no fault", "ft60\n0.05\n\n\n", false, false},
    };
    // A measurement to aim for that cannot be taken on the flanks is no
    // success: the report says why, and so does stderr.
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(DOVETAIL_TARGET_PROGRAM, c.input);
        expect_ending(result.status, exits(c.too_large ? 1 : 0));
        EXPECT_EQ(after_contact_height(result.out),
                  (c.too_large ? too_large_line : "") + (c.too_small ? too_small_line : ""));
        EXPECT_EQ(result.err, c.too_large ? "dovetail-target: the pin is too large to touch its "
                                            "flanks below the top: the largest pin that fits is "
                                            "0.6666\n"
                                          : "");
    }
}

// A limit too large to be scaled to four decimals is a whole number and is
// named as it is, never as an infinity.
TEST(target_through_pipes, names_a_huge_pin_limit_as_the_finite_number_it_is) {
    struct huge_limit_case {
        const char* name;
        std::string input;
        std::string label;
        double limit;     // worked on paper
        std::string err;  // its first line: a negative height is no dovetail's
    };
    const huge_limit_case cases[] = {
        {"male, height -1e305: largest pin 2H / (1 + cos 60)", "mt60\n\n-1e305\n\n",
         too_large_label, -1e305 * 4.0 / 3.0,
         "dovetail-target: the height is -1e+305: no dovetail has it\n"},
        {"male, height 5.66e305: smallest pin 2H / (3 + sqrt 3)", "mb60\n\n5.66e305\n\n",
         too_small_label, 5.66e305 * 2.0 / (3.0 + std::sqrt(3.0)), ""},
    };
    for (const huge_limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(DOVETAIL_TARGET_PROGRAM, c.input);
        expect_ending(result.status, exits(c.err.empty() ? 0 : 1));
        EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1), c.err);
        const std::string named = rest_of_line(result.out, c.label);
        EXPECT_LT(std::fabs(std::strtod(named.c_str(), nullptr) / c.limit - 1.0), 1e-12) << named;
        EXPECT_EQ(named.substr(named.size() - 5), ".0000") << named;
    }
}

// A pin limit that is itself infinite is a result that is not finite: the
// run stops with the message, as for the widths.
TEST(target_through_pipes, stops_at_an_infinite_pin_limit) {
    struct infinite_limit_case {
        const char* name;
        std::string input;
    };
    const infinite_limit_case cases[] = {
        {"angle 260, height 1e308: no pin can be reached", "mt260\n\n1e308\n\n"},
        {"angle 180, height -1: no pin fits", "mt180\n\n-1\n\n"},
    };
    for (const infinite_limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(DOVETAIL_TARGET_PROGRAM, c.input);
        expect_ending(result.status, exits(1));
        EXPECT_EQ(result.out, title + ask_kind + "\n" + ask_width + "\n" + male_top_prompts);
        EXPECT_EQ(result.err,
                  "dovetail-target: the inputs give no dovetail (its results are not finite)\n");
    }
}

// ---- On a terminal -------------------------------------------------------

const std::string reset = "\x1b[0m";  // the terminal's own attributes back
const std::string start_on_terminal = screen_setup + title + ask_kind + "\n" + ask_width;
const std::string rejected_width = "\n\a" + retry + ask_width;
const std::string male_top_on_terminal =
    "\nDovetail angle [60 deg] ? \nPin diameter [0.375] ? \nHeight of dovetail [0.5] ? \n"
    "Width across top of dovetail [2.0528] ? \n" +
    male_top_report;
const std::string female_bottom_on_terminal =
    "\nDovetail angle [60 deg] ? \nPin diameter [0.375] ? \n"
    "Depth of dovetail [0.5] ? \nWidth across bottom of dovetail [2.0528] ? \n" +
    female_bottom_report;

// `actions`, then Enter on every prompt.
std::vector<action> then_defaults(std::vector<action> actions) {
    for (int i = 0; i < 4; ++i) {
        actions.push_back(line("\n"));
    }
    return actions;
}

TEST(target_on_a_terminal, runs_the_dialogue_and_restores_the_terminal) {
    run_terminal_cases(
        DOVETAIL_TARGET_PROGRAM,
        {
            {"all defaults, male, top drawn",
             {key("m"), key("t"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             start_on_terminal + male_top_on_terminal + reset,
             {}},
            {"a rejected key at the width question sounds the bell, then B",
             {key("F"), key("q"), key("B"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             start_on_terminal + rejected_width + female_bottom_on_terminal + reset,
             {}},
            {"m, Enter and t typed at once: the Enter is a key of its own, rejected",
             then_defaults({key("m\nt", 3)}),
             exits(0),
             start_on_terminal + "\n\a" + retry + ask_width + male_top_on_terminal + reset,
             {}},
            {"end of input at the width question",
             {key("m"), key("\x04")},
             exits(1),
             start_on_terminal +
                 "\ndovetail-target: end of input before the top/bottom question was answered\n" +
                 reset,
             {}},
            {"Ctrl-C at the width question",
             {key("m"), key("\x03")},
             killed_by(SIGINT),
             start_on_terminal + reset,
             {}},
            {"SIGUSR2 at the width question",
             {key("m"), signal_at_key(SIGUSR2)},
             killed_by(SIGUSR2),
             start_on_terminal + reset,
             {}},
            {"SIGPIPE at a prompt",
             {key("m"), key("t"), signal_at_line(SIGPIPE)},
             killed_by(SIGPIPE),
             start_on_terminal + "\nDovetail angle [60 deg] ? " + reset,
             {}},
            {"a key typed during the tone at the width question",
             then_defaults({key("F"), key("x"), key_during_tone("b")}),
             exits(0),
             start_on_terminal + rejected_width + female_bottom_on_terminal + reset,
             {}},
            {"TERM=dumb: no sequences, the bell",
             then_defaults({key("F"), key("q"), key("B")}),
             exits(0),
             title + ask_kind + "\n" + ask_width + rejected_width + female_bottom_on_terminal,
             {},
             with_environment({"TERM=dumb"})},
            {"NO_COLOR=1: cleared, no colours",
             then_defaults({key("m"), key("t")}),
             exits(0),
             "\x1b[2J\x1b[H" + title + ask_kind + "\n" + ask_width + male_top_on_terminal,
             {},
             with_environment({"NO_COLOR=1"})},
        });
}

// A key that sends an escape sequence is one key at either question, and
// never the letter it ends in: B would choose the bottom width, M a male
// dovetail.
TEST(target_on_a_terminal, takes_a_key_that_sends_a_sequence_as_one_key) {
    struct sequence_case {
        const char* name;
        std::string sequence;
        bool at_width;  // at the top/bottom question, else at the male/female one
    };
    const sequence_case rows[] = {
        {"Down arrow, ESC [ B", "\x1b[B", true},
        {"Down arrow in application mode, ESC O B", "\x1bOB", true},
        {"Shift-Down, ESC [ 1 ; 2 B", "\x1b[1;2B", true},
        {"rxvt's Alt-Down, ESC ESC [ B", "\x1b\x1b[B", true},
        {"Alt-b, ESC b", {'\x1b', 'b'}, true},
        {"keypad Enter in application mode, ESC O M", "\x1bOM", false},
    };
    // At the width question: male, then top; at the kind question: female,
    // then bottom.
    const std::string rejected_kind = "\n\a" + retry + ask_kind;
    std::vector<terminal_case> cases;
    for (const sequence_case& row : rows) {
        if (row.at_width) {
            cases.push_back({row.name,
                             then_defaults({key("m"), key(row.sequence), key("t")}),
                             exits(0),
                             start_on_terminal + rejected_width + male_top_on_terminal + reset,
                             {}});
        } else {
            cases.push_back({row.name,
                             then_defaults({key(row.sequence), key("f"), key("b")}),
                             exits(0),
                             screen_setup + title + ask_kind + rejected_kind + "\n" + ask_width +
                                 female_bottom_on_terminal + reset,
                             {}});
        }
    }
    run_terminal_cases(DOVETAIL_TARGET_PROGRAM, cases);
}

// ---- Round trip through the calculator -----------------------------------

// One drawing: the kind and drawn width as keys, then the answers as typed
// (empty for a default), and the drawn width the calculator must give back.
struct drawing {
    std::string name;
    char kind_key, width_key;
    std::string angle, pin, height, width;
    std::string expected_width;
};

// Drawings with random kinds, widths, angles, pins and heights, as a user
// would type them.
std::vector<drawing> random_drawings(int count) {
    std::mt19937 random(1222);
    std::uniform_real_distribution<double> angles(30.0, 80.0), pins(0.05, 1.0), heights(0.1, 2.0),
        widths(0.5, 10.0);
    std::bernoulli_distribution coin;
    std::vector<drawing> drawings;
    for (int i = 0; i < count; ++i) {
        char text[4][32];
        std::snprintf(text[0], sizeof text[0], "%.2f", angles(random));
        std::snprintf(text[1], sizeof text[1], "%.4f", pins(random));
        std::snprintf(text[2], sizeof text[2], "%.4f", heights(random));
        std::snprintf(text[3], sizeof text[3], "%.4f", widths(random));
        const char kind_key = coin(random) ? 'm' : 'f';
        const char width_key = coin(random) ? 't' : 'b';
        drawings.push_back({std::string("random ") + kind_key + width_key + " " + text[0] + " " +
                                text[1] + " " + text[2] + " " + text[3],
                            kind_key, width_key, text[0], text[1], text[2], text[3], text[3]});
    }
    return drawings;
}

TEST(target_round_trip, the_calculator_gives_back_the_drawn_width) {
    std::vector<drawing> drawings = {
        {"all defaults, male, top", 'm', 't', "", "", "", "", "2.0528"},
        {"all defaults, male, bottom", 'm', 'b', "", "", "", "", "1.4755"},
        {"all defaults, female, top", 'f', 't', "", "", "", "", "1.4755"},
        {"all defaults, female, bottom", 'f', 'b', "", "", "", "", "2.0528"},
        {"45 deg male in millimetres", 'm', 't', "45", "6", "10", "80", "80.0000"},
        {"55 deg female, bottom", 'f', 'b', "55", "0.25", "0.375", "3.125", "3.1250"},
    };
    for (const drawing& d : random_drawings(20)) {
        drawings.push_back(d);
    }
    for (const drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        // Each key on a line of its own, as in a file of answers.
        const piped_result target = run_through_pipes(
            DOVETAIL_TARGET_PROGRAM, std::string{d.kind_key, '\n', d.width_key, '\n'} + d.angle +
                                         "\n" + d.pin + "\n" + d.height + "\n" + d.width + "\n");
        // A random pin may not suit, or a drawing be no dovetail: that is
        // said, and the numbers must still go round.
        EXPECT_TRUE(WIFEXITED(target.status)) << target.err;
        const std::string label = d.kind_key == 'm' ? "Measurement across pins to aim for = "
                                                    : "Measurement between pins to aim for = ";
        const std::string measurement = rest_of_line(target.out, label);
        ASSERT_FALSE(measurement.empty()) << target.out;
        const piped_result calculator = run_through_pipes(
            DOVETAIL_PROGRAM, std::string{d.kind_key, '\n'} + d.angle + "\n" + d.pin + "\n" +
                                  d.height + "\n" + measurement + "\n");
        EXPECT_TRUE(WIFEXITED(calculator.status)) << calculator.err;
        EXPECT_EQ(rest_of_line(calculator.out, d.width_key == 't'
                                                   ? "Measurement across top of dovetail = "
                                                   : "Measurement across bottom of dovetail = "),
                  d.expected_width)
            << "measurement " << measurement;
    }
}

}  // namespace
