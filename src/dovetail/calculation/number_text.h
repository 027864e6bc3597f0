// Numbers as the command line and batches read and write them: strictly, and
// at full precision.
// SPDX-License-Identifier: MIT
//
// Reading goes through valueio's reading of a whole text, and writing
// through std::to_chars; both are defined in the C locale's terms whatever
// locale the process has set, so no locale can change what a script reads
// or writes.
#ifndef DOVETAIL_NUMBER_TEXT_H
#define DOVETAIL_NUMBER_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "units.h"

namespace dovetail {

// The longest text write_number gives: a sign, 17 digits, a point and an
// exponent of "e-308" fit well within it.
inline constexpr std::size_t number_text_size = 32;

// A text read as a number.
struct number_reading {
    std::optional<double> value;  // nothing when the text is no number
    bool ambiguous = false;       // "1,234", which may mean 1.234 or 1234
};

// Reads `text` as one finite number, the whole text and nothing else, as a
// machinist writes it: "0.375", "-2.5e-3", "+60"; a fraction or mixed
// number "3/8", "1 3/8", "1-3/8"; a decimal comma "0,375" in a text with no
// point. Gives no value for an empty text, blanks around it, trailing
// letters, grouped digits ("1,234.5"), a hexadecimal text, inf, nan, or a
// number beyond the range of a double; "1,234" is ambiguous.
number_reading read_number(std::string_view text);

// The message that refuses an ambiguous text: "ambiguous: write 1.234 or
// 1234" for "1,234".
std::string ambiguity(std::string_view text);

// A length's text read: its number, and the unit it names, if any.
struct length_reading {
    number_reading number;
    std::optional<length_unit> unit;
};

// Reads a length: a number as read_number reads it, and an optional unit
// after it, with or without one blank: "6mm", "0.25in", "1/4\"", "1 3/8 in".
// The caller converts (an inch is exactly 25.4 mm).
length_reading read_length(std::string_view text);

// Writes the shortest text that reads back as exactly `value` into `first`,
// which has room for number_text_size characters, and returns the end of
// the text (no terminator is written).
char* write_number(char* first, double value);

}  // namespace dovetail

#endif  // DOVETAIL_NUMBER_TEXT_H
