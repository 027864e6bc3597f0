// The plain, literal algorithms of valueio's printer that its fast code is checked against: the
// fewest decimals by trial, and the digit grouping one comma at a time.
// SPDX-License-Identifier: MIT
//
// Both are written as the printer's rules state them, with the C library's
// snprintf and strtod in the C locale. The differential test, the fuzz
// targets and the benchmark all use these; none keeps a version of its own.
#ifndef DOVETAIL_TESTS_VALUEIO_REFERENCE_H
#define DOVETAIL_TESTS_VALUEIO_REFERENCE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace valueio_reference {

// The fewest decimals n, 0 to 9, whose text written with "%.<n>f" (the
// conversion letter given, "l" in front of it for a double) reads back with
// strtod within 1e-9 of the value, the difference taken in float precision
// when `single`; 10 when no count qualifies.
inline int fewest_decimals(double value, bool single, char letter) {
    for (int n = 0; n <= 9; ++n) {
        char format[16];
        std::snprintf(format, sizeof format, "%%.%d%s%c", n, single ? "" : "l", letter);
        // Room for the 309 integer digits of the largest doubles.
        char trial[400];
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
        std::snprintf(trial, sizeof trial, format, value);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
        const double back = std::strtod(trial, nullptr);
        const double difference =
            single ? static_cast<double>(static_cast<float>(value) - static_cast<float>(back))
                   : value - back;
        if (std::fabs(difference) < 1e-9) {
            return n;
        }
    }
    return 10;
}

// The printer's digit grouping of a converted text: the first insertion
// point is three places left of its last ".", else two left of its last
// digit; from there, every third place leftward takes a comma when a digit
// stands left of it. A text with neither gets none.
inline std::string grouped(std::string text) {
    long point = -1;
    const std::size_t dot = text.rfind('.');
    if (dot != std::string::npos) {
        point = static_cast<long>(dot) - 3;
    } else {
        const std::size_t digit = text.find_last_of("0123456789");
        if (digit == std::string::npos) {
            return text;
        }
        point = static_cast<long>(digit) - 2;
    }
    for (; point > 0; point -= 3) {
        const char left = text[static_cast<std::size_t>(point) - 1];
        if (left >= '0' && left <= '9') {
            text.insert(static_cast<std::size_t>(point), ",");
        }
    }
    return text;
}

}  // namespace valueio_reference

#endif  // DOVETAIL_TESTS_VALUEIO_REFERENCE_H
