// The CSV reader on its own: quoting, line ends, blank lines, a byte order
// mark, malformed records and the bound on a record's length.
// SPDX-License-Identifier: MIT
#include "csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One record as the reader gives it.
struct record {
    long line;
    std::vector<std::string> fields;
    std::string fault;  // empty when sound
};

// Every record of `text`, read through a real stream; with `header`, the
// first through next_header, which chooses the separator.
std::vector<record> read_all(const std::string& text, bool header = false) {
    std::FILE* in = std::tmpfile();
    std::vector<record> records;
    if (in == nullptr) {
        ADD_FAILURE() << "no temporary file";
        return records;
    }
    std::fwrite(text.data(), 1, text.size(), in);
    std::rewind(in);
    dovetail::csv_reader reader(in);
    for (bool first = true; first && header ? reader.next_header() : reader.next(); first = false) {
        record r{reader.line(), {}, reader.fault() != nullptr ? reader.fault() : ""};
        for (std::size_t i = 0; i < reader.size(); ++i) {
            r.fields.emplace_back(reader.field(i));
        }
        records.push_back(r);
    }
    EXPECT_FALSE(reader.read_failed());
    std::fclose(in);
    return records;
}

void expect_records(const std::vector<record>& got, const std::vector<record>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(got[i].line, expected[i].line);
        EXPECT_EQ(got[i].fault, expected[i].fault);
        if (expected[i].fault.empty()) {
            EXPECT_EQ(got[i].fields, expected[i].fields);
        }
    }
}

struct reader_case {
    const char* name;
    std::string text;
    std::vector<record> records;
};

