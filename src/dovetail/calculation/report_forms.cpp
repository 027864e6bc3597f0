// CSV rows and JSON objects, built in place in a block of output.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "number_text.h"
#include "utf8.h"

namespace dovetail {

namespace {

// A record goes to the sink's block, or, without one, to the stream as soon
// as it is whole.
template <typename Write>
void into_block(const report_sink& sink, const Write& write) {
    if (sink.block != nullptr) {
        write(*sink.block);
        return;
    }
    char room[1024];
    output_block line(sink.out, room, sizeof room);
    write(line);
}

bool needs_quotes(std::string_view text, char separator) {
    for (const char c : text) {
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

// A number's text in CSV with a decimal comma: the point made a comma, and
// the text quoted when the comma is the separator too. Returns its end.
char* with_decimal_comma(char* first, char* end, char separator) {
    char* const point = std::find(first, end, '.');
    if (point == end) {
        return end;
    }
    *point = ',';
    if (separator != ',') {
        return end;
    }
    std::memmove(first + 1, first, static_cast<std::size_t>(end - first));
    *first = '"';
    end += 1;
    *end++ = '"';
    return end;
}

// The shortest text that reads back as `value`, written in place. JSON's
// reader would take "-0" for the integer 0, so a negative zero is "-0.0"
// there. JSON has no infinity or NaN, which inputs that are no dovetail can
// give: they are null, as JavaScript writes them, so that the line parses.
void add_json_number(output_block& line, double value) {
    if (!std::isfinite(value)) {
        line.add("null");
        return;
    }
    char* const first = line.room_for(number_text_size + 2);
    char* end = write_number(first, value);
    if (end - first == 2 && first[0] == '-' && first[1] == '0') {
        end = std::copy_n(".0", 2, end);
    }
    line.taken(end);
}

void add_csv_text(output_block& line, std::string_view text, char separator) {
    if (!needs_quotes(text, separator)) {
        line.add(text);
        return;
    }
    line.add('"');
    for (const char c : text) {
        line.add(c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1));
    }
    line.add('"');
}

void add_json_text(output_block& line, std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    line.add('"');
    while (!text.empty()) {
        const std::size_t length = utf8_length(text);
        const auto byte = static_cast<unsigned char>(text[0]);
        if (length == 0) {
            line.add("\\ufffd");
            text.remove_prefix(1);
            continue;
        }
        if (byte == '"' || byte == '\\') {
            line.add('\\');
            line.add(text[0]);
        } else if (byte < 0x20 || byte == 0x7F || is_c1_control(text.substr(0, length))) {
            const unsigned code =
                length == 1 ? byte : static_cast<unsigned char>(text[1]);  // C2 80-9F: U+0080-9F
            const char escaped[] = {'\\', 'u', '0', '0', digits[code >> 4], digits[code & 0xF]};
            line.add(std::string_view(escaped, sizeof escaped));
        } else {
            line.add(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    line.add('"');
}

// Room for one field of a number or a word: its separator, the number's
// longest text and the quotes a decimal comma may need.
constexpr std::size_t field_room = number_text_size + 3;

// Fields of a CSV record, each followed by the separator but the record's
// last: numbers at full precision in the dialect's decimal mark, words as
// they are, texts quoted where they need it, nothing as an empty field.
// Room for all the fields but the texts is taken at once, so that most
// fields are written without a look at the block's size; a text takes its
// own.
void add_csv_fields(output_block& line, const report_sink& sink, const report_value* values,
                    std::size_t count, bool last) {
    if (count * field_room > line.capacity()) {
        // More fields than the block holds at once: one at a time.
        for (std::size_t i = 0; i < count; ++i) {
            add_csv_fields(line, sink, values + i, 1, last && i + 1 == count);
        }
        return;
    }
    const char separator = sink.dialect.separator;
    const bool decimal_comma = sink.dialect.decimal_comma;
    char* at = line.room_for(count * field_room);
    const report_value* const end = values + count;
    for (const report_value* value = values; value != end; ++value) {
        if (value->is == report_value::type::number) {
            char* const number_end = write_number(at, value->number);
            at = decimal_comma ? with_decimal_comma(at, number_end, separator) : number_end;
        } else if (value->is == report_value::type::word && value->text.size() < field_room) {
            at = std::copy(value->text.begin(), value->text.end(), at);
        } else if (value->is != report_value::type::nothing && !value->text.empty()) {
            // A text that may need quotes (an empty one is an empty field, as
            // nothing is).
            line.taken(at);
            add_csv_text(line, value->text, separator);
            // Room for this field's separator and the fields after it.
            at = line.room_for(static_cast<std::size_t>(end - value) * field_room);
        }
        *at++ = separator;
    }
    line.taken(last ? at - 1 : at);
}

// A JSON member: its key, then its value.
void add_json_member(output_block& line, bool first, std::string_view name,
                     const report_value& value) {
    if (!first) {
        line.add(',');
    }
    add_json_text(line, name);
    line.add(':');
    switch (value.is) {
    case report_value::type::number: add_json_number(line, value.number); break;
    case report_value::type::text: add_json_text(line, value.text); break;
    case report_value::type::word:
        line.add('"');
        line.add(value.text);
        line.add('"');
        break;
    case report_value::type::nothing: line.add("null"); break;
    }
}

}  // namespace

void output_block::flush() {
    std::fwrite(text_, 1, size_, out_);
    size_ = 0;
}

void output_block::add_long(std::string_view text) {
    flush();
    if (text.size() > capacity_) {
        std::fwrite(text.data(), 1, text.size(), out_);
        return;
    }
    add(text);
}

void write_csv_header(const report_sink& sink, const output_row* outputs, std::size_t count) {
    into_block(sink, [&](output_block& line) {
        bool first = true;
        for (std::size_t i = 0; i < sink.passed.count; ++i, first = false) {
            line.add(first ? "" : std::string_view(&sink.dialect.separator, 1));
            add_csv_text(line, sink.passed.names[i], sink.dialect.separator);
        }
        for (std::size_t i = 0; i < count; ++i, first = false) {
            line.add(first ? "" : std::string_view(&sink.dialect.separator, 1));
            line.add(outputs[i].name);
        }
        line.add('\n');
    });
}

void write_record(const report_sink& sink, const output_row* outputs, const report_value* values,
                  std::size_t count) {
    if (sink.form == report_form::csv && sink.header_first) {
        write_csv_header(sink, outputs, count);
    }
    into_block(sink, [&](output_block& line) {
        if (sink.form != report_form::json) {
            for (std::size_t i = 0; i < sink.passed.count; ++i) {
                const report_value passed = text_value(sink.passed.texts[i]);
                add_csv_fields(line, sink, &passed, 1, false);
            }
            add_csv_fields(line, sink, values, count, true);
            line.add('\n');
            return;
        }
        line.add('{');
        bool first = true;
        for (std::size_t i = 0; i < sink.passed.count; ++i, first = false) {
            add_json_member(line, first, sink.passed.names[i], text_value(sink.passed.texts[i]));
        }
        for (std::size_t i = 0; i < count; ++i, first = false) {
            add_json_member(line, first, outputs[i].name, values[i]);
        }
        line.add("}\n");
    });
}

}  // namespace dovetail
