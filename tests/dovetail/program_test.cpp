// The dovetail program as its users meet it: the real binary on a fresh
// pseudo-terminal, played key by key, and the same dialogue through pipes.
// SPDX-License-Identifier: MIT
#include <signal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_runner.h"

#ifndef DOVETAIL_PROGRAM
#error "DOVETAIL_PROGRAM must name the dovetail binary"
#endif

namespace {

using namespace program_runner;

// ---- What the user sees --------------------------------------------------

const std::string screen_setup = "\x1b[42m\x1b[93m\x1b[2J\x1b[H";
const std::string title = "DOVETAIL MEASUREMENTS\n\n";
const std::string ask_kind = "(M)ale or (F)emale dovetail ? ";
const std::string male_prompts[] = {"Dovetail angle [60 deg] ? ", "Pin diameter [0.375] ? ",
                                    "Height of dovetail [0.5] ? ",
                                    "Measurement across pins [2.5] ? "};
const std::string female_prompts[] = {"Dovetail angle [60 deg] ? ", "Pin diameter [0.375] ? ",
                                      "Depth of dovetail [0.5] ? ",
                                      "Measurement between pins [1.0283] ? "};
const std::string male_defaults_report =
    "\n"
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 0.3750\n"
    "Measurement across pins = 2.5000\n"
    "Height of dovetail = 0.5000\n"
    "Measurement across top of dovetail = 2.0528\n"
    "Measurement across bottom of dovetail = 1.4755\n";
const std::string female_defaults_report =
    "\n"
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 0.3750\n"
    "Measurement across pins = 1.0283\n"
    "Height of dovetail = 0.5000\n"
    "Measurement across top of dovetail = 1.4755\n"
    "Measurement across bottom of dovetail = 2.0528\n";
const std::string end_of_input_message =
    "dovetail: end of input before the male/female question was answered\n";

// The four prompts, each followed by what the terminal echoes of its answer.
std::string answered(const std::string (&prompts)[4], const std::vector<std::string>& echoes) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        text += prompts[i] + echoes.at(i);
    }
    return text;
}

// The report for a 45 degree dovetail, whose tangents are exact: tan 45 = 1
// gives a flank run equal to the height, tan 22.5 = sqrt 2 - 1 a pin factor
// of 2 + sqrt 2.
std::string report_at_45(bool male, double pin, double height, double measurement) {
    const double sign = male ? -1.0 : 1.0;
    const double bottom = measurement + sign * pin * (2.0 + std::sqrt(2.0));
    const double top = bottom - sign * 2.0 * height;
    char text[512];
    std::snprintf(text, sizeof text,
                  "\nDovetail angle = 45.0000 deg\nPin diameter = %.4f\n"
                  "Measurement across pins = %.4f\nHeight of dovetail = %.4f\n"
                  "Measurement across top of dovetail = %.4f\n"
                  "Measurement across bottom of dovetail = %.4f\n",
                  pin, measurement, height, top, bottom);
    return text;
}

// ---- The program on a terminal -------------------------------------------

const std::string rejected_on_terminal = "\n\aerror, try again\n" + ask_kind;