TEST(csv_reader, reads_fields_and_records_as_rfc_4180_has_them) {
    const reader_case cases[] = {
        {"plain fields, LF", "a,b\n1,2\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        {"CR LF line ends", "a,b\r\n1,2\r\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        {"no line end after the last record",
         "a,b\n1,2",
         {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        {"an empty last line", "a\n\n", {{1, {"a"}, ""}}},
        {"blank lines, LF and CR LF, skipped but counted",
         "\na\n\r\n\n1\n",
         {{2, {"a"}, ""}, {5, {"1"}, ""}}},
        {"empty fields", ",x,\n", {{1, {"", "x", ""}, ""}}},
        {"a quoted field with a comma", "\"1,5\",2\n", {{1, {"1,5", "2"}, ""}}},
        {"doubled quotes are one quote", "\"say \"\"hi\"\"\",x\n", {{1, {"say \"hi\"", "x"}, ""}}},
        {"an empty quoted field is no blank line", "\"\"\n", {{1, {""}, ""}}},
        {"a line end inside quotes is text, and the next record's line counts it",
         "\"two\nlines\",x\r\ny\n",
         {{1, {"two\nlines", "x"}, ""}, {3, {"y"}, ""}}},
        {"CR LF inside quotes is kept", "\"a\r\nb\"\n", {{1, {"a\r\nb"}, ""}}},
        {"a CR alone is text", "a\rb\n", {{1, {"a\rb"}, ""}}},
        {"blanks are part of a field", " 1 , 2\n", {{1, {" 1 ", " 2"}, ""}}},
        {"a byte order mark at the start",
         "\xEF\xBB\xBFkind\nm\n",
         {{1, {"kind"}, ""}, {2, {"m"}, ""}}},
        {"a byte order mark later is text",
         "a\n\xEF\xBB\xBF\n",
         {{1, {"a"}, ""}, {2, {"\xEF\xBB\xBF"}, ""}}},
        {"a start that only begins like a mark", "\xEF\xBBx\n", {{1, {"\xEF\xBBx"}, ""}}},
        {"a lone first byte of a mark", "\xEF", {{1, {"\xEF"}, ""}}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}},
        {"a row of nothing but commas is blank",
         "a,b\n,\n,,,\n1,2\n",
         {{1, {"a", "b"}, ""}, {4, {"1", "2"}, ""}}},
        {"nothing at all", "", {}},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_records(read_all(c.text), c.records);
    }
}

TEST(csv_reader, names_a_malformed_record_and_goes_on_after_it) {
    const std::string long_field(dovetail::csv_reader::record_limit, '7');
    const reader_case cases[] = {
        {"an unclosed quote runs to the end",
         "a\n\"open,\nb\n",
         {{1, {"a"}, ""}, {2, {}, "a quoted field is not closed"}}},
        {"text after a closing quote",
         "\"a\"b,c\nd\n",
         {{1, {}, "text after a closing quote"}, {2, {"d"}, ""}}},
        {"a quote inside a field that is not quoted",
         "a\"b\nc\n",
         {{1, {}, "a quote inside a field that is not quoted"}, {2, {"c"}, ""}}},
        {"a record over the limit, then a sound one",
         "1," + long_field + "\n2\n",
         {{1, {}, "the row is longer than 4096 bytes"}, {2, {"2"}, ""}}},
        {"a quoted record over the limit",
         "\"" + long_field + "\n" + long_field + "\"\n3\n",
         {{1, {}, "the row is longer than 4096 bytes"}, {3, {"3"}, ""}}},
        {"commas alone over the limit",
         std::string(dovetail::csv_reader::record_limit + 1, ',') + "\n4\n",
         {{1, {}, "the row is longer than 4096 bytes"}, {2, {"4"}, ""}}},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_records(read_all(c.text), c.records);
    }
}

// A record just at the limit is whole: the limit counts text and commas.
TEST(csv_reader, keeps_a_record_just_at_the_limit) {
    const std::size_t limit = dovetail::csv_reader::record_limit;
    const reader_case cases[] = {
        {"text and a comma",
         std::string(limit - 2, 'x') + ",y\n",
         {{1, {std::string(limit - 2, 'x'), "y"}, ""}}},
        {"commas alone but for an empty quoted field",
         "\"\"" + std::string(limit, ',') + "\n",
         {{1, std::vector<std::string>(limit + 1), ""}}},
        {"one quoted field",
         "\"" + std::string(limit, 'q') + "\"",
         {{1, {std::string(limit, 'q')}, ""}}},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_records(read_all(c.text), c.records);
    }
}

// The header says which separator a spreadsheet's dialect uses: the one
// it holds most often outside quotes, a comma when it holds none.
TEST(csv_reader, takes_the_separator_the_header_uses) {
    const reader_case cases[] = {
        {"semicolons, and a decimal comma in a field",
         "kind;angle;pin\nm;60;0,375\n",
         {{1, {"kind", "angle", "pin"}, ""}, {2, {"m", "60", "0,375"}, ""}}},
        {"tabs", "kind\tpin\r\nf\t0,5\r\n", {{1, {"kind", "pin"}, ""}, {2, {"f", "0,5"}, ""}}},
        {"commas", "kind,pin\nm,\"0,5\"\n", {{1, {"kind", "pin"}, ""}, {2, {"m", "0,5"}, ""}}},
        {"one column: a comma", "kind\nm;f\n", {{1, {"kind"}, ""}, {2, {"m;f"}, ""}}},
        {"a semicolon inside quotes does not count",
         "\"a;b\",c\n1,2\n",
         {{1, {"a;b", "c"}, ""}, {2, {"1", "2"}, ""}}},
        {"a tie: a comma", "a;b,c\n", {{1, {"a;b", "c"}, ""}}},
        {"after a byte order mark and blank lines, lines still counted",
         "\xEF\xBB\xBF\n\nkind;pin\nm;1\n",
         {{3, {"kind", "pin"}, ""}, {4, {"m", "1"}, ""}}},
        {"a row of nothing but semicolons is blank",
         "a;b\n;\n1;2\n",
         {{1, {"a", "b"}, ""}, {3, {"1", "2"}, ""}}},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_records(read_all(c.text, true), c.records);
    }
}

#ifdef __GLIBC__
// A stream that gives `text`, then fails as a terminal that hung up does.
struct failing_source {
    std::string text;
    std::size_t given = 0;
};

ssize_t read_then_fail(void* cookie, char* buffer, std::size_t size) {
    auto* source = static_cast<failing_source*>(cookie);
    if (source->given == source->text.size()) {
        errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(size, source->text.size() - source->given);
    std::memcpy(buffer, source->text.data() + source->given, n);
    source->given += n;
    return static_cast<ssize_t>(n);
}

// A record is handed out only once its line end, or the input's end, has
// been read: one that a failed read cut off would carry a wrong number.
TEST(csv_reader, hands_out_no_record_cut_by_a_read_error) {
    failing_source source{"kind,pin\nm,0.375\nm,0.3"};
    std::FILE* in = fopencookie(&source, "r", {read_then_fail, nullptr, nullptr, nullptr});
    ASSERT_NE(in, nullptr);
    dovetail::csv_reader reader(in);
    ASSERT_TRUE(reader.next_header());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.field(1), "0.375");
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.read_failed());
    std::fclose(in);
}
#endif

}  // namespace
