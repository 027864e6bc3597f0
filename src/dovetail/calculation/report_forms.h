// The forms a report takes on the command line: the dialogue's text, or a
// record of named values for other programs, as a CSV row or a JSON object.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_REPORT_FORMS_H
#define DOVETAIL_REPORT_FORMS_H

#include <cstddef>
#include <cstdio>

namespace dovetail {

// text: the dialogue's report lines; csv: a header line and a row for each
// dovetail; json: one object on a line for each dovetail (JSON Lines).
enum class report_form { text, csv, json };

// One value of a record: a number (written at full precision), a word, or
// nothing (an empty CSV field, a JSON null).
struct report_value {
    enum class type { number, word, nothing };
    type is;
    double number;
    const char* word;
};

inline report_value number_value(double number) {
    return {report_value::type::number, number, nullptr};
}
inline report_value word_value(const char* word) { return {report_value::type::word, 0.0, word}; }
inline report_value no_value() { return {report_value::type::nothing, 0.0, nullptr}; }

// One output of a program: its csv column and json key, and what it is.
struct output_row {
    std::size_t id;  // its place in the program's table, checked when it is built
    const char* name;
    const char* label;
};

// Where the reports go and in which form. A one-shot run asks for the CSV
// header before its record; a batch writes it once, before any row.
struct report_sink {
    std::FILE* out;
    report_form form;
    bool header_first;
};

// The CSV header: the outputs' names, separated by commas.
void write_csv_header(std::FILE* out, const output_row* outputs, std::size_t count);

// One record in the sink's form (csv or json), with the outputs' names as
// its CSV columns and JSON keys. Words and names are written as they are:
// they are the programs' own, never the user's.
void write_record(const report_sink& sink, const output_row* outputs, const report_value* values,
                  std::size_t count);

// The same for arrays, whose lengths must agree.
template <std::size_t count>
void write_record(const report_sink& sink, const output_row (&outputs)[count],
                  const report_value (&values)[count]) {
    write_record(sink, outputs, values, count);
}

}  // namespace dovetail

#endif  // DOVETAIL_REPORT_FORMS_H