TEST(program_on_a_terminal, runs_the_whole_dialogue_in_yellow_on_green) {
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"all defaults, male",
             {key("m"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(male_prompts, {"\n", "\n", "\n", "\n"}) + male_defaults_report,
             {}},
            {"all defaults, female",
             {key("f"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(female_prompts, {"\n", "\n", "\n", "\n"}) + female_defaults_report,
             {}},
            {"an answer typed on each prompt",
             {key("F"), line("45\n"), line("0.25\n"), line("0.3\n"), line("1.5\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(female_prompts, {"45\n", "0.25\n", "0.3\n", "1.5\n"}) +
                 report_at_45(false, 0.25, 0.3, 1.5),
             {}},
        });
}

TEST(program_on_a_terminal, rejects_every_other_key_unseen_with_one_tone_and_retry_each) {
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"letters, digit, blank, Escape, Enter, then M",
             {key("x"), key("7"), key(" "), key("\x1b"), key("\r"), key("q"), key("M"), line("\n"),
              line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + rejected_on_terminal + rejected_on_terminal +
                 rejected_on_terminal + rejected_on_terminal + rejected_on_terminal +
                 rejected_on_terminal + "\n" + answered(male_prompts, {"\n", "\n", "\n", "\n"}) +
                 male_defaults_report,
             {}},
            {"an arrow key's three codes, then F",
             {key("\x1b[A", 3), key("F"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + rejected_on_terminal + rejected_on_terminal +
                 rejected_on_terminal + "\n" + answered(female_prompts, {"\n", "\n", "\n", "\n"}) +
                 female_defaults_report,
             {}},
        });
}

TEST(program_on_a_terminal, restores_the_terminal_on_every_way_out) {
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"end of input at the question",
             {key("\x04")},
             exits(1),
             screen_setup + title + ask_kind + "\n" + end_of_input_message,
             {}},
            {"end of input at a prompt keeps the defaults",
             {key("m"), line("\x04")},
             exits(0),
             "",
             {male_defaults_report}},
            {"Ctrl-C at the question",
             {key("\x03")},
             killed_by(SIGINT),
             screen_setup + title + ask_kind,
             {}},
            {"Ctrl-C at a prompt",
             {key("m"), line("\x03")},
             killed_by(SIGINT),
             "",
             {male_prompts[0]}},
            {"SIGTERM at the question",
             {signal_at_key(SIGTERM)},
             killed_by(SIGTERM),
             "",
             {ask_kind}},
            {"SIGHUP at the question", {signal_at_key(SIGHUP)}, killed_by(SIGHUP), "", {ask_kind}},
            {"SIGQUIT at the question",
             {signal_at_key(SIGQUIT)},
             killed_by(SIGQUIT),
             "",
             {ask_kind}},
            {"Ctrl-Z and fg at the question, then the key",
             {suspend_and_fg_at_key(), key("m"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(male_prompts, {"\n", "\n", "\n", "\n"}) + male_defaults_report,
             {}},
        });
}

// With only stdout in a pipe, the transcript there is plain, with no
// control sequences and no bell, while the terminal shows only the echo of
// the answers: the keys are still read unseen from it.
TEST(program_on_a_terminal, keeps_a_piped_stdout_plain) {
    terminal_run run(DOVETAIL_PROGRAM, true);
    for (const action& a : {key("x"), key("M"), line("\n"), line("\n"), line("\n"), line("\n")}) {
        run.act(a);
    }
    run.finish();
    EXPECT_EQ(run.piped, title + ask_kind + "\nerror, try again\n" + ask_kind + "\n" +
                             answered(male_prompts, {"", "", "", ""}) + male_defaults_report);
    EXPECT_EQ(run.output, "\r\n\r\n\r\n\r\n");
    expect_ending(run.status, exits(0));
    EXPECT_EQ(run.after.c_lflag, run.before.c_lflag) << "terminal mode not restored";
}

// ---- The program through pipes -------------------------------------------

const std::string rejected_in_pipe = "\nerror, try again\n" + ask_kind;

TEST(program_through_pipes, writes_the_plain_transcript) {
    const std::string prompts_of_male = answered(male_prompts, {"", "", "", ""});
    const std::string start = title + ask_kind;
    const std::vector<piped_case> cases = {
        {"all defaults, male", "m\n\n\n\n", exits(0),
         start + "\n" + prompts_of_male + male_defaults_report, ""},
        {"all defaults, female", "F\n\n\n\n", exits(0),
         start + "\n" + answered(female_prompts, {"", "", "", ""}) + female_defaults_report, ""},
        {"rejected keys: letter, line end, digit", "x\n7M\n\n\n\n", exits(0),
         start + rejected_in_pipe + rejected_in_pipe + rejected_in_pipe + "\n" + prompts_of_male +
             male_defaults_report,
         ""},
        {"typed answers", "m45\n0.25\n0.3\n1.5\n", exits(0),
         start + "\n" + prompts_of_male + report_at_45(true, 0.25, 0.3, 1.5), ""},
        {"no input at all", "", exits(1), start + "\n", end_of_input_message},
        {"input ends after rejected keys", "xy", exits(1),
         start + rejected_in_pipe + rejected_in_pipe + "\n", end_of_input_message},
        {"an angle of 0 gives no dovetail", "m0\n\n\n\n", exits(1), start + "\n" + prompts_of_male,
         "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not finite)\n"},
        {"an angle typed as inf gives no dovetail", "minf\n\n\n\n", exits(1),
         start + "\n" + prompts_of_male,
         "dovetail: a dovetail angle of inf deg gives no dovetail (its widths are not finite)\n"},
        {"a pin typed as inf: the inputs, not the angle", "m\ninf\n\n\n", exits(1),
         start + "\n" + prompts_of_male,
         "dovetail: the inputs give no dovetail (its widths are not finite)\n"},
        {"a measurement typed as nan: the inputs, not the angle", "f\n\n\nnan\n", exits(1),
         start + "\n" + answered(female_prompts, {"", "", "", ""}),
         "dovetail: the inputs give no dovetail (its widths are not finite)\n"},
    };
    run_piped_cases(DOVETAIL_PROGRAM, cases);
}

// 180 degrees is no error: the flank's tangent is tiny, and the top width
// huge, positive for a male dovetail and negative for a female one.
TEST(program_through_pipes, reports_an_angle_of_180_degrees) {
    struct extreme_case {
        const char* name;
        std::string input;
        double sign;
    };
    const extreme_case cases[] = {{"male", "m180\n\n\n\n", +1.0}, {"female", "f180\n\n\n\n", -1.0}};
    const std::string top_label = "Measurement across top of dovetail = ";
    for (const extreme_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(DOVETAIL_PROGRAM, c.input);
        expect_ending(result.status, exits(0));
        EXPECT_NE(result.out.find("Dovetail angle = 180.0000 deg\n"), std::string::npos)
            << result.out;
        const std::size_t at = result.out.find(top_label);
        ASSERT_NE(at, std::string::npos) << result.out;
        const double top = std::strtod(result.out.c_str() + at + top_label.size(), nullptr);
        EXPECT_GT(top * c.sign, 1e14);
        EXPECT_LT(top * c.sign, 1e15);
    }
}

}  // namespace
