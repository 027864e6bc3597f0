// valueio: typed console input and output of ten plain value types.
// SPDX-License-Identifier: MIT
//
// A caller names the type of a value with a printf/scanf-style conversion
// text and passes the value through an untyped pointer. The conversion text
// comes in two forms:
//   - bare: no percent sign, one conversion written without it ("lf", "d");
//   - whole format: holds a "%" and is the complete format of the one value,
//     literal text included ("Total %.2lf mm\n").
// The conversion letter is the text's first float letter (one of "eEfFgG");
// the conversion suffix is everything after it. A line end anywhere in the
// conversion text asks for a line end after the value.
//
// Value type codes, as returned by cf(), and the caller's variable for each:
//
//   code  type            named by                         caller's variable
//   0     char            a "c" anywhere                   char (8 bits)
//   1     string          an "s" anywhere                  char buffer of 40
//   2     short           "h" with "d" or "i"              std::int16_t
//   3     unsigned short  "h" with "u"                     std::uint16_t
//   4     int             "d" or "i"                       std::int16_t
//   5     unsigned int    "u"                              std::uint16_t
//   6     long            "l" or "L" with "d" or "i"       std::int32_t
//   7     unsigned long   "l" or "L" with "u"              std::uint32_t
//   8     float           a float letter, no "l" or "L"    float (IEEE single)
//   9     double          a float letter with "l" or "L"   double (IEEE double)
//   < 0   none: the text names no type ("cf ERROR" is printed)
//
// Everything is printed on C stdio stdout and read from C stdio stdin, so it
// interleaves with the caller's own stdio. No function allocates, keeps state
// between calls, or uses a label, units text or string value as a format.
#ifndef VALUEIO_VALUEIO_H
#define VALUEIO_VALUEIO_H

#include <valueio/export.h>

#include <cstdint>

namespace valueio {

// The caller's variable for each value type code (see the table above).
using char_value = char;
using short_value = std::int16_t;
using unsigned_short_value = std::uint16_t;
using int_value = std::int16_t;
using unsigned_int_value = std::uint16_t;
using long_value = std::int32_t;
using unsigned_long_value = std::uint32_t;
using float_value = float;
using double_value = double;

// Longest string value, and the size of a string variable's buffer.
constexpr int max_string_length = 39;
constexpr int string_buffer_size = max_string_length + 1;

// Classifies a conversion text and returns its value type code (0 to 9).
// Every character counts, literal text of a whole format included, in this
// order: a "c" gives 0 and an "s" 1 at once; otherwise "d"/"i" give 4, a "u"
// 5, a float letter 8; an "h" then takes 2 away; an "l" or "L" turns 8 into
// 9 and raises any other code of 0 or more by 2. For a text that names no
// type ("x", "h", "l") it prints the line "cf ERROR" and returns a negative
// code (-3 when the text holds an "h", else -1).
VALUEIO_EXPORT std::int8_t cf(const char* conv);

// Returns the fewest decimals, 0 to 9, with which the float or double behind
// `value` (named by `conv`, code 8 or 9) is written with its conversion letter
// and read back within 1e-9 of itself; 10 when no count qualifies (always so
// for an infinity or a NaN). With an e or g letter the count is that
// conversion's precision. Prints nothing for such a text; for any other text
// it returns 10 without reading the value (cf's error line for a text that
// names no type).
VALUEIO_EXPORT int ndec(const void* value, const char* conv);

// Prints the value behind `value` as `conv` says, after "label = " when the
// label is not empty, and a line end after it when `conv` holds one that the
// value's text did not already print.
//   - A bare float or double text ("lf", "le deg") shows the fewest exact
//     decimals (ndec) with its conversion letter, then the rest of the text.
//   - Any other bare text is printed as if a "%" stood in front of it.
//   - A whole format prints its literal text ("%%" as "%") around its one
//     conversion, whose flags, width, precision and letter are the caller's.
// A finite float or double whose text holds an e or an E anywhere is shown in
// engineering notation instead ("12.345 E3", "0 E0"), followed by the text
// after the conversion; a NaN or an infinity keeps the library's text. The
// integer digits that an int, long, float or double conversion wrote are
// grouped by commas ("1,234,567.25", "    1,234" for "%8d"); literal text, an
// engineering text, a hexadecimal float ("%a") and char, string, short and
// unsigned short values never are. Nothing is ever cut; a conversion whose
// own width or precision makes it longer than 511 characters is printed as
// the C library writes it, ungrouped and never rewritten in engineering
// notation (whatever the format's literal text holds).
// A text that names no type prints "cf ERROR" and "vpr ERROR", each on a
// line of its own. A text whose conversion could not print this value safely
// prints the line "vpr ERROR" alone: no conversion or more than one, a "*"
// width or precision, a width or precision of ten digits or more, or a
// conversion letter that does not suit the type (char: c d i; string: s;
// signed: d i; unsigned: u o x X; float and double: e E f F g G a A).
VALUEIO_EXPORT void vpr(const char* label, const void* value, const char* conv);

// Prompts "label [default units] ? " on stdout (the default shown by vpr
// with `conv`; "label [default] ? " for empty units; a string shows its
// current value and never the units), flushes stdout, reads one line from
// stdin and stores the value read from it into the caller's variable behind
// `target`, whose type `conv` names.
//   - The line keeps its first 39 characters; the rest of it is read and
//     dropped. A closing "\n" or "\r\n" is removed, a NUL ends the answer,
//     and a last line without a line end is a whole answer.
//   - A number is the longest prefix after leading white space that forms a
//     number of the type (decimal integers; for a float or double also
//     exponents, hex, "inf" and "nan"); the rest of the line is ignored. A
//     char takes the first character, a blank included; a string takes the
//     whole answer.
// An empty or unreadable answer, an integer outside the type's range (a
// negative one for an unsigned type; "-0" reads as 0), a float or double
// that overflows its type, or the end of input stores `def` converted to the
// type: an integer type takes the low bits of its whole part (0 for a
// default outside the signed 64-bit range or not finite), a float the
// nearest single. A string keeps its current value. A conversion text that
// names no type prints "cf ERROR" and "VIN ERROR" after "label [", reads
// nothing and leaves the variable alone.
VALUEIO_EXPORT void vin(const char* label, void* target, const char* conv, double def,
                        const char* units);

}  // namespace valueio

#endif  // VALUEIO_VALUEIO_H
