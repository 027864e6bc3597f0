// Numbers in the C locale's form whatever locale the host program has set: "." as the decimal
// point. SPDX-License-Identifier: MIT
//
// The C library writes and reads floating numbers with the decimal point of
// the current locale (LC_NUMERIC). valueio asks it only for conversions that
// never group digits (the "'" flag is refused), so the point is the one
// character that differs: it is mended in the text after snprintf, and put
// into the answer's copy before strtod. This needs nothing beyond
// localeconv(), which every C library has, allocates nothing and changes no
// locale, so it stays safe for a host that uses its own locale meanwhile.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "detail.h"

namespace valueio::detail {
namespace {

// The host locale's decimal point; null when it is the C locale's ".".
const char* host_point() {
    const char* point = std::localeconv()->decimal_point;
    return point[0] == '\0' || std::strcmp(point, ".") == 0 ? nullptr : point;
}

// Room for an answer whose "." has become a point of several bytes.
constexpr std::size_t host_text_capacity = string_buffer_size + MB_LEN_MAX;

// Copies a C-locale number text for the host's strtod: it ends where the
// host's point begins (no character of which can continue a number in the C
// locale), and its first "." becomes the host's point.
void copy_for_host(const char* text, char (&host)[host_text_capacity]) {
    const char* point = host_point();
    const std::size_t point_length = point == nullptr ? 1 : std::strlen(point);
    std::size_t length = 0;
    bool replaced = point == nullptr || point_length > MB_LEN_MAX;
    for (; *text != '\0' && length < string_buffer_size - 1; ++text) {
        if (point != nullptr && *text == point[0]) {
            break;
        }
        if (*text == '.' && !replaced) {
            std::memcpy(host + length, point, point_length);
            length += point_length;
            replaced = true;
        } else {
            host[length++] = *text;
        }
    }
    host[length] = '\0';
}

// The reading itself, for strtof or strtod.
template <typename T, typename Convert>
T read_number(const char* text, bool* read, bool* overflow, Convert convert) {
    char host[host_text_capacity];
    copy_for_host(text, host);
    char* end = nullptr;
    errno = 0;
    const T value = convert(host, &end);
    *read = end != host;
    *overflow = errno == ERANGE && std::isinf(value);
    return value;
}

}  // namespace

std::size_t mend_decimal_point(char* text, std::size_t length) {
    // Without grouping a "." can only be the point, so the text is mended already.
    if (std::memchr(text, '.', length) != nullptr) {
        return length;
    }
    const char* point = host_point();
    if (point == nullptr) {
        return length;
    }
    const std::size_t point_length = std::strlen(point);
    for (std::size_t i = 0; i + point_length <= length; ++i) {
        if (std::memcmp(text + i, point, point_length) == 0) {
            text[i] = '.';
            // The rest moves up, terminator included.
            std::memmove(text + i + 1, text + i + point_length, length - i - point_length + 1);
            return length - point_length + 1;
        }
    }
    return length;
}

float read_float(const char* text, bool* read, bool* overflow) {
    return read_number<float>(text, read, overflow,
                              [](const char* s, char** end) { return std::strtof(s, end); });
}

double read_double(const char* text, bool* read, bool* overflow) {
    return read_number<double>(text, read, overflow,
                               [](const char* s, char** end) { return std::strtod(s, end); });
}

}  // namespace valueio::detail
