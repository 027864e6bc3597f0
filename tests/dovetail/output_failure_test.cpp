// Both programs through a standard output that takes nothing, in the dialogue
// and on the command line: a report that could not be written is a failure,
// told on stderr, never a success.
// SPDX-License-Identifier: MIT
#include <signal.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "program_runner.h"

#if !defined(DOVETAIL_PROGRAM) || !defined(DOVETAIL_TARGET_PROGRAM)
#error "DOVETAIL_PROGRAM and DOVETAIL_TARGET_PROGRAM must name the binaries"
#endif

namespace {

using namespace program_runner;

// Batches that name every input, so that nothing but the failure is said.
const char* const dovetail_rows =
    "kind,angle,pin,height,measurement\nm,60,0.375,0.5,2.5\nf,60,0.375,0.5,1.0283\n";
const char* const target_rows = "kind,edge,width,angle,pin,height\nm,t,2,60,0.375,0.5\n";

TEST(output_failure, is_reported_on_stderr_with_status_1) {
    struct program_case {
        const char* program;
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
    };
    // Enough rows that stdio has written some before a write fails.
    std::string many_rows = "kind,angle,pin,height,measurement\n";
    for (int i = 0; i < 2000; ++i) {
        many_rows += "m,60,0.375,0.5,2.5\n";
    }
    const program_case programs[] = {
        {DOVETAIL_PROGRAM, "dovetail", {}, "m\n\n\n\n\n"},
        {DOVETAIL_PROGRAM, "dovetail", {"--male"}, ""},
        {DOVETAIL_PROGRAM, "dovetail", {"--female", "--output=csv"}, ""},
        {DOVETAIL_PROGRAM, "dovetail", {"--batch"}, dovetail_rows},
        {DOVETAIL_PROGRAM, "dovetail", {"--batch", "-o", "json"}, dovetail_rows},
        {DOVETAIL_PROGRAM, "dovetail", {"--batch", "-o", "json"}, many_rows},
        {DOVETAIL_PROGRAM, "dovetail", {"--help"}, ""},
        {DOVETAIL_PROGRAM, "dovetail", {"--version"}, ""},
        {DOVETAIL_TARGET_PROGRAM, "dovetail-target", {}, "mt\n\n\n\n"},
        {DOVETAIL_TARGET_PROGRAM, "dovetail-target", {"-m", "-t", "2"}, ""},
        {DOVETAIL_TARGET_PROGRAM, "dovetail-target", {"--batch"}, target_rows},
    };
    struct sink_case {
        const char* name;
        stdout_sink sink;
        int reason;  // the errno the message names; 0: killed by SIGPIPE
    };
    const sink_case sinks[] = {
        {"the full device", stdout_sink::full_device, ENOSPC},
        {"a closed stdout", stdout_sink::closed, EBADF},
        {"a closed pipe, SIGPIPE ignored", stdout_sink::broken_pipe_sigpipe_ignored, EPIPE},
        {"a closed pipe, SIGPIPE at its default", stdout_sink::broken_pipe, 0},
    };
    for (const program_case& p : programs) {
        for (const sink_case& s : sinks) {
            std::vector<std::string> command = {p.program};
            std::string name = p.name;
            for (const std::string& argument : p.arguments) {
                command.push_back(argument);
                name += " " + argument;
            }
            SCOPED_TRACE(name + " into " + s.name);
            const piped_result result = run_through_pipes(command, p.input, s.sink);
            if (s.reason == 0) {
                expect_ending(result.status, killed_by(SIGPIPE));
                EXPECT_EQ(result.err, "");
            } else {
                expect_ending(result.status, exits(1));
                EXPECT_EQ(result.err, std::string(p.name) + ": cannot write to standard output: " +
                                          std::strerror(s.reason) + "\n");
            }
            EXPECT_EQ(result.out, "");
        }
    }
}

}  // namespace
