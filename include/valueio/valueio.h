// valueio: typed console input and output of ten plain value types.
// SPDX-License-Identifier: MIT
//
//   double angle = 0.0;
//   valueio::vin("Dovetail angle", &angle, "lf", 60.0, "deg");  // Dovetail angle [60 deg] ?
//   valueio::vpr("Angle", &angle, "lf\n");                      // Angle = 60, then a line end
//
// The caller names the type of a value with a printf/scanf-style conversion
// text. It comes in two forms:
//   - bare: no percent sign, one conversion written without it ("lf", "d");
//   - whole format: holds a "%" and is the complete format of the one value,
//     literal text included ("Total %.2lf mm\n").
// The conversion letter is the text's first float letter (one of "eEfFgG");
// the conversion suffix is everything after it. A line end anywhere in the
// conversion text asks for a line end after the value.
//
// Everything is printed on C stdio stdout and read from C stdio stdin, so it
// interleaves with the caller's own stdio. Numbers are written and read in
// the C locale's form whatever locale the host program has set: "." is the
// decimal point, and the only digit grouping is valueio's own commas. No
// function allocates, keeps state between calls, or uses a label, units text
// or string value as a format.
#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L
#error "valueio needs C++17 or later"
#elif !defined(VALUEIO_VALUEIO_H)
#define VALUEIO_VALUEIO_H

#include <valueio/export.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace valueio {

// Longest string value, and the size of a string variable's buffer.
constexpr int max_string_length = 39;
constexpr int string_buffer_size = max_string_length + 1;

// ---- Value type codes ----------------------------------------------------

// The type of the value behind a conversion text, as cf() names it. Every
// character of the text counts, literal text of a whole format included:
//
//   code                 named by                         caller's variable
//   char_code            a "c" anywhere                   char (8 bits)
//   string_code          an "s" anywhere                  char[string_buffer_size]
//   short_code           "h" with "d" or "i"              std::int16_t
//   unsigned_short_code  "h" with "u"                     std::uint16_t
//   int_code             "d" or "i"                       std::int16_t
//   unsigned_int_code    "u"                              std::uint16_t
//   long_code            "l" or "L" with "d" or "i"       std::int32_t
//   unsigned_long_code   "l" or "L" with "u"              std::uint32_t
//   float_code           a float letter, no "l" or "L"    float (IEEE single)
//   double_code          a float letter with "l" or "L"   double (IEEE double)
//
// A negative code means that the text names none of the ten types.
enum type_code : std::int8_t {
    char_code = 0,
    string_code = 1,
    short_code = 2,
    unsigned_short_code = 3,
    int_code = 4,
    unsigned_int_code = 5,
    long_code = 6,
    unsigned_long_code = 7,
    float_code = 8,
    double_code = 9,
};

// The caller's variable for each code (the table above): variable_t<double_code> is double.
template <int Code>
struct variable_of;
template <>
struct variable_of<char_code> {
    using type = char;
};
template <>
struct variable_of<string_code> {
    using type = char[string_buffer_size];
};
template <>
struct variable_of<short_code> {
    using type = std::int16_t;
};
template <>
struct variable_of<unsigned_short_code> {
    using type = std::uint16_t;
};
template <>
struct variable_of<int_code> {
    using type = std::int16_t;
};
template <>
struct variable_of<unsigned_int_code> {
    using type = std::uint16_t;
};
template <>
struct variable_of<long_code> {
    using type = std::int32_t;
};
template <>
struct variable_of<unsigned_long_code> {
    using type = std::uint32_t;
};
template <>
struct variable_of<float_code> {
    using type = float;
};
template <>
struct variable_of<double_code> {
    using type = double;
};
template <int Code>
using variable_t = typename variable_of<Code>::type;

// The same variables by name.
using char_value = variable_t<char_code>;
using short_value = variable_t<short_code>;
using unsigned_short_value = variable_t<unsigned_short_code>;
using int_value = variable_t<int_code>;
using unsigned_int_value = variable_t<unsigned_int_code>;
using long_value = variable_t<long_code>;
using unsigned_long_value = variable_t<unsigned_long_code>;
using float_value = variable_t<float_code>;
using double_value = variable_t<double_code>;

