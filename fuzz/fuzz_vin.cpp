// Fuzz target for vin: any bytes as the answer lines, for all ten value types.
// SPDX-License-Identifier: MIT
//
// The first byte chooses the value type of the first prompt and the
// conversion text, default, label and units of each prompt, whether it goes
// through the untyped or the typed call (with a variable of its own type or
// another), and whether the host has set a locale with a decimal comma; the
// remaining bytes are stdin. Several prompts run per input, so that each one
// is seen to consume exactly one line and to leave the next line whole. Each
// stored value is checked against what the line's leading number reads as
// (an integer with the C library's own strtol in the C locale and the type's
// range, a float or double with read_float or read_double), or the default
// when the line yields no value. A typed call
// on a variable of another type must print "VIN ERROR", read nothing and
// touch nothing.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include <valueio/valueio.h>
#include "decimal_comma_locale.h"
#include "finding.h"
#include "stdio_capture.h"

namespace {

using fuzz::fail;

// Conversion texts of each value type code, bare and whole formats.
const char* const conversions[10][6] = {
    {"c", "%c", "%3c", "c", "%-2c", "c"},     {"s", "%s", "%-10s", "s", "%.3s", "s"},
    {"hd", "hi", "%6hd", "hd", "%hd", "hi"},  {"hu", "%hu", "hu", "%8hu", "hu", "hu"},
    {"d", "i", "%8d", "d", "%+d", "i"},       {"u", "%u", "u", "%-6u", "u", "u"},
    {"ld", "li", "Ld", "%ld", "%12ld", "ld"}, {"lu", "%lu", "Lu", "lu", "%lu\n", "lu"},
    {"f", "e", "g", "E", "G", "%8.3e"},       {"lf", "le", "lg", "Lf", "%.4lf\n", "%12.1le"},
};

// Defaults within the contract: finite, integers' whole part within 64 bits,
// floats within single range.
const double integer_defaults[] = {0.0,          60.9,   -2.7,    300.0,        -1.0,
                                   65535.5,      1e10,   -9.2e18, 2147483648.0, -32769.0,
                                   4294967295.0, 9.2e18, 127.99,  -128.5};
const double float_defaults[] = {0.0,     0.375, 1234.5,  -0.1, 1e38,
                                 -3.4e38, 1e-45, 3.0e-39, 60.0, 0.1};
const double double_defaults[] = {
    60.0, 0.375,  1234.5, 1e300, -1.7976931348623157e308, 5e-324, 999.9999999999999,
    -0.0, 1e-320, 1.0283};

// Labels and units texts, with percent signs that must never act as formats.
const char* const labels[] = {"Dovetail angle", "", "100% sure %s%n", "x"};
const char* const units[] = {"deg", "", "%d%%%n", "0123456789012345678901234567890123"};

// Current values of a string variable, which are also its default.
const char* const strings[] = {"abc", "", "%s%n", "012345678901234567890123456789012345678"};

template <std::size_t N>
constexpr std::size_t count(const double (&)[N]) {
    return N;
}

// The caller's variable with guard bytes before and after it, and its
// unused bytes marked, so that a store of the wrong width or past the end
// shows.
struct Guarded {
    unsigned char before[16];
    alignas(8) unsigned char value[valueio::string_buffer_size];
    unsigned char after[16];
};
constexpr unsigned char guard_byte = 0xA5;
constexpr unsigned char unused_byte = 0x5A;

// Prepares the variable: guards, then `width` bytes of a recognisable value.
void prepare(Guarded& g, std::size_t width) {
    std::memset(g.before, guard_byte, sizeof g.before);
    std::memset(g.after, guard_byte, sizeof g.after);
    std::memset(g.value, unused_byte, sizeof g.value);
    std::memset(g.value, 0x77, width);
}

// Fails unless the guards, and the bytes past `width`, are as prepared.
void check_guards(const Guarded& g, std::size_t width, std::string_view line) {
    for (unsigned char b : g.before) {
        if (b != guard_byte)
            fail("vin wrote before the caller's variable", line);
    }
    for (unsigned char b : g.after) {
        if (b != guard_byte)
            fail("vin wrote past the caller's variable", line);
    }
    for (std::size_t i = width; i < sizeof g.value; ++i) {
        if (g.value[i] != unused_byte)
            fail("vin stored wider than the variable's type", line);
    }
}

// The next input line from `pos`: its bytes without "\n", and where the
// following line starts.
struct Line {
    std::string_view raw;
    std::size_t next;
    bool ended;  // by "\n", not by the end of input
};

Line next_line(std::string_view input, std::size_t pos) {
    const std::size_t newline = input.find('\n', pos);
    if (newline == std::string_view::npos) {
        return {input.substr(pos), input.size(), false};
    }
    return {input.substr(pos, newline - pos), newline + 1, true};
}

// The answer as vin keeps it: "\r\n" taken as the line end, the first 39
// characters, and (being a C text) nothing from a NUL byte on.
std::string answer_text(const Line& line) {
    std::string_view text = line.raw;
    if (line.ended && !text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    text = text.substr(0, valueio::max_string_length);
    return std::string(text.substr(0, text.find('\0')));
}

// The default as an integer type holds it: truncated toward zero, then the
// low bits of the type's width.
template <typename T>
T integer_default(double def) {
    return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(def)));
}

