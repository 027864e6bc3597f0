// The forms a report takes on the command line: the dialogue's text, or a
// record of named values for other programs, as a CSV row or a JSON object.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_REPORT_FORMS_H
#define DOVETAIL_REPORT_FORMS_H

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace dovetail {

// text: the dialogue's report lines; csv: a header line and a row for each
// dovetail; json: one object on a line for each dovetail (JSON Lines).
enum class report_form { text, csv, json };

// One value of a record: a number (written at full precision), a text, one
// of the program's own words (a kind, an edge, a pin check, a unit: small
// letters and hyphens only, so never quoted or escaped), or nothing (an
// empty CSV field, a JSON null).
struct report_value {
    enum class type { nothing, number, text, word };
    constexpr report_value() : number(0.0) {}
    constexpr explicit report_value(double n) : is(type::number), number(n) {}
    constexpr report_value(type t, std::string_view s) : is(t), text(s) {}

    type is = type::nothing;
    // Only the member the type names is set or read: a record's many empty
    // fields cost no more to set than their type and a number.
    union {
        double number;          // number
        std::string_view text;  // text, word
    };
};

inline report_value number_value(double number) { return report_value(number); }
inline report_value text_value(std::string_view text) { return {report_value::type::text, text}; }
inline report_value word_value(std::string_view word) { return {report_value::type::word, word}; }
inline report_value no_value() { return {}; }

// Whether each row of a table stands at its own id, so that an enum of a
// program's inputs or outputs names the right row (and a record's values
// their outputs, below).
template <typename row, std::size_t size>
constexpr bool in_order(const row (&rows)[size]) {
    for (std::size_t i = 0; i < size; ++i) {
        if (rows[i].id != i) {
            return false;
        }
    }
    return true;
}

// One output of a program: its csv column and json key, and what it is.
struct output_row {
    std::size_t id;  // its place in the program's table, checked when it is built
    const char* name;
    const char* label;
};

// How CSV is written: the separator between fields, and whether numbers
// take a decimal comma, as the input a batch read did. A field that holds
// the separator, a quote or a line end is quoted, its quotes doubled.
struct csv_dialect {
    char separator = ',';
    bool decimal_comma = false;
};

// Columns a batch passes through from its input, ahead of the program's
// own: their names, and the current row's texts.
struct passed_columns {
    const std::string_view* names = nullptr;
    const std::string_view* texts = nullptr;
    std::size_t count = 0;
};

// Output gathered in a block of the caller's and written to the stream
// whole: when the next text would not fit, on flush() and at the end, so
// that a batch's records cost one write for many rows. A text longer than
// the block goes to the stream on its own; nothing is ever cut.
class output_block {
public:
    output_block(std::FILE* out, char* room, std::size_t capacity)
        : out_(out), text_(room), capacity_(capacity) {}
    output_block(const output_block&) = delete;
    output_block& operator=(const output_block&) = delete;
    ~output_block() { flush(); }

    void add(std::string_view text) {
        if (text.size() > capacity_ - size_) {
            add_long(text);
            return;
        }
        if (!text.empty()) {
            std::memcpy(text_ + size_, text.data(), text.size());
            size_ += text.size();
        }
    }
    void add(char c) {
        if (size_ == capacity_) {
            flush();
        }
        text_[size_++] = c;
    }

    // Room for `size` bytes, no more than the block holds, at its end: the
    // caller writes there and says where it stopped with taken().
    char* room_for(std::size_t size) {
        if (size > capacity_ - size_) {
            flush();
        }
        return text_ + size_;
    }
    void taken(const char* end) { size_ = static_cast<std::size_t>(end - text_); }
    std::size_t capacity() const { return capacity_; }

    // Hands what the block holds to the stream (which may hold it further).
    void flush();

private:
    void add_long(std::string_view text);

    std::FILE* out_;
    char* text_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// Where the reports go and in which form. A one-shot run asks for the CSV
// header before its record; a batch writes it once, before any row, and
// gathers its records in a block of its own.
struct report_sink {
    std::FILE* out;
    report_form form;
    bool header_first;
    csv_dialect dialect{};
    passed_columns passed{};
    output_block* block = nullptr;  // none: each record is written at once
};

// The CSV header: the passed columns' names, then the outputs'.
void write_csv_header(const report_sink& sink, const output_row* outputs, std::size_t count);

// One record in the sink's form (csv or json): the passed columns, then the
// outputs, with their names as CSV columns and JSON keys. Texts are quoted
// for CSV where they need it and escaped for JSON (a byte that is no
// well-formed UTF-8 becomes U+FFFD there); a negative zero keeps its sign.
void write_record(const report_sink& sink, const output_row* outputs, const report_value* values,
                  std::size_t count);

// The same for arrays, whose lengths must agree: the values as an array of
// their own, or as record() below makes them.
template <std::size_t count>
void write_record(const report_sink& sink, const output_row (&outputs)[count],
                  const report_value (&values)[count]) {
    write_record(sink, outputs, values, count);
}
template <std::size_t count>
void write_record(const report_sink& sink, const output_row (&outputs)[count],
                  const std::array<report_value, count>& values) {
    write_record(sink, outputs, values.data(), count);
}

// A value meant for the output `id`.
template <std::size_t id>
struct placed_value {
    report_value value;
};
template <std::size_t id>
placed_value<id> place(report_value value) {
    return {value};
}

// A record's values, each placed by its output's id:
//     record(place<kind_output>(...), place<angle_output>(...), ...)
// A value out of place does not compile, nor, once written, a record short
// of one; and no value is made empty first only to be overwritten.
template <std::size_t... ids>
std::array<report_value, sizeof...(ids)> record(const placed_value<ids>&... values) {
    struct placed_id {
        std::size_t id;
    };
    constexpr placed_id placed[] = {{ids}...};
    static_assert(in_order(placed), "a record's values follow its outputs' ids");
    return {values.value...};
}

}  // namespace dovetail

#endif  // DOVETAIL_REPORT_FORMS_H
