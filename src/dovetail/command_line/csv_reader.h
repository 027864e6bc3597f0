// A reader of CSV text (RFC 4180) that holds one record at a time, so that
// memory stays the same however many records the input has.
// SPDX-License-Identifier: MIT
//
// Fields are separated by a separator (a comma, or the semicolon or tab of a
// spreadsheet's dialect, as the header line shows) and records by LF or
// CR LF. A field may be quoted: inside the quotes, separators and line ends
// are text, and a doubled quote is one quote. A UTF-8 byte order mark at the
// very start is skipped, and so are blank lines and lines of nothing but
// separators. The last record may lack its line end.
#ifndef DOVETAIL_CSV_READER_H
#define DOVETAIL_CSV_READER_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dovetail {

class csv_reader {
public:
    // The most text one record may hold, the commas between its fields
    // counted: far more than any row of numbers needs, and a bound on the
    // memory one malformed line can take.
    static constexpr std::size_t record_limit = 4096;

    // Reads from `in`, which the caller keeps open while the reader is used.
    explicit csv_reader(std::FILE* in);

    // Reads the first record that is not blank as the header, and takes as
    // the separator the one of comma, semicolon and tab that it holds most
    // often outside quotes (a comma when it holds none). Returns false when
    // the input holds no such record, or when reading failed.
    bool next_header();

    // Reads the next record that is not blank. Returns false at the end of
    // the input or when reading failed (see read_failed): a record cut off
    // by a read error is never handed out.
    bool next();

    // The separator between fields.
    char separator() const { return separator_; }

    // The current record's fields.
    std::size_t size() const { return ends_.size(); }
    std::string_view field(std::size_t i) const;

    // The line on which the current record starts, counting from 1.
    long line() const { return line_; }

    // Why the current record is malformed, or nullptr when it is sound. Its
    // fields are then not to be trusted, but the next record is read from
    // the right place.
    const char* fault() const { return fault_; }

    // Whether the input could not be read (as opposed to having ended).
    bool read_failed() const { return std::ferror(in_) != 0; }

private:
    void skip_byte_order_mark();
    int get();
    void put_back(int c);
    bool ends_line(int c);
    int read_quoted();
    int read_unquoted(int c);
    bool full(std::size_t more) const;
    void keep(int c);
    void end_field();
    void fail(const char* why);

    std::FILE* in_;
    bool started_ = false;
    char separator_ = ',';
    std::vector<int> held_;  // bytes put back, handed out again last first
    bool recording_ = false;
    std::string recorded_;  // the header's bytes, while it is read
    bool quoted_ = false;   // the current record has a quoted field
    long next_line_ = 1;
    long line_ = 0;
    std::string text_;
    std::vector<std::size_t> ends_;
    const char* fault_ = nullptr;
};

}  // namespace dovetail

#endif  // DOVETAIL_CSV_READER_H
