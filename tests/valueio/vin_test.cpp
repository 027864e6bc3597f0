// vin: the prompt, the line it reads and the value it stores, fed through stdin.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <valueio/valueio.h>
#include "stdio_capture.h"
#include "typed_value.h"

namespace {

// Drives vin through tables of scripted dialogues. Each row holds one call's arguments, the
// variable's content beforehand, the bytes fed to stdin and the three results expected: the text
// printed, the value stored and the input left unread. The tests hand a table to check, which runs
// its rows one at a time on a fresh copy of the variable, so rows share no state and may be
// reordered. The last test bypasses the tables, because it needs two calls on one input stream.
struct vin_case {
    const char* name;
    const char* label;
    // The call goes through an untyped pointer, so this text alone tells vin how many bytes to
    // write. In a row that stores a value it must name the type held in before: "lf" needs a
    // double there, "d" a std::int16_t.
    const char* conv;
    // A double whatever the variable's type, so a char default is given by its code: 65 prompts as
    // A. String rows pass 0, since their prompt shows the variable's own text instead.
    double def;
    const char* units;
    // Numeric rows start from a value other than the default, so that storing the default can be
    // told from leaving the variable alone. With 1.0 before and a default of 2.5, an empty answer
    // must change it to 2.5.
    typed_value before;  // the caller's variable before the call
    // A std::string, not a char pointer, so that a row can feed a NUL byte; such rows pass the
    // length explicitly, because the literal would otherwise end at the NUL.
    std::string input;
    // The answer is not echoed here, so the text normally stops after "? ". A refused call has
    // already written the label and " [" when its error line follows.
    std::string printed;
    // Must hold the same alternative as before, since same() compares the type first: 1.0f never
    // matches 1.0.
    typed_value stored;
    // A row that omits this expects the whole input to be consumed. A refused row has to repeat
    // its input here, to show that nothing was read.
    std::string left = "";  // what the call leaves of the input
};

using std::int16_t;
using std::int32_t;
using std::uint16_t;
using std::uint32_t;

// 45 digits, six more than a 40-character buffer holds beside its terminator. The rows put "next"
// behind it to show that the six surplus digits are discarded with their line and not left for the
// next call.
const std::string too_long = std::string(45, '7') + "\n";
// The expected number is computed from 39 digits because all 45 would give a value about a million
// times larger; a row using it therefore fails if the cut moves by even one digit.
const double first_39_sevens = std::strtod(std::string(39, '7').c_str(), nullptr);

// The prompter's own edge cases.
const vin_case prompt_cases[] = {
    {"empty answer keeps the angle's default", "Dovetail angle", "lf", 60, "deg", 1.0, "\n",
     "Dovetail angle [60 deg] ? ", 60.0},
    {"no units", "Pin diameter", "lf", 0.375, "", 1.0, "\n", "Pin diameter [0.375] ? ", 0.375},
    {"abc is no number", "A", "lf", 2.5, "", 1.0, "abc\n", "A [2.5] ? ", 2.5},
    {"12abc reads 12", "A", "lf", 2.5, "", 1.0, "12abc\n", "A [2.5] ? ", 12.0},
    {"leading blanks", "A", "lf", 2.5, "", 1.0, "  2.75\n", "A [2.5] ? ", 2.75},
    {"vpr's grouping reads back", "A", "lf", 1234.5, "", 1.0, "1,234.5\n", "A [1,234.5] ? ",
     1234.5},
    {"1,234 is ambiguous: the default", "A", "lf", 2.5, "", 1.0, "1,234\n", "A [2.5] ? ", 2.5},
    {"a mixed number and its units", "A", "lf", 2.5, "", 1.0, "1 3/8 in\n", "A [2.5] ? ", 1.375},
    {"a fraction of a float", "F", "f", 0.1, "", 1.0f, " 3/8\n", "F [0.1] ? ", 0.375f},
    {"a decimal comma", "A", "lf", 2.5, "", 1.0, "0,375\n", "A [2.5] ? ", 0.375},
    {"a fraction of nothing", "A", "lf", 2.5, "", 1.0, "3/\n", "A [2.5] ? ", 2.5},
    {"int reads the whole part", "N", "d", 0, "", int16_t{5}, "12.7\n", "N [0] ? ", int16_t{12}},
    {"char 7 is the character", "C", "c", 65, "", 'z', "7\n", "C [A] ? ", '7'},
    {"char takes the first", "C", "c", 65, "", 'z', "xyz\n", "C [A] ? ", 'x'},
    {"char takes a blank", "C", "c", 65, "", 'z', " \n", "C [A] ? ", ' '},
    {"char empty answer", "C", "c", 65, "", 'z', "\n", "C [A] ? ", 'A'},
    {"int default truncated", "N", "d", -2.7, "", int16_t{5}, "\n", "N [-2] ? ", int16_t{-2}},
    {"unsigned short default wraps", "N", "hu", -1, "", uint16_t{5}, "\n", "N [65535] ? ",
     uint16_t{65535}},
    {"string shows its value, never the units", "S", "s", 0, "mm", string_of("abc"), "  x \n",
     "S [abc] ? ", string_of("  x ")},
    {"string empty answer", "S", "s", 0, "mm", string_of("abc"), "\n", "S [abc] ? ",
     string_of("abc")},
    {"no type: nothing read", "Bad", "x", 1, "", 7.0, "5\nnext\n", "Bad [cf ERROR\nVIN ERROR\n",
     7.0, "5\nnext\n"},
    {"end of input", "A", "lf", 2.5, "", 1.0, "", "A [2.5] ? ", 2.5},
    {"string at end of input", "S", "s", 0, "", string_of("abc"), "", "S [abc] ? ",
     string_of("abc")},
    {"default with a line end", "A", "%.4lf\n", 2.5, "in", 1.0, "\n", "A [2.5000\n in] ? ", 2.5},
    {"default holder of a float", "F", "f", 0.1, "", 1.0f, "\n", "F [0.1] ? ", 0.1f},
    {"char default keeps low bits", "C", "c", 300, "", 'z', "\n", "C [,] ? ", ','},
    {"line of blanks", "A", "lf", 2.5, "", 1.0, "   \n", "A [2.5] ? ", 2.5},
    {"one line per call", "A", "lf", 2.5, "", 1.0, "3\n4\n", "A [2.5] ? ", 3.0, "4\n"},
};

// How a line is read: its length, its end and odd bytes.
const vin_case line_cases[] = {
    {"overlong number keeps 39 characters", "A", "lf", 0, "", 1.0, too_long + "next\n", "A [0] ? ",
     first_39_sevens, "next\n"},
    {"overlong string keeps 39 characters", "S", "s", 0, "", string_of("abc"), too_long + "next\n",
     "S [abc] ? ", string_of(std::string(39, '7').c_str()), "next\n"},
    {"CR LF", "A", "lf", 0, "", 1.0, "2.5\r\nnext\n", "A [0] ? ", 2.5, "next\n"},
    {"CR LF after a string", "S", "s", 0, "", string_of("abc"), "ab\r\n", "S [abc] ? ",
     string_of("ab")},
    {"CR LF alone is an empty char answer", "C", "c", 66, "", 'z', "\r\n", "C [B] ? ", 'B'},
    {"a NUL ends the answer", "S", "s", 0, "", string_of("abc"), std::string("ab\0cd\nnext\n", 11),
     "S [abc] ? ", string_of("ab"), "next\n"},
    {"a NUL first is an empty answer", "A", "lf", 2.5, "", 1.0,
     std::string("\0"
                 "5\n",
                 3),
     "A [2.5] ? ", 2.5},
    {"last line without a line end", "A", "lf", 0, "", 1.0, "42", "A [0] ? ", 42.0},
};

// A number outside its type's range is no value.
const vin_case range_cases[] = {
    {"int top", "N", "d", 1, "", int16_t{5}, "32767\n", "N [1] ? ", int16_t{32767}},
    {"int above", "N", "d", 1, "", int16_t{5}, "32768\n", "N [1] ? ", int16_t{1}},
    {"int bottom", "N", "i", 1, "", int16_t{5}, "-32768\n", "N [1] ? ", int16_t{-32768}},
    {"int below", "N", "d", 1, "", int16_t{5}, "-32769\n", "N [1] ? ", int16_t{1}},
    {"short above", "N", "hd", 1, "", int16_t{5}, "40000\n", "N [1] ? ", int16_t{1}},
    {"unsigned short top", "N", "hu", 1, "", uint16_t{5}, "65535\n", "N [1] ? ", uint16_t{65535}},
    {"unsigned short above", "N", "hu", 1, "", uint16_t{5}, "65536\n", "N [1] ? ", uint16_t{1}},
    {"unsigned negative", "N", "u", 1, "", uint16_t{5}, "-1\n", "N [1] ? ", uint16_t{1}},
    {"unsigned minus zero", "N", "u", 1, "", uint16_t{5}, "-0\n", "N [1] ? ", uint16_t{0}},
    {"long top", "N", "ld", 1, "", int32_t{5}, "2147483647\n", "N [1] ? ", int32_t{2147483647}},
    {"long above", "N", "ld", 1, "", int32_t{5}, "2147483648\n", "N [1] ? ", int32_t{1}},
    {"long bottom", "N", "ld", 1, "", int32_t{5}, "-2147483648\n", "N [1] ? ", int32_t{INT32_MIN}},
    {"unsigned long top", "N", "lu", 1, "", uint32_t{5}, "4294967295\n", "N [1] ? ",
     uint32_t{4294967295U}},
    {"unsigned long above", "N", "lu", 1, "", uint32_t{5}, "4294967296\n", "N [1] ? ", uint32_t{1}},
    {"unsigned long negative", "N", "lu", 1, "", uint32_t{5}, "-5\n", "N [1] ? ", uint32_t{1}},
    {"beyond 64 bits", "N", "ld", 1, "", int32_t{5}, "99999999999999999999\n", "N [1] ? ",
     int32_t{1}},
    {"plus sign", "N", "d", 1, "", int16_t{5}, "+7\n", "N [1] ? ", int16_t{7}},
    {"float beyond single range", "F", "f", 1, "", 5.0f, "1e39\n", "F [1] ? ", 1.0f},
    {"float underflow stands", "F", "f", 1, "", 5.0f, "1e-50\n", "F [1] ? ", 0.0f},
    {"float infinity is read", "F", "e", 1, "", 5.0f, "inf\n", "F [1 E0] ? ",
     std::numeric_limits<float>::infinity()},
    {"float NaN is read", "F", "g", 1, "", 5.0f, "nan\n", "F [1] ? ",
     std::numeric_limits<float>::quiet_NaN()},
    {"hex float", "A", "lf", 1, "", 5.0, "0x1p3\n", "A [1] ? ", 8.0},
    {"double overflow", "A", "lf", 1, "", 5.0, "1e400\n", "A [1] ? ", 1.0},
    {"double underflow stands", "A", "lf", 1, "", 5.0, "1e-400\n", "A [1] ? ", 0.0},
};

// Defaults outside what the types hold.
const vin_case default_cases[] = {
    {"whole part first", "N", "d", 60.9, "", int16_t{5}, "\n", "N [60] ? ", int16_t{60}},
    {"low bits of a long default", "N", "d", 70000, "", int16_t{5}, "\n", "N [4,464] ? ",
     int16_t{4464}},
    {"beyond 64 bits gives 0", "N", "ld", 1e30, "", int32_t{5}, "\n", "N [0] ? ", int32_t{0}},
    {"NaN gives 0", "N", "lu", std::numeric_limits<double>::quiet_NaN(), "", uint32_t{5}, "\n",
     "N [0] ? ", uint32_t{0}},
    {"negative to unsigned long", "N", "lu", -1, "", uint32_t{5}, "\n", "N [4,294,967,295] ? ",
     uint32_t{4294967295U}},
};

// Conversion texts vpr would not print: vin says so, reads nothing and
// leaves the variable alone.
const vin_case refused_cases[] = {
    // Classified as a string by the s of "mm/s", this copied 40 bytes into
    // the double.
    {"whole format whose letter suits no string", "Feed", "%.2lf mm/s", 1.5, "", 7.0, "2.5\n",
     "Feed [VIN ERROR\n", 7.0, "2.5\n"},
    {"whole format with two conversions", "N", "%d of %d", 1, "", int16_t{5}, "3\n",
     "N [VIN ERROR\n", int16_t{5}, "3\n"},
    {"grouping flag", "N", "%'d", 1, "", int16_t{5}, "3\n", "N [VIN ERROR\n", int16_t{5}, "3\n"},
    {"wide char", "C", "%lc", 65, "", 'z', "x\n", "C [VIN ERROR\n", 'z', "x\n"},
    {"float letter for a long", "N", "he", 1, "", int32_t{5}, "3\n", "N [VIN ERROR\n", int32_t{5},
     "3\n"},
};

// Checks every row of a table, each failure naming its row.
template <std::size_t N>
void check(const vin_case (&cases)[N]) {
    for (const vin_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const and vin writes through the pointer, so each row works on its own
        // copy.
        typed_value variable = c.before;
        // The address is taken from the local copy, which outlives the run, and the lambda
        // captures by reference so that the stored value can be inspected afterwards.
        const stdio_capture::result console = stdio_capture::run(
            c.input, [&] { valueio::vin(c.label, address(variable), c.conv, c.def, c.units); });
        EXPECT_EQ(console.printed, c.printed);
        // same() is used because the NaN row would fail under ==, and string_value has no == of
        // its own.
        EXPECT_TRUE(same(variable, c.stored)) << "stored " << variable << ", expected " << c.stored;
        EXPECT_EQ(console.left, c.left);
    }
}

// Covers how an answer is interpreted: "1 3/8 in" stores 1.375 and "12abc" stores 12, while "abc"
// and the ambiguous "1,234" fall back to the default of 2.5.
TEST(VinTest, PromptsAndStoresAsTheEdgeCasesSay) { check(prompt_cases); }

// The line, not the accepted text, is the unit consumed: "ab", a NUL, then "cd" stores "ab", yet
// "cd" is gone and "next" remains.
TEST(VinTest, ReadsOneLineWhateverItsLengthEndOrBytes) { check(line_cases); }

// Out-of-range answers take the default and are not clamped or wrapped: 32768 for a std::int16_t
// stores 1, not 32767 or -32768. Underflow differs, as 1e-50 for a float stores 0, and a typed
// "inf" is accepted although 1e39 is not.
TEST(VinTest, TreatsNumbersOutsideTheTypesRangeAsNoValue) { check(range_cases); }

// Unlike answers, defaults wrap: 70000 becomes 70000 - 65536 = 4464 for a std::int16_t. The prompt
// shows the converted number, so the user sees what an empty answer will store.
TEST(VinTest, ConvertsDefaultsToTheTypesWidth) { check(default_cases); }

// These texts do name a type, so only VIN ERROR is printed, without the cf ERROR line that the "x"
// row of prompt_cases expects.
TEST(VinTest, RefusesTextsThePrinterRefuses) { check(refused_cases); }

// At the end of input every further prompt takes its default.
TEST(VinTest, KeepsTakingDefaultsAtTheEndOfInput) {
    // Both variables start at 0, which is neither default, so the checks below prove that each
    // call stored something.
    double first = 0.0;
    std::int16_t second = 0;
    // Both calls share one run, so the second meets a stream whose end the first has already
    // reached.
    const stdio_capture::result console = stdio_capture::run("", [&] {
        valueio::vin("A", &first, "lf", 2.5, "");
        valueio::vin("B", &second, "d", 7, "");
    });
    // No line end separates the prompts, since vin adds none and there was no answer to supply
    // one.
    EXPECT_EQ(console.printed, "A [2.5] ? B [7] ? ");
    EXPECT_EQ(first, 2.5);
    EXPECT_EQ(second, 7);
}

}  // namespace
