// Runs code with stdin fed from a given text and stdout captured byte for byte.
// SPDX-License-Identifier: MIT
#ifndef VALUEIO_TESTS_CONSOLE_CAPTURE_H
#define VALUEIO_TESTS_CONSOLE_CAPTURE_H

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <string>
#include <utility>

#include <valueio/valueio.h>

// The console a call of vin or vpr saw: what it printed, and what it left
// of its input.
struct console_result {
    std::string printed;
    std::string left;
};

// Fixture whose run() swaps fds 0 and 1 for temporary files around one
// piece of code, so that test failures are still reported on the real stdout.
class ConsoleTest : public ::testing::Test {
protected:
    template <typename Body>
    console_result run(const std::string& input, Body&& body) {
        std::FILE* in = std::tmpfile();
        std::FILE* out = std::tmpfile();
        if (in == nullptr || out == nullptr) {
            ADD_FAILURE() << "no temporary file";
            return {};
        }
        std::fwrite(input.data(), 1, input.size(), in);
        std::fflush(in);
        std::fflush(stdout);
        const int saved_in = dup(0);
        const int saved_out = dup(1);
        dup2(fileno(in), 0);
        dup2(fileno(out), 1);
        // Drops whatever stdin buffered before and starts at the text.
        std::fseek(stdin, 0, SEEK_SET);
        std::clearerr(stdin);
        std::forward<Body>(body)();
        console_result result;
        for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
            result.left += static_cast<char>(c);
        }
        std::fflush(stdout);
        dup2(saved_out, 1);
        dup2(saved_in, 0);
        close(saved_in);
        close(saved_out);
        std::clearerr(stdin);
        result.printed = contents(out);
        std::fclose(in);
        std::fclose(out);
        return result;
    }

    // What vpr prints for one value.
    std::string printed(const char* label, const void* value, const char* conv) {
        return run("", [&] { valueio::vpr(label, value, conv); }).printed;
    }

private:
    static std::string contents(std::FILE* file) {
        std::string text;
        std::fseek(file, 0, SEEK_SET);
        char block[4096];
        for (std::size_t got = 0; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
            text.append(block, got);
        }
        return text;
    }
};

#endif  // VALUEIO_TESTS_CONSOLE_CAPTURE_H