// What the typed calls below hand to the library.
namespace detail {

// The first code whose variable is T (short_code for std::int16_t), or -1.
template <typename T, int... Codes>
constexpr int first_code_of(std::integer_sequence<int, Codes...>) {
    int found = -1;
    ((found = (found < 0 && std::is_same_v<T, variable_t<Codes>>) ? Codes : found), ...);
    return found;
}
template <typename T>
inline constexpr int code_of = first_code_of<T>(std::make_integer_sequence<int, 10>{});

// The variable type that T is: T itself, or the fixed-width type of a
// long or unsigned long where it has 32 bits (Windows).
template <typename T>
struct fixed_width {
    using type = T;
};
template <>
struct fixed_width<long> {
    using type = std::conditional_t<sizeof(long) == 4, std::int32_t, long>;
};
template <>
struct fixed_width<unsigned long> {
    using type = std::conditional_t<sizeof(unsigned long) == 4, std::uint32_t, unsigned long>;
};
template <typename T>
using fixed_width_t = typename fixed_width<T>::type;

// Whether T is the variable of a code other than the string's.
template <typename T>
inline constexpr bool is_variable = !std::is_array_v<T> && code_of<fixed_width_t<T>> >= 0;

// What to use in place of a type that is no variable, named in the
// compiler's message when a typed call refuses a pointer to it.
struct use_std_int16_t_with_hd {};
struct use_std_uint16_t_with_hu {};
struct use_std_int32_t_with_ld {};
struct use_std_uint32_t_with_lu {};
struct use_double_with_lf {};
struct use_a_char_array_of_string_buffer_size_itself_with_s {};
struct use_a_variable_that_is_not_const {};
struct use_one_of_the_ten_variable_types_or_a_void_pointer {};

template <typename T>
constexpr auto use_instead() {
    if constexpr (std::is_void_v<T>) {
        return use_one_of_the_ten_variable_types_or_a_void_pointer{};
    } else if constexpr (std::is_const_v<T>) {
        return use_a_variable_that_is_not_const{};
    } else if constexpr (std::is_same_v<T, bool> ||
                         (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 1)) {
        return use_std_int16_t_with_hd{};
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 1) {
        return use_std_uint16_t_with_hu{};
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return use_std_int32_t_with_ld{};
    } else if constexpr (std::is_integral_v<T>) {
        return use_std_uint32_t_with_lu{};
    } else if constexpr (std::is_floating_point_v<T>) {
        return use_double_with_lf{};
    } else if constexpr (std::is_array_v<T>) {
        return use_a_char_array_of_string_buffer_size_itself_with_s{};
    } else {
        return use_one_of_the_ten_variable_types_or_a_void_pointer{};
    }
}
template <typename T>
using use_instead_t = decltype(use_instead<T>());

// Whether a typed call refuses a pointer to T: any T but a variable's and void.
template <typename T>
inline constexpr bool is_refused = !is_variable<T> && !std::is_void_v<T>;

// vin and vpr for a variable of the type of `variable_code`'s variable.
VALUEIO_EXPORT void vin_checked(const char* label, void* target, int variable_code,
                                const char* conv, double def, const char* units);
VALUEIO_EXPORT void vpr_checked(const char* label, const void* value, int variable_code,
                                const char* conv);

}  // namespace detail

// ---- Typed calls ---------------------------------------------------------
//
// For a variable of one of the types above, a call picks these by itself.
// Each first checks that `conv` names a code whose variable has the
// variable's own type (short_code or int_code for a std::int16_t, string_code
// for a char array). When it does not, vin prints "label [" and the line
// "VIN ERROR", and vpr the line "vpr ERROR"; neither reads stdin nor touches
// the variable. A pointer to char is a char variable: a string is a char
// array of at least string_buffer_size, and a shorter one does not compile.
// An int or long of 32 bits is a std::int32_t variable ("ld"), whatever
// the platform calls it. The pointers are taken by reference only so that a
// char array never decays to a char's pointer.

