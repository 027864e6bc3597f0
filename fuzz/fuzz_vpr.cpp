// Fuzz target for vpr: values of all ten types with conversion texts built
// from the fuzz bytes within the conversion text's contract.
// SPDX-License-Identifier: MIT
//
// Each conversion text is built from pieces (literal text, flags, width,
// precision, length letters, conversion letter, suffix), so the harness knows
// what the C library prints for the one conversion. The checks:
//   - the whole output is the label part, the value's text and a line end as
//     the conversion text asks;
//   - a text without exponent is exactly the C library's text (in the C
//     locale) with the printer's literal digit grouping (codes 4 to 9, but
//     never a hexadecimal float) or no commas at all (codes 0 to 3): nothing
//     cut, nothing else added (a conversion longer than vpr's buffer may be
//     printed as the C library writes it);
//   - a float or double whose text holds an e or E (finite value) is an
//     engineering text: mantissa from 1 to 1000, exponent a multiple of
//     three, equal to the value, and then the conversion suffix;
//   - a bare float or double text uses ndec's count, and ndec agrees with
//     its literal algorithm (snprintf and strtod trials);
//   - a whole format with two conversions or a "'" flag prints only
//     "vpr ERROR";
//   - the typed vpr prints the same for a variable of the value's own type
//     and only "vpr ERROR" for another's;
//   - in a host locale with a decimal comma vpr prints the same.
// The literal algorithms are those of valueio_reference.h.
#include <fuzzer/FuzzedDataProvider.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <valueio/valueio.h>
#include "decimal_comma_locale.h"
#include "finding.h"
#include "stdio_capture.h"
#include "valueio_reference.h"

namespace {

using fuzz::fail;

// One value of any of the ten types, as vpr reads it through its pointer.
struct Value {
    int code = 0;
    char ch = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    std::string text;  // a string value

