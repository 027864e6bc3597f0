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

// The report for a dovetail at `angle` degrees whose tangents are known
// exactly: given the pin factor 1 / tan(A/2) + 1 and 1 / tan A, the flank run
// per unit of height.
std::string report_at(double angle, double pin_factor, double run_per_height, bool male, double pin,
                      double height, double measurement) {
    const double sign = male ? -1.0 : 1.0;
    const double bottom = measurement + sign * pin * pin_factor;
    const double top = bottom - sign * 2.0 * height * run_per_height;
    char text[512];
    std::snprintf(text, sizeof text,
                  "\nDovetail angle = %.4f deg\nPin diameter = %.4f\n"
                  "Measurement across pins = %.4f\nHeight of dovetail = %.4f\n"
                  "Measurement across top of dovetail = %.4f\n"
                  "Measurement across bottom of dovetail = %.4f\n",
                  angle, pin, measurement, height, top, bottom);
    return text;
}

// At 45 degrees tan 45 = 1 gives a flank run equal to the height, and
// tan 22.5 = sqrt 2 - 1 a pin factor of 2 + sqrt 2.
std::string report_at_45(bool male, double pin, double height, double measurement) {
    return report_at(45.0, 2.0 + std::sqrt(2.0), 1.0, male, pin, height, measurement);
}

// At 60 degrees tan 30 = 1 / sqrt 3 gives a pin factor of 1 + sqrt 3, and
// tan 60 = sqrt 3 a flank run of the height over sqrt 3.
std::string report_at_60(bool male, double pin, double height, double measurement) {
    return report_at(60.0, 1.0 + std::sqrt(3.0), 1.0 / std::sqrt(3.0), male, pin, height,
                     measurement);
}

// ---- The program on a terminal -------------------------------------------

const std::string rejected_on_terminal = "\n\aerror, try again\n" + ask_kind;
// The terminal's own attributes back, the last bytes of every run in colour.
const std::string reset = "\x1b[0m";

// Every default accepted after the kind's key: the prompts as the terminal
// echoes them and the report.
std::string defaults_after(char kind) {
    return kind == 'm'
               ? "\n" + answered(male_prompts, {"\n", "\n", "\n", "\n"}) + male_defaults_report
               : "\n" + answered(female_prompts, {"\n", "\n", "\n", "\n"}) + female_defaults_report;
}

// The four Enters that accept every default.
const std::vector<action> enter_every_default = {line("\n"), line("\n"), line("\n"), line("\n")};

// `actions`, then Enter on every prompt.
std::vector<action> then_defaults(std::vector<action> actions) {
    actions.insert(actions.end(), enter_every_default.begin(), enter_every_default.end());
    return actions;
}

