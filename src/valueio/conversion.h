// The reading of a conversion text: its type code and its one conversion taken apart.
// SPDX-License-Identifier: MIT
#ifndef VALUEIO_CONVERSION_H
#define VALUEIO_CONVERSION_H

namespace valueio::detail {

// What classification and printing ask of a conversion text, found in one pass.
struct conversion_text {
    bool c, s, d_or_i, u, h, l, percent, line_end;
    const char* letter;  // the conversion letter (first float letter), or null
    const char* end;     // the terminator
};

// Reads the text once, for cf and ndec; vpr reads it through read_text.
conversion_text read_conversion_text(const char* conv);

// Classifies as cf does, printing its error line for a negative code.
int classify_reporting(const conversion_text& t);

// One conversion specification of a format, taken apart.
struct conversion {
    const char* start;  // its "%", or the first character of a bare text
    const char* end;    // one past its conversion letter
    char flags[6];      // each flag once, NUL-terminated
    int width;          // -1 when none
    int precision;      // -1 when none
    char length[3];     // the length modifier, empty when none
    char letter;
};

// What vpr makes of a conversion text.
struct reading {
    conversion_text t;
    int code;         // negative: the text names no type
    bool bare_float;  // a bare float or double text, printed with ndec's decimals
    bool printable;   // false: vpr declines the text
    conversion c;     // the conversion taken apart; only the letter for a bare float
};

// Classifies the text (cf's error line included) and takes its conversion apart, reading
// the text once.
reading read_text(const char* conv);

// The decimal-digit test of the printer, free of the locale.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace valueio::detail

#endif  // VALUEIO_CONVERSION_H
