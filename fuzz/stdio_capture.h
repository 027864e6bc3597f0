// Points C stdio's stdin, stdout and stderr at memory for one fuzz input.
// SPDX-License-Identifier: MIT
#ifndef FUZZ_STDIO_CAPTURE_H
#define FUZZ_STDIO_CAPTURE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace fuzz {

// While alive, stdin reads the given bytes (then end of input), and what the
// code under test writes to stdout and stderr is kept in memory. The
// destructor puts the process's own streams back.
class StdioCapture {
public:
    StdioCapture(const std::uint8_t* data, std::size_t size);
    ~StdioCapture();
    StdioCapture(const StdioCapture&) = delete;
    StdioCapture& operator=(const StdioCapture&) = delete;

    // Everything written to stdout so far.
    std::string_view out();
    // Everything written to stderr so far.
    std::string_view err();
    // How many input bytes stdin has handed out so far.
    std::size_t consumed();

private:
    FILE* saved_in_;
    FILE* saved_out_;
    FILE* saved_err_;
    char* out_text_ = nullptr;
    std::size_t out_size_ = 0;
    char* err_text_ = nullptr;
    std::size_t err_size_ = 0;
};

// Writes the message and the input's bytes (escaped) to the real stderr and
// aborts, so that libFuzzer records the input as a finding.
[[noreturn]] void fail(const char* what, std::string_view detail);

}  // namespace fuzz

#endif  // FUZZ_STDIO_CAPTURE_H
