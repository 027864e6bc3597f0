// Engineering notation: a mantissa from 1 to below 1000, " E" and an exponent that is a multiple of three.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "detail.h"

namespace valueio::detail {
namespace {

// Ten to the power -exponent times the magnitude, in two steps when ten to
// that power alone would overflow a double (magnitudes below 1e-308).
double scale(double magnitude, int exponent) {
    constexpr double base = 10.0;
    if (-exponent > 308) {
        return magnitude * 1e300 * std::pow(base, static_cast<double>(-exponent - 300));
    }
    return magnitude * std::pow(base, static_cast<double>(-exponent));
}

// The rewriting in the value's own precision T (float or double).
template <typename T>
std::size_t engineering(T x, char* text, std::size_t capacity) {
    if (x == T(0)) {
        return static_cast<std::size_t>(std::snprintf(text, capacity, "0 E0"));
    }
    const T magnitude = x >= T(0) ? x : -x;
    int exponent = static_cast<std::int16_t>(std::floor(std::log10(static_cast<double>(magnitude))));
    T mantissa = static_cast<T>(scale(static_cast<double>(magnitude), exponent));
    while (exponent % 3 != 0 || mantissa < T(1)) {
        mantissa = static_cast<T>(mantissa * T(10));
        --exponent;
    }
    const T sign = x > T(0) ? T(1) : T(-1);
    mantissa = static_cast<T>(mantissa * sign);
    const bool single = sizeof(T) == sizeof(float);
    const int decimals = fewest_decimals(static_cast<double>(mantissa), single, 'f', nullptr, 0, nullptr);
    return static_cast<std::size_t>(std::snprintf(text, capacity, "%.*f E%d", decimals,
                                                  static_cast<double>(mantissa), exponent));
}

}  // namespace

std::size_t engineering_text(const void* value, int code, char* text, std::size_t capacity) {
    if (code == 8) {
        return engineering(*static_cast<const float*>(value), text, capacity);
    }
    return engineering(*static_cast<const double*>(value), text, capacity);
}

}  // namespace valueio::detail
