// The rendering of one value: ndec finds the fewest exact decimals and vpr prints the value as its
// conversion text, read in conversion.cpp, says.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <variant>

#include <valueio/valueio.h>
#include "conversion.h"
#include "detail.h"

namespace valueio {

namespace {

using detail::conversion;
using detail::conversion_text;
using detail::is_digit;
using detail::reading;

// ---- Printing through a fixed buffer -------------------------------------

// The text of one vpr call, gathered so that it normally reaches stdout in
// one write; a piece that does not fit is written straight through.
struct output {
    char text[768];
    std::size_t length;
};
static_assert(detail::grouped_capacity <= sizeof output::text,
              "a bare float's text fits an empty output");

// Writes what has been gathered.
void flush(output& out) {
    std::fwrite(out.text, 1, out.length, stdout);
    out.length = 0;
}

// Appends bytes, writing through when they do not fit.
void put(output& out, const char* bytes, std::size_t count) {
    if (count > sizeof out.text - out.length) {
        flush(out);
        if (count > sizeof out.text) {
            std::fwrite(bytes, 1, count, stdout);
            return;
        }
    }
    std::memcpy(out.text + out.length, bytes, count);
    out.length += count;
}

// Appends literal format text, "%%" standing for one percent sign.
void put_literal(output& out, const char* begin, const char* end) {
    while (begin < end) {
        const char* percent = static_cast<const char*>(
            std::memchr(begin, '%', static_cast<std::size_t>(end - begin)));
        const char* stop = percent == nullptr ? end : percent + 1;
        put(out, begin, static_cast<std::size_t>(stop - begin));
        begin = percent == nullptr ? end : percent + 2;
    }
}

// Appends a number's text with its digit grouping (the field grows). The
// text is one that vpr holds, so with its commas it fits an empty output.
void put_grouped(output& out, const char* text, std::size_t length) {
    if (length + length / 3 >= sizeof out.text - out.length) {
        flush(out);
    }
    out.length += detail::group_thousands(text, length, out.text + out.length);
}

// ---- The value as the C library is handed it -----------------------------

// Promoted as a variadic argument is (a char and a short to int, a float to
// double), a long's value as long, a string as its pointer.
using passed = std::variant<int, unsigned, long, unsigned long, double, const char*>;

int promoted(char c) { return static_cast<signed char>(c); }  // a char is read signed
int promoted(std::int16_t x) { return x; }
unsigned promoted(std::uint16_t x) { return x; }
long promoted(std::int32_t x) { return x; }
unsigned long promoted(std::uint32_t x) { return x; }
double promoted(float x) { return static_cast<double>(x); }
double promoted(double x) { return x; }

// The value behind the caller's pointer, with what the printer needs of its type.
struct argument {
    int code;
    bool single;  // a float: its decimals and engineering text in float precision
    passed value;
};

// Reads the value at the full width of the type the code names.
argument read_argument(const void* value, int code) {
    return detail::with_variable(code, [value](auto v) {
        using T = typename decltype(v)::type;
        argument a{v.code, std::is_same_v<T, float>, passed{}};
        if constexpr (std::is_array_v<T>) {
            a.value = static_cast<const char*>(value);
        } else {
            a.value = promoted(*static_cast<const T*>(value));
        }
        return a;
    });
}

bool is_floating(const argument& a) { return std::holds_alternative<double>(a.value); }

double floating_value(const argument& a) { return std::get<double>(a.value); }

// The integer as C converts it for an hh or h length before printing.
template <typename X>
X narrowed(X x, const char* length) {
    constexpr bool is_signed = std::is_signed_v<X>;
    if (std::strcmp(length, "hh") == 0) {
        return static_cast<X>(
            static_cast<std::conditional_t<is_signed, signed char, unsigned char>>(x));
    }
    if (std::strcmp(length, "h") == 0) {
        return static_cast<X>(static_cast<std::conditional_t<is_signed, short, unsigned short>>(x));
    }
    return x;
}

// The value as the conversion's length modifier leaves it.
passed narrowed(const argument& a, const conversion& c) {
    passed value = a.value;
    std::visit(
        [&c](auto& x) {
            if constexpr (std::is_integral_v<std::decay_t<decltype(x)>>) {
                x = narrowed(x, c.length);
            }
        },
        value);
    return value;
}

// Room for a rebuilt specification: "%", five flags, a width and a
// precision of nine digits each, the point, "l", the letter and the terminator.
constexpr std::size_t specification_capacity = 32;

// Rebuilds a specification from the caller's flags, width (unless dropped),
// precision and letter, with the length letter that matches the value passed.
void build_specification(const conversion& c, const passed& value, bool with_width, int precision,
                         char (&spec)[specification_capacity]) {
    char* at = spec;
    char* const end = spec + specification_capacity;
    *at++ = '%';
    for (const char* flag = c.flags; *flag != '\0'; ++flag) {
        *at++ = *flag;
    }
    if (with_width && c.width >= 0) {
        at = std::to_chars(at, end, c.width).ptr;
    }
    if (precision >= 0) {
        *at++ = '.';
        at = std::to_chars(at, end, precision).ptr;
    }
    if (std::holds_alternative<long>(value) || std::holds_alternative<unsigned long>(value)) {
        *at++ = 'l';
    }
    *at++ = c.letter;
    *at = '\0';
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
// Applies a rebuilt specification, whose length letter always matches the
// value's type, into `text` (or straight to stdout when `text` is null);
// returns the length of the conversion's text.
int convert(const char* spec, const passed& value, char* text, std::size_t capacity) {
    return std::visit(
        [&](auto x) {
            return text != nullptr ? std::snprintf(text, capacity, spec, x) : std::printf(spec, x);
        },
        value);
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// ---- A float conversion in the C locale's form ----------------------------

// Beyond this precision a double's text only gains zeros: it has at most
// 1074 decimals (f), 767 significant digits (e, g) and 13 hexadecimal ones (a).
constexpr int longest_digits = 1100;

// Room for a number at that precision: a sign, 309 integer digits, a decimal
// point of up to MB_LEN_MAX bytes and the digits, with room to spare.
constexpr std::size_t number_capacity = 1440;

// A float conversion's text, in pieces: the number as the C library writes
// it without the width and with at most longest_digits of precision, its
// decimal point mended; the further zeros of a longer precision; the width's
// padding.
struct float_text {
    char number[number_capacity];
    std::size_t length;
    std::size_t zeros_at;  // where the further zeros go: before the exponent
    std::size_t zeros;
    std::size_t padding;
    std::size_t padding_at;  // in front, or after the sign and "0x" for zeros
    bool left_aligned;       // the padding goes behind
    char pad;

    std::size_t total() const { return length + zeros + padding; }
};

bool has_flag(const conversion& c, char flag) { return std::strchr(c.flags, flag) != nullptr; }

// Writes a finite double's f, e or g conversion with to_chars, whose digits
// are printf's exactly, without the width; false for what only printf
// knows: a hexadecimal float, the "#" flag, a value that is not finite.
bool write_to_chars(double x, const conversion& c, int precision, float_text& f) {
    std::chars_format form{};
    switch (c.letter) {
    case 'f':
    case 'F': form = std::chars_format::fixed; break;
    case 'e':
    case 'E': form = std::chars_format::scientific; break;
    case 'g':
    case 'G': form = std::chars_format::general; break;
    default: return false;
    }
    if (has_flag(c, '#') || !std::isfinite(x)) {
        return false;
    }
    char* at = f.number;
    if (!std::signbit(x) && (has_flag(c, '+') || has_flag(c, ' '))) {
        *at++ = has_flag(c, '+') ? '+' : ' ';
    }
    const auto result =
        std::to_chars(at, f.number + number_capacity - 1, x, form, precision < 0 ? 6 : precision);
    if (result.ec != std::errc{}) {
        return false;
    }
    *result.ptr = '\0';
    f.length = static_cast<std::size_t>(result.ptr - f.number);
    if (c.letter == 'E' || c.letter == 'G') {
        char* marker = static_cast<char*>(std::memchr(f.number, 'e', f.length));
        if (marker != nullptr) {
            *marker = 'E';
        }
    }
    return true;
}

// Writes the conversion of a double as the C locale's printf does.
float_text write_float(double x, const conversion& c) {
    float_text f;
    const int precision = c.precision > longest_digits ? longest_digits : c.precision;
    const bool finite = std::isfinite(x);
    if (!write_to_chars(x, c, precision, f)) {
        char spec[specification_capacity];
        build_specification(c, passed{x}, false, precision, spec);
        const int written = convert(spec, passed{x}, f.number, sizeof f.number);
        f.length =
            written < 0 ? 0 : std::min(static_cast<std::size_t>(written), number_capacity - 1);
        if (finite) {
            f.length = detail::mend_decimal_point(f.number, f.length);
        }
    }
    const bool hexadecimal = c.letter == 'a' || c.letter == 'A';
    const char* markers = hexadecimal ? "pP" : "eE";
    f.zeros_at = std::strcspn(f.number, markers);
    // A g conversion drops trailing zeros, unless "#" keeps them.
    const bool keeps_zeros = (c.letter != 'g' && c.letter != 'G') || has_flag(c, '#');
    f.zeros = finite && keeps_zeros && c.precision > longest_digits
                  ? static_cast<std::size_t>(c.precision - longest_digits)
                  : 0;
    const auto unpadded = f.length + f.zeros;
    const auto width = static_cast<std::size_t>(c.width < 0 ? 0 : c.width);
    f.padding = width > unpadded ? width - unpadded : 0;
    f.padding_at = 0;
    f.left_aligned = has_flag(c, '-');
    f.pad = ' ';
    if (!f.left_aligned && has_flag(c, '0') && finite) {
        // Zeros follow the sign and a "0x", as C pads.
        f.pad = '0';
        f.padding_at = f.number[0] == '+' || f.number[0] == '-' || f.number[0] == ' ' ? 1 : 0;
        if (hexadecimal) {
            f.padding_at += 2;
        }
    }
    return f;
}

// Hands a float text to `sink` (bytes, count) piece by piece.
template <typename Sink>
void emit(const float_text& f, Sink&& sink) {
    const auto repeat = [&sink](char c, std::size_t count) {
        char block[64];
        if (count > 0) {
            std::memset(block, c, sizeof block);
        }
        for (; count > 0; count -= std::min(count, sizeof block)) {
            sink(block, std::min(count, sizeof block));
        }
    };
    sink(f.number, f.padding_at);
    if (!f.left_aligned) {
        repeat(f.pad, f.padding);
    }
    sink(f.number + f.padding_at, f.zeros_at - f.padding_at);
    repeat('0', f.zeros);
    sink(f.number + f.zeros_at, f.length - f.zeros_at);
    if (f.left_aligned) {
        repeat(f.pad, f.padding);
    }
}

// ---- The value's text ----------------------------------------------------

// Capacity of the conversion's text; a longer one (only a whole format's
// own width or precision can ask for it) is written straight through.
constexpr std::size_t converted_capacity = 512;
static_assert(converted_capacity + converted_capacity / 3 <= sizeof output::text,
              "a held text with its commas fits the output");

// What vpr prints after the label: literal text, the conversion's text and
// literal text (literal parts still with "%%").
struct value_text {
    const char* before_begin;
    const char* before_end;
    char converted[converted_capacity];
    std::size_t converted_length;  // converted_capacity or more: not held
    bool exponent;                 // the conversion's text carries an e or E
    const char* after_begin;
    const char* after_end;
};

// Whether a text holds either character; the texts are short, so a plain
// loop costs less than a library call.
bool holds(const char* begin, const char* end, char one, char other) {
    for (; begin < end; ++begin) {
        if (*begin == one || *begin == other) {
            return true;
        }
    }
    return false;
}

// Whether a text carries an exponent marker (or any other e), which sends
// a float or double to the engineering notation.
bool holds_e(const char* begin, const char* end) { return holds(begin, end, 'e', 'E'); }

// Any other text: the caller's conversion, rebuilt for the value passed.
void convert_specification(const argument& a, const conversion& c, value_text& v) {
    if (is_floating(a)) {
        const float_text f = write_float(floating_value(a), c);
        v.converted_length = f.total();
        if (v.converted_length < converted_capacity) {
            char* at = v.converted;
            emit(f, [&at](const char* bytes, std::size_t count) {
                std::memcpy(at, bytes, count);
                at += count;
            });
        }
    } else {
        char spec[specification_capacity];
        build_specification(c, a.value, true, c.precision, spec);
        const int length = convert(spec, narrowed(a, c), v.converted, sizeof v.converted);
        v.converted_length = length < 0 ? 0 : static_cast<std::size_t>(length);
    }
    v.exponent = v.converted_length < converted_capacity &&
                 holds_e(v.converted, v.converted + v.converted_length);
}

// Whether a printed piece already ended a line.
bool holds_line_end(const char* begin, std::size_t length) {
    return holds(begin, begin + length, '\n', '\n');
}

// Whether the digits of a conversion are grouped: those of int_code and up
// that C's own "'" flag would group, the decimal ones; never octal or
// hexadecimal digits (a "0x" would take a comma).
bool is_grouped(int code, char letter) {
    switch (letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'f':
    case 'F':
    case 'g':
    case 'G': return code >= int_code;
    default: return false;
    }
}

// Prints a conversion too long to hold, ungrouped: a float's pieces, or any
// other as the C library writes it.
void put_unheld(output& out, const argument& a, const conversion& c) {
    if (is_floating(a)) {
        emit(write_float(floating_value(a), c),
             [&out](const char* bytes, std::size_t count) { put(out, bytes, count); });
        return;
    }
    char spec[specification_capacity];
    build_specification(c, a.value, true, c.precision, spec);
    flush(out);
    convert(spec, narrowed(a, c), nullptr, 0);
}

// Prints the value's text: rewritten in engineering notation when a finite
// float or double text holds an e, else grouped from int_code on. Returns
// whether the literal text it printed held a line end: the conversion text's
// own line end may stand in what was dropped (the literal text before an
// engineering text).
bool put_value(output& out, const argument& a, const conversion& c, const value_text& v) {
    const bool held = v.converted_length < converted_capacity;
    const auto after_length = static_cast<std::size_t>(v.after_end - v.after_begin);
    bool line_end = holds_line_end(v.after_begin, after_length);
    // A conversion too long to hold is never rewritten, whatever its literal text holds.
    if (held && is_floating(a) && std::isfinite(floating_value(a)) &&
        (v.exponent || holds_e(v.before_begin, v.before_end) ||
         holds_e(v.after_begin, v.after_end))) {
        char text[32];
        put(out, text, detail::engineering_text(floating_value(a), a.single, text, sizeof text));
    } else {
        put_literal(out, v.before_begin, v.before_end);
        line_end =
            line_end ||
            holds_line_end(v.before_begin, static_cast<std::size_t>(v.before_end - v.before_begin));
        if (!held) {
            put_unheld(out, a, c);
        } else if (is_grouped(a.code, c.letter)) {
            put_grouped(out, v.converted, v.converted_length);
        } else {
            put(out, v.converted, v.converted_length);
        }
    }
    put_literal(out, v.after_begin, v.after_end);
    return line_end;
}

// Prints a bare float or double text: the value with the fewest exact
// decimals, grouped, then the text after the letter (what precedes the letter
// is dropped); or, for a finite value whose text asks for an exponent (an e
// or E letter, an e after the letter, a general text that carries one), the
// engineering text in place of the value. The value's text is written
// straight into the output. Returns whether the text after the letter held a
// line end; a bare text holds no "%".
bool put_bare_float(output& out, const argument& a, const conversion_text& t) {
    const char letter = *t.letter;
    const char* const after = t.letter + 1;
    const auto after_length = static_cast<std::size_t>(t.end - after);
    const double x = floating_value(a);
    const bool finite = std::isfinite(x);
    bool engineering = finite && (letter == 'e' || letter == 'E' || holds_e(after, t.end));
    if (!engineering) {
        if (sizeof out.text - out.length < detail::grouped_capacity) {
            flush(out);
        }
        char* const text = out.text + out.length;
        std::size_t length = 0;
        detail::fewest_decimals(x, a.single, letter, text, detail::grouped_capacity, &length);
        // "inf" and "nan" carry no e; a fixed-point text never does.
        engineering = finite && (letter == 'g' || letter == 'G') && holds_e(text, text + length);
        if (!engineering) {
            out.length += length;
        }
    }
    if (engineering) {
        char text[32];
        put(out, text, detail::engineering_text(x, a.single, text, sizeof text));
    }
    if (after_length > 0) {
        put(out, after, after_length);
    }
    return holds_line_end(after, after_length);
}

// vpr, for a variable of `variable_code`'s type unless that is unchecked.
void print(const char* label, const void* value, int variable_code, const char* conv) {
    const reading r = detail::read_text(conv);
    if (!r.printable ||
        (variable_code != detail::unchecked && !detail::same_variable(r.code, variable_code))) {
        std::fputs("vpr ERROR\n", stdout);
        return;
    }
    const argument a = read_argument(value, r.code);
    output out;
    out.length = 0;
    if (*label != '\0') {
        put(out, label, std::strlen(label));
        put(out, " = ", 3);
    }
    bool line_end = false;
    if (r.bare_float) {
        line_end = put_bare_float(out, a, r.t);
    } else {
        value_text v;
        v.before_begin = conv;
        v.before_end = r.c.start;
        v.after_begin = r.c.end;
        v.after_end = r.t.end;
        convert_specification(a, r.c, v);
        line_end = put_value(out, a, r.c, v);
    }
    // The conversion text asks for a line end after the value unless its
    // literal text printed it.
    if (!line_end && r.t.line_end) {
        put(out, "\n", 1);
    }
    flush(out);
}

}  // namespace

int ndec(const void* value, const char* conv) {
    const conversion_text t = detail::read_conversion_text(conv);
    const int code = detail::classify_reporting(t);
    // cf names a float or double only for a text with a float letter.
    if (code != float_code && code != double_code) {
        return 10;
    }
    const argument a = read_argument(value, code);
    return detail::fewest_decimals(floating_value(a), a.single, *t.letter, nullptr, 0, nullptr);
}

void vpr(const char* label, const void* value, const char* conv) {
    print(label, value, detail::unchecked, conv);
}

namespace detail {

void vpr_checked(const char* label, const void* value, int variable_code, const char* conv) {
    print(label, value, variable_code, conv);
}

}  // namespace detail

}  // namespace valueio
