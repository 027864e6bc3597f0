// CSV rows and JSON objects, built in place in a block of output.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "number_text.h"
#include "utf8.h"

namespace dovetail {

namespace {

// A record goes to the sink's block, or, without one, to the stream as soon
// as it is whole.
template <typename Write>
void into_block(const report_sink& sink, Write write) {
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

// The shortest text that reads back as `value`, written in place, in the
// dialect's decimal mark: quoted when that mark is the separator. JSON's
// reader would take "-0" for the integer 0, so a negative zero is "-0.0"
// there.
void add_number(output_block& line, const report_sink& sink, double value) {
    const bool json = sink.form == report_form::json;
    char* const first = line.room_for(number_text_size + 2);
    char* end = write_number(first, value);
    if (json && end - first == 2 && first[0] == '-' && first[1] == '0') {
        end = std::copy_n(".0", 2, end);
    } else if (!json && sink.dialect.decimal_comma) {
        char* const point = std::find(first, end, '.');
        if (point != end) {
            *point = ',';
            if (sink.dialect.separator == ',') {
                std::memmove(first + 1, first, static_cast<std::size_t>(end - first));
                *first = '"';
                end += 1;
                *end++ = '"';
            }
        }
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

void add_value(output_block& line, const report_sink& sink, const report_value& value) {
    const bool json = sink.form == report_form::json;
    switch (value.is) {
    case report_value::type::number: add_number(line, sink, value.number); break;
    case report_value::type::text:
        if (json) {
            add_json_text(line, value.text);
        } else {
            add_csv_text(line, value.text, sink.dialect.separator);
        }
        break;
    case report_value::type::nothing: line.add(json ? "null" : ""); break;
    }
}

// One field of the record: its separator or JSON key, then its value. The
// name is looked at only for JSON.
template <typename Name>
void add_field(output_block& line, const report_sink& sink, bool first, const Name& name,
               const report_value& value) {
    if (!first) {
        line.add(sink.form == report_form::json ? ',' : sink.dialect.separator);
    }
    if (sink.form == report_form::json) {
        add_json_text(line, name);
        line.add(':');
    }
    add_value(line, sink, value);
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
        line.add(sink.form == report_form::json ? "{" : "");
        bool first = true;
        for (std::size_t i = 0; i < sink.passed.count; ++i, first = false) {
            add_field(line, sink, first, sink.passed.names[i], text_value(sink.passed.texts[i]));
        }
        for (std::size_t i = 0; i < count; ++i, first = false) {
            add_field(line, sink, first, outputs[i].name, values[i]);
        }
        line.add(sink.form == report_form::json ? "}\n" : "\n");
    });
}

}  // namespace dovetail
