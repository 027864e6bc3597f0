// The value prompter: vin shows a prompt with its default, reads one answer line and stores the
// value read.
// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <valueio/valueio.h>
#include "detail.h"

namespace valueio {
namespace {

// Room for the longest answer kept and its terminator.
constexpr std::size_t answer_capacity = string_buffer_size;

// Reads one line from stdin into `line`: its first 39 characters are kept,
// the rest of the line is read and dropped, and a closing "\n" or "\r\n" is
// removed. The end of input before any character gives an empty line.
void read_answer(char (&line)[answer_capacity]) {
    std::fflush(stdout);
    std::size_t kept = 0;
    std::size_t read = 0;
    int c = std::getc(stdin);
    for (; c != EOF && c != '\n'; c = std::getc(stdin), ++read) {
        if (kept < answer_capacity - 1) {
            line[kept++] = static_cast<char>(c);
        }
    }
    if (c == '\n' && kept == read && kept > 0 && line[kept - 1] == '\r') {
        --kept;
    }
    line[kept] = '\0';
}

// The default truncated toward zero to a whole number, as its low 64 bits;
// 0 for a default outside the signed 64-bit range or not finite.
std::uint64_t whole_default(double def) {
    if (!(def >= -0x1p63 && def < 0x1p63)) {
        return 0;
    }
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(def));
}

// Every type's variable, as the default holder that vpr shows.
union holder {
    char c;
    std::int16_t s;
    std::uint16_t us;
    std::int32_t l;
    std::uint32_t ul;
    float f;
    double d;
};

// The default converted to the type of the code: integers keep the low bits
// of its whole part (two's complement), a float is the nearest single.
holder convert_default(int code, double def) {
    holder h{};
    const std::uint64_t whole = whole_default(def);
    switch (code) {
    case 0: h.c = static_cast<char>(static_cast<unsigned char>(whole)); break;
    case 2:
    case 4: h.s = static_cast<std::int16_t>(static_cast<std::uint16_t>(whole)); break;
    case 3:
    case 5: h.us = static_cast<std::uint16_t>(whole); break;
    case 6: h.l = static_cast<std::int32_t>(static_cast<std::uint32_t>(whole)); break;
    case 7: h.ul = static_cast<std::uint32_t>(whole); break;
    case 8: h.f = static_cast<float>(def); break;
    default: h.d = def; break;
    }
    return h;
}

// Stores a holder's value into the caller's variable of the code's type.
void store(int code, const holder& h, void* target) {
    switch (code) {
    case 0: *static_cast<char*>(target) = h.c; break;
    case 2:
    case 4: *static_cast<std::int16_t*>(target) = h.s; break;
    case 3:
    case 5: *static_cast<std::uint16_t*>(target) = h.us; break;
    case 6: *static_cast<std::int32_t*>(target) = h.l; break;
    case 7: *static_cast<std::uint32_t*>(target) = h.ul; break;
    case 8: *static_cast<float*>(target) = h.f; break;
    default: *static_cast<double*>(target) = h.d; break;
    }
}

// Reads the leading whole number of the answer into the holder when it lies
// within the range of the code's type (a negative one never suits an
// unsigned type, though "-0" reads as 0).
bool scan_integer(const char* answer, int code, holder& h) {
    static const long long lowest[8] = {0, 0, INT16_MIN, 0, INT16_MIN, 0, INT32_MIN, 0};
    static const long long highest[8] = {0,         0,          INT16_MAX, UINT16_MAX,
                                         INT16_MAX, UINT16_MAX, INT32_MAX, UINT32_MAX};
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(answer, &end, 10);
    if (end == answer || errno == ERANGE || n < lowest[code] || n > highest[code]) {
        return false;
    }
    switch (code) {
    case 2:
    case 4: h.s = static_cast<std::int16_t>(n); break;
    case 3:
    case 5: h.us = static_cast<std::uint16_t>(n); break;
    case 6: h.l = static_cast<std::int32_t>(n); break;
    default: h.ul = static_cast<std::uint32_t>(n); break;
    }
    return true;
}

// Reads the leading floating number of the answer into the holder; an
// overflow of the type's range counts as no number, an underflow stands.
bool scan_floating(const char* answer, int code, holder& h) {
    char* end = nullptr;
    errno = 0;
    if (code == 8) {
        h.f = std::strtof(answer, &end);
        return end != answer && !(errno == ERANGE && std::isinf(h.f));
    }
    h.d = std::strtod(answer, &end);
    return end != answer && !(errno == ERANGE && std::isinf(h.d));
}

// Reads the answer as the code's type; false when it yields no value.
bool scan(const char* answer, int code, holder& h) {
    if (code == 0) {
        h.c = answer[0];
        return answer[0] != '\0';
    }
    return code >= 8 ? scan_floating(answer, code, h) : scan_integer(answer, code, h);
}

// A string prompt: the caller's string is the default, a non-empty answer replaces it.
void prompt_string(char* target) {
    std::fputs(target, stdout);
    std::fputs("] ? ", stdout);
    char answer[answer_capacity];
    read_answer(answer);
    if (answer[0] != '\0') {
        std::memcpy(target, answer, std::strlen(answer) + 1);
    }
}

}  // namespace

void vin(const char* label, void* target, const char* conv, double def, const char* units) {
    std::fputs(label, stdout);
    std::fputs(" [", stdout);
    const int code = cf(conv);
    if (code < 0 || code > 9) {
        std::fputs("VIN ERROR\n", stdout);
        return;
    }
    if (code == 1) {
        prompt_string(static_cast<char*>(target));
        return;
    }
    const holder shown = convert_default(code, def);
    vpr("", &shown, conv);
    if (*units != '\0') {
        std::fputc(' ', stdout);
        std::fputs(units, stdout);
    }
    std::fputs("] ? ", stdout);
    char answer[answer_capacity];
    read_answer(answer);
    holder answered{};
    store(code, scan(answer, code, answered) ? answered : shown, target);
}

}  // namespace valueio
