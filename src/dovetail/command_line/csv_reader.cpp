// The CSV reader: one record at a time, byte by byte through the stream's
// own buffer, so that a record is handed on as soon as its line has come.
// SPDX-License-Identifier: MIT
#include "csv_reader.h"

namespace dovetail {

csv_reader::csv_reader(std::FILE* in) : in_(in) {
    text_.reserve(record_limit);
    ends_.reserve(64);
}

std::string_view csv_reader::field(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

// A spreadsheet's "UTF-8 CSV" starts with EF BB BF. A start that only
// begins like it is text, handed out again byte by byte.
void csv_reader::skip_byte_order_mark() {
    static constexpr int mark[] = {0xEF, 0xBB, 0xBF};
    int read[2] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const int c = std::getc(in_);
        if (c != mark[i]) {
            if (c != EOF) {
                std::ungetc(c, in_);
            }
            for (std::size_t j = 0; j < i; ++j) {
                held_[held_count_++] = read[i - 1 - j];  // handed out last first
            }
            return;
        }
        if (i < 2) {
            read[i] = c;
        }
    }
}

int csv_reader::get() {
    if (held_count_ > 0) {
        return held_[--held_count_];
    }
    return std::getc(in_);
}

// LF or CR LF ends a line, and the CR LF is taken whole; a CR alone is text.
bool csv_reader::ends_line(int c) {
    if (c == '\r') {
        const int after = std::getc(in_);
        if (after == '\n') {
            c = '\n';
        } else if (after != EOF) {
            std::ungetc(after, in_);
        }
    }
    if (c != '\n') {
        return false;
    }
    ++next_line_;
    return true;
}

// The record's text and the commas between its fields, with `more` bytes.
bool csv_reader::full(std::size_t more) const {
    return text_.size() + ends_.size() + more > record_limit;
}

void csv_reader::fail(const char* why) {
    if (fault_ == nullptr) {
        fault_ = why;
    }
}

void csv_reader::keep(int c) {
    if (full(1)) {
        fail("the row is longer than 4096 bytes");
        return;
    }
    text_ += static_cast<char>(c);
}

// Each field before this one ended at a comma.
void csv_reader::end_field() {
    if (full(0)) {
        fail("the row is longer than 4096 bytes");
        return;
    }
    ends_.push_back(text_.size());
}

// After the opening quote: up to the closing one. Returns the byte after it.
int csv_reader::read_quoted() {
    for (;;) {
        int c = get();
        if (c == EOF) {
            fail("a quoted field is not closed");
            return EOF;
        }
        if (c == '"') {
            c = get();
            if (c != '"') {
                return c;
            }
        } else if (c == '\n') {
            ++next_line_;
        }
        keep(c);
    }
}

// From `c` up to the comma or line end after it. Returns that byte.
int csv_reader::read_unquoted(int c) {
    while (c != ',' && c != EOF && !ends_line(c)) {
        if (c == '"') {
            fail("a quote inside a field that is not quoted");
        }
        keep(c);
        c = get();
    }
    return c;
}

bool csv_reader::next() {
    if (!started_) {
        started_ = true;
        skip_byte_order_mark();
    }
    for (;;) {
        text_.clear();
        ends_.clear();
        fault_ = nullptr;
        line_ = next_line_;
        int c = get();
        if (c == EOF) {
            return false;
        }
        if (ends_line(c)) {
            continue;  // a blank line
        }
        for (;;) {
            if (c == '"') {
                c = read_quoted();
                if (c != ',' && c != EOF && !ends_line(c)) {
                    fail("text after a closing quote");
                    c = read_unquoted(c);
                }
            } else {
                c = read_unquoted(c);
            }
            end_field();
            if (c != ',') {
                return true;
            }
            c = get();
        }
    }
}

}  // namespace dovetail
