// CSV rows and JSON objects, built in one line buffer and written at once.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

#include <cstring>
#include <string_view>

#include "number_text.h"

namespace dovetail {

namespace {

// A line built in place; it goes to the stream whenever it would overflow
// and at the end, so no name or value is ever cut.
class line_buffer {
public:
    explicit line_buffer(std::FILE* out) : out_(out) {}
    line_buffer(const line_buffer&) = delete;
    line_buffer& operator=(const line_buffer&) = delete;
    ~line_buffer() { flush(); }

    void add(std::string_view text) {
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

    void add_number(double value) {
        char text[number_text_size];
        add(std::string_view(text, static_cast<std::size_t>(write_number(text, value) - text)));
    }

private:
    void flush() {
        std::fwrite(text_, 1, size_, out_);
        size_ = 0;
    }

    std::FILE* out_;
    char text_[1024];
    std::size_t size_ = 0;
};

void add_csv_field(line_buffer& line, const report_value& value) {
    switch (value.is) {
    case report_value::type::number: line.add_number(value.number); break;
    case report_value::type::word: line.add(value.word); break;
    case report_value::type::nothing: break;
    }
}

void add_json_value(line_buffer& line, const report_value& value) {
    switch (value.is) {
    case report_value::type::number: line.add_number(value.number); break;
    case report_value::type::word:
        line.add("\"");
        line.add(value.word);
        line.add("\"");
        break;
    case report_value::type::nothing: line.add("null"); break;
    }
}

}  // namespace

void write_csv_header(std::FILE* out, const output_row* outputs, std::size_t count) {
    line_buffer line(out);
    for (std::size_t i = 0; i < count; ++i) {
        line.add(i == 0 ? "" : ",");
        line.add(outputs[i].name);
    }
    line.add("\n");
}

void write_record(const report_sink& sink, const output_row* outputs, const report_value* values,
                  std::size_t count) {
    if (sink.form == report_form::csv && sink.header_first) {
        write_csv_header(sink.out, outputs, count);
    }
    line_buffer line(sink.out);
    line.add(sink.form == report_form::json ? "{" : "");
    for (std::size_t i = 0; i < count; ++i) {
        line.add(i == 0 ? "" : ",");
        if (sink.form == report_form::json) {
            line.add("\"");
            line.add(outputs[i].name);
            line.add("\":");
            add_json_value(line, values[i]);
        } else {
            add_csv_field(line, values[i]);
        }
    }
    line.add(sink.form == report_form::json ? "}\n" : "\n");
}

}  // namespace dovetail
