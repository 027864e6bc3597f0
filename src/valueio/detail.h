// Internal pieces of valueio shared between the printer, the prompter and the engineering
// rewriting. SPDX-License-Identifier: MIT
#ifndef VALUEIO_DETAIL_H
#define VALUEIO_DETAIL_H

#include <cstddef>
#include <cstdint>

#include <valueio/valueio.h>

namespace valueio::detail {

// ---- From a code to its variable's C type --------------------------------

// The tag a generic lambda receives for one code: its number and the type of
// the caller's variable.
template <int Code>
struct variable {
    static constexpr int code = Code;
    using type = variable_t<Code>;
};

// Calls `f` with the tag of the code's variable; the one place where a code
// becomes a C type. The code must be 0 to 9.
template <typename F>
decltype(auto) with_variable(int code, F&& f) {
    switch (code) {
    case char_code: return f(variable<char_code>{});
    case string_code: return f(variable<string_code>{});
    case short_code: return f(variable<short_code>{});
    case unsigned_short_code: return f(variable<unsigned_short_code>{});
    case int_code: return f(variable<int_code>{});
    case unsigned_int_code: return f(variable<unsigned_int_code>{});
    case long_code: return f(variable<long_code>{});
    case unsigned_long_code: return f(variable<unsigned_long_code>{});
    case float_code: return f(variable<float_code>{});
    default: return f(variable<double_code>{});
    }
}

// Whether two codes name variables of the same C type (short and int do).
inline bool same_variable(int a, int b) {
    const auto first_code = [](auto v) { return code_of<typename decltype(v)::type>; };
    return with_variable(a, first_code) == with_variable(b, first_code);
}

// Passed for `variable_code` when nothing is known of the variable's type.
inline constexpr int unchecked = -1;

// ---- The printer's decisions, for the prompter ---------------------------

// The type code of `conv` when vpr would print a value with it, else -1;
// prints cf's error line for a text that names no type.
int printable_code(const char* conv);

// ---- Numbers in the C locale's form --------------------------------------

// Puts "." back in place of the host locale's decimal point in a finite
// float's text written by the C library; returns the text's new length.
std::size_t mend_decimal_point(char* text, std::size_t length);

// Converts [first, last), one number text of at most max_number_length
// characters as strtod reads it in the C locale (sign, decimal or "0x"
// hexadecimal digits, exponent, inf, nan), into `value`: the nearest value of the type, ±0 for one
// too small for it. Returns false, leaving `value` alone, for one beyond the type's range. Two
// ways, which give the same: with std::from_chars, and with strtod on a copy in the host locale's
// form, for a C++ library without a floating from_chars. convert_number is the one this build uses
// (VALUEIO_READ_WITH_STRTOD chooses), for any code of the library that reads a number text back.
bool convert_with_from_chars(const char* first, const char* last, double& value);
bool convert_with_from_chars(const char* first, const char* last, float& value);
bool convert_with_strtod(const char* first, const char* last, double& value);
bool convert_with_strtod(const char* first, const char* last, float& value);
bool convert_number(const char* first, const char* last, double& value);
bool convert_number(const char* first, const char* last, float& value);

// ---- Decimals and engineering notation -----------------------------------

// Absolute tolerance within which a written-out value must read back.
inline constexpr double tolerance = 1e-9;

// Fewest decimals (0 to 9, else 10) with which `value` written with the
// conversion letter reads back within the tolerance; `single` compares in
// float precision. When `text` is given, the winning trial text (or, for 10,
// the text with precision 10) is left there as vpr prints it, its digits
// grouped for a fixed or general letter, NUL-terminated, and its length in
// `*length`; `capacity` must be at least grouped_capacity.
int fewest_decimals(double value, bool single, char letter, char* text, std::size_t capacity,
                    std::size_t* length);

// Capacity of one trial text: sign, 309 integer digits, point, 10 decimals
// and terminator, with room to spare.
inline constexpr std::size_t trial_capacity = 352;

// Capacity that fewest_decimals needs for its text: a trial text with a
// comma for every three of its characters.
inline constexpr std::size_t grouped_capacity = trial_capacity + trial_capacity / 3;

// ---- Digit grouping -------------------------------------------------------

// Copies a number's text to `to` with a comma at every third place left of
// its "." (or of its end when it has none), but only after a digit and never
// first, so padding and signs stay as they are; `to` must hold the text, a
// third as many commas and the terminator. Returns the new length.
std::size_t group_thousands(const char* text, std::size_t length, char* to);

// Writes `digits` as a fixed text, its last `decimals` digits (at most 19)
// behind the point, grouped as group_thousands groups, after a minus when
// `negative`; `to` must hold 32 bytes. Returns the length.
std::size_t write_grouped(std::uint64_t digits, int decimals, bool negative, char* to);

// Writes the engineering text ("12.345 E3", without any suffix) of a finite
// value, in float precision when `single`, into `text` and returns its
// length. `capacity` of 32 always suffices.
std::size_t engineering_text(double value, bool single, char* text, std::size_t capacity);

}  // namespace valueio::detail

#endif  // VALUEIO_DETAIL_H
