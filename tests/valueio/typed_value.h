// A value of any of valueio's types, held for a table row, with its address for vpr and vin.
// SPDX-License-Identifier: MIT
#ifndef VALUEIO_TESTS_TYPED_VALUE_H
#define VALUEIO_TESTS_TYPED_VALUE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>

#include <valueio/valueio.h>

// A string variable: the caller's buffer of 40 characters.
struct string_value {
    char text[valueio::string_buffer_size];
};

inline string_value string_of(const char* text) {
    string_value s{};
    std::strncpy(s.text, text, sizeof s.text - 1);
    return s;
}

using typed_value = std::variant<char, string_value, std::int16_t, std::uint16_t, std::int32_t,
                                 std::uint32_t, float, double>;

// The variable's address, as a caller hands it over.
inline void* address(typed_value& v) {
    return std::visit(
        [](auto& x) -> void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, string_value>) {
                return x.text;
            } else {
                return &x;
            }
        },
        v);
}

// Same type and same value; two NaNs count as equal.
inline bool same(const typed_value& a, const typed_value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, string_value>) {
                return std::strcmp(x.text, y.text) == 0;
            } else if constexpr (std::is_floating_point_v<T>) {
                return (std::isnan(x) && std::isnan(y)) || x == y;
            } else {
                return x == y;
            }
        },
        a);
}

inline std::ostream& operator<<(std::ostream& os, const typed_value& v) {
    std::visit(
        [&os](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, string_value>) {
                os << '"' << x.text << '"';
            } else if constexpr (std::is_same_v<T, char>) {
                os << "char " << static_cast<int>(x);
            } else if constexpr (std::is_floating_point_v<T>) {
                char text[40];
                std::snprintf(text, sizeof text, "%.17g", static_cast<double>(x));
                os << (std::is_same_v<T, float> ? "float " : "double ") << text;
            } else {
                os << +x;
            }
        },
        v);
    return os;
}

#endif  // VALUEIO_TESTS_TYPED_VALUE_H
