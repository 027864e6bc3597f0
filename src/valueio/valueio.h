// valueio: typed console input and output of ten plain value types.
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
// For a text that names no type it prints the line "cf ERROR" and returns a
// negative code.
std::int8_t cf(const char* conv);

// Returns the fewest decimals, 0 to 9, with which the float or double behind
// `value` (named by `conv`, code 8 or 9) is written with its conversion letter
// and read back within 1e-9 of itself; 10 when no count qualifies. With an e
// or g letter the count is that conversion's precision. Prints nothing.
int ndec(const void* value, const char* conv);

// Prints the value behind `value` as `conv` says, after "label = " when the
// label is not empty. A bare float or double conversion shows the fewest
// exact decimals (ndec); a float or double text holding an exponent is shown
// in engineering notation ("12.345 E3"); the integer digits of int, long and
// floating values are grouped by commas ("1,234,567.25"). Nothing is ever
// cut. A conversion text that names no type prints "cf ERROR" and
// "vpr ERROR", each on a line of its own, and nothing else.
void vpr(const char* label, const void* value, const char* conv);

// Prompts "label [default units] ? " on stdout, flushes it, reads one line
// from stdin and stores the value read from it into the caller's variable
// behind `target`, whose type `conv` names. An empty or unreadable line, a
// number outside the type's range, or the end of input stores `def`
// converted to the type (a string keeps its current value, which is also the
// default shown). A conversion text that names no type prints "VIN ERROR",
// reads nothing and leaves the variable alone.
void vin(const char* label, void* target, const char* conv, double def,
         const char* units);

}  // namespace valueio

#endif  // VALUEIO_VALUEIO_H
