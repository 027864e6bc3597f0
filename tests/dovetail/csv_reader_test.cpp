// The CSV reader on its own: quoting, line ends, blank lines, a byte order
// mark, malformed records and the bound on a record's length, however the
// input comes in blocks; a read error, and rows handed out as lines come.
// SPDX-License-Identifier: MIT
#include "csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// One record as the reader gives it.
struct record {
    long line;
    std::vector<std::string> fields;
    std::string fault;  // empty when sound
};

// How a test's input reaches the reader: a file, read through its
// descriptor, or a stream without one, read through fread; each read asks
// for at most `read_size` bytes, so that blocks end anywhere in a line.
enum class source { file, stream };

struct reading {
    source from;
    std::size_t read_size;
};

// Every way each table is read: whole blocks, and blocks of a few bytes.
const reading readings[] = {
    {source::file, dovetail::csv_reader::block_size},
    {source::file, 1},
    {source::file, 2},
    {source::file, 3},
    {source::file, 7},
    {source::file, 4097},
#ifdef __GLIBC__
    {source::stream, dovetail::csv_reader::block_size},
    {source::stream, 1},
    {source::stream, 5},
#endif
};

#ifdef __GLIBC__
// A stream without a descriptor that gives `text` a few bytes at a time,
// then fails as a terminal that hung up does when `fails_at_end`.
struct cookie_source {
    std::string text;
    bool fails_at_end = false;
    std::size_t given = 0;
};

ssize_t give_a_few_bytes(void* cookie, char* buffer, std::size_t size) {
    auto* source = static_cast<cookie_source*>(cookie);
    if (source->given == source->text.size()) {
        if (source->fails_at_end) {
            errno = EIO;
            return -1;
        }
        return 0;
    }
    const std::size_t n = std::min({size, source->text.size() - source->given, std::size_t{3}});
    std::memcpy(buffer, source->text.data() + source->given, n);
    source->given += n;
    return static_cast<ssize_t>(n);
}

std::FILE* open_cookie(cookie_source& source) {
    return fopencookie(&source, "r", {give_a_few_bytes, nullptr, nullptr, nullptr});
}
#endif

std::string describe(const reading& r) {
    return std::string(r.from == source::file ? "a file" : "a stream") + " read " +
           std::to_string(r.read_size) + " bytes at a time";
}

// Every record of `text`, read as `how` says; with `header`, the first
// through next_header, which chooses the separator.
std::vector<record> read_all(const std::string& text, bool header, const reading& how) {
    std::vector<record> records;
    std::FILE* in = nullptr;
#ifdef __GLIBC__
    cookie_source cookie{text};
    if (how.from == source::stream) {
        in = open_cookie(cookie);
    }
#endif
    if (how.from == source::file) {
        in = std::tmpfile();
        if (in != nullptr) {
            std::fwrite(text.data(), 1, text.size(), in);
            std::rewind(in);
        }
    }
    if (in == nullptr) {
        ADD_FAILURE() << "no input stream";
        return records;
    }
    dovetail::csv_reader reader(in, {}, how.read_size);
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

// Each case, read in every way: how the input comes in blocks changes no
// record.
template <std::size_t count>
void expect_every_reading(const reader_case (&cases)[count], bool header) {
    for (const reading& how : readings) {
        SCOPED_TRACE(describe(how));
        for (const reader_case& c : cases) {
            SCOPED_TRACE(c.name);
            expect_records(read_all(c.text, header, how), c.records);
        }
    }
}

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
    expect_every_reading(cases, false);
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
        {"a quote at the end of a line's last field",
         "a,b\"\nc\n",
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
    expect_every_reading(cases, false);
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
    expect_every_reading(cases, false);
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
    expect_every_reading(cases, true);
}

#ifdef __GLIBC__
// A terminal's descriptor that gives `text`, then fails as one that hung up
// does: the far side of a pseudo-terminal whose near side wrote it, raw,
// and closed.
std::FILE* hung_up_terminal(const std::string& text) {
    const int far = posix_openpt(O_RDWR | O_NOCTTY);
    if (far < 0 || grantpt(far) != 0 || unlockpt(far) != 0) {
        return nullptr;
    }
    const int near = open(ptsname(far), O_RDWR | O_NOCTTY);
    termios raw{};
    if (near < 0 || tcgetattr(near, &raw) != 0) {
        return nullptr;
    }
    cfmakeraw(&raw);
    const bool written = tcsetattr(near, TCSANOW, &raw) == 0 &&
                         write(near, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(near);
    return written ? fdopen(far, "r") : nullptr;
}

// A record is handed out only once its line end, or the input's end, has
// been read: one that a failed read cut off would carry a wrong number.
TEST(csv_reader, hands_out_no_record_cut_by_a_read_error) {
    const std::string text = "kind,pin\nm,0.375\nm,0.3";
    for (const std::size_t read_size :
         {dovetail::csv_reader::block_size, std::size_t{1}, std::size_t{4}}) {
        for (const source from : {source::file, source::stream}) {
            SCOPED_TRACE(describe({from, read_size}));
            cookie_source cookie{text, true};
            std::FILE* in = from == source::file ? hung_up_terminal(text) : open_cookie(cookie);
            ASSERT_NE(in, nullptr);
            dovetail::csv_reader reader(in, {}, read_size);
            ASSERT_TRUE(reader.next_header());
            ASSERT_TRUE(reader.next());
            EXPECT_EQ(reader.field(1), "0.375");
            EXPECT_FALSE(reader.next());
            EXPECT_TRUE(reader.read_failed());
            EXPECT_EQ(reader.read_error(), EIO);
            std::fclose(in);
        }
    }
}
#endif

#ifndef _WIN32
// A row is handed out as soon as its line has come, not once a block has
// filled: from a pipe fed one line each time the reader is about to read,
// each record comes with no more lines fed than reach its own. The pipe
// does not wait, so that a reader reading ahead fails instead of hanging.
TEST(csv_reader, hands_out_each_row_as_its_line_comes) {
    const std::string lines[] = {"kind,pin\n", "m,1\n", "\n", "f,2\r\n", "\"m\",3\n", "m,4"};
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    std::size_t fed = 0;
    const auto feed_a_line = [&] {
        if (fed < std::size(lines)) {
            EXPECT_EQ(write(ends[1], lines[fed].data(), lines[fed].size()),
                      static_cast<ssize_t>(lines[fed].size()));
            ++fed;
        } else if (ends[1] >= 0) {
            close(ends[1]);
            ends[1] = -1;
        }
    };
    std::FILE* in = fdopen(ends[0], "r");
    ASSERT_NE(in, nullptr);
    dovetail::csv_reader reader(in, feed_a_line);
    ASSERT_TRUE(reader.next_header());
    EXPECT_EQ(fed, 1u);
    struct expected {
        long line;
        std::string first;
    };
    for (const expected& e :
         {expected{2, "m"}, expected{4, "f"}, expected{5, "m"}, expected{6, "m"}}) {
        SCOPED_TRACE("line " + std::to_string(e.line));
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.line(), e.line);
        EXPECT_EQ(reader.field(0), e.first);
        EXPECT_EQ(fed, static_cast<std::size_t>(e.line));
    }
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.read_failed());
    std::fclose(in);
    if (ends[1] >= 0) {
        close(ends[1]);
    }
}
#endif

}  // namespace