TEST(program_on_a_terminal, runs_the_whole_dialogue_in_yellow_on_green) {
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"all defaults, male",
             {key("m"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(male_prompts, {"\n", "\n", "\n", "\n"}) + male_defaults_report + reset,
             {}},
            {"all defaults, female",
             {key("f"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(female_prompts, {"\n", "\n", "\n", "\n"}) + female_defaults_report +
                 reset,
             {}},
            {"an answer typed on each prompt",
             {key("F"), line("45\n"), line("0.25\n"), line("0.3\n"), line("1.5\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" +
                 answered(female_prompts, {"45\n", "0.25\n", "0.3\n", "1.5\n"}) +
                 report_at_45(false, 0.25, 0.3, 1.5) + reset,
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
                 male_defaults_report + reset,
             {}},
            // Its three codes were once three keys: one key, one retry now.
            {"an arrow key is one key, then F",
             {key("\x1b[A"), key("F"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + rejected_on_terminal + "\n" +
                 answered(female_prompts, {"\n", "\n", "\n", "\n"}) + female_defaults_report +
                 reset,
             {}},
        });
}

// A key that sends an escape sequence is one key: one tone, one retry, and
// never the letters it holds (so each row answers with the other letter).
TEST(program_on_a_terminal, takes_a_key_that_sends_a_sequence_as_one_key) {
    struct sequence_case {
        const char* name;
        std::vector<action> keys;  // up to the accepted key
        int retries;
        char kind;
    };
    const sequence_case rows[] = {
        {"End, ESC [ F", {key("\x1b[F"), key("m")}, 1, 'm'},
        {"Ctrl-End, ESC [ 1 ; 5 F", {key("\x1b[1;5F"), key("m")}, 1, 'm'},
        {"keypad Enter in application mode, ESC O M", {key("\x1bOM"), key("f")}, 1, 'f'},
        {"Alt-m, ESC m", {key("\x1bm"), key("f")}, 1, 'f'},
        {"F5, ESC [ 1 5 ~: the highest final byte", {key("\x1b[15~"), key("m")}, 1, 'm'},
        {"rxvt's Ctrl-Shift-F1, ESC [ 2 3 @: the lowest final byte",
         {key("\x1b[23@"), key("m")},
         1,
         'm'},
        {"rxvt's Alt-End, ESC ESC [ F", {key("\x1b\x1b[F"), key("m")}, 1, 'm'},
        {"End with the rest 10 ms after its ESC",
         {key_in_two_parts("\x1b", "[F"), key("m")},
         1,
         'm'},
        {"two arrows typed at once are two keys", {key("\x1b[A\x1b[B", 2), key("f")}, 2, 'f'},
        {"an arrow and M typed at once", {key("\x1b[AM", 2)}, 1, 'm'},
        {"ESC [ cut short by a line end, which is a key of its own",
         {key("\x1b[\r", 2), key("m")},
         2,
         'm'},
    };
    std::vector<terminal_case> cases;
    for (const sequence_case& row : rows) {
        std::string transcript = screen_setup + title + ask_kind;
        for (int i = 0; i < row.retries; ++i) {
            transcript += rejected_on_terminal;
        }
        cases.push_back({row.name,
                         then_defaults(row.keys),
                         exits(0),
                         transcript + defaults_after(row.kind) + reset,
                         {}});
    }
    run_terminal_cases(DOVETAIL_PROGRAM, cases);
}

// Key mode lasts the whole question: a key typed while the tone sounds is
// not echoed, and waits for the retried question; what is typed ahead of a
// prompt waits for it.
TEST(program_on_a_terminal, keeps_keys_typed_during_the_tone_unseen_for_the_next_read) {
    const std::string start = screen_setup + title + ask_kind + rejected_on_terminal;
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"M typed during the tone",
             then_defaults({key("x"), key_during_tone("M")}),
             exits(0),
             start + defaults_after('m') + reset,
             {}},
            {"q and f typed during the tone: one more retry, then female",
             then_defaults({key("x"), key_during_tone("qf", 2)}),
             exits(0),
             start + rejected_on_terminal + defaults_after('f') + reset,
             {}},
            {"m and an angle typed during the tone reach the key and the prompt",
             {key("x"), key_during_tone("m45\n", 2), line("\n"), line("\n"), line("\n")},
             exits(0),
             start + "\n" + answered(male_prompts, {"", "\n", "\n", "\n"}) +
                 report_at_45(true, 0.375, 0.5, 2.5) + reset,
             {}},
        });
}

// On a terminal a key comes without Enter: an Enter typed with it is typed
// ahead, and answers the first prompt, as everything typed after the key does.
TEST(program_on_a_terminal, leaves_what_is_typed_after_the_key_to_the_prompts) {
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"m, Enter and a pin typed at once: the Enter keeps the angle's default",
             {key("m\n0.25\n", 3), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + "\n" + answered(male_prompts, {"", "", "\n", "\n"}) +
                 report_at_60(true, 0.25, 0.5, 2.5) + reset,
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
             screen_setup + title + ask_kind + "\n" + end_of_input_message + reset,
             {}},
            {"end of input at a prompt keeps the defaults",
             {key("m"), line("\x04")},
             exits(0),
             screen_setup + title + ask_kind + "\n" + answered(male_prompts, {"", "", "", ""}) +
                 male_defaults_report + reset,
             {}},
            {"an angle of 0: the message, then the reset",
             {key("m"), line("0\n"), line("\n"), line("\n"), line("\n")},
             exits(1),
             screen_setup + title + ask_kind + "\n" +
                 answered(male_prompts, {"0\n", "\n", "\n", "\n"}) +
                 "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not "
                 "finite)\n" +
                 reset,
             {}},
            {"Ctrl-C at the question",
             {key("\x03")},
             killed_by(SIGINT),
             screen_setup + title + ask_kind + reset,
             {}},
            {"Ctrl-C at a prompt",
             {key("m"), line("\x03")},
             killed_by(SIGINT),
             "",
             {male_prompts[0], reset}},
            {"Ctrl-Z and fg at the question: the terminal's own colours while stopped",
             {suspend_and_fg_at_key(), key("m"), line("\n"), line("\n"), line("\n"), line("\n")},
             exits(0),
             screen_setup + title + ask_kind + reset + "\x1b[42m\x1b[93m" + "\n" +
                 answered(male_prompts, {"\n", "\n", "\n", "\n"}) + male_defaults_report + reset,
             {}},
        });
}

