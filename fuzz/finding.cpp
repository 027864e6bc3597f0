// A failed check in a fuzz target, reported so that libFuzzer keeps the input as a finding.
// SPDX-License-Identifier: MIT
#include "finding.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// The process's own stderr, kept before any capture replaces the stream.
std::FILE* const real_stderr = stderr;

// Prints a text with its control bytes escaped, so a finding reads plainly.
void print_escaped(std::FILE* to, std::string_view text) {
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            std::fputs("\\\\", to);
        } else if (byte < 0x20 || byte >= 0x7f) {
            std::fprintf(to, "\\x%02x", byte);
        } else {
            std::fputc(ch, to);
        }
    }
}

}  // namespace

void fail(const char* what, std::string_view detail) {
    std::fprintf(real_stderr, "\nFUZZ CHECK FAILED: %s\n  detail: \"", what);
    print_escaped(real_stderr, detail);
    std::fputs("\"\n", real_stderr);
    std::fflush(real_stderr);
    std::abort();
}

}  // namespace fuzz