// Prompts "label [default units] ? " on stdout (the default shown by vpr
// with `conv`; "label [default] ? " for empty units; a string shows its
// current value and never the units), flushes stdout, reads one line from
// stdin and stores the value read from it into the variable.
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
// vpr would not print (see vpr) prints "VIN ERROR" after "label [" (after
// "cf ERROR" for a text that names no type), reads nothing and leaves the
// variable alone.
template <typename T, std::enable_if_t<detail::is_variable<T>, int> = 0>
void vin(const char* label, T* const& target, const char* conv, double def, const char* units) {
    detail::vin_checked(label, target, detail::code_of<detail::fixed_width_t<T>>, conv, def, units);
}
// A pointer to anything else does not compile, and the message of the
// compiler names the type to use (Use = ...use_std_int32_t_with_ld for a
// 64-bit long); only an explicit void* reaches the untyped call.
template <typename T, typename Use = detail::use_instead_t<T>,
          std::enable_if_t<detail::is_refused<T>, int> = 0>
void vin(const char* label, T* const& target, const char* conv, double def,
         const char* units) = delete;
template <std::size_t N, std::enable_if_t<(N >= string_buffer_size), int> = 0>
void vin(const char* label, char (&target)[N], const char* conv, double def, const char* units) {
    detail::vin_checked(label, target, string_code, conv, def, units);
}
// A char array too short to hold a string's answer does not compile.
template <std::size_t N, std::enable_if_t<(N < string_buffer_size), int> = 0>
void vin(const char* label, char (&target)[N], const char* conv, double def,
         const char* units) = delete;

// Prints the value as `conv` says, after "label = " when the label is not
// empty, and a line end after it when `conv` holds one that its printed
// literal text does not (one in front of a bare float's letter, or before an
// engineering text's conversion).
//   - A bare float or double text ("lf", "le deg") shows the fewest exact
//     decimals (ndec) with its conversion letter, then the rest of the text.
//   - Any other bare text is printed as if a "%" stood in front of it.
//   - A whole format prints its literal text ("%%" as "%") around its one
//     conversion, whose flags, width, precision, length and letter are the
//     caller's: "%hhd" of 300 prints 44, as C's printf does.
// A finite float or double whose text holds an e or an E anywhere is shown in
// engineering notation instead ("12.345 E3", "0 E0"), followed by the text
// after the conversion; a NaN or an infinity keeps the library's text. The
// integer digits of a decimal conversion (d i u f F g G) of an int, long,
// float or double are grouped by commas ("1,234,567.25", "    1,234" for
// "%8d"); literal text, an engineering text, octal and hexadecimal digits
// ("%x", "%a") and char, string, short and unsigned short values never are.
// Nothing is ever cut; a conversion whose own width or precision makes it
// longer than 511 characters is printed ungrouped and never rewritten in
// engineering notation (whatever the format's literal text holds).
// A text that names no type prints "cf ERROR" and "vpr ERROR", each on a
// line of its own. A text whose conversion could not print this value safely
// prints the line "vpr ERROR" alone: no conversion or more than one, a "*"
// width or precision, a width or precision of ten digits or more, a flag
// other than "-+ #0" (such as "'", the locale's grouping), a conversion
// letter that does not suit the type (char: c d i; string: s; signed: d i;
// unsigned: u o x X; float and double: e E f F g G a A), or a length that
// does not suit the letter (integers: hh h l ll L q j z t; floats: l L, and
// only l for a or A; none for c or s).
template <typename T, std::enable_if_t<detail::is_variable<T>, int> = 0>
void vpr(const char* label, const T* const& value, const char* conv) {
    detail::vpr_checked(label, value, detail::code_of<detail::fixed_width_t<T>>, conv);
}
// A pointer to anything else does not compile, as for vin.
template <typename T, typename Use = detail::use_instead_t<T>,
          std::enable_if_t<detail::is_refused<T>, int> = 0>
void vpr(const char* label, const T* const& value, const char* conv) = delete;
template <std::size_t N, std::enable_if_t<(N >= string_buffer_size), int> = 0>
void vpr(const char* label, const char (&value)[N], const char* conv) {
    detail::vpr_checked(label, value, string_code, conv);
}
// A char array shorter than a string variable does not compile.
template <std::size_t N, std::enable_if_t<(N < string_buffer_size), int> = 0>
void vpr(const char* label, const char (&value)[N], const char* conv) = delete;

// ---- Untyped calls -------------------------------------------------------
//
// The same calls for a variable behind an untyped pointer, whose type must
// be the one that `conv` names: nothing checks it.
VALUEIO_EXPORT void vin(const char* label, void* target, const char* conv, double def,
                        const char* units);
