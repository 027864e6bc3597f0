// Fewest exact decimals: ndec's trial write-and-read-back, with to_chars and convert_number.
// SPDX-License-Identifier: MIT
//
// The result equals that of the plain search: for each count n from 0 to 9,
// write the value with "%.<n><letter>", read it back with strtod and accept
// n when the difference is below the tolerance.
//
// A double of ordinary size (from 2^-7 to below 2^22) is decided from its
// exact digits alone: its binary fraction, multiplied by ten once per count,
// gives the rounding error of each count exactly, and reading the text back
// can move the result by at most half a unit in the last place. A count
// whose error lies clearly below the tolerance is the answer, one clearly
// above is rejected, and only a value whose error at some count lies within
// that half unit of the tolerance (or an exact tie) goes on to the trials.
//
// The trials: to_chars with a precision writes exactly what printf writes,
// and convert_number reads exactly what strtod reads (with from_chars, or
// with strtod itself where the C++ library has no floating from_chars), so
// each trial is reproduced faithfully. For fixed-point trials one exact rounding to 17
// decimals serves every count: rounding that text to n decimals gives the
// same digits as rounding the value itself, unless the text stands exactly
// halfway between two n-decimal neighbours: an exact tie then rounds to even
// as printf does, and a value a hair off halfway is written again at n
// decimals. Counts whose rounding error is far beyond the tolerance are
// rejected from the digits without reading back.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "detail.h"

namespace valueio::detail {
namespace {

// Decimals of the one exact rounding that serves every fixed-point count.
constexpr int exact_decimals = 17;

// Powers of ten up to 10^17.
constexpr std::uint64_t power_of_ten[exact_decimals + 1] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
};

// Whether a trial text reads back within the tolerance, compared in float
// precision for a float. A text beyond the double range (a rounding up of
// the largest doubles to few digits) leaves `back` at 0 and fails, as
// strtod's infinity fails.
bool reads_back(double value, bool single, const char* text, std::size_t length) {
    double back = 0.0;
    convert_number(text, text + length, back);
    const double difference =
        single ? static_cast<double>(static_cast<float>(value) - static_cast<float>(back))
               : value - back;
    return std::fabs(difference) < tolerance;
}

// Writes the value with `precision` in the given form; returns the length.
std::size_t write(double value, std::chars_format form, int precision, char* text,
                  std::size_t capacity) {
    const auto result = std::to_chars(text, text + capacity - 1, value, form, precision);
    *result.ptr = '\0';
    return static_cast<std::size_t>(result.ptr - text);
}

// Copies a trial text to the caller's text, when one was asked for,
// grouped when `grouped`.
void keep(const char* trial, std::size_t length, bool grouped, char* text,
          std::size_t* text_length) {
    if (text == nullptr) {
        return;
    }
    if (grouped) {
        *text_length = group_thousands(trial, length, text);
    } else {
        std::memcpy(text, trial, length + 1);
        *text_length = length;
    }
}

// Writes `exact` (a fixed text with 17 decimals) rounded to `n` decimals
// into `text`; rounds up when `up`. Returns the length.
std::size_t round_exact(const char* exact, std::size_t point, int n, bool up, char* text) {
    const std::size_t sign = exact[0] == '-' ? 1 : 0;
    std::size_t length = n > 0 ? point + 1 + static_cast<std::size_t>(n) : point;
    std::memcpy(text, exact, length);
    text[length] = '\0';
    if (!up) {
        return length;
    }
    for (std::size_t i = length; i-- > sign;) {
        if (text[i] == '.') {
            continue;
        }
        if (text[i] != '9') {
            ++text[i];
            return length;
        }
        text[i] = '0';
    }
    // Every digit carried: the number gains a leading 1.
    std::memmove(text + sign + 1, text + sign, length - sign + 1);
    text[sign] = '1';
    return length + 1;
}

// Whether the value lies exactly halfway between two n-decimal neighbours,
// given that its 17-decimal text does: only a value with at most n + 1
// binary fraction digits has so short a decimal expansion.
bool is_halfway(double value, int n) {
    const double scaled = std::ldexp(value, n + 1);
    return scaled == std::trunc(scaled);
}

// Whether the last digit kept at n decimals is odd: an exact tie then
// rounds up, to the even neighbour, as printf does.
bool last_kept_digit_odd(const char* exact, std::size_t point, int n) {
    const char digit = exact[n > 0 ? point + static_cast<std::size_t>(n) : point - 1];
    return (digit - '0') % 2 == 1;
}

// Writes the integral value's digits, as "%.0f" does, grouped; it reads
// back exactly, so 0 decimals always qualify.
void write_integral(double value, char* text, std::size_t* text_length) {
    if (std::fabs(value) < 0x1p63) {
        *text_length = write_grouped(static_cast<std::uint64_t>(std::fabs(value)), 0,
                                     std::signbit(value), text);
        return;
    }
    char trial[trial_capacity];
    keep(trial, write(value, std::chars_format::fixed, 0, trial, sizeof trial), true, text,
         text_length);
}

// A 128-bit product of two 64-bit numbers.
struct wide {
    std::uint64_t high;
    std::uint64_t low;
};

// The exact product, from 32-bit halves, so no compiler extension is needed.
wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a_low = a & 0xffffffffU;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & 0xffffffffU;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t middle = (low_low >> 32) + (a_high * b_low & 0xffffffffU) + a_low * b_high;
    return {a_high * b_high + (a_high * b_low >> 32) + (middle >> 32),
            (middle << 32) | (low_low & 0xffffffffU)};
}

