// The CSV record writer: a record comes out the same whatever the size of
// the block it is built in, down to a block that holds one field at a time,
// in each dialect.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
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

// The record as written through a block of `capacity` bytes.
std::string record(const csv_dialect& dialect, std::size_t capacity) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    {
        std::vector<char> room(capacity);
        output_block block(f, room.data(), room.size());
        report_sink sink{f, report_form::csv, false, dialect};
        sink.block = &block;
        dovetail::write_record(sink, outputs, values);
    }
    std::rewind(f);
    std::string text;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        text += static_cast<char>(c);
    }
    std::fclose(f);
    return text;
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

}  // namespace
