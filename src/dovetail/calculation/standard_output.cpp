// Checks that a run's output reached standard output.
// SPDX-License-Identifier: MIT
#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "diagnostics.h"

namespace dovetail {

namespace {

int remembered_reason = 0;

}  // namespace

void remember_write_error(int reason) {
    if (remembered_reason == 0) {
        remembered_reason = reason;
    }
}

// The flush tells the reason; an error of an earlier write that left nothing
// to flush leaves the stream's error state, with the reason already gone.
int check_standard_output(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        return status;
    }
    const int reason = remembered_reason != 0 ? remembered_reason : errno;
    error(std::string("cannot write to standard output: ") +
          (reason != 0 ? std::strerror(reason) : "write error"));
    return 1;
}

}  // namespace dovetail
