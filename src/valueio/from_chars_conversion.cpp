// Number texts converted with std::from_chars, which knows no locale.
// SPDX-License-Identifier: MIT
//
// from_chars reads what strtod reads but for three things, handled here: it
// takes no "+", no "0x" in front of hexadecimal digits, and it reports a
// number beyond the range or too small for it alike, leaving the value
// alone. The text is one whole number, so the order of its magnitude tells
// the two apart.
#include <charconv>
#include <cstdint>
#include <system_error>

#include "detail.h"

namespace valueio::detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the value of a number text beyond the range of every floating
// type is large (else tiny): the place of its first significant digit,
// scaled to the exponent's base, plus its exponent. Hexadecimal digits
// count four binary places each.
bool is_large(const char* first, const char* last, bool hex) {
    const int digit_places = hex ? 4 : 1;
    const char exponent_letter = hex ? 'p' : 'e';
    std::int64_t place = 0;  // of the first significant digit, past the point
    bool significant = false;
    bool after_point = false;
    const char* at = first;
    for (; at != last && (at[0] | 0x20) != exponent_letter; ++at) {
        if (*at == '.') {
            after_point = true;
        } else if (!significant && *at == '0') {
            place -= after_point ? digit_places : 0;
        } else if (!after_point) {
            significant = true;
            place += digit_places;
        } else {
            significant = true;
        }
    }
    std::int64_t exponent = 0;
    if (at != last) {
        ++at;
        const bool negative = *at == '-';
        at += *at == '-' || *at == '+' ? 1 : 0;
        for (; at != last && is_digit(*at) && exponent < 1000000; ++at) {
            exponent = exponent * 10 + (*at - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    return place + exponent > 0;
}

template <typename T>
bool convert(const char* first, const char* last, T& value) {
    const bool negative = *first == '-';
    first += *first == '-' || *first == '+' ? 1 : 0;
    const bool hex = last - first > 1 && first[0] == '0' && (first[1] | 0x20) == 'x';
    first += hex ? 2 : 0;
    T converted{};
    const std::from_chars_result result = std::from_chars(
        first, last, converted, hex ? std::chars_format::hex : std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (is_large(first, last, hex)) {
            return false;
        }
        converted = 0;
    }
    value = negative ? -converted : converted;
    return true;
}

}  // namespace

bool convert_with_from_chars(const char* first, const char* last, double& value) {
    return convert(first, last, value);
}

bool convert_with_from_chars(const char* first, const char* last, float& value) {
    return convert(first, last, value);
}

}  // namespace valueio::detail