// A job stopped at the key question, sent to the background or started
// there, can be brought back or killed: in the background it leaves the
// terminal alone, stopping at its read of it, and killed it dies of the
// signal.
TEST(program_on_a_terminal, can_be_brought_back_or_killed_once_stopped_at_the_question) {
    const std::string stopped = screen_setup + title + ask_kind + reset;
    run_terminal_cases(DOVETAIL_PROGRAM,
                       {
                           {"Ctrl-Z, bg and fg: the question goes on",
                            then_defaults({suspend_bg_and_fg_at_key(), key("m")}),
                            exits(0),
                            stopped + "\x1b[42m\x1b[93m" + defaults_after('m') + reset,
                            {}},
                           {"Ctrl-Z, then kill %1",
                            {suspend_and_kill_at_key(SIGTERM)},
                            killed_by(SIGTERM),
                            stopped,
                            {}},
                           {"Ctrl-Z, then kill -HUP %1",
                            {suspend_and_kill_at_key(SIGHUP)},
                            killed_by(SIGHUP),
                            stopped,
                            {}},
                           {"Ctrl-Z, bg, then kill %1",
                            {suspend_bg_and_kill_at_key(SIGTERM)},
                            killed_by(SIGTERM),
                            stopped,
                            {}},
                           {"Ctrl-Z, bg, then kill -HUP %1",
                            {suspend_bg_and_kill_at_key(SIGHUP)},
                            killed_by(SIGHUP),
                            stopped,
                            {}},
                           {"started in the background, then fg",
                            then_defaults({fg_once_stopped_at_read(), key("m")}),
                            exits(0),
                            screen_setup + title + ask_kind + defaults_after('m') + reset,
                            {},
                            in_the_background()},
                           {"started in the background, then kill %1",
                            {kill_once_stopped_at_read(SIGTERM)},
                            killed_by(SIGTERM),
                            stopped,
                            {},
                            in_the_background()},
                       });
}

// Every signal whose default action ends the run ends it so, at the key
// question and at a prompt alike, once the terminal has its own mode and
// attributes back.
TEST(program_on_a_terminal, dies_of_every_ending_signal_with_the_terminal_restored) {
    struct named_signal {
        int number;
        const char* name;
    };
    const named_signal signals[] = {
        {SIGHUP, "SIGHUP"},     {SIGINT, "SIGINT"},     {SIGQUIT, "SIGQUIT"},
        {SIGILL, "SIGILL"},     {SIGTRAP, "SIGTRAP"},   {SIGABRT, "SIGABRT"},
        {SIGBUS, "SIGBUS"},     {SIGFPE, "SIGFPE"},     {SIGUSR1, "SIGUSR1"},
        {SIGSEGV, "SIGSEGV"},   {SIGUSR2, "SIGUSR2"},   {SIGPIPE, "SIGPIPE"},
        {SIGALRM, "SIGALRM"},   {SIGTERM, "SIGTERM"},   {SIGSTKFLT, "SIGSTKFLT"},
        {SIGXCPU, "SIGXCPU"},   {SIGXFSZ, "SIGXFSZ"},   {SIGVTALRM, "SIGVTALRM"},
        {SIGPROF, "SIGPROF"},   {SIGPOLL, "SIGPOLL"},   {SIGPWR, "SIGPWR"},
        {SIGSYS, "SIGSYS"},     {SIGRTMIN, "SIGRTMIN"}, {SIGRTMIN + 5, "SIGRTMIN+5"},
        {SIGRTMAX, "SIGRTMAX"},
    };
    const std::string at_question = screen_setup + title + ask_kind;
    std::vector<terminal_case> cases;
    for (const named_signal& s : signals) {
        cases.push_back({std::string(s.name) + " at the question",
                         {signal_at_key(s.number)},
                         killed_by(s.number),
                         at_question + reset,
                         {}});
        cases.push_back({std::string(s.name) + " at a prompt",
                         {key("m"), signal_at_line(s.number)},
                         killed_by(s.number),
                         at_question + "\n" + male_prompts[0] + reset,
                         {}});
    }
    run_terminal_cases(DOVETAIL_PROGRAM, cases);
}

