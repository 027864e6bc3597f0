// Feeds C stdio's stdin and keeps what is printed on stdout and stderr: memory streams where the
// C library allows, temporary files behind file descriptors 0, 1 and 2 elsewhere.
// SPDX-License-Identifier: MIT
#include "stdio_capture.h"

#include <cstdio>
#include <cstdlib>

#if !defined(__GLIBC__)
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif
#endif

namespace stdio_capture {

#if defined(__GLIBC__)

// glibc's stdin, stdout and stderr are plain variables: they point at memory
// streams while a capture lives.
struct capture::streams {
    std::FILE* saved[3];
    char* out_text = nullptr;
    std::size_t out_size = 0;
    char* err_text = nullptr;
    std::size_t err_size = 0;
};

capture::capture(std::string_view input) : input_(input), streams_(new streams) {
    streams& s = *streams_;
    std::fflush(stdout);
    std::fflush(stderr);
    s.saved[0] = stdin;
    s.saved[1] = stdout;
    s.saved[2] = stderr;
    // fmemopen wants at least one byte: an empty input reads as /dev/null.
    std::FILE* in =
        input_.empty() ? std::fopen("/dev/null", "r") : fmemopen(input_.data(), input_.size(), "r");
    std::FILE* out = open_memstream(&s.out_text, &s.out_size);
    std::FILE* err = open_memstream(&s.err_text, &s.err_size);
    if (in == nullptr || out == nullptr || err == nullptr) {
        std::fputs("stdio_capture: cannot open the memory streams\n", stderr);
        std::abort();
    }
    stdin = in;
    stdout = out;
    stderr = err;
}

capture::~capture() {
    std::fclose(stdin);
    std::fclose(stdout);
    std::fclose(stderr);
    stdin = streams_->saved[0];
    stdout = streams_->saved[1];
    stderr = streams_->saved[2];
    std::free(streams_->out_text);
    std::free(streams_->err_text);
}

std::string_view capture::printed() {
    std::fflush(stdout);
    return {streams_->out_text, streams_->out_size};
}

std::string_view capture::errors() {
    std::fflush(stderr);
    return {streams_->err_text, streams_->err_size};
}

#else

// File descriptors 0, 1 and 2 point at temporary files while a capture
// lives; the process's own are kept as duplicates.
struct capture::streams {
    std::FILE* files[3];
    int saved[3];
};

namespace {

// The whole of a temporary file, its offset left where it was, so that
// writing through the descriptor that shares it goes on at its end.
std::string contents(std::FILE* file) {
    const int fd = fileno(file);
    const auto end = lseek(fd, 0, SEEK_CUR);
    lseek(fd, 0, SEEK_SET);
    std::string text;
    char block[4096];
    for (auto got = read(fd, block, sizeof block); got > 0; got = read(fd, block, sizeof block)) {
        text.append(block, static_cast<std::size_t>(got));
    }
    lseek(fd, end, SEEK_SET);
    return text;
}

}  // namespace

capture::capture(std::string_view input) : input_(input), streams_(new streams) {
    streams& s = *streams_;
    for (std::FILE*& file : s.files) {
        file = std::tmpfile();
        if (file == nullptr) {
            std::fputs("stdio_capture: no temporary file\n", stderr);
            std::abort();
        }
    }
    std::fwrite(input_.data(), 1, input_.size(), s.files[0]);
    std::fflush(s.files[0]);
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) {
        s.saved[fd] = dup(fd);
        dup2(fileno(s.files[fd]), fd);
    }
    // Drops whatever stdin buffered before and starts at the input.
    std::fseek(stdin, 0, SEEK_SET);
    std::clearerr(stdin);
}

capture::~capture() {
    streams& s = *streams_;
    // Reading stdin to its end leaves nothing of the input in its buffer.
    while (std::getc(stdin) != EOF) {
    }
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) {
        dup2(s.saved[fd], fd);
        close(s.saved[fd]);
        std::fclose(s.files[fd]);
    }
    std::clearerr(stdin);
}

std::string_view capture::printed() {
    std::fflush(stdout);
    kept_ = contents(streams_->files[1]);
    return kept_;
}

std::string_view capture::errors() {
    std::fflush(stderr);
    kept_ = contents(streams_->files[2]);
    return kept_;
}

#endif

std::size_t capture::consumed() {
    const long position = std::ftell(stdin);
    return position < 0 ? 0 : static_cast<std::size_t>(position);
}

}  // namespace stdio_capture
