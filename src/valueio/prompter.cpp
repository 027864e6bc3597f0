// The value prompter: vin shows a prompt with its default, reads one answer line and stores the
// value read.
// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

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

// The default converted to the variable's type: an integer keeps the low
// bits of its whole part (two's complement), a float is the nearest single.
template <typename T>
T converted_default(double def) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(def);
    } else {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(whole_default(def)));
    }
}

// Reads the leading whole number of the answer when it lies within the
// type's range (a negative one never suits an unsigned type, though "-0"
// reads as 0).
template <typename T>
bool scan_integer(const char* answer, T& value) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(answer, &end, 10);
    if (end == answer || errno == ERANGE ||
        n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        n > static_cast<long long>(std::numeric_limits<T>::max())) {
        return false;
    }
    value = static_cast<T>(n);
    return true;
}

// Reads the answer as the variable's type; false when it yields no value: a
// float or double as read_float and read_double read it, an ambiguous
// "1,234" and one beyond the type's range included.
template <typename T>
bool scan(const char* answer, T& value) {
    if constexpr (std::is_same_v<T, char>) {
        value = answer[0];
        return answer[0] != '\0';
    } else if constexpr (std::is_floating_point_v<T>) {
        const std::size_t size = std::strlen(answer);
        number_reading<T> read{};
        if constexpr (std::is_same_v<T, float>) {
            read = read_float(answer, size, read_mode::prefix);
        } else {
            read = read_double(answer, size, read_mode::prefix);
        }
        value = read.value;
        return read.status == number_status::number;
    } else {
        return scan_integer(answer, value);
    }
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

// Closes a prompt after its default: " units] ? ", or "] ? " without units.
void put_closing(const char* units) {
    if (*units != '\0') {
        std::fputc(' ', stdout);
        std::fputs(units, stdout);
    }
    std::fputs("] ? ", stdout);
}

// Any other prompt: the default shown by vpr, the units, the answer.
template <typename T>
void prompt_value(T* target, const char* conv, double def, const char* units) {
    const T shown = converted_default<T>(def);
    vpr("", static_cast<const void*>(&shown), conv);
    put_closing(units);
    char answer[answer_capacity];
    read_answer(answer);
    T answered{};
    *target = scan(answer, answered) ? answered : shown;
}

// vin, for a variable of `variable_code`'s type unless that is unchecked.
void prompt(const char* label, void* target, int variable_code, const char* conv, double def,
            const char* units) {
    std::fputs(label, stdout);
    std::fputs(" [", stdout);
    const int code = detail::printable_code(conv);
    if (code < 0 ||
        (variable_code != detail::unchecked && !detail::same_variable(code, variable_code))) {
        std::fputs("VIN ERROR\n", stdout);
        return;
    }
    detail::with_variable(code, [&](auto v) {
        using T = typename decltype(v)::type;
        if constexpr (std::is_array_v<T>) {
            prompt_string(static_cast<char*>(target));
        } else {
            prompt_value(static_cast<T*>(target), conv, def, units);
        }
    });
}

}  // namespace

void vin(const char* label, void* target, const char* conv, double def, const char* units) {
    prompt(label, target, detail::unchecked, conv, def, units);
}

namespace detail {

void vin_checked(const char* label, void* target, int variable_code, const char* conv, double def,
                 const char* units) {
    prompt(label, target, variable_code, conv, def, units);
}

}  // namespace detail

}  // namespace valueio
