// A batch: the CSV header matched to the program's inputs, then one report
// record for each row, streamed, so that memory stays flat however many
// rows come.
// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstring>
#include <string>

#include "command_line.h"
#include "csv_reader.h"
#include "questions.h"

namespace dovetail {

namespace {

constexpr std::size_t no_field = static_cast<std::size_t>(-1);

// Where a message points: "dovetail: parts.csv:17".
std::string place(const calculator& calc, const std::string& name, long line) {
    return std::string(calc.program) + ": " + name + ":" + std::to_string(line);
}

void complain(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
}

// For each input, the header field that holds it, or no_field; names are
// matched in any case. Refuses an unknown or repeated column and a missing
// one that has no default.
bool match_header(const calculator& calc, const csv_reader& header, const std::string& where,
                  std::size_t (&field_of)[max_inputs]) {
    std::fill(std::begin(field_of), std::end(field_of), no_field);
    if (header.fault() != nullptr) {
        complain(where, header.fault());
        return false;
    }
    for (std::size_t f = 0; f < header.size(); ++f) {
        std::size_t input = 0;
        while (input < calc.inputs.size &&
               !equals_in_any_case(header.field(f), calc.inputs[input])) {
            ++input;
        }
        if (input == calc.inputs.size) {
            std::string known;
            for (const char* name : calc.inputs) {
                known += (known.empty() ? "" : ", ") + std::string(name);
            }
            complain(where, "unknown column '" + quoted(header.field(f)) + "' (the columns are " +
                                known + ")");
            return false;
        }
        if (field_of[input] != no_field) {
            complain(where, "column " + std::string(calc.inputs[input]) + " is named twice");
            return false;
        }
        field_of[input] = f;
    }
    for (std::size_t input = 0; input < calc.required_inputs; ++input) {
        if (field_of[input] == no_field) {
            complain(where, "the header names no column " + std::string(calc.inputs[input]));
            return false;
        }
    }
    return true;
}

// Reports one row; false, with the row named on stderr, when it gives none.
bool report_row(const calculator& calc, const csv_reader& row, const std::string& name,
                const std::size_t (&field_of)[max_inputs], const std::size_t header_size,
                const report_sink& sink) {
    if (row.fault() != nullptr || row.size() != header_size) {
        complain(place(calc, name, row.line()), row.fault() != nullptr
                                                    ? row.fault()
                                                    : std::to_string(row.size()) +
                                                          " fields, but the header has " +
                                                          std::to_string(header_size));
        return false;
    }
    input_texts texts{};
    for (std::size_t input = 0; input < calc.inputs.size; ++input) {
        if (field_of[input] != no_field) {
            texts[input] = row.field(field_of[input]);
        }
    }
    const row_failure failure = calc.report(texts, sink);
    switch (failure.why) {
    case row_failure::reason::none: return true;
    case row_failure::reason::no_dovetail:
        // no_dovetail writes "<prefix>: the inputs give no dovetail ...".
        no_dovetail(place(calc, name, row.line()).c_str(), failure.angle, calc.results);
        return false;
    case row_failure::reason::unreadable: break;
    }
    complain(place(calc, name, row.line()), "column " + std::string(calc.inputs[failure.column]) +
                                                ": " + failure.problem + ": '" +
                                                quoted(texts[failure.column].value_or("")) + "'");
    return false;
}

}  // namespace

int run_batch(const calculator& calc, std::FILE* in, const char* name, report_form form,
              std::FILE* out) {
    const std::string shown_name = quoted(name);
    csv_reader reader(in);
    const bool has_header = reader.next();
    if (reader.read_failed()) {
        complain(std::string(calc.program) + ": " + shown_name, std::strerror(errno));
        return 2;
    }
    std::size_t field_of[max_inputs];
    if (has_header &&
        !match_header(calc, reader, place(calc, shown_name, reader.line()), field_of)) {
        return 2;
    }
    if (form == report_form::csv) {
        write_csv_header(out, calc.outputs.items, calc.outputs.size);
    }
    if (!has_header) {
        return 0;
    }
    const std::size_t header_size = reader.size();
    const report_sink sink{out, form, false};
    bool all_reported = true;
    // A failed write ends the batch: the caller reports it.
    while (!std::ferror(out) && reader.next()) {
        if (!report_row(calc, reader, shown_name, field_of, header_size, sink)) {
            all_reported = false;
        }
    }
    if (reader.read_failed()) {
        complain(std::string(calc.program) + ": " + shown_name, std::strerror(errno));
        return 1;
    }
    return all_reported && !std::ferror(out) ? 0 : 1;
}

}  // namespace dovetail