// The nearest whole number to p / 2^k (ties to even), for p below 2^110.
std::uint64_t shift_rounded(wide p, int k) {
    if (k >= 111) {
        return 0;  // p is below half of 2^k
    }
    // p = quotient * 2^k + rest; compare rest with half of 2^k.
    std::uint64_t quotient = 0;
    wide rest = p;
    if (k >= 64) {
        quotient = p.high >> (k - 64);
        rest.high = k == 64 ? 0 : p.high & ((std::uint64_t{1} << (k - 64)) - 1);
    } else {
        quotient = (p.low >> k) | (k == 0 ? 0 : p.high << (64 - k));
        rest.high = 0;
        rest.low = k == 0 ? 0 : p.low & ((std::uint64_t{1} << k) - 1);
    }
    const wide half =
        k - 1 >= 64 ? wide{std::uint64_t{1} << (k - 65), 0} : wide{0, std::uint64_t{1} << (k - 1)};
    const bool above = rest.high != half.high ? rest.high > half.high : rest.low > half.low;
    const bool equal = rest.high == half.high && rest.low == half.low;
    return quotient + ((above || (equal && quotient % 2 == 1)) ? 1 : 0);
}

// Writes `count` decimal digits of `digits`, leading zeros included.
void write_digits(std::uint32_t digits, int count, char* text) {
    for (int i = count; i-- > 0; digits /= 10) {
        text[i] = static_cast<char>('0' + digits % 10);
    }
}

// Writes a value of magnitude below 2^53 with exactly 17 decimals, correctly
// rounded, as "%.17f" would (without printf's cost); returns the length and
// leaves the 17 decimals as a number in `decimals`.
std::size_t write_exact(double value, char* text, std::uint64_t& decimals) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int k = 53 - exponent;  // binary fraction digits, at least 1 here
    std::uint64_t whole = k >= 64 ? 0 : mantissa >> k;
    const std::uint64_t fraction_bits =
        k >= 64 ? mantissa : mantissa & ((std::uint64_t{1} << k) - 1);
    decimals = shift_rounded(multiply(fraction_bits, power_of_ten[exact_decimals]), k);
    if (decimals == power_of_ten[exact_decimals]) {
        ++whole;
        decimals = 0;
    }
    std::size_t length = 0;
    if (std::signbit(value)) {
        text[length++] = '-';
    }
    length = static_cast<std::size_t>(std::to_chars(text + length, text + 32, whole).ptr - text);
    text[length++] = '.';
    write_digits(static_cast<std::uint32_t>(decimals / power_of_ten[8]), exact_decimals - 8,
                 text + length);
    write_digits(static_cast<std::uint32_t>(decimals % power_of_ten[8]), 8,
                 text + length + exact_decimals - 8);
    length += exact_decimals;
    text[length] = '\0';
    return length;
}

// The fixed-point search of a double from 2^-7 to below 2^22, decided from
// its exact digits; -1 when some count lies too near the tolerance to be
// decided so (the trials then decide). With the magnitude m / 2^k (k from
// 31 to 59), ten times the fraction's remainder stays within 64 bits.
int fewest_scaled(double value, char* text, std::size_t* text_length) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0x1p-7 && magnitude < 0x1p22)) {
        return -1;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int k = 1075 - static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const std::uint64_t one = std::uint64_t{1} << k;
    const std::uint64_t half = one >> 1;
    // One unit of the remainder, 2^-k; also the most that reading a text
    // back can move it (half a unit in the last place, of the value or of a
    // rounding up into the next power of two), with room for the rounding
    // of `error` itself.
    const std::uint64_t unit_bits = static_cast<std::uint64_t>(1023 - k) << 52;
    double unit = 0.0;
    std::memcpy(&unit, &unit_bits, sizeof unit);
    const double slack = unit + 0x1p-70;
    std::uint64_t whole = mantissa >> k;
    std::uint64_t rest = mantissa & (one - 1);
    double scale = 1.0;  // ten to the count, exact
    for (int n = 0; n <= 9; ++n) {
        if (n > 0) {
            rest *= 10;
            whole = whole * 10 + (rest >> k);
            rest &= one - 1;
            scale *= 10.0;
        }
        const bool up = rest > half;
        const double error = static_cast<double>(up ? one - rest : rest) * unit / scale;
        if (error - slack > tolerance) {
            continue;
        }
        if (error + slack >= tolerance || rest == half) {
            return -1;
        }
        if (text != nullptr) {
            *text_length = write_grouped(whole + (up ? 1 : 0), n, std::signbit(value), text);
        }
        return n;
    }
    // Not reached: the error at 9 decimals is at most half of 1e-9.
    return -1;
}

