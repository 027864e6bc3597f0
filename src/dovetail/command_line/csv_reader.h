// A reader of CSV text (RFC 4180) that holds one record and one block of
// input at a time, so that memory stays the same however many records the
// input has.
// SPDX-License-Identifier: MIT
//
// Fields are separated by a separator (a comma, or the semicolon or tab of a
// spreadsheet's dialect, as the header line shows) and records by LF or
// CR LF. A field may be quoted: inside the quotes, separators and line ends
// are text, and a doubled quote is one quote. A UTF-8 byte order mark at the
// very start is skipped, and so are blank lines and lines of nothing but
// separators. The last record may lack its line end.
//
// The input is read a block at a time, each read taking what is there, so
// that rows typed at a terminal or sent down a slow pipe are handed out as
// their lines come.
#ifndef DOVETAIL_CSV_READER_H
#define DOVETAIL_CSV_READER_H

#include <cstddef>
#include <cstdio>
#include <functional>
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

    // The most bytes one read of the input asks for.
    static constexpr std::size_t block_size = 1 << 16;

    // Reads from `in`, which the caller keeps open while the reader is used
    // and reads nothing from itself: the reader reads the stream's file
    // descriptor (a stream without one, such as a memory stream, through
    // fread). `before_reading`, when given, is called before each read,
    // which may wait for more input: a batch writes out what it holds
    // there. `read_size` caps what one read asks for, so that a test can
    // end blocks anywhere.
    explicit csv_reader(std::FILE* in, std::function<void()> before_reading = {},
                        std::size_t read_size = block_size);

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

    // The current record's fields, valid until the next record is read.
    std::size_t size() const { return fields_.size(); }
    std::string_view field(std::size_t i) const { return fields_[i]; }

    // The line on which the current record starts, counting from 1.
    long line() const { return line_; }

    // Why the current record is malformed, or nullptr when it is sound. Its
    // fields are then not to be trusted, but the next record is read from
    // the right place.
    const char* fault() const { return fault_; }

    // Whether the input could not be read (as opposed to having ended), and
    // the errno of the read that failed.
    bool read_failed() const { return read_error_ != 0; }
    int read_error() const { return read_error_; }

private:
    enum class read_result { record, blank_line, end };
    void start();
    bool fill();
    std::size_t next_of(char c, std::size_t& searched_to);
    bool split_plain_line();
    void split_at_separators(const char* line, const char* eol);
    read_result read_bytes();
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
    int descriptor_;  // in_'s, or -1 for a stream without one
    std::function<void()> before_reading_;
    std::size_t read_size_;
    std::vector<char> block_;  // the input read; from begin_ to end_ not yet used
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t quote_ = 0;  // the next quote and CR in the block, as next_of
    std::size_t cr_ = 0;     // last found them, or where it looked up to
    bool ended_ = false;     // no read is made after the input's end
    int error_at_end_ = 0;   // the reason when a read failed there
    int read_error_ = 0;     // the same, once the bytes before it are used
    bool started_ = false;
    char separator_ = ',';
    std::vector<int> held_;  // bytes put back, handed out again last first
    bool recording_ = false;
    std::string recorded_;  // the header's bytes, while it is read
    bool quoted_ = false;   // the current record has a quoted field
    long next_line_ = 1;
    long line_ = 0;
    std::string text_;               // a record read byte by byte, unquoted
    std::vector<std::size_t> ends_;  // where its fields end in text_
    std::vector<std::string_view> fields_;
    const char* fault_ = nullptr;
};

}  // namespace dovetail

#endif  // DOVETAIL_CSV_READER_H
