// Points C stdio's stdin, stdout and stderr at memory for one fuzz input.
// SPDX-License-Identifier: MIT
#include "stdio_capture.h"

#include <cstdlib>

namespace fuzz {

namespace {

// The process's real stderr, kept for messages written while it is replaced.
FILE* real_stderr = stderr;

// Opens a stream that reads the bytes; an empty input reads as /dev/null,
// since fmemopen wants at least one byte.
FILE* open_input(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return std::fopen("/dev/null", "r");
    }
    return fmemopen(const_cast<std::uint8_t*>(data), size, "r");
}

// Prints a text with its control bytes escaped, so a finding reads plainly.
void print_escaped(FILE* to, std::string_view text) {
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

StdioCapture::StdioCapture(const std::uint8_t* data, std::size_t size)
    : saved_in_(stdin), saved_out_(stdout), saved_err_(stderr) {
    FILE* in = open_input(data, size);
    FILE* out = open_memstream(&out_text_, &out_size_);
    FILE* err = open_memstream(&err_text_, &err_size_);
    if (in == nullptr || out == nullptr || err == nullptr) {
        std::fputs("fuzz: cannot open the memory streams\n", real_stderr);
        std::abort();
    }
    stdin = in;
    stdout = out;
    stderr = err;
}

StdioCapture::~StdioCapture() {
    std::fclose(stdin);
    std::fclose(stdout);
    std::fclose(stderr);
    stdin = saved_in_;
    stdout = saved_out_;
    stderr = saved_err_;
    std::free(out_text_);
    std::free(err_text_);
}

std::string_view StdioCapture::out() {
    std::fflush(stdout);
    return {out_text_, out_size_};
}

std::string_view StdioCapture::err() {
    std::fflush(stderr);
    return {err_text_, err_size_};
}

std::size_t StdioCapture::consumed() {
    const long position = std::ftell(stdin);
    return position < 0 ? 0 : static_cast<std::size_t>(position);
}

void fail(const char* what, std::string_view detail) {
    std::fprintf(real_stderr, "\nFUZZ CHECK FAILED: %s\n  detail: \"", what);
    print_escaped(real_stderr, detail);
    std::fputs("\"\n", real_stderr);
    std::fflush(real_stderr);
    std::abort();
}

}  // namespace fuzz
