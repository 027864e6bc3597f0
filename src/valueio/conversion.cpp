// The reading of a conversion text: cf's classification, and the one conversion of a whole format
// or a bare text taken apart for the printer.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <valueio/valueio.h>
#include "conversion.h"
#include "detail.h"

namespace valueio {
namespace detail {

namespace {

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

// ---- Conversion specifications -------------------------------------------

// The length modifiers C knows (with glibc's q), two-letter ones first so
// that each is read whole.
constexpr const char* length_modifiers[] = {"hh", "ll", "h", "l", "L", "q", "j", "z", "t"};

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

// Reads one length modifier, if one stands at `p`.
const char* read_length(const char* p, char (&length)[3]) {
    for (const char* modifier : length_modifiers) {
        const std::size_t size = std::strlen(modifier);
        if (std::strncmp(p, modifier, size) == 0) {
            std::memcpy(length, modifier, size + 1);
            return p + size;
        }
    }
    length[0] = '\0';
    return p;
}

// Parses flags, width, precision, length modifier and the conversion letter
// from `p`; returns one past the letter, or null for a "*" or a missing
// letter. Anything else where the letter belongs (a "'" flag, a second
// length modifier) is taken for the letter, which then suits no type.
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
    p = read_length(p, c.length);
    c.letter = *p;
    return c.letter == '\0' || c.letter == '*' ? nullptr : p + 1;
}

// The one conversion of a whole format, as the reading of the text finds it.
struct whole_format {
    conversion c;
    bool found;   // a conversion was seen
    bool broken;  // a second one, or one that cannot be parsed
};

// Notes a "%" met while reading a whole format (not one of a "%%" pair or
// inside the conversion already found); returns where the next "%" may
// start anything: behind a "%%" pair or behind the conversion.
const char* note_percent(const char* p, whole_format& w) {
    if (p[1] == '%') {
        return p + 2;
    }
    if (w.found) {
        w.broken = true;
        return p + 1;
    }
    w.found = true;
    w.c.start = p;
    w.c.end = parse_specification(p + 1, w.c);
    if (w.c.end == nullptr) {
        w.broken = true;
        return p + 1;
    }
    return w.c.end;
}

// Reads the text once, every character tested for cf; with `whole`, the
// conversion of a whole format is taken apart on the way.
conversion_text scan(const char* conv, whole_format* whole) {
    conversion_text t{};
    const char* p = conv;
    const char* next_percent = conv;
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
        case '%':
            t.percent = true;
            if (whole != nullptr && p >= next_percent) {
                next_percent = note_percent(p, *whole);
            }
            break;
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

// Whether the conversion letter suits the value type code.
bool letter_suits(int code, char letter) {
    static const char* const letters[10] = {"cdi",  "s",  "di",   "uoxX",     "di",
                                            "uoxX", "di", "uoxX", "eEfFgGaA", "eEfFgGaA"};
    return std::strchr(letters[code], letter) != nullptr;
}

// Whether the length modifier suits the letter as C has it: any for an
// integer (the value fits every width named, and hh and h narrow it, as C
// does), l or L for a float (but not L for a hexadecimal float, whose digits
// would be a long double's), none for a char or a string (l would make them
// wide).
bool length_suits(char letter, const char* length) {
    if (std::strchr("diuoxX", letter) != nullptr) {
        return true;
    }
    const bool none = length[0] == '\0';
    const bool l = std::strcmp(length, "l") == 0;
    if (std::strchr("eEfFgG", letter) != nullptr) {
        return none || l || std::strcmp(length, "L") == 0;
    }
    return none || (l && (letter == 'a' || letter == 'A'));
}

// Whether vpr can print with the text's conversion: that of the whole
// format, or a bare text's read as if a "%" stood in front of it.
bool conversion_suits(const conversion_text& t, const char* conv, int code, whole_format& w,
                      conversion& c) {
    if (t.percent) {
        if (!w.found || w.broken) {
            return false;
        }
        c = w.c;
    } else {
        c.start = conv;
        c.end = parse_specification(conv, c);
        if (c.end == nullptr) {
            return false;
        }
    }
    return letter_suits(code, c.letter) && length_suits(c.letter, c.length);
}

}  // namespace

conversion_text read_conversion_text(const char* conv) { return scan(conv, nullptr); }

int classify_reporting(const conversion_text& t) {
    const int code = classify(t);
    if (code < 0) {
        std::fputs("cf ERROR\n", stdout);
    }
    return code;
}

reading read_text(const char* conv) {
    reading r{};
    whole_format whole{};
    r.t = scan(conv, &whole);
    r.code = classify_reporting(r.t);
    r.bare_float = !r.t.percent && (r.code == float_code || r.code == double_code);
    r.printable = r.code >= 0 && (r.bare_float || conversion_suits(r.t, conv, r.code, whole, r.c));
    if (r.bare_float) {
        r.c.letter = *r.t.letter;
    }
    return r;
}

int printable_code(const char* conv) {
    const reading r = read_text(conv);
    return r.printable ? r.code : -1;
}

}  // namespace detail

std::int8_t cf(const char* conv) {
    return static_cast<std::int8_t>(detail::classify_reporting(detail::read_conversion_text(conv)));
}

}  // namespace valueio