// Checks an integer answer: the number strtoll reads when it is in T's range
// (a negative number is out of range for an unsigned type; "-0" may read as
// 0), else the default.
template <typename T>
void check_integer(const Guarded& g, const std::string& answer, double def) {
    T stored;
    std::memcpy(&stored, g.value, sizeof stored);
    const T fallback = integer_default<T>(def);

    const char* start = answer.c_str();
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(start, &end, 10);
    const bool has_number = end != start;
    const bool in_range = errno != ERANGE &&
                          read >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                          read <= static_cast<long long>(std::numeric_limits<T>::max());
    if (has_number && in_range) {
        const bool negative_zero = std::is_unsigned_v<T> && read == 0 &&
                                   std::strchr(start, '-') != nullptr &&
                                   std::strchr(start, '-') < end;
        if (stored == static_cast<T>(read) || (negative_zero && stored == fallback))
            return;
        fail("vin stored other than the number the line reads as", answer);
    }
    if (stored != fallback)
        fail("vin stored other than the default for a line without a number", answer);
}

// Checks a float or double answer: what read_float or read_double reads at
// its start (fuzz_number_reading checks those against the C library), else
// the default. Compared bit for bit.
template <typename T>
void check_floating(const Guarded& g, const std::string& answer, double def) {
    valueio::number_reading<T> read{};
    if constexpr (std::is_same_v<T, float>) {
        read = valueio::read_float(answer.data(), answer.size(), valueio::read_mode::prefix);
    } else {
        read = valueio::read_double(answer.data(), answer.size(), valueio::read_mode::prefix);
    }
    const bool number = read.status == valueio::number_status::number;
    const T expected = number ? read.value : static_cast<T>(def);
    if (std::memcmp(g.value, &expected, sizeof expected) != 0) {
        fail(number ? "vin stored other than the number the line reads as"
                    : "vin stored other than the default",
             answer);
    }
}

// Checks a char answer: its first character, or the default when empty.
void check_char(const Guarded& g, const std::string& answer, double def) {
    const char expected = answer.empty() ? integer_default<char>(def) : answer[0];
    if (static_cast<char>(g.value[0]) != expected)
        fail("vin stored the wrong character", answer);
}

