// The Windows programs under Wine started with arguments, through pipes:
// every command-line case the Linux programs are tested with gives the same
// stdout, stderr and exit status once CR LF line ends are read as LF, and so
// do the help and the version.
// SPDX-License-Identifier: MIT
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_cases.h"
#include "program_runner.h"

#if !defined(DOVETAIL_LINUX_PROGRAM) || !defined(DOVETAIL_WINDOWS_PROGRAM) || \
    !defined(TARGET_LINUX_PROGRAM) || !defined(TARGET_WINDOWS_PROGRAM) || !defined(WINE_PROGRAM)
#error "the Linux and Windows programs and Wine must be named"
#endif

namespace {

using namespace program_runner;

TEST(WindowsCommandLine, GivesWhatTheLinuxProgramsAreTestedFor) {
    const command_line_cases::batch_folder folder;
    run_command_cases({WINE_PROGRAM, DOVETAIL_WINDOWS_PROGRAM},
                      command_line_cases::dovetail_cases(DOVETAIL_LINUX_PROGRAM), folder.path(),
                      lf_line_ends, 2);
    run_command_cases({WINE_PROGRAM, TARGET_WINDOWS_PROGRAM},
                      command_line_cases::target_cases(TARGET_LINUX_PROGRAM), folder.path(),
                      lf_line_ends, 2);
}

TEST(WindowsCommandLine, HelpsAsTheLinuxProgramsDo) {
    struct program_pair {
        const char* linux_program;
        const char* windows_program;
    };
    const program_pair pairs[] = {{DOVETAIL_LINUX_PROGRAM, DOVETAIL_WINDOWS_PROGRAM},
                                  {TARGET_LINUX_PROGRAM, TARGET_WINDOWS_PROGRAM}};
    for (const program_pair& p : pairs) {
        SCOPED_TRACE(p.windows_program);
        const piped_result on_linux = run_through_pipes({p.linux_program, "--help"}, "");
        const piped_result on_windows =
            run_through_pipes({WINE_PROGRAM, p.windows_program, "--help"}, "");
        EXPECT_EQ(lf_line_ends(on_windows.out), on_linux.out);
        EXPECT_EQ(on_windows.err, "");
        expect_ending(on_windows.status, exits(0));
    }
}

}  // namespace
