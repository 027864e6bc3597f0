// Feeds C stdio's stdin and keeps what is printed on stdout and stderr: the one capture of the
// tests and the fuzz targets.
// SPDX-License-Identifier: MIT
//
// Where the C library lets its streams be pointed elsewhere (glibc), they
// are pointed at memory: no file descriptor changes, so a sanitizer's report
// still reaches the real stderr, and a fuzz target pays no system call. On
// other systems (Windows) file descriptors 0, 1 and 2 are pointed at
// temporary files instead.
#ifndef DOVETAIL_TESTS_STDIO_CAPTURE_H
#define DOVETAIL_TESTS_STDIO_CAPTURE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace stdio_capture {

// While alive, stdin reads `input` and then its end, and what is written to
// stdout and stderr is kept. The destructor puts the process's own streams
// back.
class capture {
public:
    explicit capture(std::string_view input = {});
    ~capture();
    capture(const capture&) = delete;
    capture& operator=(const capture&) = delete;

    // Everything written to stdout, and to stderr, so far; valid until the
    // next output or call.
    std::string_view printed();
    std::string_view errors();
    // How many input bytes stdin has handed out so far.
    std::size_t consumed();

private:
    struct streams;  // the system's own, in stdio_capture.cpp
    std::string input_;
    std::string kept_;  // what printed() or errors() read back, where not in memory already
    std::unique_ptr<streams> streams_;
};

// What a piece of code printed on stdout, and what it left of its input.
struct result {
    std::string printed;
    std::string left;
};

// Runs `body` with stdin reading `input`.
template <typename Body>
result run(std::string_view input, Body&& body) {
    capture io(input);
    std::forward<Body>(body)();
    const std::size_t consumed = io.consumed();
    return {std::string(io.printed()), std::string(input.substr(consumed))};
}

}  // namespace stdio_capture

#endif  // DOVETAIL_TESTS_STDIO_CAPTURE_H
