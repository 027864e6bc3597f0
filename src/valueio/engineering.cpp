// Engineering notation: a mantissa from 1 to below 1000, " E" and an exponent that is a multiple of
// three.
// SPDX-License-Identifier: MIT
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "detail.h"

namespace valueio::detail {
namespace {

// Ten to the power `exponent`, correctly rounded. Powers up to 1e22 are
// exact doubles, and one division by one of them rounds correctly, so no C
// library's pow can be an ulp off there (MinGW's is, for 1e-3); beyond that
// the library's pow serves.
double power_of_ten(int exponent) {
    constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int largest_exact = 22;
    if (exponent >= 0 && exponent <= largest_exact) {
        return exact[exponent];
    }
    if (exponent < 0 && -exponent <= largest_exact) {
        return 1.0 / exact[-exponent];
    }
    return std::pow(10.0, static_cast<double>(exponent));
}

// Ten to the power -exponent times the magnitude, in two steps when ten to
// that power alone would overflow a double (magnitudes below 1e-308).
double scale(double magnitude, int exponent) {
    if (-exponent > 308) {
        return magnitude * 1e300 * power_of_ten(-exponent - 300);
    }
    return magnitude * power_of_ten(-exponent);
}

// Writes "<mantissa> E<exponent>" with to_chars, which knows no locale.
std::size_t write_engineering(double mantissa, int decimals, int exponent, char* text,
                              std::size_t capacity) {
    char* const last = text + capacity - 1;
    char* at = std::to_chars(text, last, mantissa, std::chars_format::fixed, decimals).ptr;
    std::memcpy(at, " E", 2);
    at = std::to_chars(at + 2, last, exponent).ptr;
    *at = '\0';
    return static_cast<std::size_t>(at - text);
}

// The rewriting in the value's own precision T (float or double).
template <typename T>
std::size_t engineering(T x, char* text, std::size_t capacity) {
    if (x == T(0)) {
        return write_engineering(0.0, 0, 0, text, capacity);
    }
    const T magnitude = x >= T(0) ? x : -x;
    int exponent =
        static_cast<std::int16_t>(std::floor(std::log10(static_cast<double>(magnitude))));
    T mantissa = static_cast<T>(scale(static_cast<double>(magnitude), exponent));
    while (exponent % 3 != 0 || mantissa < T(1)) {
        mantissa = static_cast<T>(mantissa * T(10));
        --exponent;
    }
    const T sign = x > T(0) ? T(1) : T(-1);
    mantissa = static_cast<T>(mantissa * sign);
    const bool single = sizeof(T) == sizeof(float);
    const int decimals =
        fewest_decimals(static_cast<double>(mantissa), single, 'f', nullptr, 0, nullptr);
    return write_engineering(static_cast<double>(mantissa), decimals, exponent, text, capacity);
}

}  // namespace

std::size_t engineering_text(double value, bool single, char* text, std::size_t capacity) {
    if (single) {
        return engineering(static_cast<float>(value), text, capacity);
    }
    return engineering(value, text, capacity);
}

}  // namespace valueio::detail