// Checks a string answer: the answer, or the old string when it is empty;
// always terminated within the buffer.
void check_string(const Guarded& g, const std::string& answer, const char* old) {
    const void* nul = std::memchr(g.value, '\0', sizeof g.value);
    if (nul == nullptr)
        fail("vin left a string without terminator in its 40 bytes", answer);
    const std::string stored(reinterpret_cast<const char*>(g.value));
    if (stored != (answer.empty() ? std::string(old) : answer)) {
        fail("vin stored the wrong string", answer);
    }
}

// Width in bytes of the caller's variable for a value type code.
std::size_t width_of(int code) {
    static const std::size_t widths[10] = {1, valueio::string_buffer_size, 2, 2, 2, 2, 4, 4, 4, 8};
    return widths[code];
}

// Writes the default, converted as vin converts it, into `holder`.
void convert_default(int code, double def, unsigned char* holder) {
    auto put = [holder](auto v) { std::memcpy(holder, &v, sizeof v); };
    switch (code) {
    case 0: put(integer_default<char>(def)); break;
    case 2:
    case 4: put(integer_default<std::int16_t>(def)); break;
    case 3:
    case 5: put(integer_default<std::uint16_t>(def)); break;
    case 6: put(integer_default<std::int32_t>(def)); break;
    case 7: put(integer_default<std::uint32_t>(def)); break;
    case 8: put(static_cast<float>(def)); break;
    default: put(def); break;
    }
}

// One prompt's choices.
struct Prompt {
    int code;
    const char* conv;
    double def;
    const char* label;
    const char* units;
    const char* old;    // a string's current value
    int variable_code;  // the typed call's variable is this code's; -1 for the untyped call
    bool comma_locale;  // the host has set a locale whose decimal point is a comma
};

Prompt choose(unsigned choice, unsigned call) {
    const unsigned v = choice / 10 + call;
    Prompt p{};
    p.code = static_cast<int>((choice + call) % 10);
    p.conv = conversions[p.code][v % 6];
    if (p.code == 8) {
        p.def = float_defaults[v % count(float_defaults)];
    } else if (p.code == 9) {
        p.def = double_defaults[v % count(double_defaults)];
    } else {
        p.def = integer_defaults[v % count(integer_defaults)];
    }
    p.label = labels[v % 4];
    p.units = units[(v / 4) % 4];
    p.old = strings[(v / 2) % 4];
    const unsigned way = (choice / 5 + call) % 8;
    p.variable_code = way < 4 ? -1 : way < 7 ? p.code : static_cast<int>((v + way) % 10);
    p.comma_locale = (choice / 3 + call) % 4 == 0;
    return p;
}

// Whether two codes name variables of one C type: short and int are both
// std::int16_t, their unsigned kin both std::uint16_t.
bool same_variable(int a, int b) {
    const auto joined = [](int code) { return code == 2 ? 4 : code == 3 ? 5 : code; };
    return joined(a) == joined(b);
}

// A locale with a decimal comma, when the system has one; null otherwise.
const char* comma_locale() {
    static const char* const name = [] {
        const char* found = support::decimal_comma_locale();
        if (found == nullptr) {
            std::fputs("fuzz_vin: no de_DE locale, so no prompt runs in one\n", stderr);
        }
        return found;
    }();
    return name;
}

// vin as the prompt chooses: untyped, or typed with a variable of
// `variable_code`'s type at the guarded storage, in the chosen locale.
void call_vin(const Prompt& p, Guarded& g) {
    const bool in_comma_locale = p.comma_locale && comma_locale() != nullptr;
    if (in_comma_locale) {
        std::setlocale(LC_ALL, comma_locale());
    }
    unsigned char* at = g.value;
    const auto typed = [&p](auto* target) {
        valueio::vin(p.label, target, p.conv, p.def, p.units);
    };
    switch (p.variable_code) {
    case -1: valueio::vin(p.label, static_cast<void*>(at), p.conv, p.def, p.units); break;
    case 0: typed(reinterpret_cast<char*>(at)); break;
    case 1:
        valueio::vin(p.label, reinterpret_cast<char(&)[valueio::string_buffer_size]>(g.value),
                     p.conv, p.def, p.units);
        break;
    case 2:
    case 4: typed(reinterpret_cast<std::int16_t*>(at)); break;
    case 3:
    case 5: typed(reinterpret_cast<std::uint16_t*>(at)); break;
    case 6: typed(reinterpret_cast<std::int32_t*>(at)); break;
    case 7: typed(reinterpret_cast<std::uint32_t*>(at)); break;
    case 8: typed(reinterpret_cast<float*>(at)); break;
    default: typed(reinterpret_cast<double*>(at)); break;
    }
    if (in_comma_locale) {
        std::setlocale(LC_ALL, "C");
    }
}

