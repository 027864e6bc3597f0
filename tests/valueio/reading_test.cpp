// read_double and read_float: numbers as a machinist writes them, in an answer and in a whole
// text.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <valueio/valueio.h>

namespace {

using valueio::number_status;
using valueio::read_mode;

// Short names for the table rows and checks below. Only number comes with a value to compare;
// ambiguous is for a text such as "1,234", which could be 1234 or 1.234, and none is for a text
// that is refused.
constexpr number_status number = number_status::number;
constexpr number_status ambiguous = number_status::ambiguous;
constexpr number_status none = number_status::none;

// One text and what both modes make of it. Where in_answer is not number, answer_value is an
// unused 0.0 and answer_length is 0.
struct reading_case {
    std::string text;
    number_status in_answer;  // prefix mode
    double answer_value;
    // Leading blanks count and what follows the number does not: "  2.75" gives 6, "12abc" gives
    // 2.
    std::size_t answer_length;  // characters read
    // Stricter than the prefix result: leading blanks, a unit after the number, hexadecimal,
    // infinities and grouped numbers such as "1,234.5" are all none here.
    number_status as_whole;     // whole mode, with answer_value when a number
};

// This and two_53 stay above the table: its rows are built from them at start-up, and objects in
// one source file are initialised in the order of their definitions.
const double infinity = std::numeric_limits<double>::infinity();
// 2^53, the largest numerator or denominator read.
const std::string two_53 = "9007199254740992";

// Values worked out by hand: 3/8 = 0.375, 1 3/8 = 11/8 = 1.375, 13/16 =
// 0.8125; one division of exact whole numbers gives the nearest double.
const reading_case reading_cases[] = {
    // Decimal numbers, as before.
    {"0.375", number, 0.375, 5, number},
    {"-2", number, -2.0, 2, number},
    {"+1.5e-3", number, 0.0015, 7, number},
    {"  2.75", number, 2.75, 6, none},
    {"12abc", number, 12.0, 2, none},
    {"0x1p3", number, 8.0, 5, none},
    {"0x", number, 0.0, 1, none},
    {"inf", number, infinity, 3, none},
    {"1e400", none, 0.0, 0, none},
    {"1e-400", number, 0.0, 6, number},
    {"-0.05e-400", number, -0.0, 10, number},
    {"-1.5e400", none, 0.0, 0, none},
    {"0x1p-2000", number, 0.0, 9, none},
    {"0x1.8p2000", none, 0.0, 0, none},
    {"infinity", number, infinity, 8, none},
    {"-nan(12) mm", number, -std::numeric_limits<double>::quiet_NaN(), 8, none},
    {"abc", none, 0.0, 0, none},
    {"", none, 0.0, 0, none},
    {"+-1", none, 0.0, 0, none},
    // Fractions and mixed numbers.
    {"3/8", number, 0.375, 3, number},
    {"3/8 in", number, 0.375, 3, none},
    {"13/16\"", number, 0.8125, 5, none},
    {"9/8", number, 1.125, 3, number},
    {"1 3/8", number, 1.375, 5, number},
    {"1-3/8", number, 1.375, 5, number},
    {"-1 3/8", number, -1.375, 6, number},
    {"-1-3/8", number, -1.375, 6, number},
    {"+3/8", number, 0.375, 4, number},
    {"-3/8", number, -0.375, 4, number},
    {"0 1/2", number, 0.5, 5, number},
    {"1/3", number, 1.0 / 3.0, 3, number},
    {"2 2/3", number, 8.0 / 3.0, 5, number},
    // 1 + 2/3 in two roundings would give the double below 5/3.
    {"1 2/3", number, 5.0 / 3.0, 5, number},
    {"1/0", none, 0.0, 0, none},
    {"0/0", none, 0.0, 0, none},
    {"3/", none, 0.0, 0, none},
    {"/8", none, 0.0, 0, none},
    {"1 3/", none, 0.0, 0, none},
    {"1 3/8/2", none, 0.0, 0, none},
    {"3/8/2", none, 0.0, 0, none},
    {"3/8.5", none, 0.0, 0, none},
    {"0.5/2", none, 0.0, 0, none},
    {"1 9/8", none, 0.0, 0, none},
    {"1 8/8", none, 0.0, 0, none},
    {"3 / 8", none, 0.0, 0, none},
    {"3 /8", none, 0.0, 0, none},
    {"3/ 8", none, 0.0, 0, none},
    {"3\t/8", none, 0.0, 0, none},
    {"1  3/8", none, 0.0, 0, none},
    {"1 3", number, 1.0, 1, none},
    {"1-3", number, 1.0, 1, none},
    {two_53 + "/2", number, 4503599627370496.0, 18, number},
    {"1/" + two_53, number, 0x1p-53, 18, number},
    {"9007199254740993/2", none, 0.0, 0, none},
    {"1/9007199254740993", none, 0.0, 0, none},
    {"1 1/" + two_53, none, 0.0, 0, none},
    {"123456789012345678901234567890/3", none, 0.0, 0, none},
    // A decimal comma, and grouping.
    {"0,375", number, 0.375, 5, number},
    {"12,5", number, 12.5, 4, number},
    {"-0,5 mm", number, -0.5, 4, none},
    {"1,2345", number, 1.2345, 6, number},
    {"0,375.5", none, 0.0, 0, none},
    {"12,5e3", none, 0.0, 0, none},
    {"12,5,3", none, 0.0, 0, none},
    {"1.5,5", none, 0.0, 0, none},
    {"1,234", ambiguous, 0.0, 0, ambiguous},
    {"12,500", ambiguous, 0.0, 0, ambiguous},
    {"-1,234", ambiguous, 0.0, 0, ambiguous},
    {"1,234 in", ambiguous, 0.0, 0, none},
    {"1,234abc", ambiguous, 0.0, 0, none},
    {"1,234.5", number, 1234.5, 7, none},
    {"1,234,567", number, 1234567.0, 9, none},
    {"-1,234,567.25 mm", number, -1234567.25, 13, none},
    {"1,234,56", none, 0.0, 0, none},
    {"1234,567.5", none, 0.0, 0, none},
    {"0,123,456", none, 0.0, 0, none},
    {"1, 5", number, 1.0, 1, none},
    {"1,", number, 1.0, 1, none},
};

// Reads each text twice, first as the start of an answer and then as a complete number, so a row
// also pins down where the two modes differ.
TEST(ReadingTest, ReadsEachFormInAnAnswerAndInAWholeText) {
    for (const reading_case& c : reading_cases) {
        // The quotes make leading blanks and the empty text visible in a failure message.
        SCOPED_TRACE("'" + c.text + "'");
        const auto answer = valueio::read_double(c.text.data(), c.text.size(), read_mode::prefix);
        EXPECT_EQ(answer.status, c.in_answer);
        // Checked for refused texts too, which must report that nothing was read.
        EXPECT_EQ(answer.length, c.answer_length);
        if (c.in_answer == number) {
            // A NaN compares unequal even to itself, so the "-nan(12) mm" row needs its own check.
            if (std::isnan(c.answer_value)) {
                EXPECT_TRUE(std::isnan(answer.value));
            } else {
                // Exact on purpose, with no tolerance: "1 2/3" must give the double nearest 5/3,
                // and a result one unit in the last place lower fails.
                EXPECT_EQ(answer.value, c.answer_value);
            }
            // 0.0 and -0.0 compare equal, so the sign that "-0.05e-400" keeps after underflowing
            // to zero shows only here. It also covers the NaN row.
            EXPECT_EQ(std::signbit(answer.value), std::signbit(c.answer_value));
        }
        const auto whole = valueio::read_double(c.text.data(), c.text.size(), read_mode::whole);
        EXPECT_EQ(whole.status, c.as_whole);
        // No row expects a NaN in whole mode, so plain equality is enough below.
        if (c.as_whole == number) {
            EXPECT_EQ(whole.value, c.answer_value);
            // A number in whole mode must span the text to its last character.
            EXPECT_EQ(whole.length, c.text.size());
        }
    }
}

// A float is the float nearest the number, or nearest the fraction's double.
TEST(ReadingTest, ReadsAFloatAtItsOwnPrecision) {
    struct float_case {
        const char* text;
        number_status status;
        float value;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold; it lies halfway between two floats and goes
    // to the even one, 16777216. Too large and too small differ: 1e39 is beyond the largest float
    // and is refused, while 1e-46 becomes zero and still counts as a number. 1e-40 is kept as a
    // subnormal float.
    const float_case cases[] = {
        {"0.1", number, 0.1f},   {"3/8", number, 0.375f},           {"1/3", number, 1.0f / 3.0f},
        {"0,1", number, 0.1f},   {"16777217", number, 16777216.0f}, {"1e39", none, 0.0f},
        {"1e-46", number, 0.0f}, {"1e-40", number, 1e-40f},
    };
    for (const float_case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = valueio::read_float(c.text, std::strlen(c.text), read_mode::prefix);
        EXPECT_EQ(read.status, c.status);
        if (c.status == number) {
            EXPECT_EQ(read.value, c.value);
        }
    }
}

// Only the given characters count: the text needs no terminator.
TEST(ReadingTest, ReadsNoFurtherThanItsSize) {
    // With size 3 only "3/8" may be seen, giving 0.375; reading on would make the denominator
    // 8123.
    const char text[] = "3/8123";
    const auto read = valueio::read_double(text, 3, read_mode::whole);
    EXPECT_EQ(read.status, number);
    EXPECT_EQ(read.value, 0.375);
    // Cut to five characters the text is "1,234", one comma with three digits after it, hence
    // ambiguous. All six characters would read as 1.2345.
    EXPECT_EQ(valueio::read_double("1,2345", 5, read_mode::whole).status, ambiguous);
}

// A text longer than max_number_length is no number.
TEST(ReadingTest, RefusesANumberLongerThanItsLimit) {
    // "1." takes two characters and the zeros fill the rest, so the text is exactly
    // max_number_length long, the last length accepted.
    const std::string longest = "1." + std::string(valueio::max_number_length - 2, '0');
    EXPECT_EQ(valueio::read_double(longest.data(), longest.size(), read_mode::whole).value, 1.0);
    // One more zero leaves the value at 1 and changes only the length, so the refusal can come
    // from nothing but the limit.
    const std::string longer = longest + "0";
    EXPECT_EQ(valueio::read_double(longer.data(), longer.size(), read_mode::whole).status, none);
}

}  // namespace
