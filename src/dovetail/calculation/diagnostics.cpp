// "program: message" on stderr, the one way every diagnostic is written.
// SPDX-License-Identifier: MIT
#include "diagnostics.h"

#include <cstdio>

namespace dovetail {

namespace {

const char* name = "dovetail";

}  // namespace

void set_program_name(const char* program) { name = program; }

const char* program_name() { return name; }

void error(std::string_view message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %.*s\n", name, static_cast<int>(message.size()), message.data());
}

void error_at(std::string_view file, long line, std::string_view message) {
    error(quoted(file) + ":" + std::to_string(line) + ": " + std::string(message));
}

std::string quoted(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace dovetail