// A signal that the parent ignored stays ignored: the run goes on.
TEST(program_on_a_terminal, leaves_a_signal_ignored_that_its_parent_ignored) {
    const std::string whole_run = screen_setup + title + ask_kind + defaults_after('m') + reset;
    run_terminal_cases(DOVETAIL_PROGRAM,
                       {
                           {"SIGUSR1 at the question",
                            then_defaults({signal_at_key(SIGUSR1), key("m")}),
                            exits(0),
                            whole_run,
                            {},
                            ignoring({SIGUSR1})},
                           {"SIGALRM and SIGPIPE at a prompt",
                            {key("m"), signal_at_line(SIGALRM), signal_at_line(SIGPIPE), line("\n"),
                             line("\n"), line("\n"), line("\n")},
                            exits(0),
                            whole_run,
                            {},
                            ignoring({SIGALRM, SIGPIPE})},
                       });
}

// NO_COLOR takes the colours away and leaves the clearing; a dumb terminal,
// or none named, gets no control sequence at all, and the bell still rings.
TEST(program_on_a_terminal, sends_only_what_the_environment_allows) {
    const std::string clear = "\x1b[2J\x1b[H";
    const std::string plain_run = title + ask_kind + rejected_on_terminal + defaults_after('m');
    const std::vector<action> rejected_then_m = then_defaults({key("x"), key("m")});
    run_terminal_cases(
        DOVETAIL_PROGRAM,
        {
            {"NO_COLOR=1: cleared, no colours",
             rejected_then_m,
             exits(0),
             clear + plain_run,
             {},
             with_environment({"NO_COLOR=1"})},
            {"NO_COLOR=1, SIGTERM at the question: nothing to reset",
             {signal_at_key(SIGTERM)},
             killed_by(SIGTERM),
             clear + title + ask_kind,
             {},
             with_environment({"NO_COLOR=1"})},
            {"NO_COLOR empty: in colour",
             rejected_then_m,
             exits(0),
             screen_setup + plain_run + reset,
             {},
             with_environment({"NO_COLOR="})},
            {"TERM=dumb: no sequences, the bell",
             rejected_then_m,
             exits(0),
             plain_run,
             {},
             with_environment({"TERM=dumb"})},
            {"TERM=dumb and NO_COLOR=1",
             rejected_then_m,
             exits(0),
             plain_run,
             {},
             with_environment({"TERM=dumb", "NO_COLOR=1"})},
            {"no TERM", rejected_then_m, exits(0), plain_run, {}, with_environment({"TERM"})},
            {"TERM empty", rejected_then_m, exits(0), plain_run, {}, with_environment({"TERM="})},
        });
}

