// Internal pieces of valueio shared between the printer and the engineering rewriting.
// SPDX-License-Identifier: MIT
#ifndef VALUEIO_DETAIL_H
#define VALUEIO_DETAIL_H

#include <cstddef>

namespace valueio::detail {

// The six letters that name a floating conversion.
inline constexpr const char* float_letters = "eEfFgG";

// Absolute tolerance within which a written-out value must read back.
inline constexpr double tolerance = 1e-9;

// Fewest decimals (0 to 9, else 10) with which `value` written with the
// conversion letter reads back within the tolerance; `single` compares in
// float precision. When `text` is given, the winning trial text (or, for 10,
// the text with precision 10) is left there, NUL-terminated, and its length
// in `*length`; `capacity` must hold any fixed text of a finite double with
// 10 decimals.
int fewest_decimals(double value, bool single, char letter, char* text, std::size_t capacity,
                    std::size_t* length);

// Capacity that fewest_decimals needs for its text: sign, 309 integer
// digits, point, 10 decimals and terminator, with room to spare.
inline constexpr std::size_t trial_capacity = 352;

// Writes the engineering text ("12.345 E3", without any suffix) of the
// finite float (code 8) or double (code 9) behind `value` into `text` and
// returns its length. `capacity` of 32 always suffices.
std::size_t engineering_text(const void* value, int code, char* text, std::size_t capacity);

}  // namespace valueio::detail

#endif  // VALUEIO_DETAIL_H
