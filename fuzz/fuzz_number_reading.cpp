// Fuzz target for read_double and read_float: any bytes as the text, in either mode and locale.
// SPDX-License-Identifier: MIT
//
// The first byte chooses the mode (an answer's prefix or a whole text) and
// whether the host has set a locale with a decimal comma; the other bytes
// are the text, handed over without a terminator so that a read past its
// end shows. Each reading is checked against what the C library reads:
//   - a text without a comma or a slash reads as strtod and strtof read it
//     in the C locale (for a whole text, only where it is a plain decimal);
//   - a fraction read lies within half a unit in the last place of its
//     value, worked out in long double;
//   - a decimal comma reads as strtod reads its text with a point, and
//     grouped digits as it reads them without their commas;
//   - a whole text that reads as a number reads the same as an answer;
//   - the library's two conversions, from_chars and strtod, agree on the
//     number at the start of the text;
//   - the locale changes nothing.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <valueio/valueio.h>
#include "decimal_comma_locale.h"
#include "detail.h"
#include "finding.h"

namespace {

using fuzz::fail;
using valueio::number_status;
using valueio::read_mode;

template <typename T>
bool same(const valueio::number_reading<T>& a, const valueio::number_reading<T>& b) {
    return a.status == b.status && a.length == b.length &&
           std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

// What strtod or strtof reads at the start of `text` in the C locale:
// a number reading with the characters it took.
template <typename T>
valueio::number_reading<T> c_library_reading(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(text.c_str(), &end);
    } else {
        value = std::strtod(text.c_str(), &end);
    }
    if (end == text.c_str() || (errno == ERANGE && std::isinf(value))) {
        return {number_status::none, T{}, 0};
    }
    if (std::isnan(value)) {
        value = std::copysign(std::numeric_limits<T>::quiet_NaN(), value);
    }
    return {number_status::number, value, static_cast<std::size_t>(end - text.c_str())};
}

// Whether the text is a plain decimal number as a whole text allows it.
bool is_plain_decimal(std::string_view text) {
    std::size_t i = 0;
    i += i < text.size() && (text[i] == '+' || text[i] == '-') ? 1 : 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        i += i < text.size() && (text[i] == '+' || text[i] == '-') ? 1 : 0;
        std::size_t exponent_digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponent_digits) {
        }
        if (exponent_digits == 0) {
            return false;
        }
    }
    return i == text.size();
}

// A fraction's value in long double: sign, whole part, numerator and
// denominator, taken from the characters read.
bool fraction_in_long_double(std::string_view read, long double& value) {
    std::size_t i = 0;
    while (i < read.size() && std::strchr(" \t\n\v\f\r", read[i]) != nullptr) {
        ++i;
    }
    const bool negative = i < read.size() && read[i] == '-';
    i += i < read.size() && (read[i] == '+' || read[i] == '-') ? 1 : 0;
    long double numbers[3] = {0, 0, 0};
    int count = 0;
    for (; i < read.size() && count < 3; ++count) {
        for (; i < read.size() && read[i] >= '0' && read[i] <= '9'; ++i) {
            numbers[count] = numbers[count] * 10 + (read[i] - '0');
        }
        ++i;  // the blank, hyphen or slash
    }
    if (count == 2) {
        value = numbers[0] / numbers[1];
    } else if (count == 3) {
        value = numbers[0] + numbers[1] / numbers[2];
    } else {
        return false;
    }
    value = negative ? -value : value;
    return true;
}

template <typename T>
void check_reading(std::string_view text, read_mode mode, const valueio::number_reading<T>& read) {
    const std::string whole(text);
    if (read.status != number_status::number) {
        if (read.length != 0)
            fail("a reading that is no number took characters", text);
        return;
    }
    if (read.length == 0 || read.length > text.size())
        fail("a number was read from no characters or past the text", text);
    if (mode == read_mode::whole && read.length != text.size())
        fail("a whole text was read in part", text);
    const std::string_view taken = text.substr(0, read.length);
    const bool has_comma = taken.find(',') != std::string_view::npos;
    const bool has_slash = taken.find('/') != std::string_view::npos;
    if (has_slash) {
        long double exact = 0;
        if (!fraction_in_long_double(taken, exact))
            fail("a fraction read is no fraction", text);
        // Within half the gap to the neighbour on the fraction's side; a
        // float's fraction is rounded to a double first.
        const T side = std::nextafter(read.value, exact < read.value ? -INFINITY : INFINITY);
        const long double error = std::fabs(static_cast<long double>(read.value) - exact);
        const long double bound = std::fabs(static_cast<long double>(side) - read.value) / 2 +
                                  std::fabs(exact) * (std::is_same_v<T, float> ? 2e-16L : 1e-18L);
        if (error > bound)
            fail("a fraction read is not the nearest value", text);
    } else if (has_comma) {
        std::string as_decimal;
        const bool grouped = std::count(taken.begin(), taken.end(), ',') > 1 ||
                             taken.find('.') != std::string_view::npos;
        for (char c : taken) {
            if (c != ',') {
                as_decimal += c;
            } else if (!grouped) {
                as_decimal += '.';
            }
        }
        const auto expected = c_library_reading<T>(as_decimal);
        if (expected.status != number_status::number ||
            std::memcmp(&expected.value, &read.value, sizeof read.value) != 0)
            fail("a decimal comma or grouping read other than its decimal text", text);
    }
}