// With only stdout in a pipe, the transcript there is plain, with no
// control sequences and no bell, while the terminal the keys are read from,
// unseen, shows the bell of the rejected key and the echo of the answers;
// also when stdin was opened on it for reading only.
TEST(program_on_a_terminal, keeps_a_piped_stdout_plain_and_rings_the_keyboard_s_terminal) {
    struct piped_stdout_case {
        const char* name;
        launch how;
    };
    const piped_stdout_case cases[] = {
        {"stdin on the terminal as the shell leaves it", stdout_into_pipe()},
        {"stdin opened on the terminal for reading only", stdout_into_pipe_stdin_read_only()},
    };
    for (const piped_stdout_case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal_run run(DOVETAIL_PROGRAM, c.how);
        for (const action& a :
             {key("x"), key("M"), line("\n"), line("\n"), line("\n"), line("\n")}) {
            run.act(a);
        }
        run.finish();
        EXPECT_EQ(run.piped, title + ask_kind + "\nerror, try again\n" + ask_kind + "\n" +
                                 answered(male_prompts, {"", "", "", ""}) + male_defaults_report);
        EXPECT_EQ(run.output, "\a\r\n\r\n\r\n\r\n");
        expect_ending(run.status, exits(0));
        EXPECT_EQ(run.after.c_lflag, run.before.c_lflag) << "terminal mode not restored";
    }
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
        {"the key on a line of its own: its line end is no answer", "m\n45\n0.375\n0.5\n2.5\n",
         exits(0), start + "\n" + prompts_of_male + report_at_45(true, 0.375, 0.5, 2.5), ""},
        {"the key on a line of its own, ended with CR LF", "F\r\n45\r\n0.25\r\n0.3\r\n1.5\r\n",
         exits(0),
         start + "\n" + answered(female_prompts, {"", "", "", ""}) +
             report_at_45(false, 0.25, 0.3, 1.5),
         ""},
        {"rejected keys on lines of their own: each line end is a key too", "x\n7\r\nm\n45\n\n\n\n",
         exits(0),
         start + rejected_in_pipe + rejected_in_pipe + rejected_in_pipe + rejected_in_pipe +
             rejected_in_pipe + "\n" + prompts_of_male + report_at_45(true, 0.375, 0.5, 2.5),
         ""},
        {"input ends right after the key: every default", "m", exits(0),
         start + "\n" + prompts_of_male + male_defaults_report, ""},
        {"answers as a machinist writes them", "m45\n1/4\n0,3\n1-1/2 in\n", exits(0),
         start + "\n" + prompts_of_male + report_at_45(true, 0.25, 0.3, 1.5), ""},
        {"an ambiguous 1,234 keeps the default", "m1,234\n\n\n\n", exits(0),
         start + "\n" + prompts_of_male + male_defaults_report, ""},
        {"no input at all", "", exits(1), start + "\n", end_of_input_message},
        {"an escape sequence: a key per byte, so ESC [ F chooses female", "\x1b[F\n\n\n\n",
         exits(0),
         start + rejected_in_pipe + rejected_in_pipe + "\n" +
             answered(female_prompts, {"", "", "", ""}) + female_defaults_report,
         ""},
        {"input ends after rejected keys", "xy", exits(1),
         start + rejected_in_pipe + rejected_in_pipe + "\n", end_of_input_message},
        {"an angle of 0 gives no dovetail", "m0\n\n\n\n", exits(1), start + "\n" + prompts_of_male,
         "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not finite)\n"},
        {"an angle typed as inf gives no dovetail", "minf\n\n\n\n", exits(1),
         start + "\n" + prompts_of_male,
         "dovetail: a dovetail angle of inf deg gives no dovetail (its widths are not finite)\n"},
        {"a pin typed as inf: the inputs, not the angle", "m\n\ninf\n\n\n", exits(1),
         start + "\n" + prompts_of_male,
         "dovetail: the inputs give no dovetail (its widths are not finite)\n"},
        {"a measurement typed as nan: the inputs, not the angle", "f\n\n\n\nnan\n", exits(1),
         start + "\n" + answered(female_prompts, {"", "", "", ""}),
         "dovetail: the inputs give no dovetail (its widths are not finite)\n"},
    };
    run_piped_cases(DOVETAIL_PROGRAM, cases);
}

// 180 degrees gives finite widths: the flank's tangent is tiny, and the top
// width huge, positive for a male dovetail and negative for a female one.
// The report is written, and then the angle, which no dovetail has, is
// named, with status 1.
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
        expect_ending(result.status, exits(1));
        EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1),
                  "dovetail: the dovetail angle is 180 deg: no dovetail has it (it lies above 0 "
                  "and at most 90)\n");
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