// The fixed-point search by trials, for a value that is not integral.
int fixed_trials(double value, bool single, char* text, std::size_t* text_length) {
    char trial[trial_capacity];
    char exact[64];
    std::uint64_t fraction = 0;
    const std::size_t point = write_exact(value, exact, fraction) - exact_decimals - 1;
    // Beyond this many units of 1e-17 a rounding error cannot read back
    // within the tolerance, whatever the reading back adds or takes away.
    const double magnitude = std::fabs(value) + 1.0;
    const double slack = single ? magnitude * 0x1p-20 : magnitude * 0x1p-50;
    const double reject_units = (tolerance + slack) * 1e17 + 2.0;
    std::uint64_t kept = 0;  // the first n decimals, as a number
    for (int n = 0; n <= 10; ++n) {
        const std::uint64_t unit = power_of_ten[exact_decimals - n];
        if (n > 0) {
            kept = kept * 10 +
                   static_cast<std::uint64_t>(exact[point + static_cast<std::size_t>(n)] - '0');
        }
        const std::uint64_t rest = fraction - kept * unit;
        const std::uint64_t half = unit / 2;
        const bool up = rest > half;
        const double error_units = static_cast<double>(up ? unit - rest : rest);
        if (n < 10 && rest != half && error_units > reject_units) {
            continue;
        }
        std::size_t length = 0;
        if (rest != half) {
            length = round_exact(exact, point, n, up, trial);
        } else if (is_halfway(value, n)) {
            length = round_exact(exact, point, n, last_kept_digit_odd(exact, point, n), trial);
        } else {
            length = write(value, std::chars_format::fixed, n, trial, sizeof trial);
        }
        if (n == 10 || reads_back(value, single, trial, length)) {
            keep(trial, length, true, text, text_length);
            return n;
        }
    }
    return 10;
}

// The fixed-point search ("f" or "F"; a finite value's text is the same):
// an integral value and a double of ordinary size are decided at once.
int fewest_fixed(double value, bool single, char* text, std::size_t* text_length) {
    // Every double from 2^52 up is integral; below, the integer conversion
    // is exact for an integral value (a cheaper test than trunc).
    if (std::fabs(value) >= 0x1p52 ||
        static_cast<double>(static_cast<std::int64_t>(value)) == value) {
        if (text != nullptr) {
            write_integral(value, text, text_length);
        }
        return 0;
    }
    if (!single) {
        const int decided = fewest_scaled(value, text, text_length);
        if (decided >= 0) {
            return decided;
        }
    }
    return fixed_trials(value, single, text, text_length);
}

// The exponent and general searches ("e", "E", "g", "G"): each count written
// afresh, upper-case letters giving an upper-case exponent marker.
int fewest_exponent(double value, bool single, char letter, char* text, std::size_t* text_length) {
    const bool general = letter == 'g' || letter == 'G';
    const auto form = general ? std::chars_format::general : std::chars_format::scientific;
    char trial[64];
    int n = 0;
    std::size_t length = 0;
    for (; n <= 10; ++n) {
        length = write(value, form, n, trial, sizeof trial);
        if (n == 10 || reads_back(value, single, trial, length)) {
            break;
        }
    }
    if (letter == 'E' || letter == 'G') {
        char* marker = static_cast<char*>(std::memchr(trial, 'e', length));
        if (marker != nullptr) {
            *marker = 'E';
        }
    }
    keep(trial, length, general, text, text_length);
    return n;
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
// A value that is not finite never reads back within the tolerance; its
// text is the standard library's, with the letter's case.
int not_finite(double value, char letter, char* text, std::size_t capacity, std::size_t* length) {
    if (text != nullptr) {
        const char format[] = {'%', '.', '1', '0', letter, '\0'};
        const int written = std::snprintf(text, capacity, format, value);
        *length = written < 0 ? 0 : static_cast<std::size_t>(written);
    }
    return 10;
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace

int fewest_decimals(double value, bool single, char letter, char* text, std::size_t capacity,
                    std::size_t* length) {
    if (!std::isfinite(value)) {
        return not_finite(value, letter, text, capacity, length);
    }
    if (letter == 'f' || letter == 'F') {
        return fewest_fixed(value, single, text, length);
    }
    return fewest_exponent(value, single, letter, text, length);
}

}  // namespace valueio::detail
