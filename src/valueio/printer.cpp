// The value printer: cf classifies a conversion text, ndec finds the fewest exact decimals, vpr
// prints one value.
// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <valueio/valueio.h>
#include "detail.h"

namespace valueio {

namespace {

// What classification and printing ask of a conversion text, found in one pass.
struct conversion_text {
    bool c, s, d_or_i, u, h, l, percent, line_end;
    const char* letter;  // the conversion letter (first float letter), or null
    const char* end;     // the terminator
};

// Reads the text once; cf, ndec and vpr all start here.
conversion_text read_conversion_text(const char* conv) {
    conversion_text t{};
    const char* p = conv;
    for (; *p != '\0'; ++p) {
        switch (*p) {
        case 'c': t.c = true; break;
        case 's': t.s = true; break;
        case 'd':
        case 'i': t.d_or_i = true; break;
        case 'u': t.u = true; break;
        case 'h': t.h = true; break;
        case 'l':
        case 'L': t.l = true; break;
        case '%': t.percent = true; break;
        case '\n': t.line_end = true; break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
            if (t.letter == nullptr) {
                t.letter = p;
            }
            break;
        default: break;
        }
    }
    t.end = p;
    return t;
}

// The classification itself, without the error line.
int classify(const conversion_text& t) {
    if (t.c) {
        return 0;
    }
    if (t.s) {
        return 1;
    }
    int code = -1;
    if (t.d_or_i) {
        code = 4;
    }
    if (t.u) {
        code = 5;
    }
    if (t.letter != nullptr) {
        code = 8;
    }
    if (t.h) {
        code -= 2;
    }
    if (t.l) {
        // A text naming no type stays negative, so "l" alone never becomes a string.
        if (code == 8) {
            code = 9;
        } else if (code >= 0) {
            code += 2;
        }
    }
    return code;
}

// Classifies as cf does, printing its error line for a negative code.
int classify_reporting(const conversion_text& t) {
    const int code = classify(t);
    if (code < 0) {
        std::fputs("cf ERROR\n", stdout);
    }
    return code;
}

// ---- Printing through a fixed buffer -------------------------------------

// The text of one vpr call, gathered so that it normally reaches stdout in
// one write; a piece that does not fit is written straight through.
struct output {
    char text[768];
    std::size_t length;
};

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

// The decimal-digit test of the grouping, free of the locale.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the first comma of the grouping goes: three characters left of the
// last ".", else two left of the last digit; -1 when the text has neither.
long first_insertion_point(const char* text, std::size_t length) {
    for (std::size_t i = length; i-- > 0;) {
        if (text[i] == '.') {
            return static_cast<long>(i) - 3;
        }
    }
    for (std::size_t i = length; i-- > 0;) {
        if (is_digit(text[i])) {
            return static_cast<long>(i) - 2;
        }
    }
    return -1;
}

// Appends a number's text with its digit grouping: a comma at every third
// place left of the first insertion point, but only after a digit and never
// first, so padding and signs stay as they are and the field grows.
void put_grouped(output& out, const char* text, std::size_t length) {
    const long point = first_insertion_point(text, length);
    std::size_t done = 0;
    if (point > 0) {
        for (long at = (point - 1) % 3 + 1; at <= point; at += 3) {
            const auto split = static_cast<std::size_t>(at);
            if (is_digit(text[split - 1])) {
                put(out, text + done, split - done);
                put(out, ",", 1);
                done = split;
            }
        }
    }
    put(out, text + done, length - done);
}

// ---- Conversion specifications -------------------------------------------

// One conversion specification of a format, taken apart.
struct conversion {
    const char* start;  // its "%", or the first character of a bare text
    const char* end;    // one past its conversion letter
    char flags[6];      // each flag once, NUL-terminated
    int width;          // -1 when none
    int precision;      // -1 when none
    char letter;
};

// Reads a decimal count of at most 9 digits; null when it is longer.
const char* read_count(const char* p, int& count) {
    count = 0;
    for (int digits = 0; is_digit(*p); ++p, ++digits) {
        if (digits == 9) {
            return nullptr;
        }
        count = count * 10 + (*p - '0');
    }
    return p;
}

// Parses flags, width, precision, length letters and the conversion letter
// from `p`; returns one past the letter, or null for a "*" or a missing letter.
const char* parse_specification(const char* p, conversion& c) {
    std::size_t flag_count = 0;
    for (; *p != '\0' && std::strchr("-+ #0", *p) != nullptr; ++p) {
        if (std::memchr(c.flags, *p, flag_count) == nullptr) {
            c.flags[flag_count++] = *p;
        }
    }
    c.flags[flag_count] = '\0';
    c.width = -1;
    c.precision = -1;
    if (is_digit(*p)) {
        p = read_count(p, c.width);
    }
    if (p != nullptr && *p == '.') {
        p = read_count(p + 1, c.precision);
    }
    if (p == nullptr) {
        return nullptr;
    }
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) {
        ++p;
    }
    c.letter = *p;
    return c.letter == '\0' || c.letter == '*' ? nullptr : p + 1;
}

// Finds the one conversion of a whole format; false when there is none or
// more than one ("%%" is literal) or it cannot be parsed.
bool parse_whole_format(const char* conv, conversion& c) {
    bool found = false;
    for (const char* p = conv; *p != '\0';) {
        if (*p != '%') {
            ++p;
        } else if (p[1] == '%') {
            p += 2;
        } else if (found) {
            return false;
        } else {
            found = true;
            c.start = p;
            p = parse_specification(p + 1, c);
            if (p == nullptr) {
                return false;
            }
            c.end = p;
        }
    }
    return found;
}

// Whether the conversion letter suits the value type code.
bool letter_suits(int code, char letter) {
    static const char* const letters[10] = {"cdi",  "s",  "di",   "uoxX",     "di",
                                            "uoxX", "di", "uoxX", "eEfFgGaA", "eEfFgGaA"};
    return std::strchr(letters[code], letter) != nullptr;
}

// Takes apart the conversion of a whole format, or of a bare text as if a
// "%" stood in front of it; false when vpr must decline it.
bool parse_conversion(const conversion_text& t, const char* conv, int code, conversion& c) {
    if (t.percent) {
        if (!parse_whole_format(conv, c)) {
            return false;
        }
    } else {
        c.start = conv;
        c.end = parse_specification(conv, c);
        if (c.end == nullptr) {
            return false;
        }
    }
    return letter_suits(code, c.letter);
}

// Rebuilds a specification from the caller's flags, width, precision and
// letter, with the length letter that matches what vpr passes for the code.
void build_specification(const conversion& c, int code, char* spec, std::size_t capacity) {
    const char* length = code == 6 || code == 7 ? "l" : "";
    char width[16] = "";
    char precision[16] = "";
    if (c.width >= 0) {
        std::snprintf(width, sizeof width, "%d", c.width);
    }
    if (c.precision >= 0) {
        std::snprintf(precision, sizeof precision, ".%d", c.precision);
    }
    std::snprintf(spec, capacity, "%%%s%s%s%s%c", c.flags, width, precision, length, c.letter);
}

// The value behind the caller's pointer, widened as the conversion passes it.
struct argument {
    int code;
    union {
        int i;
        unsigned u;
        long l;
        unsigned long ul;
        double d;
        const char* s;
    };
};

// Reads the value at the full width of the type the code names.
argument read_argument(const void* value, int code) {
    argument a{};
    a.code = code;
    switch (code) {
    case 0: a.i = *static_cast<const signed char*>(value); break;
    case 1: a.s = static_cast<const char*>(value); break;
    case 2:
    case 4: a.i = *static_cast<const std::int16_t*>(value); break;
    case 3:
    case 5: a.u = *static_cast<const std::uint16_t*>(value); break;
    case 6: a.l = *static_cast<const std::int32_t*>(value); break;
    case 7: a.ul = *static_cast<const std::uint32_t*>(value); break;
    case 8: a.d = static_cast<double>(*static_cast<const float*>(value)); break;
    default: a.d = *static_cast<const double*>(value); break;
    }
    return a;
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
// Applies a rebuilt specification, whose length letter always matches the
// argument's type, into `text` (or straight to stdout when `text` is null);
// returns the length of the conversion's text.
int convert(const char* spec, const argument& a, char* text, std::size_t capacity) {
    switch (a.code) {
    case 0:
    case 2:
    case 4: return text ? std::snprintf(text, capacity, spec, a.i) : std::printf(spec, a.i);
    case 1: return text ? std::snprintf(text, capacity, spec, a.s) : std::printf(spec, a.s);
    case 3:
    case 5: return text ? std::snprintf(text, capacity, spec, a.u) : std::printf(spec, a.u);
    case 6: return text ? std::snprintf(text, capacity, spec, a.l) : std::printf(spec, a.l);
    case 7: return text ? std::snprintf(text, capacity, spec, a.ul) : std::printf(spec, a.ul);
    default: return text ? std::snprintf(text, capacity, spec, a.d) : std::printf(spec, a.d);
    }
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// ---- The value's text ----------------------------------------------------

// Capacity of the conversion's text; a longer one (only a whole format's
// own width or precision can ask for it) is written straight through.
constexpr std::size_t converted_capacity = 512;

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

// Whether a text carries an exponent marker (or any other e), which sends
// a float or double to the engineering notation.
bool holds_e(const char* begin, const char* end) {
    return std::memchr(begin, 'e', static_cast<std::size_t>(end - begin)) != nullptr ||
           std::memchr(begin, 'E', static_cast<std::size_t>(end - begin)) != nullptr;
}

// A bare float or double text: the fewest exact decimals with its letter.
void convert_bare_float(const argument& a, const char* letter, const char* end, value_text& v) {
    v.before_begin = v.before_end = letter;
    v.after_begin = letter + 1;
    v.after_end = end;
    const bool finite = std::isfinite(a.d);
    v.converted_length = 0;
    if (finite && (*letter == 'e' || *letter == 'E')) {
        // Such a text always carries an exponent and is rewritten whole, so
        // its decimals never matter.
        v.exponent = true;
        return;
    }
    detail::fewest_decimals(a.d, a.code == 8, *letter, v.converted, sizeof v.converted,
                            &v.converted_length);
    v.exponent = holds_e(v.converted, v.converted + v.converted_length);
}

// Any other text: the caller's conversion, rebuilt for the argument passed.
void convert_specification(const argument& a, const conversion& c, value_text& v) {
    char spec[40];
    build_specification(c, a.code, spec, sizeof spec);
    const int length = convert(spec, a, v.converted, sizeof v.converted);
    v.converted_length = length < 0 ? 0 : static_cast<std::size_t>(length);
    v.exponent = v.converted_length < converted_capacity &&
                 holds_e(v.converted, v.converted + v.converted_length);
}

// Whether a printed piece already ended a line.
bool holds_line_end(const char* begin, std::size_t length) {
    return std::memchr(begin, '\n', length) != nullptr;
}

// Whether a string conversion written straight through printed a line end.
bool string_printed_line_end(const conversion& c, const char* s) {
    for (int shown = 0; s[shown] != '\0' && (c.precision < 0 || shown < c.precision); ++shown) {
        if (s[shown] == '\n') {
            return true;
        }
    }
    return false;
}

// Prints the value's text: rewritten in engineering notation when a finite
// float or double text holds an e, else grouped for codes 4 to 9. Returns
// whether that text held a line end.
bool put_value(output& out, const argument& a, const void* value, const conversion& c,
               const value_text& v) {
    const bool held = v.converted_length < converted_capacity;
    const bool floating = a.code == 8 || a.code == 9;
    const auto after_length = static_cast<std::size_t>(v.after_end - v.after_begin);
    bool line_end = holds_line_end(v.after_begin, after_length);
    // A conversion too long to hold is printed as the C library writes it,
    // so it is never rewritten, whatever its literal text holds.
    if (held && floating && std::isfinite(a.d) &&
        (v.exponent || holds_e(v.before_begin, v.before_end) ||
         holds_e(v.after_begin, v.after_end))) {
        char text[32];
        put(out, text, detail::engineering_text(value, a.code, text, sizeof text));
    } else {
        put_literal(out, v.before_begin, v.before_end);
        line_end =
            line_end ||
            holds_line_end(v.before_begin, static_cast<std::size_t>(v.before_end - v.before_begin));
        if (!held) {
            char spec[40];
            build_specification(c, a.code, spec, sizeof spec);
            flush(out);
            convert(spec, a, nullptr, 0);
            line_end = line_end || (a.code == 1 && string_printed_line_end(c, a.s));
        } else {
            // A hexadecimal float has one integer digit: it never takes a comma.
            if (a.code >= 4 && c.letter != 'a' && c.letter != 'A') {
                put_grouped(out, v.converted, v.converted_length);
            } else {
                put(out, v.converted, v.converted_length);
            }
            line_end = line_end || holds_line_end(v.converted, v.converted_length);
        }
    }
    put_literal(out, v.after_begin, v.after_end);
    return line_end;
}

}  // namespace

std::int8_t cf(const char* conv) {
    return static_cast<std::int8_t>(classify_reporting(read_conversion_text(conv)));
}

int ndec(const void* value, const char* conv) {
    const conversion_text t = read_conversion_text(conv);
    const int code = classify_reporting(t);
    if ((code != 8 && code != 9) || t.letter == nullptr) {
        return 10;
    }
    const double x = code == 8 ? static_cast<double>(*static_cast<const float*>(value))
                               : *static_cast<const double*>(value);
    return detail::fewest_decimals(x, code == 8, *t.letter, nullptr, 0, nullptr);
}

void vpr(const char* label, const void* value, const char* conv) {
    const conversion_text t = read_conversion_text(conv);
    const int code = classify_reporting(t);
    const bool bare_float = !t.percent && (code == 8 || code == 9);
    conversion c{};
    if (code < 0 || (!bare_float && !parse_conversion(t, conv, code, c))) {
        std::fputs("vpr ERROR\n", stdout);
        return;
    }
    const argument a = read_argument(value, code);
    value_text v;
    if (bare_float) {
        convert_bare_float(a, t.letter, t.end, v);
    } else {
        v.before_begin = conv;
        v.before_end = c.start;
        v.after_begin = c.end;
        v.after_end = t.end;
        convert_specification(a, c, v);
    }
    output out;
    out.length = 0;
    if (*label != '\0') {
        put(out, label, std::strlen(label));
        put(out, " = ", 3);
    }
    // The text asks for a line end after the value unless it printed one.
    if (!put_value(out, a, value, c, v) && t.line_end) {
        put(out, "\n", 1);
    }
    flush(out);
}

}  // namespace valueio
