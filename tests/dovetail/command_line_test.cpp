// Both programs started with arguments, through pipes: the help and the
// version, one-shot runs in each form, batches, and every refusal with its
// message and exit status.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_cases.h"
#include "program_runner.h"

#if !defined(DOVETAIL_PROGRAM) || !defined(DOVETAIL_TARGET_PROGRAM)
#error "DOVETAIL_PROGRAM and DOVETAIL_TARGET_PROGRAM must name the binaries"
#endif

namespace {

using namespace program_runner;

TEST(command_line, gives_what_each_command_line_asks_for) {
    const command_line_cases::batch_folder folder;
    run_command_cases({DOVETAIL_PROGRAM}, command_line_cases::byte_cases(), folder.path());
    run_command_cases({DOVETAIL_PROGRAM}, command_line_cases::dovetail_cases(DOVETAIL_PROGRAM),
                      folder.path());
    run_command_cases({DOVETAIL_TARGET_PROGRAM},
                      command_line_cases::target_cases(DOVETAIL_TARGET_PROGRAM), folder.path());
}

// The help goes to stdout, names every option, fits 80 columns, and is the
// same however it is asked for; it stops the command line where it stands.
TEST(command_line, helps_on_stdout) {
    struct help_case {
        const char* program;
        std::vector<std::string> options;
    };
    const std::vector<std::string> common = {
        "--output", "--batch",  "--help",  "--version", "-o,",     "-h,",
        "-V,",      "-m,",      "-f,",     "-a,",       "-p,",     "-H,",
        "--male",   "--female", "--angle", "--pin",     "--height"};
    const help_case programs[] = {
        {DOVETAIL_PROGRAM, {"Usage: dovetail\n", "--measurement", "-M,"}},
        {DOVETAIL_TARGET_PROGRAM, {"Usage: dovetail-target\n", "--top", "--bottom", "-t,", "-b,"}},
    };
    for (const help_case& c : programs) {
        SCOPED_TRACE(c.program);
        const piped_result help = run_through_pipes({c.program, "--help"}, "");
        expect_ending(help.status, exits(0));
        EXPECT_EQ(help.err, "");
        for (const std::vector<std::string>* names : {&common, &c.options}) {
            for (const std::string& name : *names) {
                EXPECT_NE(help.out.find(name), std::string::npos) << "no " << name;
            }
        }
        // Every line fits a terminal of 80 columns.
        for (std::size_t start = 0; start < help.out.size();) {
            const std::size_t end = help.out.find('\n', start);
            const std::string line = help.out.substr(start, end - start);
            EXPECT_LE(line.size(), 80u) << line;
            start = end == std::string::npos ? help.out.size() : end + 1;
        }
        for (const std::vector<std::string>& asked : std::vector<std::vector<std::string>>{
                 {c.program, "-h"}, {c.program, "--hel"}, {c.program, "-m", "--help", "--x"}}) {
            const piped_result again = run_through_pipes(asked, "");
            EXPECT_EQ(again.out, help.out) << asked.back();
            expect_ending(again.status, exits(0));
        }
    }
}

// On a terminal the command line sets up no screen and no key mode: the
// terminal shows what was typed, then what the same command line writes
// through pipes, and is left as it was. A batch typed at the terminal ends
// at Ctrl-D; its rows are reported before its bad row is named.
TEST(command_line, leaves_a_terminal_as_it_finds_it) {
    struct terminal_case {
        const char* name;
        const char* program;
        std::vector<std::string> arguments;
        std::string input;
        int exit_code;
    };
    const terminal_case cases[] = {
        {"a one-shot run", DOVETAIL_PROGRAM, {"--male", "-a", "45"}, "", 0},
        {"a one-shot run of dovetail-target", DOVETAIL_TARGET_PROGRAM, {"-f", "-b", "2"}, "", 0},
        {"a one-shot run as json", DOVETAIL_PROGRAM, {"-f", "-o", "json"}, "", 0},
        {"a refused command line", DOVETAIL_PROGRAM, {"--x"}, "", 2},
        {"the help", DOVETAIL_TARGET_PROGRAM, {"--help"}, "", 0},
        {"a batch typed in", DOVETAIL_PROGRAM, {"--batch"}, "kind,pin\nm,0.25\nf,x\n", 1},
    };
    for (const terminal_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> command = {c.program};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const piped_result piped = run_through_pipes(command, c.input);
        launch how;
        how.arguments = c.arguments;
        terminal_run run(c.program, how);
        if (!c.input.empty()) {
            run.type(c.input + "\x04");
        }
        run.finish();
        EXPECT_EQ(run.output, as_on_terminal(c.input + piped.out + piped.err));
        expect_ending(run.status, exits(c.exit_code));
        EXPECT_EQ(run.after.c_lflag, run.before.c_lflag) << "terminal mode not restored";
    }
}

}  // namespace
