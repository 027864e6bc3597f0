// Reading a number as a machinist writes it: decimals, fractions, mixed numbers, a decimal comma
// and, in an answer, vpr's own digit grouping.
// SPDX-License-Identifier: MIT
//
// The forms are told apart by the characters after the first run of digits:
// a slash makes a fraction, a blank or hyphen with digits and a slash a
// mixed number, a comma a decimal comma or a grouping; anything else is a
// decimal number, read as strtod reads it in the C locale. Whatever form it
// is, a decimal text is finally converted by one of the two conversions of
// detail.h, so the same digits always give the same value.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "detail.h"

#ifndef VALUEIO_READ_WITH_STRTOD
#define VALUEIO_READ_WITH_STRTOD 0
#endif

#if !VALUEIO_READ_WITH_STRTOD
#include <charconv>
#include <system_error>
#endif

#if defined(__GNUC__)
#define VALUEIO_OUT_OF_LINE __attribute__((noinline))
#else
#define VALUEIO_OUT_OF_LINE
#endif

namespace valueio {
namespace {

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }
bool is_hex_digit(char c) { return is_digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text being read: a cursor and the end; peek() gives a NUL past the end.
struct cursor {
    const char* at;
    const char* end;
    char peek(std::size_t ahead = 0) const {
        return static_cast<std::size_t>(end - at) > ahead ? at[ahead] : '\0';
    }
};

// Skips a run of digits; returns its length.
std::size_t skip_digits(cursor& c) {
    const char* from = c.at;
    while (c.at != c.end && is_digit(*c.at)) {
        ++c.at;
    }
    return static_cast<std::size_t>(c.at - from);
}

// Whether the text at `c` starts with `word`, in any case.
bool starts_with_word(const cursor& c, const char* word) {
    for (std::size_t i = 0; word[i] != '\0'; ++i) {
        if ((c.peek(i) | 0x20) != word[i]) {
            return false;
        }
    }
    return true;
}

// ---- Decimal numbers, as strtod reads them -------------------------------

// The end of the decimal number text that starts at `c` (a sign, digits
// with a point, an exponent; in prefix mode also hexadecimal, inf and
// nan), or null when none starts there.
const char* decimal_end(cursor c, read_mode mode) {
    if (c.peek() == '+' || c.peek() == '-') {
        ++c.at;
    }
    if (mode == read_mode::prefix) {
        if (starts_with_word(c, "infinity")) {
            return c.at + 8;
        }
        if (starts_with_word(c, "inf")) {
            return c.at + 3;
        }
        if (starts_with_word(c, "nan")) {
            c.at += 3;
            cursor chars = c;
            if (chars.peek() == '(') {
                ++chars.at;
                while (chars.at != chars.end &&
                       (is_hex_digit(*chars.at) || *chars.at == '_' ||
                        ((*chars.at | 0x20) >= 'a' && (*chars.at | 0x20) <= 'z'))) {
                    ++chars.at;
                }
                if (chars.peek() == ')') {
                    return chars.at + 1;
                }
            }
            return c.at;
        }
        if (c.peek() == '0' && (c.peek(1) | 0x20) == 'x' &&
            (is_hex_digit(c.peek(2)) || (c.peek(2) == '.' && is_hex_digit(c.peek(3))))) {
            c.at += 2;
            while (c.at != c.end && is_hex_digit(*c.at)) {
                ++c.at;
            }
            if (c.peek() == '.') {
                ++c.at;
                while (c.at != c.end && is_hex_digit(*c.at)) {
                    ++c.at;
                }
            }
            const std::size_t sign = c.peek(1) == '+' || c.peek(1) == '-' ? 1 : 0;
            if ((c.peek() | 0x20) == 'p' && is_digit(c.peek(1 + sign))) {
                c.at += 1 + sign;
                skip_digits(c);
            }
            return c.at;
        }
    }
    std::size_t digits = skip_digits(c);
    if (c.peek() == '.') {
        ++c.at;
        digits += skip_digits(c);
    }
    if (digits == 0) {
        return nullptr;
    }
    const std::size_t sign = c.peek(1) == '+' || c.peek(1) == '-' ? 1 : 0;
    if ((c.peek() | 0x20) == 'e' && is_digit(c.peek(1 + sign))) {
        c.at += 1 + sign;
        skip_digits(c);
    }
    return c.at;
}

// Converts a decimal number text, for the type; false beyond its range.
template <typename T>
bool convert(const char* first, const char* last, T& value) {
    if (static_cast<std::size_t>(last - first) > max_number_length) {
        return false;
    }
    const bool in_range = detail::convert_number(first, last, value);
    // The characters of "nan(...)" are no part of the value.
    if (in_range && std::isnan(value)) {
        value = std::copysign(std::numeric_limits<T>::quiet_NaN(), value);
    }
    return in_range;
}

// ---- Fractions ----------------------------------------------------------

// Numerators and denominators up to this are exact doubles, so that one
// division gives the double nearest the fraction.
constexpr std::uint64_t largest_exact = std::uint64_t{1} << 53;

// A run of digits as a whole number, saturated past largest_exact.
std::uint64_t whole_number(const char* first, const char* last) {
    std::uint64_t n = 0;
    for (; first != last; ++first) {
        n = n > largest_exact ? n : n * 10 + static_cast<std::uint64_t>(*first - '0');
    }
    return n;
}

// whole + numerator / denominator as the nearest double; false when a
// part is too large or the denominator is 0.
bool fraction_value(std::uint64_t whole, std::uint64_t numerator, std::uint64_t denominator,
                    double& value) {
    if (denominator == 0 || denominator > largest_exact || numerator > largest_exact ||
        (whole != 0 && (largest_exact - numerator) / whole < denominator)) {
        return false;
    }
    value = static_cast<double>(whole * denominator + numerator) / static_cast<double>(denominator);
    return true;
}

// ---- The forms together --------------------------------------------------

template <typename T>
number_reading<T> none() {
    return {number_status::none, T{}, 0};
}

// Whether, after a number, the text goes on as a fraction would: a slash,
// or digits and a slash, after any blanks or a hyphen.
bool goes_on_as_fraction(cursor c) {
    while (c.peek() == ' ' || c.peek() == '\t' || c.peek() == '-') {
        ++c.at;
    }
    skip_digits(c);
    while (c.peek() == ' ' || c.peek() == '\t') {
        ++c.at;
    }
    return c.peek() == '/';
}

// Whether the text at `c` starts an exponent: an e, a sign and a digit.
bool starts_exponent(const cursor& c) {
    const std::size_t sign = c.peek(1) == '+' || c.peek(1) == '-' ? 1 : 0;
    return (c.peek() | 0x20) == 'e' && is_digit(c.peek(1 + sign));
}

// The number that ends at `c`, once the text after it has been looked at:
// in whole mode nothing may follow; in prefix mode nothing that would
// change it.
template <typename T>
number_reading<T> ended(const cursor& c, const char* start, bool machinist_form, T value,
                        read_mode mode) {
    if (mode == read_mode::whole) {
        if (c.at != c.end) {
            return none<T>();
        }
    } else if (goes_on_as_fraction(c) || (c.peek() == ',' && is_digit(c.peek(1))) ||
               (machinist_form && (c.peek() == '.' || c.peek() == ',' || starts_exponent(c)))) {
        return none<T>();
    }
    return {number_status::number, value, static_cast<std::size_t>(c.at - start)};
}

// "1,234", which ends at `c`: in whole mode only as the whole text.
template <typename T>
number_reading<T> ambiguous(const cursor& c, read_mode mode) {
    if (mode == read_mode::whole && c.at != c.end) {
        return none<T>();
    }
    return {number_status::ambiguous, T{}, 0};
}

// A comma after the whole digits [whole, c.at): a decimal comma, vpr's
// grouping (prefix mode only) or the ambiguous "1,234".
template <typename T>
number_reading<T> after_comma(cursor c, const char* start, const char* sign, const char* whole,
                              read_mode mode) {
    const std::size_t whole_digits = static_cast<std::size_t>(c.at - whole);
    ++c.at;
    const std::size_t decimals = skip_digits(c);
    // Room for the number rewritten as a decimal text.
    char text[max_number_length + 1];
    const std::size_t span = static_cast<std::size_t>(c.at - sign);
    if (span > max_number_length) {
        return none<T>();
    }
    if (c.peek() != ',' && c.peek() != '.') {
        // One comma and no point.
        if (decimals == 3 && whole_number(whole, whole + whole_digits) != 0) {
            return ambiguous<T>(c, mode);
        }
        std::memcpy(text, sign, span);
        text[whole - sign + static_cast<std::ptrdiff_t>(whole_digits)] = '.';
        T value{};
        if (!convert(text, text + span, value)) {
            return none<T>();
        }
        return ended(c, start, true, value, mode);
    }
    // Groups of three after one to three digits, the first not 0; a point
    // or a second group makes them unambiguous.
    if (mode == read_mode::whole || whole_digits > 3 || *whole == '0' || decimals != 3) {
        return none<T>();
    }
    while (c.peek() == ',') {
        ++c.at;
        if (skip_digits(c) != 3) {
            return none<T>();
        }
    }
    if (c.peek() == '.') {
        ++c.at;
        skip_digits(c);
    }
    if (static_cast<std::size_t>(c.at - sign) > max_number_length) {
        return none<T>();
    }
    std::size_t length = 0;
    for (const char* from = sign; from != c.at; ++from) {
        if (*from != ',') {
            text[length++] = *from;
        }
    }
    T value{};
    if (!convert(text, text + length, value)) {
        return none<T>();
    }
    return ended(c, start, true, value, mode);
}

#if VALUEIO_READ_WITH_STRTOD
// Whether a text is a plain decimal, an optional sign, digits and at most
// one point with digits beside it ("60", "0.375", "-2.5"): the commonest
// field of a batch, which no other form of the reading can take otherwise,
// converted at once.
bool plain_decimal(const char* first, const char* last) {
    if (first != last && (*first == '+' || *first == '-')) {
        ++first;
    }
    const auto digits_from = [last](const char* at) {
        while (at != last && is_digit(*at)) {
            ++at;
        }
        return at;
    };
    const char* at = digits_from(first);
    std::size_t digits = static_cast<std::size_t>(at - first);
    if (at != last && *at == '.') {
        const char* const decimals = at + 1;
        at = digits_from(decimals);
        digits += static_cast<std::size_t>(at - decimals);
    }
    return at == last && digits > 0;
}
#endif

// Every form; a plain decimal in whole mode has been tried (see reading()).
// Kept out of line, so that its frame does not burden the plain decimal.
template <typename T>
VALUEIO_OUT_OF_LINE number_reading<T> read(const char* text, std::size_t size, read_mode mode) {
    cursor c{text, text + size};
    if (mode == read_mode::prefix) {
        while (c.at != c.end && is_space(*c.at)) {
            ++c.at;
        }
    }
    const char* const sign = c.at;
    const bool negative = c.peek() == '-';
    if (c.peek() == '+' || c.peek() == '-') {
        ++c.at;
    }
    const char* const whole = c.at;
    const std::size_t whole_digits = skip_digits(c);
    if (whole_digits > 0) {
        std::uint64_t numerator = whole_number(whole, c.at);
        std::uint64_t wholes = 0;
        bool mixed = false;
        cursor fraction = c;
        if ((c.peek() == ' ' || c.peek() == '-') && is_digit(c.peek(1))) {
            // A mixed number, when a slash follows its second digits.
            cursor second{c.at + 1, c.end};
            const char* const second_digits = second.at;
            skip_digits(second);
            if (second.peek() == '/') {
                mixed = true;
                wholes = numerator;
                numerator = whole_number(second_digits, second.at);
                fraction = second;
            }
        }
        if (fraction.peek() == '/') {
            ++fraction.at;
            const char* const denominator_digits = fraction.at;
            if (skip_digits(fraction) == 0) {
                return none<T>();
            }
            const std::uint64_t denominator = whole_number(denominator_digits, fraction.at);
            double value = 0.0;
            if ((mixed && numerator >= denominator) ||
                !fraction_value(wholes, numerator, denominator, value)) {
                return none<T>();
            }
            return ended(fraction, text, true, static_cast<T>(negative ? -value : value), mode);
        }
        if (c.peek() == ',' && is_digit(c.peek(1))) {
            return after_comma<T>(c, text, sign, whole, mode);
        }
    }
    const char* const end = decimal_end(cursor{sign, c.end}, mode);
    T value{};
    if (end == nullptr || !convert(sign, end, value)) {
        return none<T>();
    }
    return ended(cursor{end, c.end}, text, false, value, mode);
}

}  // namespace

namespace detail {

// The conversion of this build.
template <typename T>
bool converted(const char* first, const char* last, T& value) {
#if VALUEIO_READ_WITH_STRTOD
    return convert_with_strtod(first, last, value);
#else
    return convert_with_from_chars(first, last, value);
#endif
}

bool convert_number(const char* first, const char* last, double& value) {
    return converted(first, last, value);
}

bool convert_number(const char* first, const char* last, float& value) {
    return converted(first, last, value);
}

}  // namespace detail

namespace {

// Converts [first, last) as convert_number does when it is a plain decimal
// of at most max_number_length characters; false, leaving `value` alone, for
// any other text and for one beyond the range. With from_chars the
// conversion itself finds where such a text ends (in fixed form it takes no
// exponent, and a first digit or point rules out inf and nan), so that the
// text is read once.
template <typename T>
bool convert_plain_decimal(const char* first, const char* last, T& value) {
    if (static_cast<std::size_t>(last - first) > max_number_length) {
        return false;
    }
#if VALUEIO_READ_WITH_STRTOD
    return plain_decimal(first, last) && detail::convert_with_strtod(first, last, value);
#else
    if (first == last) {
        return false;
    }
    // from_chars takes a minus itself but no plus.
    const char* const digits = first + (*first == '-' || *first == '+' ? 1 : 0);
    if (digits == last || !(is_digit(*digits) || *digits == '.')) {
        return false;
    }
    T converted{};
    const std::from_chars_result result =
        std::from_chars(*first == '+' ? digits : first, last, converted, std::chars_format::fixed);
    if (result.ec != std::errc{} || result.ptr != last) {
        return false;
    }
    value = converted;
    return true;
#endif
}

// A whole text that is a plain decimal, the commonest, converted at once and
// out of the way of the other forms' work; any other text read by read().
template <typename T>
number_reading<T> reading(const char* text, std::size_t size, read_mode mode) {
    if (mode != read_mode::whole) {
        return read<T>(text, size, mode);
    }
    // The mode is known from here on, and need not be kept across the
    // conversion.
    T value{};
    if (convert_plain_decimal(text, text + size, value)) {
        return {number_status::number, value, size};
    }
    return read<T>(text, size, read_mode::whole);
}

}  // namespace

number_reading<double> read_double(const char* text, std::size_t size, read_mode mode) {
    return reading<double>(text, size, mode);
}

number_reading<float> read_float(const char* text, std::size_t size, read_mode mode) {
    return reading<float>(text, size, mode);
}

}  // namespace valueio