// Checks the prompt vin printed: the label, " [", the default exactly as
// vpr shows it (or the current string), and the closing text.
void check_prompt(stdio_capture::capture& io, std::size_t from, const Prompt& p) {
    const std::string prompt(io.printed().substr(from));
    std::string expected = std::string(p.label) + " [";
    if (p.code == 1) {
        expected += std::string(p.old) + "] ? ";
    } else {
        alignas(8) unsigned char holder[8];
        convert_default(p.code, p.def, holder);
        const std::size_t shown_from = io.printed().size();
        valueio::vpr("", static_cast<const void*>(holder), p.conv);
        expected += std::string(io.printed().substr(shown_from));
        expected += *p.units != '\0' ? std::string(" ") + p.units + "] ? " : std::string("] ? ");
    }
    if (prompt != expected)
        fail("vin's prompt differs from label, shown default and units", prompt);
}

// Runs one prompt against the input at `pos` and checks everything it did.
std::size_t run_prompt(stdio_capture::capture& io, std::string_view input, std::size_t pos,
                       const Prompt& p) {
    Guarded g;
    prepare(g, p.code == 1 ? 0 : width_of(p.code));
    if (p.code == 1)
        std::strcpy(reinterpret_cast<char*>(g.value), p.old);
    const Guarded prepared = g;

    const std::size_t out_from = io.printed().size();
    call_vin(p, g);
    if (p.variable_code >= 0 && !same_variable(p.variable_code, p.code)) {
        const std::string_view printed = io.printed().substr(out_from);
        if (printed != std::string(p.label) + " [VIN ERROR\n")
            fail("a typed vin of another type's variable did not refuse", printed);
        if (io.consumed() != pos)
            fail("a typed vin of another type's variable read its line", input.substr(pos));
        if (std::memcmp(&g, &prepared, sizeof g) != 0)
            fail("a typed vin of another type's variable wrote", input.substr(pos));
        return pos;
    }
    const Line line = next_line(input, pos);
    if (io.consumed() != line.next)
        fail("vin did not consume exactly one line", line.raw);
    check_prompt(io, out_from, p);

    const std::string answer = answer_text(line);
    if (p.code == 1) {
        check_guards(g, sizeof g.value, answer);
        check_string(g, answer, p.old);
        return line.next;
    }
    check_guards(g, width_of(p.code), answer);
    switch (p.code) {
    case 0: check_char(g, answer, p.def); break;
    case 2:
    case 4: check_integer<std::int16_t>(g, answer, p.def); break;
    case 3:
    case 5: check_integer<std::uint16_t>(g, answer, p.def); break;
    case 6: check_integer<std::int32_t>(g, answer, p.def); break;
    case 7: check_integer<std::uint32_t>(g, answer, p.def); break;
    case 8: check_floating<float>(g, answer, p.def); break;
    default: check_floating<double>(g, answer, p.def); break;
    }
    return line.next;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    stdio_capture::capture io(input);
    std::size_t pos = 0;
    // Prompts until the input is used up, then one more at its end.
    for (unsigned call = 0; call < 8; ++call) {
        const bool at_end = pos == input.size();
        pos = run_prompt(io, input, pos, choose(choice, call));
        if (at_end)
            break;
    }
    return 0;
}