VALUEIO_EXPORT void vpr(const char* label, const void* value, const char* conv);

// ---- Reading numbers ----------------------------------------------------
//
// How vin reads a float or double answer, and how a program may read an
// option or a field the same way. A number is written in the C locale's
// form whatever locale the host has set, or as a machinist writes it:
//   - a decimal number: "0.375", "-2", "1.5e-3";
//   - a fraction or a mixed number, of whole numbers: "3/8", "1 3/8",
//     "1-3/8"; a sign in front is the whole number's ("-1 3/8" is -1.375),
//     the fraction of a mixed number is proper ("1 9/8" is no number), and
//     no blank stands beside the slash. The value is the double nearest the
//     fraction (for a float, the float nearest that double); a numerator
//     (whole part included) or denominator beyond 2^53 is no number;
//   - a decimal comma, in a text with no point and one comma: "0,375",
//     "12,5" ("12,5e3" is no number).
// "1,234", a comma before exactly three digits after a whole part that is
// not zero, is ambiguous: it is what vpr prints for 1234. A number of more
// than max_number_length characters is no number.
enum class read_mode : std::int8_t {
    // As vin reads an answer: leading white space is skipped, and the
    // longest number at the start is read, the rest of the text ignored
    // ("12abc" reads 12, "3/8 in" 0.375). Also read: hexadecimal numbers,
    // "inf" and "nan" as strtod reads them (any "nan" as the quiet NaN of
    // its sign), and digits grouped exactly as vpr groups them where that
    // is unambiguous: a comma before each group of three, with a point
    // after the groups or two groups or more ("1,234.5", "1,234,567"). A
    // number that the rest of the text would change is none: one followed
    // by a slash ("1.5/2", "3/8/2", "3 / 8") or by a comma and a digit
    // ("1.5,5"), and a fraction, decimal comma or grouping followed by a
    // point, a comma or an exponent ("3/8.5", "0,375.5").
    prefix,
    // As an option or a field: the whole text is one finite number, with no
    // blank before or after it, no hexadecimal, inf, nan or grouping.
    whole,
};

// What a text reads as.
enum class number_status : std::int8_t {
    number,     // `value` holds it
    ambiguous,  // "1,234": write 1.234 or 1234
    none,       // no number, or one beyond the type's range
};

template <typename T>
struct number_reading {
    number_status status;
    T value;             // the number; 0 unless status is number
    std::size_t length;  // characters read, leading white space included; 0 unless a number
};

// The longest number text read, sign and exponent included.
constexpr std::size_t max_number_length = 400;

// Reads the first `size` characters of `text` as a number of the type. A
// number beyond the type's range is none; one too small for it reads as the
// nearest value (0 or a subnormal). Allocates nothing, keeps no state, and
// reads the same in every locale.
VALUEIO_EXPORT number_reading<double> read_double(const char* text, std::size_t size,
                                                  read_mode mode);
VALUEIO_EXPORT number_reading<float> read_float(const char* text, std::size_t size, read_mode mode);

// ---- Classification and decimals -----------------------------------------

// Classifies a conversion text and returns its type_code (0 to 9). Every
// character counts, in this order: a "c" gives char_code and an "s"
// string_code at once; otherwise "d"/"i" give int_code, a "u"
// unsigned_int_code, a float letter float_code; an "h" then takes 2 away; an
// "l" or "L" turns float_code into double_code and raises any other code of
// 0 or more by 2. For a text that names no type ("x", "h", "l") it prints the
// line "cf ERROR" and returns a negative code (-3 when the text holds an "h",
// else -1).
VALUEIO_EXPORT std::int8_t cf(const char* conv);

// Returns the fewest decimals, 0 to 9, with which the float or double behind
// `value` (named by `conv`, float_code or double_code) is written with its
// conversion letter and read back within 1e-9 of itself; 10 when no count
// qualifies (always so for an infinity or a NaN). With an e or g letter the
// count is that conversion's precision. Prints nothing for such a text; for
// any other text it returns 10 without reading the value (cf's error line
// for a text that names no type).
VALUEIO_EXPORT int ndec(const void* value, const char* conv);

}  // namespace valueio

#endif  // VALUEIO_VALUEIO_H