    const void* pointer() const {
        switch (code) {
        case 0: return &ch;
        case 1: return text.c_str();
        case 2:
        case 4: return &i16;
        case 3:
        case 5: return &u16;
        case 6: return &i32;
        case 7: return &u32;
        case 8: return &f;
        default: return &d;
        }
    }
    // The value as the float or double it is, widened to double.
    double floating() const { return code == 8 ? static_cast<double>(f) : d; }
};

// Values that reach the corners: ties, huge and tiny magnitudes, limits.
const double special_doubles[] = {
    0.0,
    -0.0,
    60.0,
    0.375,
    1234.5,
    1234567.25,
    -1234.5,
    1.0 / 3.0,
    2.0 / 3.0,
    4e-10,
    1234567.8912,
    0.125,
    1.0 / 1024.0,
    999.5,
    999.9999999999999,
    0.001,
    1e300,
    -1e300,
    1.7976931348623157e308,
    -1.7976931348623157e308,
    5e-324,
    1e-320,
    2.2250738585072014e-308,
    1e18,
    1e30,
    0.5,
    12345.0,
    123456.0,
    0.0123,
    1.5e-7,
    1e22,
    9.5,
    0.05,
    2.5,
    1e-9,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

// A double from the fuzz bytes: raw bits, a special value, a number of a
// few decimals, one next to a decimal tie, one whose rounding error at some
// count of decimals lies at the tolerance, or any magnitude.
double make_double(FuzzedDataProvider& fdp) {
    switch (fdp.ConsumeIntegralInRange(0, 5)) {
    case 0: {
        const auto bits = fdp.ConsumeIntegral<std::uint64_t>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case 1: return fdp.PickValueInArray(special_doubles);
    case 2: {
        const auto whole = fdp.ConsumeIntegral<std::int64_t>() >> fdp.ConsumeIntegralInRange(0, 62);
        return static_cast<double>(whole) / std::pow(10.0, fdp.ConsumeIntegralInRange(0, 12));
    }
    case 3: {
        // A few units in the last place around a decimal tie such as 0.125,
        // where rounding to fewer decimals is decided by the last bit.
        const auto whole = fdp.ConsumeIntegral<std::int32_t>();
        const int decimals = fdp.ConsumeIntegralInRange(1, 12);
        double d = (static_cast<double>(whole) + 0.5) / std::pow(10.0, decimals);
        for (int step = fdp.ConsumeIntegralInRange(-3, 3); step != 0; step += step > 0 ? -1 : 1) {
            d = std::nextafter(d, step > 0 ? HUGE_VAL : -HUGE_VAL);
        }
        return d;
    }
    case 4: {
        // n decimals and then 1e-9, give or take a few units in the last
        // place: ndec's exact digits cannot decide these.
        const auto whole = fdp.ConsumeIntegral<std::int32_t>();
        double d = static_cast<double>(whole) / std::pow(10.0, fdp.ConsumeIntegralInRange(0, 8)) +
                   (fdp.ConsumeBool() ? 1e-9 : -1e-9);
        for (int step = fdp.ConsumeIntegralInRange(-3, 3); step != 0; step += step > 0 ? -1 : 1) {
            d = std::nextafter(d, step > 0 ? HUGE_VAL : -HUGE_VAL);
        }
        return d;
    }
    default:
        return (fdp.ConsumeProbability<double>() - 0.5) *
               std::pow(10.0, fdp.ConsumeIntegralInRange(-330, 310));
    }
}

// A float from the fuzz bytes, in the same ways.
float make_float(FuzzedDataProvider& fdp) {
    if (fdp.ConsumeBool()) {
        const auto bits = fdp.ConsumeIntegral<std::uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    return static_cast<float>(make_double(fdp));
}

Value make_value(FuzzedDataProvider& fdp, int code) {
    Value v;
    v.code = code;
    switch (code) {
    case 0: v.ch = static_cast<char>(fdp.ConsumeIntegral<std::uint8_t>()); break;
    case 1: {
        const std::string raw = fdp.ConsumeRandomLengthString(90);
        v.text = raw.substr(0, raw.find('\0'));
        break;
    }
    case 2:
    case 4: v.i16 = fdp.ConsumeIntegral<std::int16_t>(); break;
    case 3:
    case 5: v.u16 = fdp.ConsumeIntegral<std::uint16_t>(); break;
    case 6: v.i32 = fdp.ConsumeIntegral<std::int32_t>(); break;
    case 7: v.u32 = fdp.ConsumeIntegral<std::uint32_t>(); break;
    case 8: v.f = make_float(fdp); break;
    default: v.d = make_double(fdp); break;
    }
    return v;
}

// Characters of literal text that name no type, so they never change cf's
// code, and are not a float letter ahead of the conversion.
constexpr std::string_view neutral = " mNk#.,0123456789-+xywzqpPM:=()/\n";

// Literal text of up to `limit` characters from an alphabet, "%%" included.
// Returns the text as written in the format; `plain` gets it appended as
// printed.
std::string make_literal(FuzzedDataProvider& fdp, std::string_view alphabet, std::size_t limit,
                         bool percent, std::string& plain) {
    std::string format;
    const std::size_t length = fdp.ConsumeIntegralInRange<std::size_t>(0, limit);
    for (std::size_t printed = 0; printed < length; ++printed) {
        if (percent && fdp.ConsumeIntegralInRange(0, 9) == 0) {
            format += "%%";
            plain += '%';
        } else {
            const char c =
                alphabet[fdp.ConsumeIntegralInRange<std::size_t>(0, alphabet.size() - 1)];
            format += c;
            plain += c;
        }
    }
    return format;
}

// A conversion text with what the C library prints for it.
struct Conversion {
    std::string text;    // the conversion text handed to vpr
    std::string before;  // literal text in front of the conversion, as printed
    std::string spec;    // the one conversion, with the length letters of vpr's argument
    std::string after;   // literal text or suffix behind the conversion, as printed
    bool bare = false;
    char letter = 0;
    bool misuse = false;  // a second conversion or a "'" flag: vpr must decline
};

// The conversion letters allowed for each code, and the flags that suit them.
const char* letters_for(int code) {
    static const char* const letters[10] = {"c",    "s",  "di",   "uoxX",     "di",
                                            "uoxX", "di", "uoxX", "eEfFgGaA", "eEfFgGaA"};
    return letters[code];
}

std::string flags_for(FuzzedDataProvider& fdp, char letter) {
    std::string_view allowed = "-+ 0";
    if (letter == 'c' || letter == 's')
        allowed = "-";
    if (std::strchr("eEfFgGaA", letter) != nullptr)
        allowed = "-+ #0";
    if (std::strchr("oxX", letter) != nullptr)
        allowed = "-#0";
    std::string flags;
    for (char flag : allowed) {
        if (fdp.ConsumeIntegralInRange(0, 3) == 0)
            flags += flag;
    }
    return flags;
}

// The length letters the caller writes for a code, and those of the argument
// vpr passes (a char, short and unsigned short go as int, a float as double):
// the C library narrows for hh and h, and holds the value whole for the rest.
void length_for(FuzzedDataProvider& fdp, int code, std::string& written, std::string& passed) {
    static const char* const short_letters[] = {"h", "hh"};
    // q is glibc's ll, but only an l or L makes a text name a long.
    static const char* const int_letters[] = {"", "j", "z", "t", "q"};
    static const char* const long_letters[] = {"l", "L", "ll"};
    switch (code) {
    case 2:
    case 3:
        written = fdp.PickValueInArray(short_letters);
        passed = written;
        break;
    case 4:
    case 5:
        written = fdp.PickValueInArray(int_letters);
        passed = "";
        break;
    case 6:
    case 7:
        written = fdp.PickValueInArray(long_letters);
        passed = "l";
        break;
    case 9:
        written = fdp.ConsumeBool() ? "l" : "L";
        passed = "";
        break;
    default:
        written = "";
        passed = "";
        break;
    }
}

Conversion make_conversion(FuzzedDataProvider& fdp, int code) {
    Conversion c;
    c.bare = fdp.ConsumeBool();
    std::string_view letters = letters_for(code);
    // A bare text is named by its own letter, which cf must know: never a
    // hexadecimal float's, an octal's or a hexadecimal's.
    if (c.bare)
        letters = letters.substr(0, letters.find_first_of("aoxX"));
    c.letter = letters[fdp.ConsumeIntegralInRange<std::size_t>(0, letters.size() - 1)];
    const bool floating = code >= 8;
    std::string written_length, passed_length;
    length_for(fdp, code, written_length, passed_length);
    // L with a hexadecimal float asks for a long double's digits.
    c.misuse = written_length == "L" && (c.letter == 'a' || c.letter == 'A');
    const std::string flags = flags_for(fdp, c.letter);
    const int width =
        fdp.ConsumeBool() ? -1 : fdp.ConsumeIntegralInRange(0, fdp.ConsumeBool() ? 40 : 700);
    int precision =
        fdp.ConsumeBool() ? -1 : fdp.ConsumeIntegralInRange(0, fdp.ConsumeBool() ? 20 : 120);
    if (c.letter == 'c')
        precision = -1;
    std::string shape = flags;
    if (width >= 0)
        shape += std::to_string(width);
    if (precision >= 0)
        shape += "." + std::to_string(precision);

    // The suffix of a float text stays within the engineering step's limit.
    const std::string_view tail_alphabet =
        floating ? std::string_view(" mNk#.0123456789-+xyzqpPM:=()/\neEfFgGdiu") : neutral;
    const std::size_t tail_limit = floating ? 8 : 12;

    if (c.bare) {
        // A bare float text keeps only its letter and suffix; what stands in
        // front of the letter is dropped.
        c.text = shape + written_length + c.letter;
        c.text += make_literal(fdp, tail_alphabet, tail_limit, false, c.after);
        if (!floating)
            c.spec = "%" + shape + passed_length + c.letter;
        return c;
    }
    const std::string front = make_literal(fdp, neutral, 12, true, c.before);
    c.spec = "%" + shape + passed_length + c.letter;
    c.text = front + "%" + shape + written_length + c.letter;
    if (c.letter == 'a' || c.letter == 'A') {
        // cf knows no hexadecimal float letter: a float letter behind the
        // conversion names the type.
        c.text += " f";
        c.after = " f";
    }
    if (std::strchr("oxX", c.letter) != nullptr) {
        // Nor an octal or hexadecimal letter: a u behind names the type.
        c.text += " u";
        c.after = " u";
    }
    c.text += make_literal(fdp, tail_alphabet, tail_limit - c.after.size(), true, c.after);
    if (fdp.ConsumeIntegralInRange(0, 15) == 0) {
        c.text += " %d";
        c.misuse = true;
    } else if (fdp.ConsumeIntegralInRange(0, 15) == 0 && !c.bare) {
        // The locale's grouping, asked of the C library.
        c.text.insert(c.text.find('%') + 1, "'");
        c.misuse = true;
    }
    return c;
}

// snprintf of one argument with a format built at run time, whose
// conversion the harness has made to match the argument's type.
template <typename T>
int format_one(char* to, std::size_t room, const char* format, T arg) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return std::snprintf(to, room, format, arg);
#pragma GCC diagnostic pop
}

// What the C library prints for the one conversion of vpr's argument.
std::string print_conversion(const Value& v, const std::string& spec) {
    char small[1];
    int length = 0;
    // Measured first, then written into a string of that length.
    auto print = [&](char* to, std::size_t room) {
        switch (v.code) {
        case 0: return format_one(to, room, spec.c_str(), static_cast<int>(v.ch));
        case 1: return format_one(to, room, spec.c_str(), v.text.c_str());
        case 2:
        case 4: return format_one(to, room, spec.c_str(), static_cast<int>(v.i16));
        case 3:
        case 5: return format_one(to, room, spec.c_str(), static_cast<unsigned>(v.u16));
        case 6: return format_one(to, room, spec.c_str(), static_cast<long>(v.i32));
        case 7: return format_one(to, room, spec.c_str(), static_cast<unsigned long>(v.u32));
        default: return format_one(to, room, spec.c_str(), v.floating());
        }
    };
    length = print(small, sizeof small);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    print(text.data(), text.size());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Checks an engineering text: [-]digits[.digits] E<exponent> then the suffix,
// the mantissa from 1 to 1000, the exponent a multiple of three, the value
// the same within the mantissa's precision.
void check_engineering(const Value& v, const std::string& text, const std::string& suffix) {
    const double x = v.floating();
    if (text.size() < suffix.size() ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        fail("an engineering text does not end with the conversion suffix", text);
    }
    const std::string number = text.substr(0, text.size() - suffix.size());
    if (x == 0) {
        if (number != "0 E0")
            fail("zero is not shown as 0 E0", text);
        return;
    }
    const std::size_t marker = number.find(" E");
    if (marker == std::string::npos)
        fail("an engineering text has no \" E\"", text);
    const std::string mantissa = number.substr(0, marker);
    const std::string exponent = number.substr(marker + 2);
    std::size_t at = mantissa[0] == '-' ? 1 : 0;
    if ((mantissa[0] == '-') != std::signbit(x))
        fail("an engineering text has the wrong sign", text);
    const std::size_t digits = mantissa.find_first_not_of("0123456789", at);
    const std::size_t whole = (digits == std::string::npos ? mantissa.size() : digits) - at;
    if (whole < 1 || whole > 4)
        fail("an engineering mantissa has other than 1 to 4 integer digits", text);
    if (digits != std::string::npos) {
        const std::string decimals = mantissa.substr(digits + 1);
        if (mantissa[digits] != '.' || decimals.empty() || decimals.size() > 10 ||
            decimals.find_first_not_of("0123456789") != std::string::npos) {
            fail("an engineering mantissa is malformed", text);
        }
    }
    if (exponent.empty() || exponent.find_first_not_of("-0123456789") != std::string::npos ||
        exponent.find('-', 1) != std::string::npos || exponent == "-0" ||
        (exponent.size() > 1 && exponent[exponent[0] == '-' ? 1 : 0] == '0')) {
        fail("an engineering exponent is malformed", text);
    }
    const long e = std::strtol(exponent.c_str(), nullptr, 10);
    if (e % 3 != 0)
        fail("an engineering exponent is not a multiple of three", text);
    const long double m = std::fabs(std::strtold(mantissa.c_str(), nullptr));
    if (m < 1 || m > 1000)
        fail("an engineering mantissa lies outside 1 to 1000", text);
    const long double shown = m * std::pow(10.0L, static_cast<long double>(e));
    const long double tolerance = v.code == 8 ? 1e-6L : 1e-8L;
    if (std::fabs(shown - std::fabs(static_cast<long double>(x))) >
        tolerance * std::fabs(static_cast<long double>(x))) {
        fail("an engineering text does not show the value", text);
    }
}

// Length from which vpr need not hold a conversion's text (only a whole
// format's own width or precision asks for one): it may print it straight
// through as the C library writes it, ungrouped and not rewritten.
constexpr std::size_t unheld_length = 512;

// The value's text as the rules make it; engineering texts are checked
// here and returned as printed.
std::string expected_text(const Value& v, const Conversion& c, const std::string& printed_text) {
    std::string spec = c.spec;
    if (c.bare && v.code >= 8) {
        const int n = valueio_reference::fewest_decimals(v.floating(), v.code == 8, c.letter);
        if (valueio::ndec(v.pointer(), c.text.c_str()) != n) {
            fail("ndec differs from its literal algorithm",
                 c.text + " " + std::to_string(v.floating()));
        }
        spec = "%." + std::to_string(n) + c.letter;
    }
    const std::string conversion = print_conversion(v, spec);
    const std::string plain = c.before + conversion + c.after;
    const bool held = conversion.size() < unheld_length;
    // A conversion too long for vpr's buffer may instead be printed just as
    // the C library writes it.
    if (!held && printed_text == plain)
        return plain;
    if (v.code >= 8 && std::isfinite(v.floating()) &&
        plain.find_first_of("eE") != std::string::npos) {
        // The line end vpr adds when the text dropped the conversion text's own.
        std::string body = printed_text;
        if (c.after.find('\n') == std::string::npos && c.text.find('\n') != std::string::npos &&
            !body.empty() && body.back() == '\n') {
            body.pop_back();
        }
        check_engineering(v, body, c.after);
        return body;
    }
    // Only decimal digits are grouped, as C's "'" flag would group them.
    const bool grouped = v.code >= 4 && std::strchr("diufFgG", c.letter) != nullptr;
    return grouped && held ? c.before + valueio_reference::grouped(conversion) + c.after : plain;
}

// Whether two codes name variables of one C type: short and int are both
// std::int16_t, their unsigned kin both std::uint16_t.
bool same_variable(int a, int b) {
    const auto joined = [](int code) { return code == 2 ? 4 : code == 3 ? 5 : code; };
    return joined(a) == joined(b);
}

// What vpr prints, through the untyped call or, for a variable code of 0 or
// more, through the typed call on a variable of that code's type (holding
// the value when the types agree).
std::string printed(stdio_capture::capture& io, const std::string& label, const Value& v,
                    const std::string& conv, int variable_code) {
    const std::size_t from = io.printed().size();
    const auto typed = [&](const auto* value) { valueio::vpr(label.c_str(), value, conv.c_str()); };
    char text[valueio::string_buffer_size] = {};
    switch (variable_code) {
    case -1: valueio::vpr(label.c_str(), v.pointer(), conv.c_str()); break;
    case 0: typed(&v.ch); break;
    case 1:
        v.text.copy(text, sizeof text - 1);
        valueio::vpr(label.c_str(), text, conv.c_str());
        break;
    case 2:
    case 4: typed(&v.i16); break;
    case 3:
    case 5: typed(&v.u16); break;
    case 6: typed(&v.i32); break;
    case 7: typed(&v.u32); break;
    case 8: typed(&v.f); break;
    default: typed(&v.d); break;
    }
    return std::string(io.printed().substr(from));
}

// A locale with a decimal comma, when the system has one; null otherwise.
const char* comma_locale() {
    static const char* const name = [] {
        const char* found = support::decimal_comma_locale();
        if (found == nullptr) {
            std::fputs("fuzz_vpr: no de_DE locale, so vpr is never run in one\n", stderr);
        }
        return found;
    }();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    static const char* const labels[] = {"", "Pin diameter", "50% %s %n"};
    const std::string label = fdp.PickValueInArray(labels);
    const int code = fdp.ConsumeIntegralInRange(0, 9);
    const Conversion c = make_conversion(fdp, code);
    const Value v = make_value(fdp, code);
    const int variable_code = fdp.ConsumeIntegralInRange(0, 9);
    const bool in_comma_locale = fdp.ConsumeBool() && comma_locale() != nullptr;

    stdio_capture::capture io;
    const std::string out = printed(io, label, v, c.text, -1);
    const std::string detail = "conv \"" + c.text + "\" printed \"" + out + "\"";

    // A string variable holds 39 characters at most.
    if (variable_code != 1 || v.code != 1 || v.text.size() < valueio::string_buffer_size) {
        const std::string typed = printed(io, label, v, c.text, variable_code);
        const std::string expected = same_variable(variable_code, code) ? out : "vpr ERROR\n";
        if (typed != expected) {
            fail(
                "the typed vpr differs from the untyped one or did not refuse",
                detail + " typed for code " + std::to_string(variable_code) + " \"" + typed + "\"");
        }
    }
    if (in_comma_locale) {
        std::setlocale(LC_ALL, comma_locale());
        const std::string in_locale = printed(io, label, v, c.text, -1);
        std::setlocale(LC_ALL, "C");
        if (in_locale != out)
            fail("vpr prints otherwise in a locale with a decimal comma", in_locale + " / " + out);
    }

    if (c.misuse) {
        if (out != "vpr ERROR\n")
            fail("a format with two conversions or a \"'\" flag was not declined", detail);
        return 0;
    }
    const std::string head = label.empty() ? std::string() : label + " = ";
    if (out.compare(0, head.size(), head) != 0)
        fail("the label part is wrong", detail);
    std::string text = out.substr(head.size());
    const bool line_end_asked = c.text.find('\n') != std::string::npos;
    std::string expected = expected_text(v, c, text);
    if (line_end_asked && expected.find('\n') == std::string::npos)
        expected += '\n';
    // A char of code 0 prints as text: a NUL byte may end it.
    if (v.code == 0 && text != expected)
        expected = expected.substr(0, expected.find('\0'));
    if (text != expected) {
        fail("vpr's text differs from the rules", detail + " expected \"" + expected + "\"");
    }
    return 0;
}
