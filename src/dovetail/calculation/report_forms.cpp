// CSV rows and JSON objects, built in one line buffer and written at once.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "number_text.h"
#include "utf8.h"

namespace dovetail {

namespace {

// A line built in place; it goes to the stream whenever it would overflow
// and at the end, so that no name or value is ever cut.
class line_buffer {
public:
    explicit line_buffer(std::FILE* out) : out_(out) {}
    line_buffer(const line_buffer&) = delete;
    line_buffer& operator=(const line_buffer&) = delete;
    ~line_buffer() { flush(); }

    void add(std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (text.size() > sizeof text_ - size_) {
            flush();
        }
        if (text.size() > sizeof text_) {
            std::fwrite(text.data(), 1, text.size(), out_);
            return;
        }
        std::memcpy(text_ + size_, text.data(), text.size());
        size_ += text.size();
    }

    void add(char c) { add(std::string_view(&c, 1)); }

private:
    void flush() {
        std::fwrite(text_, 1, size_, out_);
        size_ = 0;
    }

    std::FILE* out_;
    char text_[1024];
    std::size_t size_ = 0;
};

// The shortest text that reads back as `value`, in the dialect's decimal
// mark; JSON's reader would take "-0" for the integer 0, so a negative zero
// is "-0.0" there.
std::string_view number_text(char (&text)[number_text_size + 2], double value, bool json,
                             bool decimal_comma) {
    char* const end = write_number(text, value);
    std::string_view shown(text, static_cast<std::size_t>(end - text));
    if (json && shown == "-0") {
        return "-0.0";
    }
    if (decimal_comma) {
        std::replace(text, end, '.', ',');
    }
    return shown;
}

void add_csv_text(line_buffer& line, std::string_view text, char separator) {
    const char special[] = {separator, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        line.add(text);
        return;
    }
    line.add('"');
    for (const char c : text) {
        line.add(c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1));
    }
    line.add('"');
}

void add_json_text(line_buffer& line, std::string_view text) {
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

void add_value(line_buffer& line, const report_sink& sink, const report_value& value) {
    const bool json = sink.form == report_form::json;
    switch (value.is) {
    case report_value::type::number: {
        char text[number_text_size + 2];
        const std::string_view shown =
            number_text(text, value.number, json, !json && sink.dialect.decimal_comma);
        if (json) {
            line.add(shown);
        } else {
            add_csv_text(line, shown, sink.dialect.separator);
        }
        break;
    }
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

// One field of the record: its separator or JSON key, then its value.
void add_field(line_buffer& line, const report_sink& sink, bool first, std::string_view name,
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

void write_csv_header(const report_sink& sink, const output_row* outputs, std::size_t count) {
    line_buffer line(sink.out);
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
}

void write_record(const report_sink& sink, const output_row* outputs, const report_value* values,
                  std::size_t count) {
    if (sink.form == report_form::csv && sink.header_first) {
        write_csv_header(sink, outputs, count);
    }
    line_buffer line(sink.out);
    line.add(sink.form == report_form::json ? "{" : "");
    bool first = true;
    for (std::size_t i = 0; i < sink.passed.count; ++i, first = false) {
        add_field(line, sink, first, sink.passed.names[i], text_value(sink.passed.texts[i]));
    }
    for (std::size_t i = 0; i < count; ++i, first = false) {
        add_field(line, sink, first, outputs[i].name, values[i]);
    }
    line.add(sink.form == report_form::json ? "}\n" : "\n");
}

}  // namespace dovetail
