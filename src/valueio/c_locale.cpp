// Numbers in the C locale's form whatever locale the host program has set: "." as the decimal
// point. SPDX-License-Identifier: MIT
//
// The C library writes and reads floating numbers with the decimal point of
// the current locale (LC_NUMERIC). valueio asks it only for conversions that
// never group digits (the "'" flag is refused), so the point is the one
// character that differs: it is mended in the text after snprintf, and put
// into a number's copy before strtod. This needs nothing beyond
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

// Room for the longest number text whose "." has become a point of several bytes.
constexpr std::size_t host_text_capacity = max_number_length + MB_LEN_MAX + 1;

// Copies a C-locale number text for the host's strtod, its "." as the host's point.
void copy_for_host(const char* first, const char* last, char (&host)[host_text_capacity]) {
    const char* point = host_point();
    const std::size_t point_length = point == nullptr ? 1 : std::strlen(point);
    std::size_t length = 0;
    for (; first != last && length < max_number_length; ++first) {
        if (*first == '.' && point != nullptr && point_length <= MB_LEN_MAX) {
            std::memcpy(host + length, point, point_length);
            length += point_length;
        } else {
            host[length++] = *first;
        }
    }
    host[length] = '\0';
}

// The conversion itself, for strtof or strtod.
template <typename T, typename Convert>
bool convert(const char* first, const char* last, T& value, Convert strto) {
    char host[host_text_capacity];
    copy_for_host(first, last, host);
    errno = 0;
    const T converted = strto(host, nullptr);
    if (errno == ERANGE && std::isinf(converted)) {
        return false;
    }
    value = converted;
    return true;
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

bool convert_with_strtod(const char* first, const char* last, double& value) {
    return convert(first, last, value,
                   [](const char* s, char** end) { return std::strtod(s, end); });
}

bool convert_with_strtod(const char* first, const char* last, float& value) {
    return convert(first, last, value,
                   [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace valueio::detail