template <typename T>
valueio::number_reading<T> read(const char* text, std::size_t size, read_mode mode) {
    if constexpr (std::is_same_v<T, float>) {
        return valueio::read_float(text, size, mode);
    } else {
        return valueio::read_double(text, size, mode);
    }
}

// Both of the library's conversions on the number strtod finds at the
// start of the text in the C locale, made in `locale` (the C locale when
// null): the same range and the same bits (any NaN as the quiet NaN of its
// sign, as the reading makes it).
template <typename T>
void check_conversions(std::string_view text, const char* locale) {
    std::size_t start = 0;
    while (start < text.size() && std::strchr(" \t\n\v\f\r", text[start]) != nullptr) {
        ++start;
    }
    const auto found = c_library_reading<T>(std::string(text.substr(start)));
    if (found.status != number_status::number || found.length > valueio::max_number_length) {
        return;
    }
    const std::vector<char> number(
        text.begin() + static_cast<std::ptrdiff_t>(start),
        text.begin() + static_cast<std::ptrdiff_t>(start + found.length));
    T with_from_chars{};
    T with_strtod{};
    if (locale != nullptr) {
        std::setlocale(LC_ALL, locale);
    }
    const bool from_chars_in_range = valueio::detail::convert_with_from_chars(
        number.data(), number.data() + number.size(), with_from_chars);
    const bool strtod_in_range = valueio::detail::convert_with_strtod(
        number.data(), number.data() + number.size(), with_strtod);
    std::setlocale(LC_ALL, "C");
    for (T* value : {&with_from_chars, &with_strtod}) {
        if (std::isnan(*value)) {
            *value = std::copysign(std::numeric_limits<T>::quiet_NaN(), *value);
        }
    }
    if (from_chars_in_range != strtod_in_range ||
        std::memcmp(&with_from_chars, &with_strtod, sizeof(T)) != 0)
        fail("the from_chars and strtod conversions differ", text);
}

template <typename T>
void check_type(std::string_view text, read_mode mode, bool comma_locale) {
    // Exactly the text's bytes, with nothing after them to read.
    const std::vector<char> bytes(text.begin(), text.end());
    const auto reading = read<T>(bytes.data(), bytes.size(), mode);
    check_reading(text, mode, reading);

    const bool plain = text.find_first_of(",/") == std::string_view::npos &&
                       text.find('\0') == std::string_view::npos;
    if (mode == read_mode::prefix && plain && text.size() <= valueio::max_number_length) {
        if (!same(reading, c_library_reading<T>(std::string(text))))
            fail("a text without a comma or slash read other than strtod reads it", text);
    }
    if (text.find('\0') == std::string_view::npos) {
        check_conversions<T>(text, comma_locale ? support::decimal_comma_locale() : nullptr);
    }
    if (mode == read_mode::whole && is_plain_decimal(text) &&
        text.size() <= valueio::max_number_length) {
        const auto expected = c_library_reading<T>(std::string(text));
        if (!same(reading, expected))
            fail("a plain decimal text read other than strtod reads it", text);
    }
    if (mode == read_mode::whole && reading.status != number_status::none) {
        const auto answer = read<T>(bytes.data(), bytes.size(), read_mode::prefix);
        if (!same(reading, answer))
            fail("a whole text read other than the same answer", text);
    }
    const char* locale = support::decimal_comma_locale();
    if (comma_locale && locale != nullptr) {
        std::setlocale(LC_ALL, locale);
        const auto in_locale = read<T>(bytes.data(), bytes.size(), mode);
        std::setlocale(LC_ALL, "C");
        if (!same(reading, in_locale))
            fail("the host's locale changed a reading", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const read_mode mode = (data[0] & 1) != 0 ? read_mode::whole : read_mode::prefix;
    const bool comma_locale = (data[0] & 2) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    check_type<double>(text, mode, comma_locale);
    check_type<float>(text, mode, comma_locale);
    return 0;
}
