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
    int read[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        read[i] = get();
        if (read[i] != mark[i]) {
            for (std::size_t j = i + 1; j-- > 0;) {
                put_back(read[j]);
            }
            return;
        }
    }
}

int csv_reader::get() {
    int c;
    if (!held_.empty()) {
        c = held_.back();
        held_.pop_back();
    } else {
        c = std::getc(in_);
    }
    if (recording_ && c != EOF) {
        recorded_ += static_cast<char>(c);
    }
    return c;
}

void csv_reader::put_back(int c) {
    if (c == EOF) {
        return;
    }
    if (recording_ && !recorded_.empty()) {
        recorded_.pop_back();
    }
    held_.push_back(c);
}

// LF or CR LF ends a line, and the CR LF is taken whole; a CR alone is text.
bool csv_reader::ends_line(int c) {
    if (c == '\r') {
        const int after = get();
        if (after == '\n') {
            c = '\n';
        } else {
            put_back(after);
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

// From `c` up to the separator or line end after it. Returns that byte.
int csv_reader::read_unquoted(int c) {
    while (c != separator_ && c != EOF && !ends_line(c)) {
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
        quoted_ = false;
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
                quoted_ = true;
                c = read_quoted();
                if (c != separator_ && c != EOF && !ends_line(c)) {
                    fail("text after a closing quote");
                    c = read_unquoted(c);
                }
            } else {
                c = read_unquoted(c);
            }
            end_field();
            if (c != separator_) {
                break;
            }
            c = get();
        }
        // Only a record whose end was read, not one that a failed read cut.
        if (read_failed()) {
            return false;
        }
        if (text_.empty() && !quoted_ && fault_ == nullptr) {
            continue;  // nothing but separators
        }
        return true;
    }
}

// The header is read as a comma's record, its bytes kept; when another
// separator fits it better, the bytes are read again with that one.
bool csv_reader::next_header() {
    if (!started_) {
        started_ = true;
        skip_byte_order_mark();
    }
    const long first_line = next_line_;
    recording_ = true;
    recorded_.clear();
    const bool found = next();
    recording_ = false;
    if (!found) {
        return false;
    }
    std::size_t count[3] = {};
    static constexpr char separators[] = {',', ';', '\t'};
    bool in_quotes = false;
    for (const char c : recorded_) {
        in_quotes = c == '"' ? !in_quotes : in_quotes;
        for (std::size_t i = 0; i < 3 && !in_quotes; ++i) {
            count[i] += c == separators[i] ? 1 : 0;
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < 3; ++i) {
        best = count[i] > count[best] ? i : best;
    }
    if (separators[best] == separator_) {
        return true;
    }
    separator_ = separators[best];
    for (std::size_t i = recorded_.size(); i-- > 0;) {
        held_.push_back(static_cast<unsigned char>(recorded_[i]));
    }
    next_line_ = first_line;
    return next();
}

}  // namespace dovetail
