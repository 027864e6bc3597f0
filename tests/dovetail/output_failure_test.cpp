// Both programs through a standard output that takes nothing: a report that
// could not be written is a failure, told on stderr, never a success.
// SPDX-License-Identifier: MIT
#include <signal.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "program_runner.h"

#if !defined(DOVETAIL_PROGRAM) || !defined(DOVETAIL_TARGET_PROGRAM)
#error "DOVETAIL_PROGRAM and DOVETAIL_TARGET_PROGRAM must name the binaries"
#endif

namespace {

using namespace program_runner;

TEST(output_failure, is_reported_on_stderr_with_status_1) {
    struct program_case {
        const char* program;
        const char* name;
        const char* every_default;
    };
    const program_case programs[] = {
        {DOVETAIL_PROGRAM, "dovetail", "m\n\n\n\n\n"},
        {DOVETAIL_TARGET_PROGRAM, "dovetail-target", "mt\n\n\n\n"},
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
            SCOPED_TRACE(std::string(p.name) + " into " + s.name);
            const piped_result result = run_through_pipes({p.program}, p.every_default, s.sink);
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
