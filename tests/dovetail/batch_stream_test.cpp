// A batch through pipes, as a program at the other end meets it: each row's
// record comes out before the next row goes in, so that a batch can be fed
// a row at a time and answer each.
// SPDX-License-Identifier: MIT
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "program_runner.h"

#ifndef DOVETAIL_PROGRAM
#error "DOVETAIL_PROGRAM must name the binary"
#endif

namespace {

using namespace program_runner;

// Reads from `from` until `got` holds `lines` whole lines, or the patience
// limit passes.
bool await_lines(int from, std::string& got, std::size_t lines) {
    const long long deadline = now_ms() + patience_ms;
    while (static_cast<std::size_t>(std::count(got.begin(), got.end(), '\n')) < lines) {
        const long long left = deadline - now_ms();
        pollfd ready{from, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

TEST(batch_stream, answers_each_row_before_the_next_comes) {
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        for (const int end : {input[0], input[1], output[0], output[1]}) {
            close(end);
        }
        exec_command({DOVETAIL_PROGRAM, "--batch"});
    }
    close(input[0]);
    close(output[1]);
    // Each line sent, and how the record it answers begins.
    struct step {
        std::string line;
        std::string record;
    };
    const step steps[] = {
        {"kind,angle,pin,height,measurement\n", "kind,angle,pin,height,measurement,top,"},
        {"m,60,0.375,0.5,2.5\n", "male,60,0.375,0.5,2.5,2.0528312163512954,"},
        {"\n", ""},
        {"\"f\",60,0.375,0.5,1.0283\r\n", "female,60,0.375,0.5,1.0283,1.4754687836487044,"},
    };
    std::string got;
    std::size_t lines = 0;
    for (const step& s : steps) {
        SCOPED_TRACE("after " + s.line);
        ASSERT_EQ(write(input[1], s.line.data(), s.line.size()),
                  static_cast<ssize_t>(s.line.size()));
        if (s.record.empty()) {
            continue;  // a blank line gives no record
        }
        ++lines;
        ASSERT_TRUE(await_lines(output[0], got, lines)) << "only this came: " << got;
        const std::size_t last = got.rfind('\n', got.size() - 2);
        EXPECT_EQ(got.substr(last == std::string::npos ? 0 : last + 1, s.record.size()), s.record);
    }
    close(input[1]);
    EXPECT_FALSE(await_lines(output[0], got, lines + 1)) << "more came: " << got;
    close(output[0]);
    expect_ending(reap(program, now_ms() + patience_ms), exits(0));
}

}  // namespace
