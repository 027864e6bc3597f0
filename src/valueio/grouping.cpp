// The digit grouping vpr prints: a comma between every three integral digits of a decimal number.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstring>

#include "conversion.h"
#include "detail.h"

namespace valueio::detail {

namespace {

// The two digits of each number below 100, so that digits are written two at a time.
constexpr char digit_pairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Where the first comma goes: three characters left of the last ".", else
// two left of the last digit; -1 when the text has neither. A number's text
// holds at most one ".", so the first found is the last.
long first_insertion_point(const char* text, std::size_t length) {
    const void* point = std::memchr(text, '.', length);
    if (point != nullptr) {
        return static_cast<long>(static_cast<const char*>(point) - text) - 3;
    }
    for (std::size_t i = length; i-- > 0;) {
        if (is_digit(text[i])) {
            return static_cast<long>(i) - 2;
        }
    }
    return -1;
}

}  // namespace

std::size_t group_thousands(const char* text, std::size_t length, char* to) {
    // No comma goes first: a text whose first insertion point is at its
    // start or before it takes none.
    const long point = first_insertion_point(text, length);
    const std::size_t last_split = point > 0 ? static_cast<std::size_t>(point) : 0;
    char* at = to;
    std::size_t done = 0;
    for (std::size_t split = (last_split + 2) % 3 + 1; split <= last_split; split += 3) {
        if (is_digit(text[split - 1])) {
            std::memcpy(at, text + done, split - done);
            at += split - done;
            *at++ = ',';
            done = split;
        }
    }
    std::memcpy(at, text + done, length - done);
    at += length - done;
    *at = '\0';
    return static_cast<std::size_t>(at - to);
}

std::size_t write_grouped(std::uint64_t digits, int decimals, bool negative, char* to) {
    // Written from the right to end at the middle of `text`, so that one copy
    // of a fixed 32 bytes (at most 20 digits, 6 commas, the point and the
    // sign, then zeros) hands over the text and its terminator.
    constexpr std::size_t half = 32;
    char text[2 * half];
    std::memset(text + half, 0, half);
    char* at = text + half;
    int left = decimals;
    for (; left >= 2; left -= 2, digits /= 100) {
        at -= 2;
        std::memcpy(at, digit_pairs + 2 * (digits % 100), 2);
    }
    if (left == 1) {
        *--at = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (decimals > 0) {
        *--at = '.';
    }
    for (; digits >= 1000; digits /= 1000) {
        const auto group = digits % 1000;
        at -= 4;
        at[0] = ',';
        at[1] = static_cast<char>('0' + group / 100);
        std::memcpy(at + 2, digit_pairs + 2 * (group % 100), 2);
    }
    if (digits >= 10) {
        at -= 2;
        std::memcpy(at, digit_pairs + 2 * (digits % 100), 2);
        if (digits >= 100) {
            *--at = static_cast<char>('0' + digits / 100);
        }
    } else {
        *--at = static_cast<char>('0' + digits);
    }
    if (negative) {
        *--at = '-';
    }
    std::memcpy(to, at, half);
    return static_cast<std::size_t>(text + half - at);
}

}  // namespace valueio::detail
