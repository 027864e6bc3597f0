// "program: message" on stderr, the one way every diagnostic is written.
// SPDX-License-Identifier: MIT
#include "diagnostics.h"

#include <cerrno>
#include <cstdio>

#include "standard_output.h"
#include "utf8.h"

namespace dovetail {

namespace {

const char* name = "dovetail";
bool buffered = false;
char stderr_buffer[1 << 16];

}  // namespace

void set_program_name(const char* program) { name = program; }

const char* program_name() { return name; }

void begin_buffered_diagnostics() {
    std::fflush(stderr);
    std::setvbuf(stderr, stderr_buffer, _IOFBF, sizeof stderr_buffer);
    buffered = true;
}

// A failed flush of stdout keeps its reason for the run's last check.
void end_buffered_diagnostics() {
    errno = 0;
    if (std::fflush(stdout) != 0) {
        remember_write_error(errno);
    }
    std::fflush(stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    buffered = false;
}

void error(std::string_view message) {
    if (!buffered) {
        std::fflush(stdout);
    }
    std::fprintf(stderr, "%s: %.*s\n", name, static_cast<int>(message.size()), message.data());
}

void error_at(std::string_view file, long line, std::string_view message) {
    error(quoted(file) + ":" + std::to_string(line) + ": " + std::string(message));
}

// Every byte that is not part of a printable character is written as \xHH:
// the C0 controls and DEL, the UTF-8 forms of the C1 controls (U+009B is
// a CSI), and bytes that are no well-formed UTF-8.
std::string quoted(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    const auto escape = [&](unsigned char byte) {
        shown += "\\x";
        shown += digits[byte >> 4];
        shown += digits[byte & 0xF];
    };
    while (!text.empty()) {
        const std::size_t length = utf8_length(text);
        const std::string_view character = text.substr(0, length);
        const auto byte = static_cast<unsigned char>(text[0]);
        if (length == 0 || byte < 0x20 || byte == 0x7F || is_c1_control(character)) {
            for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i) {
                escape(static_cast<unsigned char>(text[i]));
            }
            text.remove_prefix(length == 0 ? 1 : length);
        } else {
            shown += character;
            text.remove_prefix(length);
        }
    }
    return shown;
}

}  // namespace dovetail
