// Strict reading and shortest round-trip writing of numbers.
// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace dovetail {

// from_chars takes no plus sign, which users may well write; a sign after
// it ("+-1") stays refused.
std::optional<double> read_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

char* write_number(char* first, double value) {
    return std::to_chars(first, first + number_text_size, value).ptr;
}

}  // namespace dovetail
