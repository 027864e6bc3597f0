// The record writer: a CSV record comes out the same whatever the size of
// the block it is built in, down to a block that holds one field at a time,
// in each dialect; a JSON record holds only what JSON can read.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using dovetail::csv_dialect;
using dovetail::output_block;
using dovetail::output_row;
using dovetail::report_form;
using dovetail::report_sink;
using dovetail::report_value;

// Every kind of field: words, numbers (a negative zero, the longest texts,
// ones with a point), a long text that needs quotes, nothing, and a word too
// long to be written as one; runs of long numbers longer than a small block,
// on either side of the text, which nearly fills the larger ones.
const std::string long_word(40, 'x');
const std::string long_text = "say \"a,b\" " + std::string(386, 'y');
const std::string long_text_quoted = "\"say \"\"a,b\"\" " + std::string(386, 'y') + '"';
const report_value values[] = {
    dovetail::word_value("female"),
    dovetail::number_value(1234.5678),
    dovetail::number_value(-1.2345678901234568e-300),
    dovetail::number_value(-2.2250738585072014e-308),
    dovetail::number_value(-1.7976931348623157e+308),
    dovetail::number_value(-0.0),
    dovetail::text_value(long_text),
    dovetail::number_value(-1.2345678901234568e-300),
    dovetail::number_value(-2.2250738585072014e-308),
    dovetail::number_value(-1.7976931348623157e+308),
    dovetail::no_value(),
    dovetail::word_value("too-large"),
    dovetail::word_value(long_word),
    dovetail::number_value(0.1),
};
const output_row outputs[] = {{0, "a", ""},  {1, "b", ""}, {2, "c", ""},  {3, "d", ""},
                              {4, "e", ""},  {5, "f", ""}, {6, "g", ""},  {7, "h", ""},
                              {8, "i", ""},  {9, "j", ""}, {10, "k", ""}, {11, "l", ""},
                              {12, "m", ""}, {13, "n", ""}};
static_assert(std::size(values) == std::size(outputs));

// The long numbers as to_chars writes them, with the separator and the
// decimal mark given.
std::string long_numbers(char separator, bool decimal_comma) {
    std::string text;
    for (const char* number :
         {"-1.2345678901234568e-300", "-2.2250738585072014e-308", "-1.7976931348623157e+308"}) {
        std::string n = number;
        if (decimal_comma) {
            n[2] = ',';
            if (separator == ',') {
                n = '"' + n + '"';
            }
        }
        text += separator + n;
    }
    return text;
}

// The record of `count` values in `form`, written through a block of
// `capacity` bytes.
std::string written(report_form form, const csv_dialect& dialect, std::size_t capacity,
                    const report_value* record_values, std::size_t count) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    {
        std::vector<char> room(capacity);
        output_block block(f, room.data(), room.size());
        report_sink sink{f, form, false, dialect};
        sink.block = &block;
        dovetail::write_record(sink, outputs, record_values, count);
    }
    std::rewind(f);
    std::string text;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        text += static_cast<char>(c);
    }
    std::fclose(f);
    return text;
}

std::string record(const csv_dialect& dialect, std::size_t capacity) {
    return written(report_form::csv, dialect, capacity, values, std::size(values));
}

TEST(csv_record, is_the_same_through_any_block) {
    struct dialect_case {
        const char* name;
        csv_dialect dialect;
        std::string expected;
    };
    const dialect_case cases[] = {
        {"comma",
         {',', false},
         "female,1234.5678" + long_numbers(',', false) + ",-0," + long_text_quoted +
             long_numbers(',', false) + ",,too-large," + long_word + ",0.1\n"},
        {"semicolon, decimal comma",
         {';', true},
         "female;1234,5678" + long_numbers(';', true) + ";-0;" + long_text_quoted +
             long_numbers(';', true) + ";;too-large;" + long_word + ";0,1\n"},
        {"comma, decimal comma",
         {',', true},
         "female,\"1234,5678\"" + long_numbers(',', true) + ",-0," + long_text_quoted +
             long_numbers(',', true) + ",,too-large," + long_word + ",\"0,1\"\n"},
        {"tab",
         {'\t', false},
         "female\t1234.5678" + long_numbers('\t', false) + "\t-0\t" + long_text_quoted +
             long_numbers('\t', false) + "\t\ttoo-large\t" + long_word + "\t0.1\n"},
    };
    // From a block that holds one field's room at a time, through one that
    // the text leaves five bytes short of full (500), to one that holds the
    // whole record many times over.
    const std::size_t capacities[] = {35, 36, 64, 100, 490, 500, 510, 1 << 16};
    for (const dialect_case& c : cases) {
        for (const std::size_t capacity : capacities) {
            EXPECT_EQ(record(c.dialect, capacity), c.expected)
                << c.name << ", a block of " << capacity << " bytes";
        }
    }
}

// JSON has no infinity and no NaN, which the results of inputs that are no
// dovetail can hold (an angle of 180 makes the largest pin infinite): they
// are null, as a JavaScript program would write them, so that the line
// still parses.
TEST(json_record, holds_only_what_json_reads) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const report_value json_values[] = {
        dovetail::number_value(-0.0),
        dovetail::number_value(infinity),
        dovetail::number_value(-infinity),
        dovetail::number_value(std::numeric_limits<double>::quiet_NaN()),
        dovetail::number_value(0.1),
        dovetail::word_value("female"),
        dovetail::no_value(),
    };
    EXPECT_EQ(
        written(report_form::json, {}, 1 << 16, json_values, std::size(json_values)),
        "{\"a\":-0.0,\"b\":null,\"c\":null,\"d\":null,\"e\":0.1,\"f\":\"female\",\"g\":null}\n");
}

}  // namespace
