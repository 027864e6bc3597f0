// Numbers as the command line and batches read and write them: strictly, and
// at full precision.
// SPDX-License-Identifier: MIT
//
// Both directions go through std::from_chars and std::to_chars, which the
// standard defines in the C locale's terms whatever locale the process has
// set: a decimal point, never a comma, and no grouping. So no locale can
// change what a script reads or writes.
#ifndef DOVETAIL_NUMBER_TEXT_H
#define DOVETAIL_NUMBER_TEXT_H

#include <cstddef>
#include <optional>
#include <string_view>

namespace dovetail {

// The longest text write_number gives: a sign, 17 digits, a point and an
// exponent of "e-308" fit well within it.
inline constexpr std::size_t number_text_size = 32;

// Reads `text` as one finite number, the whole text and nothing else: an
// optional sign, digits with an optional point, an optional exponent.
// Returns nothing for an empty text, blanks, a comma, trailing letters, a
// hexadecimal text, inf, nan, or a number beyond the range of a double.
std::optional<double> read_number(std::string_view text);

// Writes the shortest text that reads back as exactly `value` into `first`,
// which has room for number_text_size characters, and returns the end of
// the text (no terminator is written).
char* write_number(char* first, double value);

}  // namespace dovetail

#endif  // DOVETAIL_NUMBER_TEXT_H
